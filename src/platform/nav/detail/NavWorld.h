#pragma once
// The nav service: owns the Detour mesh, its query object and the crowd, bakes, answers queries and
// moves the agents once per frame in the engine's update slot.
#include <cstdint>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/math/Math.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/detail/DetourHandles.h"

namespace platform {
class NavMeshAgent;
}

namespace platform::detail {

class NavWorld : public EngineService {
  public:
    FrameOrder Order() const override { return FrameOrder::Navigation; }
    NavWorld();
    ~NavWorld() override;

    // ---- the mesh
    bool Bake(const NavMeshBuildSettings& settings);
    void RemoveAll();
    // Bakes when the mesh follows the sources and they changed; true when a mesh exists.
    bool EnsureMesh();
    bool hasMesh() const { return mesh_ != nullptr; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    std::uint64_t meshVersion() const { return meshVersion_; }
    void SourcesChanged() { ++sourcesVersion_; }

    // ---- queries
    dtNavMeshQuery* query() { return query_.get(); }
    dtCrowd* crowd() { return crowd_.get(); }
    void SetupFilter(dtQueryFilter& filter, int areaMask) const;
    int CrowdFilterIndex(int areaMask);
    // Nearest mesh point in search boxes growing from firstReach to maxReach (vertical at least
    // minVertical).
    bool FindNearest(const Vector3& point, const dtQueryFilter& filter, float firstReach, float maxReach,
                     float minVertical, dtPolyRef& ref, Vector3& nearest) const;
    bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask);
    void SetAreaCost(int area, float cost);
    float GetAreaCost(int area) const;

    // ---- agents
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    // A crowd slot at position (the crowd grows when full); -1 on failure.
    int AddToCrowd(const Vector3& position, const dtCrowdAgentParams& params);

    void OnUpdate(float deltaTime) override;
    void OnSceneUnloaded(Scene& scene) override;

    static constexpr float kDestinationReach = 100.0f;

  private:
    void Adopt(NavMeshPtr mesh);
    void RebuildCrowd(int capacity);

    NavMeshBuildSettings settings_;
    // Declared in this order so the crowd and the query go before the mesh they point into.
    NavMeshPtr mesh_;
    NavQueryPtr query_;
    CrowdPtr crowd_;
    int crowdCapacity_ = 16;
    std::vector<int> crowdFilterMasks_;
    bool warnedFilterSlots_ = false;
    std::uint64_t meshVersion_ = 0;
    bool explicitBake_ = false;
    std::uint64_t sourcesVersion_ = 0;
    std::uint64_t bakedSourcesVersion_ = ~std::uint64_t{0};
    float areaCost_[NavMesh::MaxAreas];
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshAgent*> stepping_;
};

}  // namespace platform::detail
