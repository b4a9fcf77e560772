#include "NpcSystem/PickUpSystem/PickUp.h"

#include "platform/core/GameObject.h"
#include "platform/gfx/MeshRenderer.h"

using namespace platform;

// Parts are found when the pickup wakes (not on its first frame): a carrier may touch it in the physics
// step before its first frame, and a later reset would put a carried pickup back on the floor.
void PickUp::Awake() {
    FindParts();
    ResetPickUp();
    isInit = true;
}

void PickUp::FindParts() {
    collider_ = GetComponent<Collider>();
    renderer_ = GetComponentInChildren<MeshRenderer>(true);
}

void PickUp::PickedUp() {
    if (collider_) collider_->SetEnabled(false);
    isPickedUp = true;
    if (Transform* marker = transform().GetChild(1)) marker->gameObject().SetActive(false);
}

void PickUp::PickedUpCancel() {
    if (isDelivered) return;  // a delivered pickup stays in the collector's stack
    if (collider_) collider_->SetEnabled(true);
    isPickedUp = false;
}

void PickUp::ResetPickUp() {
    if (isDelivered) return;
    if (collider_) collider_->SetEnabled(true);
    if (renderer_) renderer_->SetEnabled(true);
    isAssigned = false;
    isPickedUp = false;
}
