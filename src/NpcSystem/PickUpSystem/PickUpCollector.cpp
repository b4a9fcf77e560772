#include "NpcSystem/PickUpSystem/PickUpCollector.h"

#include "NpcSystem/PickUpSystem/PickUp.h"
#include "platform/core/GameObject.h"

using namespace platform;

void PickUpCollector::Start() {
    objectIndex = -1;
}

void PickUpCollector::ReceivePickUp(PickUp& pickUp) {
    if (pickUp.isDelivered) return;
    pickUp.isDelivered = true;
    pickUp.isPickedUp = true;
    pickUps.emplace_back(&pickUp);
    onCollectedCans.Raise();
    if (!pickUp.gameObject().IsDestroying()) {
        pickUp.transform().SetParent(&transform(), false);
        pickUp.transform().SetLocalPosition(Vector3(0));
        pickUp.transform().SetLocalPosition(NextGridPosition());
    }
}

// The cursor starts one before the first cell, so the first delivery sits one spacing to the left of the
// centre and row 0 holds six.
Vector3 PickUpCollector::NextGridPosition() {
    const int perRow = objectsPerRow > 0 ? objectsPerRow : 1;
    const int c = objectIndex % perRow;
    const int r = objectIndex / perRow;
    const Vector3 centre = centerPoint ? centerPoint->localPosition() : Vector3(0);
    ++objectIndex;
    return {centre.x + distanceBetweenObjects * static_cast<float>(c), centre.y,
            centre.z + distanceBetweenObjects * static_cast<float>(r)};
}
