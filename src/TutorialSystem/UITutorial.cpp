/*
 * Runs the steps found among its children and saves the progress in PlayerPrefs. Update polls the
 * current step, which calls TutorialStepCompleted when done; that looks up the following order
 * number and initialises its step, or writes the closing flags if there is none.
 * StopCurrentTutorialStep drops the step without writing any flag.
 */
#include "TutorialSystem/UITutorial.h"

#include "Scripts/PrefKeys.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::PlayerPrefs;

namespace {
bool IsTrue(const std::string& key) {
    // A key that was never saved reads as false.
    return PlayerPrefs::GetString(key, "false") == "true";
}
}  // namespace

void UITutorial::Update() {
    if (_currentUITutorialStep) _currentUITutorialStep->CheckIfHappening();
}

void UITutorial::StartTutorial(UITutorialManager& uITutorialManager) {
    _uITutorialManager = &uITutorialManager;
    _uITutorialSteps.clear();
    for (UITutorialStep* step : GetComponentsInChildren<UITutorialStep>())
        _uITutorialSteps.emplace_back(step);
    SetNextTutorialStep(1);
}

void UITutorial::SetNextTutorialStep(int currentOrder) {
    UITutorialStep* next = GetTutorialStepByOrder(currentOrder);
    if (!next) {
        // Cleared first, so Update stops polling a finished step.
        _currentUITutorialStep = nullptr;
        AllTutorialStepsCompleted();
        return;
    }
    _currentUITutorialStep = next;
    next->Initialize(*this);
}

void UITutorial::TutorialStepCompleted() {
    // Finishing step 2 asks for 3. With no current step the order counts as 0, so the call begins
    // at step 1.
    const int order = _currentUITutorialStep ? _currentUITutorialStep->Order() : 0;
    SetNextTutorialStep(order + 1);
}

void UITutorial::AllTutorialStepsCompleted() {
    platform::Debug::Log("Horey, All Tutorials Steps Are completed");
    SetTutorialCompletedStatusToTrue();
    SetNextTutorialToStartStatusToTrue();
}

void UITutorial::StopCurrentTutorialStep() {
    if (_currentUITutorialStep) _currentUITutorialStep->DisableStep();
    _currentUITutorialStep = nullptr;
}

UITutorialStep* UITutorial::GetTutorialStepByOrder(int order) const {
    // If two steps share an order number, the first in the list runs and the other is never
    // reached.
    for (const auto& step : _uITutorialSteps)
        if (step && step->Order() == order) return step.get();
    return nullptr;
}

void UITutorial::SetTutorialStartedStatusToTrue() {
    PlayerPrefs::SetString(PrefKeys::TutorialStarted(_tutorialNo), "true");
}

void UITutorial::SetTutorialCompletedStatusToTrue() {
    PlayerPrefs::SetString(PrefKeys::TutorialCompleted(_tutorialNo), "true");
}

void UITutorial::SetNextTutorialToStartStatusToTrue() {
    PlayerPrefs::SetString(PrefKeys::TutorialStarted(_tutorialNo + 1), "true");
}

bool UITutorial::TutorialStartedStatus() const {
    return IsTrue(PrefKeys::TutorialStarted(_tutorialNo));
}

bool UITutorial::TutorialCompletedStatus() const {
    return IsTrue(PrefKeys::TutorialCompleted(_tutorialNo));
}
