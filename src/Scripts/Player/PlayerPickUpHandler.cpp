#include "Scripts/Player/PlayerPickUpHandler.h"

#include "NpcSystem/PickUpSystem/NpcPickUpHolder.h"
#include "NpcSystem/PickUpSystem/NpcSensor.h"
#include "NpcSystem/PickUpSystem/PickUp.h"

using namespace platform;

void PlayerPickUpHandler::Start() {
    if (sensor) sensor->onPickUpFound.AddListener(Action(this, &PlayerPickUpHandler::OnPickFound));
}

void PlayerPickUpHandler::OnDestroy() {
    if (sensor) sensor->onPickUpFound.RemoveListener(Action(this, &PlayerPickUpHandler::OnPickFound));
}

// The sensor's list keeps entries whose collider went off without an exit (taken by someone else,
// delivered): those are dropped, never taken a second time.
void PlayerPickUpHandler::OnPickFound() {
    if (!sensor || !pickUpHolder) return;
    sensor->PruneTaken();
    if (sensor->pickUpList.empty()) return;
    PickUp& pickUp = *sensor->pickUpList.front();
    pickUp.PickedUp();
    pickUpHolder->HoldPickUp(pickUp);
    sensor->RemovePickUp(pickUp);
}
