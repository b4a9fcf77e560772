#pragma once
// One menu tutorial: its steps run one at a time in order 1, 2, 3...; a missing number ends it. Its progress
// is saved per tutorial number ("Tutorial_<n>_Started" / "_Completed", "true" or "false"), and finishing
// tutorial n marks n + 1 as started.
#include <vector>

#include "TutorialSystem/UITutorialStep.h"
#include "platform/core/Behaviour.h"

class UITutorialManager;

class UITutorial : public platform::Behaviour {
  public:
    int _tutorialNo = 0;
    bool _dontShowThisTutorial = false;
    std::vector<platform::Ref<UITutorialStep>> _uITutorialSteps;
    platform::Ref<UITutorialStep> _currentUITutorialStep;
    platform::Ref<UITutorialManager> _uITutorialManager;

    int TutorialNo() const { return _tutorialNo; }
    bool DontShowThisTutorial() const { return _dontShowThisTutorial; }

    void Update() override;

    void StartTutorial(UITutorialManager& uITutorialManager);
    void SetNextTutorialStep(int currentOrder);
    void TutorialStepCompleted();
    void AllTutorialStepsCompleted();
    void StopCurrentTutorialStep();
    UITutorialStep* GetTutorialStepByOrder(int order) const;

    void SetTutorialStartedStatusToTrue();
    void SetTutorialCompletedStatusToTrue();
    void SetNextTutorialToStartStatusToTrue();
    bool TutorialStartedStatus() const;
    bool TutorialCompletedStatus() const;
};
