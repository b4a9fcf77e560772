/*
 * Waits for one button and then hands control back to its tutorial. The press event only sets a
 * flag; the tutorial's per-frame CheckIfHappening reads it, hides the hand and reports completion,
 * which moves on to the next step. The listener stays registered until OnDestroy.
 */
#include "TutorialSystem/UIButtonPressStep.h"

#include "1.ZentrikPlugin/EventSystem/EventManager.h"
#include "TutorialSystem/UITutorial.h"

using Handler = platform::Delegate<void(TutorialButtonPressedEvent&)>;

void UIButtonPressStep::Initialize(UITutorial& uITutorial) {
    UITutorialStep::Initialize(uITutorial);
    _isStepCompleted = false;
    EventManager::AddListener<TutorialButtonPressedEvent>(
        Handler(this, &UIButtonPressStep::OnTutorialButtonPressed));
    WC_INVOKE(EnableStep, _stepShowDelayTime);
}

void UIButtonPressStep::OnTutorialButtonPressed(TutorialButtonPressedEvent& event) {
    if (event.TutorialButtons == _tutorialButtons) _isStepCompleted = true;
}

void UIButtonPressStep::CheckIfHappening() {
    if (!_isStepCompleted) return;
    DisableStep();
    if (_uITutorial) _uITutorial->TutorialStepCompleted();
}

void UIButtonPressStep::EnableStep() {
    // The hand of a step that was already done (pressed within the delay) stays hidden.
    if (_hand && !_isStepCompleted) _hand->SetActive(true);
}

void UIButtonPressStep::DisableStep() {
    // Cancels a show that is still pending, so the hand cannot appear after the step has ended.
    WC_CANCEL_INVOKE(EnableStep);
    if (_hand) _hand->SetActive(false);
}

void UIButtonPressStep::OnDestroy() {
    EventManager::RemoveListener<TutorialButtonPressedEvent>(
        Handler(this, &UIButtonPressStep::OnTutorialButtonPressed));
}
