#pragma once
// The Detour side of one NavMeshAgent: its crowd slot, its own path corridor (the crowd only avoids
// and integrates; this class plans, steers, brakes and decides arrival) and what the agent reports.
#include <DetourCrowd.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/nav/NavMeshPath.h"

namespace platform {
class NavMeshAgent;
}

namespace platform::detail {

class NavWorld;

class AgentRuntime {
  public:
    static constexpr int kMaxPath = 512;
    static constexpr int kMaxCorners = 32;   // measured for the length of the path
    static constexpr int kSteerCorners = 4;  // found every step

    explicit AgentRuntime(NavMeshAgent& owner);
    AgentRuntime(const AgentRuntime&) = delete;
    AgentRuntime& operator=(const AgentRuntime&) = delete;

    // ---- placement
    // Puts the agent on the current mesh at its object's position; true when it is on it.
    bool Attach(NavWorld& world);
    // The same at a given mesh point (Warp of an agent that is not on the mesh yet).
    bool AttachAt(NavWorld& world, const Vector3& meshPoint);
    // Off the mesh (mesh replaced or agent disabled); keepDestination plans again once back on.
    void Detach(NavWorld& world, bool keepDestination);
    // Crowd slot only, while the crowd is rebuilt on the same mesh.
    void LeaveCrowd(NavWorld& world);
    void JoinCrowd(NavWorld& world);
    void FilterChanged() { filterDirty_ = true; }
    bool attached() const { return crowdIndex_ >= 0; }

    // ---- requests
    bool SetDestination(NavWorld& world, const Vector3& target);
    void ResetPath();
    bool Warp(NavWorld& world, const Vector3& meshPoint);
    // Moves over the mesh towards meshPoint; far moves teleport when allowWarp.
    void Slide(NavWorld& world, const Vector3& meshPoint, bool allowWarp);
    void SetVelocity(NavWorld& world, const Vector3& value);
    void SetStopped(bool stopped) { stopped_ = stopped; }

    // ---- the frame
    void PlanIfPending(NavWorld& world);
    void BeginStep(NavWorld& world, float dt);
    void EndStep(NavWorld& world, float dt);

    // ---- reports
    bool stopped() const { return stopped_; }
    bool pending() const { return pending_; }
    bool hasPath() const { return hasPath_; }
    bool hasDestination() const { return hasDestination_; }
    NavMeshPathStatus status() const { return status_; }
    Vector3 destination() const { return destination_; }
    Vector3 pathEnd() const { return pathEnd_; }
    Vector3 position() const { return position_; }
    Vector3 velocity() const { return velocity_; }
    Vector3 desiredVelocity() const { return desired_; }
    float RemainingDistance(NavWorld& world);
    Vector3 SteeringTarget(NavWorld& world);
    NavMeshPath Path(NavWorld& world);

  private:
    dtCrowdAgentParams CrowdParams(NavWorld& world);
    void RefreshFilter(NavWorld& world);
    bool Locate(NavWorld& world, const Vector3& point, dtPolyRef& ref, Vector3& onMesh);
    void Plan(NavWorld& world);
    void UpdateCorners(NavWorld& world);
    bool TailHolds(const Vector3& first) const;
    void MeasureTail(NavWorld& world, const Vector3& first);
    void OptimiseVisibility(NavWorld& world);
    void Face(const Vector3& direction, float dt);
    bool FollowCrowd(dtPolyRef reached, const float* point);
    void PlaceCrowdAgent(NavWorld& world, dtPolyRef ref, const Vector3& point);
    void WriteTransform();
    Vector3 ObjectPosition() const;

    NavMeshAgent& owner_;
    int crowdIndex_ = -1;
    std::uint64_t meshVersion_ = 0;
    dtPathCorridor corridor_;
    dtQueryFilter filter_;
    int filterMask_ = 0;
    bool filterDirty_ = true;
    int crowdFilter_ = 0;
    dtPolyRef crowdStart_ = 0;  // the crowd agent's polygon as this step handed it over

    Vector3 position_{0};  // on the mesh
    Vector3 velocity_{0};
    Vector3 desired_{0};
    Vector3 lastObjectPosition_{0};

    bool stopped_ = false;
    bool hasDestination_ = false;
    Vector3 requested_{0};
    Vector3 destination_{0};
    dtPolyRef destinationRef_ = 0;
    std::uint64_t destinationMesh_ = 0;
    bool pending_ = false;
    bool hasPath_ = false;
    bool truncated_ = false;  // the planned path stopped at the polygon budget, not at the target
    bool arrived_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    Vector3 pathEnd_{0};
    float topologyTimer_ = 0;
    bool warnedOffMesh_ = false;
    bool warnedNoMeshDestination_ = false;

    float cornerVerts_[kSteerCorners * 3];
    unsigned char cornerFlags_[kSteerCorners];
    dtPolyRef cornerPolys_[kSteerCorners];
    int cornerCount_ = 0;
    bool cornersFresh_ = false;
    float cornerLength_ = 0;      // from position_ through the corners to the path's end
    float cornerLengthFlat_ = 0;  // the same over the ground
    // The path's length from its first corner on, while that corner and the corridor from it stay.
    bool tailKnown_ = false;
    Vector3 tailCorner_{0};
    dtPolyRef tailPoly_ = 0;
    std::vector<dtPolyRef> tailPath_;
    float tailLength_ = 0;
    float tailLengthFlat_ = 0;
};

}  // namespace platform::detail
