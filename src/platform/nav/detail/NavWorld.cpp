/*
 * Owns the live nav mesh together with the Detour query and crowd built on it. The mesh is baked
 * on demand: queries and the frame step go through EnsureMesh, which bakes again when the sources'
 * version has moved, unless an explicit Bake or RemoveAll has taken control. Each new mesh goes in
 * through Adopt, which detaches the agents, replaces the query and crowd and raises the mesh
 * version. Every frame, agents are attached, prepared, moved by one crowd update, and then
 * finished.
 */
#include "platform/nav/detail/NavWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "platform/core/Debug.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/detail/AgentRuntime.h"
#include "platform/nav/detail/NavGeometry.h"
#include "platform/nav/detail/NavMeshBuilder.h"

// Sections: mesh (bake, adopt), filters, queries, agents and the frame step.

namespace platform::detail {

namespace {
constexpr int kQueryNodes = 4096;
constexpr int kMaxQueryPath = 512;
constexpr int kMaxStraightPath = 256;
constexpr float kSourceReach = 4.0f;  // how far a query's start may lie off the mesh

// Bit n of an area mask lines up with the flag the builder gives polygons of area n, so the mask
// serves directly as include flags. Only the low 16 bits count; a mask of -1 selects them all.
unsigned short IncludeFlags(int areaMask) {
    return static_cast<unsigned short>(areaMask & 0xffff);
}
}  // namespace

NavWorld::NavWorld() {
    // At cost 1 an area is priced by plain distance.
    std::fill(std::begin(areaCost_), std::end(areaCost_), 1.0f);
}

NavWorld::~NavWorld() {
    // Agents are gone before services; drop the crowd and query ahead of the mesh they point into.
    crowd_.reset();
    query_.reset();
    mesh_.reset();
}

// ---- mesh ----------------------------------------------------------------------------------------

bool NavWorld::Bake(const NavMeshBuildSettings& settings) {
    explicitBake_ = true;
    // Kept as a member because automatic bakes in EnsureMesh reuse the settings of the last
    // explicit one.
    settings_ = NavMeshBuilder::Sanitize(settings);
    bakedSourcesVersion_ = sourcesVersion_;
    auto result = NavMeshBuilder::Build(NavGeometry::Gather(), settings_);
    // Read before the move, which leaves result.mesh null.
    const bool ok = result.mesh != nullptr;
    // A null result is adopted as well, so a failed bake removes the previous mesh.
    Adopt(std::move(result.mesh));
    return ok;
}

void NavWorld::RemoveAll() {
    explicitBake_ = true;  // stays empty until the next Bake
    Adopt(nullptr);
}

bool NavWorld::EnsureMesh() {
    if (!explicitBake_ && bakedSourcesVersion_ != sourcesVersion_) {
        // Recorded before building, so that a bake that finds nothing walkable is not repeated on
        // each call, only once the sources change again.
        bakedSourcesVersion_ = sourcesVersion_;
        Adopt(NavMeshBuilder::Build(NavGeometry::Gather(), settings_).mesh);
    }
    return mesh_ != nullptr;
}

void NavWorld::Adopt(NavMeshPtr mesh) {
    // Agents leave the old crowd keeping their destinations; they are put on the new mesh (and plan
    // again) the next time they are needed.
    for (NavMeshAgent* agent : agents_) agent->runtime_->Detach(*this, true);
    // The crowd and query hold pointers into the mesh, so they go before it is replaced.
    crowd_.reset();
    query_.reset();
    mesh_ = std::move(mesh);
    ++meshVersion_;
    // These masks describe filter slots of the crowd just destroyed.
    crowdFilterMasks_.clear();
    if (!mesh_) return;
    query_.reset(dtAllocNavMeshQuery());
    // On failure the mesh is dropped along with the query, so a true result from EnsureMesh also
    // means that query_ can be used. The crowd has no such guarantee, and its users check it.
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        Debug::LogError("NavMesh: could not set up the mesh query");
        query_.reset();
        mesh_.reset();
        return;
    }
    RebuildCrowd(crowdCapacity_);
}

void NavWorld::RebuildCrowd(int capacity) {
    // The crowd is sized for its largest agent, so every registered agent counts here, attached or
    // not.
    float maxRadius = 1.0f;
    for (NavMeshAgent* agent : agents_) maxRadius = std::max(maxRadius, agent->radius);
    // The list is fixed before anyone leaves, so exactly the same agents rejoin at the end.
    std::vector<AgentRuntime*> moving;
    for (NavMeshAgent* agent : agents_)
        if (agent->runtime_->attached()) moving.push_back(agent->runtime_.get());
    // Agents have to leave while the old crowd still exists; the next step destroys it.
    for (AgentRuntime* runtime : moving) runtime->LeaveCrowd(*this);
    crowd_.reset(dtAllocCrowd());
    crowdCapacity_ = capacity;
    crowdFilterMasks_.clear();
    if (!crowd_ || !crowd_->init(capacity, maxRadius, mesh_.get())) {
        Debug::LogError("NavMesh: could not set up the agent crowd");
        crowd_.reset();
        return;
    }
    // Avoidance quality levels: more sampled velocities cost more and pass others more smoothly.
    dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(0);
    // Each row holds divisions, rings and depth for one quality level. The other parameters keep
    // the values copied from Detour's first default set.
    const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = levels[i][0];
        params.adaptiveRings = levels[i][1];
        params.adaptiveDepth = levels[i][2];
        crowd_->setObstacleAvoidanceParams(i, &params);
    }
    // Claims slot 0 for all areas before an agent can ask for a filter; the fallback in
    // CrowdFilterIndex returns 0 and depends on this.
    CrowdFilterIndex(NavMesh::AllAreas);
    for (AgentRuntime* runtime : moving) runtime->JoinCrowd(*this);
}

// ---- filters -------------------------------------------------------------------------------------

void NavWorld::SetupFilter(dtQueryFilter& filter, int areaMask) const {
    filter.setIncludeFlags(IncludeFlags(areaMask));
    filter.setExcludeFlags(0);
    // Polygons carry area + 1, so costs shift by the same step.
    for (int a = 0; a < NavMesh::MaxAreas; ++a) filter.setAreaCost(a + 1, areaCost_[a]);
}

int NavWorld::CrowdFilterIndex(int areaMask) {
    if (!crowd_) return 0;
    const int key = IncludeFlags(areaMask);
    // Agents with equal masks share a slot, since a crowd has only DT_CROWD_MAX_QUERY_FILTER_TYPE
    // of them.
    for (std::size_t i = 0; i < crowdFilterMasks_.size(); ++i)
        if (crowdFilterMasks_[i] == key) return static_cast<int>(i);
    if (static_cast<int>(crowdFilterMasks_.size()) >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        if (!warnedFilterSlots_)
            Debug::LogWarning(
                "NavMesh: more than 16 different agent area masks; extra ones avoid over all areas");
        warnedFilterSlots_ = true;
        return 0;
    }
    // A mask's position in this vector is its slot number in the crowd, so entries are only ever
    // appended or cleared together.
    crowdFilterMasks_.push_back(key);
    const int index = static_cast<int>(crowdFilterMasks_.size()) - 1;
    SetupFilter(*crowd_->getEditableFilter(index), areaMask);
    return index;
}

void NavWorld::SetAreaCost(int area, float cost) {
    // Detour's search estimates the remaining cost from straight-line distance. A cost below 1
    // would make real paths cheaper than the estimate, and the best one could be missed.
    if (area < 0 || area >= NavMesh::MaxAreas || !std::isfinite(cost) || cost < 1.0f) {
        Debug::LogWarning("NavMesh.SetAreaCost: area " + std::to_string(area) + " cost " +
                          std::to_string(cost) + " ignored (areas 0..15, costs 1 or more)");
        return;
    }
    areaCost_[area] = cost;
    // Only slots already in use need the new cost; later ones read areaCost_ in SetupFilter, as do
    // the filters built for each query.
    if (crowd_)
        for (std::size_t i = 0; i < crowdFilterMasks_.size(); ++i)
            crowd_->getEditableFilter(static_cast<int>(i))->setAreaCost(area + 1, cost);
    for (NavMeshAgent* agent : agents_) agent->runtime_->FilterChanged();
}

float NavWorld::GetAreaCost(int area) const {
    return (area >= 0 && area < NavMesh::MaxAreas) ? areaCost_[area] : 1.0f;
}

// ---- queries -------------------------------------------------------------------------------------

bool NavWorld::FindNearest(const Vector3& point, const dtQueryFilter& filter, float firstReach,
                           float maxReach, float minVertical, dtPolyRef& ref, Vector3& nearest) const {
    ref = 0;
    if (!query_ || !IsFinite(point)) return false;
    // The search box starts small and grows fourfold, which keeps the common near hit cheap: a
    // first reach of 1 and a maximum of 20 tries 1, 4, 16 and 20.
    float reach = std::min(firstReach, maxReach);
    for (;;) {
        const float half[3] = {reach, std::max(reach, minVertical), reach};
        float found[3];
        // Detour reports success even when the box holds no polygon, so ref has to be tested too.
        if (dtStatusSucceed(query_->findNearestPoly(&point.x, half, &filter, &ref, found)) && ref) {
            nearest = ToVector3(found);
            // A closer point could only hide outside the box when this one lies beyond its reach.
            if (Vec3::Distance(point, nearest) <= reach || reach >= maxReach) return true;
        }
        if (reach >= maxReach) {
            ref = 0;
            return false;
        }
        reach = std::min(reach * 4.0f, maxReach);
    }
}

bool NavWorld::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    hit.position = point;
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!IsFinite(point) || !(maxDistance >= 0) || !EnsureMesh()) return false;
    dtQueryFilter filter;
    SetupFilter(filter, areaMask);
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!FindNearest(point, filter, std::min(maxDistance, 1.0f), maxDistance, 0.0f, ref, nearest))
        return false;
    const float distance = Vec3::Distance(point, nearest);
    // The search uses a box, whose corners lie further out than its reach: with maxDistance 5, a
    // point offset by 4 on x and z is inside the box but about 5.66 away.
    if (distance > maxDistance) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // The unchecked lookup is enough because ref has just come from a query on this same mesh.
    mesh_->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    // Newell's normal of the polygon, facing up.
    Vector3 normal{0};
    // Summing over all edges gives a usable normal for polygons with more than three corners, even
    // if they are not quite flat.
    for (int i = 0; i < poly->vertCount; ++i) {
        const Vector3 a = ToVector3(&tile->verts[poly->verts[i] * 3]);
        const Vector3 b = ToVector3(&tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3]);
        normal += Vector3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    normal = Vec3::Normalized(normal);
    if (normal.y < 0) normal = -normal;
    hit.position = nearest;
    hit.normal = glm::length(normal) > 0 ? normal : Vec3::up;
    hit.distance = distance;
    // This is the polygon's flag bit, not an area index: area 3 reads as 8.
    hit.mask = poly->flags;
    hit.hit = true;
    return true;
}

bool NavWorld::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    if (!IsFinite(from) || !IsFinite(to) || !EnsureMesh()) return false;
    dtQueryFilter filter;
    SetupFilter(filter, areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!FindNearest(from, filter, 1.0f, kSourceReach, 2.0f, startRef, start)) return false;
    if (!FindNearest(to, filter, 1.0f, kDestinationReach, 2.0f, endRef, end)) return false;
    dtPolyRef polys[kMaxQueryPath];
    int count = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &count, kMaxQueryPath);
    if (dtStatusFailed(status) || count == 0) return false;
    path.status = NavMeshPathStatus::PathComplete;
    // Detour also succeeds when the goal cannot be reached, and ends at the closest polygon it
    // found. The end point is then moved onto that polygon so that the corners stay on the mesh.
    if (polys[count - 1] != endRef) {
        Vector3 reachable = end;
        query_->closestPointOnPoly(polys[count - 1], &end.x, &reachable.x, nullptr);
        end = reachable;
        path.status = NavMeshPathStatus::PathPartial;
    }
    float corners[kMaxStraightPath * 3];
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, polys, count, corners, nullptr, nullptr, &cornerCount,
                             kMaxStraightPath);
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVector3(&corners[i * 3]));
    return true;
}

bool NavWorld::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    hit.position = from;
    if (!IsFinite(from) || !IsFinite(to) || !EnsureMesh()) return false;
    dtQueryFilter filter;
    SetupFilter(filter, areaMask);
    dtPolyRef startRef = 0;
    Vector3 start;
    if (!FindNearest(from, filter, 1.0f, kSourceReach, 2.0f, startRef, start)) {
        // Off the mesh: blocked where it starts.
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    dtPolyRef visited[kMaxQueryPath];
    dtRaycastHit rh{};
    rh.path = visited;
    rh.maxPath = kMaxQueryPath;
    if (dtStatusFailed(query_->raycast(startRef, &start.x, &to.x, &filter, 0, &rh))) return false;
    // Detour sets t to FLT_MAX when the ray reaches its end without meeting a wall; otherwise t is
    // the fraction travelled, so 0.25 of a 10 unit ray stops at 2.5.
    const bool blocked = rh.t != FLT_MAX;
    Vector3 end = blocked ? start + (to - start) * rh.t : to;
    // The ray is traced in the horizontal plane only, so the height comes from the last polygon it
    // entered.
    if (rh.pathCount > 0) query_->getPolyHeight(visited[rh.pathCount - 1], &end.x, &end.y);
    hit.position = end;
    // Measured from the point snapped onto the mesh, not from the caller's position.
    hit.distance = Vec3::Distance(start, end);
    hit.mask = 0;
    if (rh.pathCount > 0) {
        unsigned short flags = 0;
        mesh_->getPolyFlags(visited[rh.pathCount - 1], &flags);
        hit.mask = flags;
    }
    hit.normal = blocked ? ToVector3(rh.hitNormal) : Vector3(0);
    hit.hit = blocked;
    return blocked;
}

// ---- agents --------------------------------------------------------------------------------------

void NavWorld::Register(NavMeshAgent& agent) {
    // Registering twice is harmless: a second entry would step the agent twice per frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavWorld::Unregister(NavMeshAgent& agent) {
    // Detached while still listed, so the runtime can leave the crowd before the agent's pointer
    // is forgotten.
    agent.runtime_->Detach(*this, false);
    std::erase(agents_, &agent);
}

int NavWorld::AddToCrowd(const Vector3& position, const dtCrowdAgentParams& params) {
    if (!crowd_) return -1;
    int index = crowd_->addAgent(&position.x, &params);
    if (index >= 0) return index;
    // addAgent returns -1 when every slot is taken. The crowd cannot grow in place, so one of
    // twice the capacity replaces it, the attached agents move across, and the add is tried once
    // more.
    RebuildCrowd(crowdCapacity_ * 2);
    return crowd_ ? crowd_->addAgent(&position.x, &params) : -1;
}

void NavWorld::OnUpdate(float deltaTime) {
    if (agents_.empty() || !EnsureMesh() || !crowd_) return;
    stepping_.clear();
    for (NavMeshAgent* agent : agents_)
        if (agent->runtime_->Attach(*this)) stepping_.push_back(agent);
    if (stepping_.empty()) return;
    if (deltaTime <= 0) {  // paused: paths still resolve, nobody moves
        for (NavMeshAgent* agent : stepping_) agent->runtime_->PlanIfPending(*this);
        return;
    }
    // All agents prepare before the single crowd update and read back after it, because that
    // update moves them together and steers each around the others.
    for (NavMeshAgent* agent : stepping_) agent->runtime_->BeginStep(*this, deltaTime);
    crowd_->update(deltaTime, nullptr);
    for (NavMeshAgent* agent : stepping_) agent->runtime_->EndStep(*this, deltaTime);
}

void NavWorld::OnSceneUnloaded(Scene&) {
    // The next scene bakes its own geometry (or the mesh follows its sources again).
    explicitBake_ = false;
    // The largest 64-bit value stands for nothing baked yet, so the next EnsureMesh bakes afresh.
    // The old mesh goes now; the new one waits until something asks for it.
    bakedSourcesVersion_ = ~std::uint64_t{0};
    Adopt(nullptr);
}

}  // namespace platform::detail
