#pragma once
// An agent walking its object over the nav mesh. Each frame, after the behaviours' Update, the nav
// service plans pending paths, steers every agent along its path (avoiding the other agents), moves the
// object and turns it towards its motion.
//
// - SetDestination maps the target onto the mesh at once (false when there is no mesh near it, or the
//   agent is not on a mesh); the path is planned in the frame's nav update, so pathPending() is true
//   until then. An unreachable target is replaced by the nearest reachable point (pathStatus partial).
// - remainingDistance(): the distance along the path to its end; Infinity while the path is pending,
//   0 without a path. It reaches stoppingDistance (0 included) when the agent arrives; the agent stops
//   there with zero velocity and keeps the path (hasPath() stays true) until a new destination or
//   ResetPath(). With autoBraking it slows down to stop there instead of arriving at full speed.
// - SetIsStopped(true) halts the agent at once (velocity zero) and keeps its path; false resumes.
// - Moving the object's transform while updatePosition is on moves the agent too (kept on the mesh).
// - Disabling the agent (or its object) takes it off the mesh and clears its path.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshPath.h"

namespace platform {

namespace detail {
class AgentRuntime;
class NavWorld;
}  // namespace detail

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance,
    LowQualityObstacleAvoidance,
    MedQualityObstacleAvoidance,
    GoodQualityObstacleAvoidance,
    HighQualityObstacleAvoidance,
};

class NavMeshAgent : public Behaviour {
  public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Read by every nav update, so changes apply from the next one.
    float speed = 3.5f;           // metres per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // metres per second squared
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the object sits this high above its point on the mesh
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    int areaMask = NavMesh::AllAreas;
    bool updatePosition = true;  // off: the agent simulates nextPosition() without moving the object
    bool updateRotation = true;

    bool SetDestination(const Vector3& target);
    // Where the agent was sent, on the mesh; its own position when it has no destination.
    Vector3 destination() const;
    bool isStopped() const;
    void SetIsStopped(bool stopped);

    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    Vector3 pathEndPosition() const;
    Vector3 steeringTarget() const;  // the next corner of the path
    NavMeshPath path() const;
    bool CalculatePath(const Vector3& target, NavMeshPath& outPath) const;
    void ResetPath();

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 desiredVelocity() const;
    Vector3 nextPosition() const;  // the agent's point on the mesh
    void SetNextPosition(const Vector3& position);
    bool isOnNavMesh() const;

    // Teleports the agent to the mesh point nearest to position; a destination is planned again.
    bool Warp(const Vector3& position);
    // Moves by offset over the mesh (sliding along its edges).
    void Move(const Vector3& offset);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class detail::NavWorld;
    friend class detail::AgentRuntime;
    std::unique_ptr<detail::AgentRuntime> runtime_;
    detail::NavWorld* world_ = nullptr;  // set while enabled
};

}  // namespace platform
