#pragma once
// A menu tutorial step that waits for one button: its hand appears a moment after the step starts and goes
// once the button announces its press. A press made before the step started does not count; one made while
// the hand is still hidden does.
#include "1.ZentrikPlugin/EventSystem/TutorialButtonPressedEvent.h"
#include "TutorialSystem/UITutorialStep.h"
#include "platform/core/GameObject.h"

class UIButtonPressStep : public UITutorialStep {
  public:
    float _stepShowDelayTime = 0.5f;
    TutorialButtons _tutorialButtons = TutorialButtons::ModeSelectButtonPress;
    platform::Ref<platform::GameObject> _hand;
    bool _isStepCompleted = false;

    void Initialize(UITutorial& uITutorial) override;
    void CheckIfHappening() override;
    void EnableStep() override;
    void DisableStep() override;
    void OnDestroy() override;

    void OnTutorialButtonPressed(TutorialButtonPressedEvent& event);
};
