/*
 * Public face of an agent: parameters live in the component, while path and motion state live in
 * its AgentRuntime and mesh queries go to the NavWorld. world_ is set from OnEnable to OnDisable,
 * and calls that need the mesh test it first, so a disabled agent answers with a failure or a
 * neutral value. Object positions and mesh points differ by baseOffset in height, and this layer
 * converts the agent's own position between them.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/detail/AgentRuntime.h"
#include "platform/nav/detail/NavWorld.h"

namespace platform {

NavMeshAgent::NavMeshAgent() : runtime_(std::make_unique<detail::AgentRuntime>(*this)) {}

// Defined here because unique_ptr needs the complete AgentRuntime to delete it. The agent
// unregisters before runtime_ is destroyed.
NavMeshAgent::~NavMeshAgent() {
    if (world_) world_->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
    world_ = &Engine::Current().Service<detail::NavWorld>();
    world_->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (world_) world_->Unregister(*this);
    // Keeps the destructor from unregistering a second time.
    world_ = nullptr;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!world_) {
        Debug::LogError("NavMeshAgent on '" + name() + "': SetDestination needs an active and enabled agent");
        return false;
    }
    return runtime_->SetDestination(*world_, target);
}

Vector3 NavMeshAgent::destination() const {
    return runtime_->hasDestination() ? runtime_->destination() : nextPosition();
}

bool NavMeshAgent::isStopped() const {
    return runtime_->stopped();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    runtime_->SetStopped(stopped);
}

float NavMeshAgent::remainingDistance() const {
    return world_ ? runtime_->RemainingDistance(*world_) : 0.0f;
}

bool NavMeshAgent::pathPending() const {
    return world_ && runtime_->pending();
}

bool NavMeshAgent::hasPath() const {
    return world_ && runtime_->hasPath();
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return runtime_->status();
}

Vector3 NavMeshAgent::pathEndPosition() const {
    return hasPath() ? runtime_->pathEnd() : nextPosition();
}

Vector3 NavMeshAgent::steeringTarget() const {
    return world_ ? runtime_->SteeringTarget(*world_) : transform().position();
}

NavMeshPath NavMeshAgent::path() const {
    return world_ ? runtime_->Path(*world_) : NavMeshPath{};
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& outPath) const {
    // Cleared before the check so a call on a disabled agent leaves no old corners.
    outPath.ClearCorners();
    if (!world_) return false;
    return world_->CalculatePath(nextPosition() - Vector3(0, baseOffset, 0), target, areaMask, outPath);
}

void NavMeshAgent::ResetPath() {
    runtime_->ResetPath();
}

Vector3 NavMeshAgent::velocity() const {
    return runtime_->velocity();
}

void NavMeshAgent::SetVelocity(const Vector3& value) {
    if (world_) runtime_->SetVelocity(*world_, value);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    return runtime_->desiredVelocity();
}

Vector3 NavMeshAgent::nextPosition() const {
    // A mesh point at y = 2 with baseOffset 0.5 gives 2.5; off the mesh, the transform already
    // holds the object's position.
    return runtime_->attached() ? runtime_->position() + Vector3(0, baseOffset, 0) : transform().position();
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
    if (world_ && runtime_->attached()) runtime_->Slide(*world_, position - Vector3(0, baseOffset, 0), false);
}

bool NavMeshAgent::isOnNavMesh() const {
    // Calls Attach rather than attached(), so asking may also place the agent on the mesh.
    return world_ && runtime_->Attach(*world_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!world_) {
        Debug::LogError("NavMeshAgent on '" + name() + "': Warp needs an active and enabled agent");
        return false;
    }
    return runtime_->Warp(*world_, position - Vector3(0, baseOffset, 0));
}

void NavMeshAgent::Move(const Vector3& offset) {
    // offset is relative and the start is already a mesh point, so baseOffset stays out.
    if (world_ && runtime_->attached()) runtime_->Slide(*world_, runtime_->position() + offset, false);
}

}  // namespace platform
