/*
 * Listens to the sensor while enabled; a report starts a coroutine that holds a flag up for a
 * while, and Update places the object while it is up.
 */
#include "Scripts/Tutorial/FocusAndMoveBack.h"

#include "Scripts/Player/PlayerSensor.h"

using platform::Action;

void FocusAndMoveBack::OnEnable() {
    PlayerSensor::onEnemyFocus += Action(this, &FocusAndMoveBack::StartFocus);
}

void FocusAndMoveBack::OnDisable() {
    PlayerSensor::onEnemyFocus -= Action(this, &FocusAndMoveBack::StartFocus);
}

void FocusAndMoveBack::StartFocus() {
    StartCoroutine(Focus(focusDuration));
}

platform::Routine FocusAndMoveBack::Focus(float duration) {
    // Each report starts its own wait; the earliest one to end clears the flag.
    isFocusing = true;
    co_await platform::WaitForSeconds{duration};
    isFocusing = false;
}

void FocusAndMoveBack::Update() {
    if (!isFocusing || !targetObject || !mainCamera) return;
    // Measured from the camera each frame, so the steps do not add up: a target 12 units away
    // gives a spot 5 units along, one 3 units away gives the target itself.
    transform().SetPosition(
        platform::Vec3::MoveTowards(mainCamera->position(), targetObject->position(), 5.0f));
}
