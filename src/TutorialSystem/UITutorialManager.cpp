/*
 * Chooses tutorials for a level, starts them and forwards button presses as events. Initialize
 * rebuilds the list from the children on each call; the static current tutorial lets the skip work
 * without a manager instance.
 */
#include "TutorialSystem/UITutorialManager.h"

#include "1.ZentrikPlugin/EventSystem/AdEvents.h"
#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "platform/core/GameObject.h"

void UITutorialManager::Initialize(int levelNo) {
    _uITutorials.clear();
    for (UITutorial* tutorial : GetComponentsInChildren<UITutorial>()) _uITutorials.emplace_back(tutorial);
    if (_uITutorials.empty()) return;
    // Outside level-wise mode a tutorial needs its started flag to run, and finishing one sets the
    // next one's; the first has no predecessor, so it is marked here.
    if (!_showTutorialsByLevelWise && _uITutorials.front())
        _uITutorials.front()->SetTutorialStartedStatusToTrue();
    for (const auto& ref : _uITutorials) {
        UITutorial* tutorial = ref.get();
        if (!tutorial) continue;
        if (tutorial->DontShowThisTutorial()) break;
        const bool wanted = _showTutorialsByLevelWise
                                ? tutorial->TutorialNo() == levelNo && !tutorial->TutorialCompletedStatus()
                                : tutorial->TutorialStartedStatus() && !tutorial->TutorialCompletedStatus();
        if (!wanted) continue;
        // Several tutorials can qualify in one pass; the last one started stays current.
        _currentUITutorial = tutorial;
        tutorial->StartTutorial(*this);
    }
}

void UITutorialManager::RaiseTutorialButtonPressedEvent(TutorialButtons tutorialButtonsPressed) {
    AdEvents::TutorialButtonPressedEvent.TutorialButtons = tutorialButtonsPressed;
    EventManager::RaiseEvent(AdEvents::TutorialButtonPressedEvent);
}

void UITutorialManager::StopAndCompleteCurrentTutorial() {
    UITutorial* tutorial = _currentUITutorial.get();
    if (!tutorial) return;
    if (tutorial->_currentUITutorialStep) tutorial->StopCurrentTutorialStep();
    if (!tutorial->TutorialCompletedStatus()) tutorial->AllTutorialStepsCompleted();
}
