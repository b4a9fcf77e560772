/*
 * Turns contact with "Water" colliders into two static events. Enter and stay both go through
 * InWater, which limits them to one event per physics step; exit raises its event directly.
 */
#include "Scripts/GamePlayScripts/PlayerTriggerwater.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

using namespace platform;

void PlayerTriggerwater::InWater() {
    const float step = Time::fixedTime();
    // Callbacks within one step read the same fixed time, so exact comparison works.
    if (step == lastStepTime_) return;
    lastStepTime_ = step;
    onPlayerTriggerWater.Raise();
}

void PlayerTriggerwater::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Water")) InWater();
}

void PlayerTriggerwater::OnTriggerStay(Collider& other) {
    if (other.gameObject().CompareTag("Water")) InWater();
}

void PlayerTriggerwater::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("Water")) onPlayerTriggerWaterExit.Raise();
}
