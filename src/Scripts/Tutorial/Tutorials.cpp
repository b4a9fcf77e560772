/*
 * Drives the prompts as a small state machine: events and input set steps, then TutorialSteps
 * switches the objects for that step. Pickups, seeker reports and the warning sphere arrive as
 * static events, the two buttons as click listeners, and the sticks are polled in Update. The
 * saved tut value limits the stick prompt to one showing per start.
 */
#include "Scripts/Tutorial/Tutorials.h"

#include <cmath>

#include "Scripts/GamePlayScripts/EnemyRestriction.h"
#include "Scripts/Player/PlayerSensor.h"
#include "Scripts/PrefKeys.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::Action;
using platform::Input;
using platform::PlayerPrefs;

void Tutorials::OnEnable() {
    PlayerSensor::onCollectSoda += Action(this, &Tutorials::CanStepNoIncrease);
    PlayerSensor::onEnemyFocus += Action(this, &Tutorials::EnableCameraVirtual);
    EnemyRestriction::onTriggerWithSphere += Action(this, &Tutorials::ShapeChangeTut);
    if (gotItButton) gotItButton->onClick.AddListener(Action(this, &Tutorials::GotItButton));
    if (shapeChangeButton)
        shapeChangeButton->onClick.AddListener(Action(this, &Tutorials::ShapeChangeHandDisable));
}

void Tutorials::OnDisable() {
    // Must mirror OnEnable handler for handler: the events are static and can outlive this
    // component, and a leftover entry would double up on the next enable.
    PlayerSensor::onCollectSoda -= Action(this, &Tutorials::CanStepNoIncrease);
    PlayerSensor::onEnemyFocus -= Action(this, &Tutorials::EnableCameraVirtual);
    EnemyRestriction::onTriggerWithSphere -= Action(this, &Tutorials::ShapeChangeTut);
    if (gotItButton) gotItButton->onClick.RemoveListener(Action(this, &Tutorials::GotItButton));
    if (shapeChangeButton)
        shapeChangeButton->onClick.RemoveListener(Action(this, &Tutorials::ShapeChangeHandDisable));
}

void Tutorials::Start() {
    TutorialSteps();
    // Clears the value an earlier load saved; a stored 1 would keep the stick prompt from
    // appearing.
    PlayerPrefs::SetInt(PrefKeys::tut, 0);
}

void Tutorials::Update() {
    const float horizontal = Input::GetAxis("Horizontal");
    const float vertical = Input::GetAxis("Vertical");
    const float lookX = Input::GetAxis("Mouse X");
    const float lookY = Input::GetAxis("Mouse Y");
    // Either axis and either direction counts: at the default threshold of 0.1, -0.3 passes and
    // 0.05 does not. The saved value is read only once the stick has moved.
    if ((std::abs(horizontal) > inputThreshold || std::abs(vertical) > inputThreshold) &&
        PlayerPrefs::GetInt(PrefKeys::tut, 0) == 0) {
        steps = tutorialScenario::RightArrow;
        TutorialSteps();
        PlayerPrefs::SetInt(PrefKeys::tut, 1);
    }
    // One pending call is enough: looking around for a while must not pile one up per frame.
    if ((std::abs(lookX) > inputThreshold || std::abs(lookY) > inputThreshold) &&
        !WC_IS_INVOKING(DisableTutorialArrowsRight))
        WC_INVOKE(DisableTutorialArrowsRight, kRightArrowAfterLook);
}

void Tutorials::GotItButton() {
    SetActive(mainPanel, false);
    steps = tutorialScenario::UpArrow;
    TutorialSteps();
}

void Tutorials::ShapeChangeHandDisable() {
    SetActive(shapeChangeTutHand, false);
}

// Acts on the current value of steps, so callers set it first. A step mostly adds its own prompt;
// RightArrow also takes the up arrow away.
void Tutorials::TutorialSteps() {
    switch (steps) {
        case tutorialScenario::MainPanel:
            SetActive(mainPanel, true);
            break;
        case tutorialScenario::UpArrow:
            SetActive(upArrow, true);
            break;
        case tutorialScenario::RightArrow:
            SetActive(upArrow, false);
            SetActive(rightArrow, true);
            break;
        case tutorialScenario::DirectionArrow:
            SetActive(directionArrows, true);
            break;
        case tutorialScenario::ShapeChangeArrow:
            // The two hand steps keep separate flags, so each can show the hand once. The sphere
            // may report again and again, but only its first report brings the hand up.
            if (!triggerWithParent) {
                triggerWithParent = true;
                SetActive(shapeChangeTutHand, true);
            }
            break;
        case tutorialScenario::OriginalShapeArrow:
            if (!isOnceTrigger) {
                isOnceTrigger = true;
                SetActive(shapeChangeTutHand, true);
            }
            break;
        case tutorialScenario::SubmitArrow:
            break;
    }
}

void Tutorials::CanStepNoIncrease() {
    // Tests the count from before this pickup. Starting at 0, the first pickup is only counted,
    // the second (before is 1) shows the direction arrows and the third (before is 2) the hand.
    const int before = stepNo++;
    if (before == 1) {
        steps = tutorialScenario::DirectionArrow;
        TutorialSteps();
    } else if (before == 2) {
        steps = tutorialScenario::OriginalShapeArrow;
        TutorialSteps();
    }
}

void Tutorials::ShapeChangeTut() {
    steps = tutorialScenario::ShapeChangeArrow;
    TutorialSteps();
}

void Tutorials::EnableCameraVirtual() {
    SetActive(virtualCamera, true);
    WC_INVOKE(DisableCameraVirtual, kCameraCutSeconds);
}

void Tutorials::DisableCameraVirtual() {
    SetActive(virtualCamera, false);
}

void Tutorials::DisableTutorialArrowsRight() {
    SetActive(rightArrow, false);
}

void Tutorials::DisableTutorialArrows() {
    SetActive(upArrow, false);
    if (PlayerPrefs::GetInt(PrefKeys::tut, 0) == 0) SetActive(rightArrow, true);
}

// Scene references may be empty; checking here lets the steps name their objects without tests of
// their own.
void Tutorials::SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
