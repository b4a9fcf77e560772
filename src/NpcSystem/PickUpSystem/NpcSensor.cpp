/*
 * Keeps a list of the free, unassigned pickups that entered the trigger and raises onPickUpFound
 * after each addition. Contacts are ignored until ActivateSensor runs, two seconds after Start.
 * Entries leave on trigger exit, through RemovePickUp or in PruneTaken.
 */
#include "NpcSystem/PickUpSystem/NpcSensor.h"

#include <algorithm>

#include "NpcSystem/PickUpSystem/PickUp.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

using namespace platform;

void NpcSensor::Start() {
    WC_INVOKE(ActivateSensor, 2.0f);
}

void NpcSensor::ActivateSensor() {
    isActive = true;
}

void NpcSensor::OnTriggerEnter(Collider& other) {
    if (!isActive) return;
    PickUp* pickUp = other.GetComponent<PickUp>();
    // A pickup already listed is not reported twice, and one that is carried, delivered or
    // assigned on entry is left out.
    if (!pickUp || Lists(*pickUp) || !pickUp->IsFree() || pickUp->isAssigned) return;
    pickUpList.emplace_back(pickUp);
    // Raised after the insertion, so a listener already finds the new pickup in pickUpList.
    onPickUpFound.Invoke();
}

void NpcSensor::OnTriggerExit(Collider& other) {
    if (!isActive) return;
    PickUp* pickUp = other.GetComponent<PickUp>();
    if (!pickUp) return;
    std::erase_if(pickUpList, [&](const Ref<PickUp>& r) { return r.get() == pickUp; });
}

void NpcSensor::RemovePickUp(PickUp& pickUp) {
    auto it = std::find_if(pickUpList.begin(), pickUpList.end(),
                           [&](const Ref<PickUp>& r) { return r.get() == &pickUp; });
    if (it == pickUpList.end()) return;
    pickUpList.erase(it);
    Debug::Log("Pick Up removed " + pickUp.gameObject().name);
}

bool NpcSensor::Lists(const PickUp& pickUp) const {
    return std::any_of(pickUpList.begin(), pickUpList.end(),
                       [&](const Ref<PickUp>& r) { return r.get() == &pickUp; });
}

void NpcSensor::PruneTaken() {
    std::erase_if(pickUpList, [](const Ref<PickUp>& r) { return !r || !r->IsFree() || r->isAssigned; });
}
