/*
 * Drives one agent through three states held in two flags: patrol round the waypoints, chase while
 * isPlayerTriggerWithWater is set, and hold after a catch while holding_ is set. Static water
 * events start and end the chase, and Update picks the next destination on arrival unless the
 * alligator is holding. PlayerTriggerOff leads back to patrol from both a chase and a hold.
 */
#include "Scripts/GamePlayScripts/AligatorMovement.h"

#include "Scripts/GamePlayScripts/CatchFraming.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/PlayerTriggerwater.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "Scripts/Player/PlayerSensor.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

using namespace platform;

void AligatorMovement::OnEnable() {
    PlayerTriggerwater::onPlayerTriggerWater += Action(this, &AligatorMovement::PlayerTrigger);
    PlayerTriggerwater::onPlayerTriggerWaterExit += Action(this, &AligatorMovement::PlayerTriggerOff);
    // Surviving ends a chase or a hold in the same way as leaving the water does.
    YourSurvivalScript::onPlayerSurvived += Action(this, &AligatorMovement::PlayerTriggerOff);
}

void AligatorMovement::OnDisable() {
    PlayerTriggerwater::onPlayerTriggerWater -= Action(this, &AligatorMovement::PlayerTrigger);
    PlayerTriggerwater::onPlayerTriggerWaterExit -= Action(this, &AligatorMovement::PlayerTriggerOff);
    YourSurvivalScript::onPlayerSurvived -= Action(this, &AligatorMovement::PlayerTriggerOff);
}

void AligatorMovement::Start() {
    if (!navMeshAgent) navMeshAgent = GetComponent<NavMeshAgent>();
    if (!ownCollider) ownCollider = GetComponent<Collider>();
    started_ = true;
    if (waypoints.empty()) {
        Debug::LogError("No waypoints assigned to AICharacterMover.");
        return;
    }
    MoveToNextDestination();
}

void AligatorMovement::Update() {
    // A hold must block new destinations, or the agent would walk away from its spot beside the
    // child.
    if (!started_ || !navMeshAgent || waypoints.empty() || holding_) return;
    if (!navMeshAgent->pathPending() && navMeshAgent->remainingDistance() <= navMeshAgent->stoppingDistance)
        MoveToNextDestination();
}

void AligatorMovement::MoveToNextDestination() {
    if (waypoints.empty() || !navMeshAgent) return;
    // The child's position is read once per leg, when the previous destination is reached. The
    // waypoint index is left alone during a chase, so the patrol later resumes at the point that
    // was next.
    if (isPlayerTriggerWithWater && playerTransform) {
        navMeshAgent->SetDestination(playerTransform->position());
        return;
    }
    const int count = static_cast<int>(waypoints.size());
    // An index outside the list, for instance one set from elsewhere, restarts the round at 0.
    if (currentWaypointIndex < 0 || currentWaypointIndex >= count) currentWaypointIndex = 0;
    if (Transform* point = waypoints[static_cast<std::size_t>(currentWaypointIndex)].get())
        navMeshAgent->SetDestination(point->position());
    currentWaypointIndex = (currentWaypointIndex + 1) % count;
}

// Sets no destination itself: the current leg is finished first, and Update then heads for the
// child because the flag is set.
void AligatorMovement::PlayerTrigger() {
    isPlayerTriggerWithWater = true;
    if (navMeshAgent) navMeshAgent->speed = chaseSpeed;
    if (ownCollider && !ownCollider->enabled()) ownCollider->SetEnabled(true);
}

void AligatorMovement::PlayerTriggerOff() {
    // Cleared before MoveToNextDestination runs, which would otherwise choose the child again
    // instead of a waypoint.
    isPlayerTriggerWithWater = false;
    // After a hold the patrol is restarted at once with a new destination. A chase that ends
    // without a catch needs no such step, since Update turns to the waypoints on the next arrival.
    if (holding_) {
        holding_ = false;
        MoveToNextDestination();  // back on its round
    }
    if (navMeshAgent) navMeshAgent->speed = patrolSpeed;
    if (ownCollider && ownCollider->enabled()) ownCollider->SetEnabled(false);
}

void AligatorMovement::OnTriggerEnter(Collider& other) {
    if (!ownCollider || !ownCollider->enabled()) return;
    if (!other.GetComponent<PlayerSensor>()) return;
    // Asked after the collider and sensor checks, so other touches don't reach it. A refusal
    // returns before anything is changed, and the chase goes on.
    if (!LevelPlayState::TryBeginCatch()) return;
    Debug::Log("Triggered With Player");
    // It holds the child beside it, in view, until the catch is resolved.
    holding_ = true;
    // Done before the event is raised, so listeners find the alligator already moved and turned to
    // the child.
    if (playerTransform) CatchFraming::StandBeside(transform(), *playerTransform, navMeshAgent.get());
    onTriggerPlayer.Raise();
    other.SetEnabled(false);
}
