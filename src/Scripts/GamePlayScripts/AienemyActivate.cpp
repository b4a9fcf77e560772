/*
 * Reacts to colliders that carry a PlayerSensor: entry swaps the seeker's patrol route and lowers
 * his speed, exit raises the speed again. The new route stays in force after the exit.
 */
#include "Scripts/GamePlayScripts/AienemyActivate.h"

#include "Scripts/GamePlayScripts/AICharacterMovement.h"
#include "Scripts/Player/PlayerSensor.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

using namespace platform;

void AienemyActivate::SetSpeed(float speed) {
    if (!aICharacterMovement) return;
    // The same number serves as movement speed for the agent and as playback rate for the
    // animator, so the steps slow down with the walk.
    if (aICharacterMovement->navMeshAgent) aICharacterMovement->navMeshAgent->speed = speed;
    if (aICharacterMovement->anim) aICharacterMovement->anim->speed = speed;
}

void AienemyActivate::OnTriggerEnter(Collider& other) {
    if (!other.GetComponent<PlayerSensor>() || !aICharacterMovement) return;
    aICharacterMovement->SetWaypoints(wayPoints);
    SetSpeed(0.7f);
    if (aICharacterMovement->anim) aICharacterMovement->anim->SetTrigger("Walk");
}

void AienemyActivate::OnTriggerExit(Collider& other) {
    if (!other.GetComponent<PlayerSensor>()) return;
    // Written as a fixed value; the speeds from before the entry are not remembered.
    SetSpeed(1.0f);
}
