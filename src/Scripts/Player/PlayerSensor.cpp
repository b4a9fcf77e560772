/*
 * Turns trigger contacts into collecting or delivering. A touched pickup goes to Collect, which
 * hands it to the holder and places it by itemCount; a touched submit point goes to Deliver, which
 * passes on what the holder carries, empties it and resets the count. Apart from that, a revive
 * switches the collider back on.
 */
#include "Scripts/Player/PlayerSensor.h"

#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/PickUp.h"
#include "NpcSystem/PickUpSystem/PickUpCollector.h"
#include "Scripts/AudioManager.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "platform/core/GameObject.h"

using namespace platform;

void PlayerSensor::OnEnable() {
    YourSurvivalScript::onPlayerSurvived += Action(this, &PlayerSensor::ColliderEnable);
}

void PlayerSensor::OnDisable() {
    YourSurvivalScript::onPlayerSurvived -= Action(this, &PlayerSensor::ColliderEnable);
}

void PlayerSensor::Start() {
    if (!coolider) coolider = GetComponent<Collider>();
}

void PlayerSensor::ColliderEnable() {
    // The event is subscribed in OnEnable, which comes before Start, so the collider may not have
    // been looked up yet.
    if (!coolider) coolider = GetComponent<Collider>();
    if (coolider) coolider->SetEnabled(true);
}

void PlayerSensor::OnTriggerEnter(Collider& other) {
    if (PickUp* pickUp = other.GetComponent<PickUp>()) {
        onCollectSoda.Raise();
        Collect(*pickUp);
    } else if (PickUpCollector* collector = other.GetComponent<PickUpCollector>()) {
        Deliver(*collector);
    }
}

// A pickup somebody else carries or that was delivered is never taken (its collider may have reported
// in the same step it was taken).
void PlayerSensor::Collect(PickUp& pickUp) {
    if (!pickUp.IsFree() || !pickUpHolder) return;
    pickUp.PickedUp();  // its collider off first, so moving it under the child's body rebuilds nothing
    pickUpHolder->HoldPickUp(pickUp);
    // Uses the count before it goes up: with a stackOffset of 1, the first pickup sits at the
    // holder's position, the second 1 unit above it and the third 2 units above.
    pickUp.transform().SetPosition(pickUpHolder->transform().position() +
                                   Vec3::up * (stackOffset * static_cast<float>(itemCount)));
    ++itemCount;
    if (AudioManager::instance) AudioManager::instance->CollectSoundAlert();
    if (collectingParticle) collectingParticle->Play();
    // Runs for the first collected pickup only, as the flag is cleared at the end.
    if (isTutorial) {
        if (Transform* marker = pickUp.transform().GetChild(2)) marker->gameObject().SetActive(false);
        onEnemyFocus.Raise();
        isTutorial = false;
    }
}

void PlayerSensor::Deliver(PickUpCollector& collector) {
    if (pickUpHolder) {
        // A copy, so the loop stays valid even if receiving a pickup changes the holder's own
        // list.
        const auto carried = pickUpHolder->pickUps;
        for (const auto& ref : carried) {
            if (!ref) continue;
            if (AudioManager::instance) AudioManager::instance->PutItemSound();
            collector.ReceivePickUp(*ref);
        }
        pickUpHolder->pickUps.clear();
    }
    // Must go back to zero along with the emptied holder, or the next stack would start in
    // mid-air.
    itemCount = 0;
}
