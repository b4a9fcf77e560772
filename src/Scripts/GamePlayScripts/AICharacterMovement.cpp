/*
 * Walks an agent round a list of points: Start sends it off, Update notices each arrival, and
 * MoveToNextWaypoint sets the next destination and advances the index. SetWaypoints can swap the
 * list while the agent is walking.
 */
#include "Scripts/GamePlayScripts/AICharacterMovement.h"

#include "platform/core/GameObject.h"

using namespace platform;

void AICharacterMovement::Start() {
    if (!navMeshAgent) navMeshAgent = GetComponent<NavMeshAgent>();
    if (!anim) anim = GetComponentInChildren<Animator>();
    started_ = true;
    if (isTurorial) {
        if (anim) anim->SetTrigger("Idle");
        return;
    }
    if (!waypoints.empty()) {
        if (anim) anim->SetTrigger("Walk");
        MoveToNextWaypoint();
    }
}

void AICharacterMovement::Update() {
    if (!started_ || !navMeshAgent || waypoints.empty()) return;
    // pathPending is tested first because remainingDistance doesn't describe the new leg until its
    // path has been computed.
    if (!navMeshAgent->pathPending() && navMeshAgent->remainingDistance() <= navMeshAgent->stoppingDistance)
        MoveToNextWaypoint();
}

void AICharacterMovement::MoveToNextWaypoint() {
    if (waypoints.empty() || !navMeshAgent) return;
    const int count = static_cast<int>(waypoints.size());
    if (currentWaypointIndex < 0 || currentWaypointIndex >= count) currentWaypointIndex = 0;
    if (Transform* point = waypoints[static_cast<std::size_t>(currentWaypointIndex)].get())
        navMeshAgent->SetDestination(point->position());
    // The index names the next target, not the one being walked to; with 3 points it runs 0, 1, 2,
    // 0. A null point sets no destination but is still passed over.
    currentWaypointIndex = (currentWaypointIndex + 1) % count;
}

void AICharacterMovement::SetWaypoints(std::vector<Ref<Transform>> route) {
    waypoints = std::move(route);
    // Index 4 with a new route of 3 points becomes 1; an empty route is excluded because the
    // modulo would divide by zero. No destination is set here, so the agent finishes its current
    // leg before it joins the new route.
    if (!waypoints.empty()) currentWaypointIndex %= static_cast<int>(waypoints.size());
}
