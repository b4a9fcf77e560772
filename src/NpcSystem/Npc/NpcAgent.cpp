/*
 * Gives a character its walking: finds the agent and animator, starts and stops the agent, and
 * sets where it goes. Init must run first, since the movement methods do nothing without an agent.
 */
#include "NpcSystem/Npc/NpcAgent.h"

#include "NpcSystem/Path/InterPoints.h"

using namespace platform;

void NpcAgent::Init() {
    marker_ = &GameObject::Create("Destination Point" + gameObject().name);
    anim_ = GetComponentInChildren<Animator>();
    agent_ = GetComponent<NavMeshAgent>();
    if (agent_) agent_->acceleration = moveSettings.acceleration;
    isInit = true;
}

void NpcAgent::StartMove(float speed) {
    if (!agent_) return;
    agent_->SetIsStopped(false);
    agent_->speed = speed;
}

void NpcAgent::StopMove() {
    if (!agent_) return;
    agent_->SetIsStopped(true);
    agent_->speed = 0;
}

bool NpcAgent::isAgentOnPoint() const {
    // Without a path the answer is no, so an agent still waiting for one does not count as
    // arrived. With a radius of 0.5, a remaining distance of 0.4 counts.
    return agent_ && agent_->hasPath() && agent_->remainingDistance() < agent_->radius;
}

void NpcAgent::SetUpNewDestination() {
    if (!marker_) marker_ = &GameObject::Create("Destination Point" + gameObject().name);
    // The bot's own position is only the fallback centre, used when no interest point yields a
    // spot.
    const Vector3 point = InterPoints::GetPoint(moveRadius, transform().position());
    marker_->transform().SetPosition(point);
    if (agent_) agent_->SetDestination(point);
    Destination = &marker_->transform();
}

void NpcAgent::SetUpNewDestination(Transform& toPoint) {
    Destination = &toPoint;
    // The position is read once, so the agent does not follow an object that moves later.
    if (agent_) agent_->SetDestination(toPoint.position());
}
