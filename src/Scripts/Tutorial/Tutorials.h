#pragma once
// The tutorial level's prompts: the welcome panel, the arrows that follow the player's first stick and
// look moves, the hand on the shape button near the seeker's warning zone and after the second pickup, and
// a short camera cut at the first pickup. "tut" remembers, for this load of the level, that the first
// stick move was made.
#include "Scripts/Tutorial/tutorialScenario.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

class Tutorials : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> mainPanel, upArrow, rightArrow, directionArrows, shapeChangeTutHand,
        virtualCamera;
    platform::Ref<platform::Button> gotItButton, shapeChangeButton;
    float inputThreshold = 0.1f;
    tutorialScenario steps = tutorialScenario::MainPanel;
    int stepNo = 0;
    bool isOnceTrigger = false;
    bool triggerWithParent = false;

    static constexpr float kRightArrowAfterLook = 2.0f;
    static constexpr float kCameraCutSeconds = 3.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void GotItButton();
    void ShapeChangeHandDisable();
    void TutorialSteps();
    void CanStepNoIncrease();
    void ShapeChangeTut();
    void EnableCameraVirtual();
    void DisableCameraVirtual();
    void DisableTutorialArrowsRight();
    void DisableTutorialArrows();

  private:
    static void SetActive(const platform::Ref<platform::GameObject>& object, bool active);
};
