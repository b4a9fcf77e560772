/*
 * Raises onTriggerWithSphere for a collider that itself carries a PlayerSensor and ignores other
 * bodies; each further entry raises it again.
 */
#include "Scripts/GamePlayScripts/EnemyRestriction.h"

#include "Scripts/Player/PlayerSensor.h"
#include "platform//core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

using namespace platform;

void EnemyRestriction::OnTriggerEnter(Collider& other) {
    if (!other.GetComponent<PlayerSensor>()) return;
    Debug::Log("Triggered");
    onTriggerWithSphere.Raise();
}
