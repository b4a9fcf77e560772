/*
 * Moves one agent along its planned path while the Detour crowd handles avoidance and integration.
 * BeginStep picks up outside moves of the object, plans if needed and hands the crowd a wanted
 * velocity; after the crowd's update, EndStep takes the resulting point back into corridor_, finds
 * the corners and writes the transform. EndStep relies on crowdStart_ from the same frame's
 * BeginStep, so the two belong in a pair around that update. position_ lies on the mesh, with the
 * object baseOffset above it. Changes to path, filter or position leave cornersFresh_ false, and
 * the next reader finds the corners again.
 */
#include "platform/nav/detail/AgentRuntime.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/detail/NavWorld.h"

// Sections: placement, requests, planning, the frame step, reports.

namespace platform::detail {

namespace {
// Ground distance still to go, beyond the stopping distance, that counts as arrived.
constexpr float kArriveSlack = 1e-3f;
// Squared, so it stands for 1e-5 units: smaller differences from the last written position are
// taken as rounding, not as a move by someone else.
constexpr float kOutsideMoveSq = 1e-10f;
// Seconds of stepping between two attempts to shorten the corridor's polygon chain.
constexpr float kTopologyInterval = 0.5f;
// A path cut off at the polygon budget is planned again once fewer polygons than this remain,
// before the agent reaches the cut.
constexpr int kReplanLookahead = 16;
constexpr int kMaxStraightPath = 256;
constexpr float kNoTurn = 1e-6f;  // radians

// Once arrived, an agent pushed by others walks back only when pushed this far.
float ResumeSlack(float radius) {
    // A radius of 0.5 gives 0.25, while a radius of 0.1 is held at the floor of 0.1. The gap to
    // kArriveSlack keeps small pushes from restarting an arrived agent.
    return std::max(0.1f, radius * 0.5f);
}

// Clears the current, the avoidance-adjusted and the desired velocity together, so that nothing
// left over carries the agent on in the next crowd update.
void ClearMotion(dtCrowdAgent& agent) {
    dtVset(agent.vel, 0, 0, 0);
    dtVset(agent.nvel, 0, 0, 0);
    dtVset(agent.dvel, 0, 0, 0);
}
}  // namespace

// init allocates the corridor's polygon buffer, which every later reset writes into, so it has to
// come first.
AgentRuntime::AgentRuntime(NavMeshAgent& owner) : owner_(owner) {
    corridor_.init(kMaxPath);
}

Vector3 AgentRuntime::ObjectPosition() const {
    return position_ + Vector3(0, owner_.baseOffset, 0);
}

// Reads the position back instead of keeping the computed one: BeginStep compares against what the
// transform really returns, so rounding inside it is not mistaken for an outside move.
void AgentRuntime::WriteTransform() {
    Transform& t = owner_.transform();
    t.SetPosition(ObjectPosition());
    lastObjectPosition_ = t.position();
}

// Rebuilds the filter when the owner's areaMask differs from the one last used or when the crowd's
// filter slots may have changed. Corners found under the old filter are dropped with it.
void AgentRuntime::RefreshFilter(NavWorld& world) {
    if (!filterDirty_ && filterMask_ == owner_.areaMask) return;
    filterDirty_ = false;
    cornersFresh_ = false;
    filterMask_ = owner_.areaMask;
    world.SetupFilter(filter_, filterMask_);
    crowdFilter_ = world.CrowdFilterIndex(filterMask_);
}

// Built anew from the owner's public fields each time, with floors on radius and height and no
// negative speed or acceleration. The filter is refreshed first because crowdFilter_ goes into the
// result.
dtCrowdAgentParams AgentRuntime::CrowdParams(NavWorld& world) {
    RefreshFilter(world);
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, owner_.radius);
    p.height = std::max(0.1f, owner_.height);
    p.maxAcceleration = std::max(0.0f, owner_.acceleration);
    p.maxSpeed = std::max(0.0f, owner_.speed);
    // Both ranges scale with the clamped radius: 0.5 looks 6 units around for neighbours and
    // walls.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 0;
    const int quality = static_cast<int>(owner_.obstacleAvoidanceType);
    // Avoidance is the one crowd feature switched on; corridor shortcuts are made here on
    // corridor_ instead.
    p.updateFlags = quality > 0 ? DT_CROWD_OBSTACLE_AVOIDANCE : 0;
    // Quality 0 means no avoidance, so 1 to 4 map to the crowd's parameter sets 0 to 3.
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(quality - 1, 0, 3));
    p.queryFilterType = static_cast<unsigned char>(crowdFilter_);
    return p;
}

// ---- placement -----------------------------------------------------------------------------------

bool AgentRuntime::Locate(NavWorld& world, const Vector3& point, dtPolyRef& ref, Vector3& onMesh) {
    // Close by first; a little further for objects put just off the mesh's edge.
    const float across = std::max(1.0f, owner_.radius * 2.0f);
    // A radius of 0.5 passes 1 and 4 as the two reaches, a radius of 1 passes 2 and 8.
    return world.FindNearest(point, filter_, across, across * 4.0f, std::max(2.0f, owner_.height), ref,
                             onMesh);
}

// Costs two comparisons when the agent is already on the current mesh, so callers can use it
// before each request.
bool AgentRuntime::Attach(NavWorld& world) {
    if (crowdIndex_ >= 0 && meshVersion_ == world.meshVersion()) return true;
    return AttachAt(world, owner_.transform().position() - Vector3(0, owner_.baseOffset, 0));
}

// Gives up any old slot first, keeping the destination, then finds a mesh point, takes a new crowd
// slot and resets the path state. On failure the agent stays detached and a later Attach can try
// again.
bool AgentRuntime::AttachAt(NavWorld& world, const Vector3& meshPoint) {
    if (crowdIndex_ >= 0) Detach(world, true);
    if (!world.EnsureMesh() || !world.crowd()) return false;
    RefreshFilter(world);
    dtPolyRef ref = 0;
    Vector3 onMesh;
    if (!Locate(world, meshPoint, ref, onMesh)) {
        // Warns once per stay off the mesh; the flag is cleared when the agent is placed.
        if (!warnedOffMesh_)
            Debug::LogWarning("NavMeshAgent on '" + owner_.name() +
                              "': too far from the nav mesh to be placed on it");
        warnedOffMesh_ = true;
        return false;
    }
    const int index = world.AddToCrowd(onMesh, CrowdParams(world));
    if (index < 0) {
        Debug::LogError("NavMeshAgent on '" + owner_.name() + "': the crowd has no room for it");
        return false;
    }
    crowdIndex_ = index;
    filterDirty_ = true;  // the crowd may have been rebuilt with new filter slots
    meshVersion_ = world.meshVersion();
    warnedOffMesh_ = warnedNoMeshDestination_ = false;
    position_ = onMesh;
    corridor_.reset(ref, &onMesh.x);
    velocity_ = desired_ = Vector3(0);
    hasPath_ = arrived_ = truncated_ = false;
    cornerCount_ = 0;
    cornersFresh_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    // A destination kept through Detach is planned again from the new place.
    pending_ = hasDestination_;
    destinationMesh_ = 0;  // map the destination onto this mesh again
    if (owner_.updatePosition) {
        WriteTransform();
    } else {
        lastObjectPosition_ = owner_.transform().position();
    }
    return true;
}

// Frees the slot and drops the path but leaves position_ and requested_ alone, so a kept
// destination can be mapped onto another mesh. The corridor is reset to polygon 0, which Plan
// reads as having no start.
void AgentRuntime::Detach(NavWorld& world, bool keepDestination) {
    if (crowdIndex_ >= 0 && world.crowd()) world.crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    filterDirty_ = true;
    hasPath_ = arrived_ = truncated_ = false;
    cornerCount_ = 0;
    cornersFresh_ = false;
    velocity_ = desired_ = Vector3(0);
    corridor_.reset(0, &position_.x);
    status_ = NavMeshPathStatus::PathInvalid;
    if (keepDestination) {
        pending_ = hasDestination_;
    } else {
        hasDestination_ = pending_ = false;
    }
}

// Unlike Detach this keeps corridor, path and velocity, so JoinCrowd can go on from them. In
// between, attached() is false.
void AgentRuntime::LeaveCrowd(NavWorld& world) {
    if (crowdIndex_ >= 0 && world.crowd()) world.crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
}

// Takes a slot in the rebuilt crowd at the same position. The filter is marked dirty first because
// its index in the old crowd need not hold in the new one.
void AgentRuntime::JoinCrowd(NavWorld& world) {
    filterDirty_ = true;
    const dtCrowdAgentParams params = CrowdParams(world);
    crowdIndex_ = world.crowd() ? world.crowd()->addAgent(&position_.x, &params) : -1;
    if (crowdIndex_ < 0) {
        // Without a slot the agent counts as off the mesh, but its destination stays for the next
        // Attach.
        Detach(world, true);
        return;
    }
    dtCrowdAgent* agent = world.crowd()->getEditableAgent(crowdIndex_);
    // addAgent starts at rest; copying the velocity keeps a moving agent from stuttering when the
    // crowd is rebuilt.
    dtVcopy(agent->vel, &velocity_.x);
}

// Teleports the crowd's agent within its slot, so crowdIndex_ stays valid. The wall boundary and
// neighbour list describe the old place and are emptied with the motion.
void AgentRuntime::PlaceCrowdAgent(NavWorld& world, dtPolyRef ref, const Vector3& point) {
    dtCrowdAgent* agent = world.crowd()->getEditableAgent(crowdIndex_);
    agent->corridor.reset(ref, &point.x);
    agent->boundary.reset();
    agent->partial = false;
    agent->topologyOptTime = 0;
    agent->nneis = 0;
    agent->state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(agent->npos, &point.x);
    ClearMotion(*agent);
}

// ---- requests ------------------------------------------------------------------------------------

bool AgentRuntime::SetDestination(NavWorld& world, const Vector3& target) {
    // A NaN or infinite target is refused before it can reach the mesh queries; the previous
    // destination stays in force.
    if (!IsFinite(target)) {
        Debug::LogWarning("NavMeshAgent on '" + owner_.name() +
                          "': SetDestination ignores a non-finite target");
        return false;
    }
    if (!Attach(world)) {
        // Once per stay off the mesh: patrols retry every frame.
        if (!warnedNoMeshDestination_)
            Debug::LogError("NavMeshAgent on '" + owner_.name() +
                            "': SetDestination needs the agent on a nav mesh");
        warnedNoMeshDestination_ = true;
        return false;
    }
    RefreshFilter(world);
    dtPolyRef ref = 0;
    Vector3 onMesh;
    // Nothing has been stored yet at this point, so a target too far from the mesh leaves the
    // earlier destination and path as they were.
    if (!world.FindNearest(target, filter_, std::max(1.0f, owner_.radius * 2.0f), NavWorld::kDestinationReach,
                           std::max(2.0f, owner_.height), ref, onMesh))
        return false;
    hasDestination_ = true;
    // The raw target is kept beside its mesh point because Plan has to map it again when the mesh
    // version changes.
    requested_ = target;
    destination_ = onMesh;
    destinationRef_ = ref;
    destinationMesh_ = world.meshVersion();
    // The search itself waits for BeginStep or PlanIfPending. Several calls in one frame therefore
    // cost one plan, and an existing path stays until then.
    pending_ = true;
    arrived_ = false;
    return true;
}

// Shrinks the corridor to the polygon underfoot. The crowd agent's velocity is not cleared, so the
// next BeginStep asks for zero velocity and the agent brakes within its acceleration.
void AgentRuntime::ResetPath() {
    hasDestination_ = pending_ = hasPath_ = arrived_ = truncated_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    corridor_.reset(corridor_.getFirstPoly(), &position_.x);
    cornerCount_ = 0;
    cornersFresh_ = false;
    desired_ = Vector3(0);
}

// Returns false with the agent unmoved when an attached agent finds no mesh near the point. An
// agent without a slot on the current mesh is placed through AttachAt instead.
bool AgentRuntime::Warp(NavWorld& world, const Vector3& meshPoint) {
    if (!IsFinite(meshPoint) || !world.EnsureMesh()) return false;
    if (crowdIndex_ < 0 || meshVersion_ != world.meshVersion()) return AttachAt(world, meshPoint);
    RefreshFilter(world);
    dtPolyRef ref = 0;
    Vector3 onMesh;
    if (!Locate(world, meshPoint, ref, onMesh)) return false;
    PlaceCrowdAgent(world, ref, onMesh);
    corridor_.reset(ref, &onMesh.x);
    position_ = onMesh;
    velocity_ = desired_ = Vector3(0);
    hasPath_ = arrived_ = truncated_ = false;
    cornerCount_ = 0;
    cornersFresh_ = false;
    // The destination survives a warp, but the path started elsewhere, so it is planned again.
    pending_ = hasDestination_;
    if (owner_.updatePosition) WriteTransform();
    return true;
}

void AgentRuntime::Slide(NavWorld& world, const Vector3& meshPoint, bool allowWarp) {
    if (crowdIndex_ < 0 || !IsFinite(meshPoint)) return;
    RefreshFilter(world);
    // Beyond this a surface walk gives way to a teleport: over 2 units for a radius of 0.5, over 4
    // for a radius of 1.
    if (allowWarp && Distance2D(meshPoint, position_) > std::max(2.0f, owner_.radius * 4.0f)) {
        // When no mesh is near enough, the object is put back to where the agent still stands.
        if (!Warp(world, meshPoint) && owner_.updatePosition) WriteTransform();
        return;
    }
    dtCrowd* crowd = world.crowd();
    dtCrowdAgent* agent = crowd->getEditableAgent(crowdIndex_);
    // The move is constrained to the surface, so at a wall it ends short of meshPoint. The crowd's
    // corridor goes first and corridor_ then follows to the point it reached, which keeps both at
    // the same place.
    agent->corridor.movePosition(&meshPoint.x, world.query(), crowd->getFilter(crowdFilter_));
    dtVcopy(agent->npos, agent->corridor.getPos());
    if (hasPath_) {
        corridor_.movePosition(agent->npos, world.query(), &filter_);
    } else {
        // Without a path there is no polygon chain to preserve, so the corridor is just the
        // polygon reached.
        corridor_.reset(agent->corridor.getFirstPoly(), agent->npos);
    }
    position_ = ToVector3(corridor_.getPos());
    cornersFresh_ = false;
    if (owner_.updatePosition) WriteTransform();
}

// Sets the velocity the crowd starts from; the next update steers it from there towards the
// requested one.
void AgentRuntime::SetVelocity(NavWorld& world, const Vector3& value) {
    if (crowdIndex_ < 0 || !IsFinite(value)) return;
    dtVcopy(world.crowd()->getEditableAgent(crowdIndex_)->vel, &value.x);
    velocity_ = value;
}

// ---- planning ------------------------------------------------------------------------------------

void AgentRuntime::PlanIfPending(NavWorld& world) {
    RefreshFilter(world);
    if (pending_) Plan(world);
}

void AgentRuntime::Plan(NavWorld& world) {
    // pending_ is cleared before anything can fail, so an impossible request is tried once and not
    // every frame.
    pending_ = truncated_ = arrived_ = cornersFresh_ = false;
    if (!hasDestination_ || crowdIndex_ < 0) return;
    dtNavMeshQuery* query = world.query();
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    // Polygon references belong to one mesh version, so the raw target is looked up again on a new
    // one.
    if (destinationMesh_ != world.meshVersion()) {
        if (!world.FindNearest(requested_, filter_, std::max(1.0f, owner_.radius * 2.0f),
                               NavWorld::kDestinationReach, std::max(2.0f, owner_.height), destinationRef_,
                               destination_))
            return;
        destinationMesh_ = world.meshVersion();
    }
    dtPolyRef start = corridor_.getFirstPoly();
    // The polygon underfoot may be missing or excluded by a changed area mask; the agent is then
    // placed afresh on a polygon the filter accepts.
    if (!start || !query->isValidPolyRef(start, &filter_)) {
        // Locate takes its point by reference and writes its result to position_, so it needs a
        // separate copy.
        const Vector3 from = position_;
        if (!Locate(world, from, start, position_)) return;
    }
    dtPolyRef polys[kMaxPath];
    int count = 0;
    const dtStatus status = query->findPath(start, destinationRef_, &position_.x, &destination_.x, &filter_,
                                            polys, &count, kMaxPath);
    // setCorridor replaces the target and polygons but not the position, which this reset
    // supplies. If the search failed, it also leaves a valid one-polygon corridor.
    corridor_.reset(start, &position_.x);
    if (dtStatusFailed(status) || count == 0) return;
    Vector3 end = destination_;
    status_ = NavMeshPathStatus::PathComplete;
    // findPath returns the way to the polygon nearest the target when it can't reach it, so the
    // last polygon tells a complete path from a partial one.
    if (polys[count - 1] != destinationRef_) {
        // Unreachable: head for the reachable point nearest to it.
        query->closestPointOnPoly(polys[count - 1], &destination_.x, &end.x, nullptr);
        status_ = NavMeshPathStatus::PathPartial;
        // Tells a path that outgrew kMaxPath polygons from one with an unreachable target;
        // BeginStep plans the former again on the way.
        truncated_ = dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    }
    corridor_.setCorridor(&end.x, polys, count);
    tailKnown_ = false;
    hasPath_ = true;
    pathEnd_ = end;
    topologyTimer_ = 0;
}

// The next few corners each step, as the crowd steers its own agents, and the length of the path through
// them to its end. Past the first corner the string-pulled path depends only on that corner and the
// corridor from it on, so the length from there is measured over every corner once and kept while both
// stay as they were; readers of remainingDistance share what this found until the next change.
void AgentRuntime::UpdateCorners(NavWorld& world) {
    cornerCount_ = corridor_.findCorners(cornerVerts_, cornerFlags_, cornerPolys_, kSteerCorners,
                                         world.query(), &filter_);
    cornersFresh_ = true;
    cornerLength_ = cornerLengthFlat_ = 0;
    // No corners left means the agent stands at the end: the lengths stay 0, which BeginStep takes
    // as arrival.
    if (cornerCount_ == 0) return;
    const Vector3 first = ToVector3(cornerVerts_);
    if (!TailHolds(first)) MeasureTail(world, first);
    // With the first corner 3 away and 7 from there to the end, this gives 10. Only the first leg
    // changes while the agent walks towards the same corner.
    cornerLength_ = Vec3::Distance(position_, first) + tailLength_;
    cornerLengthFlat_ = Distance2D(position_, first) + tailLengthFlat_;
}

bool AgentRuntime::TailHolds(const Vector3& first) const {
    if (!tailKnown_ || cornerPolys_[0] != tailPoly_ || Vec3::SqrMagnitude(first - tailCorner_) > 1e-10f)
        return false;
    // Compares the corridor from the corner's polygon on. With 7, 8, 9 kept, a corridor 5, 6, 7,
    // 8, 9 that shrinks to 6, 7, 8, 9 still holds; one shortened to 6, 7, 9 does not. If the
    // polygon isn't found, the empty range matches an empty kept list.
    const dtPolyRef* path = corridor_.getPath();
    const dtPolyRef* end = path + corridor_.getPathCount();
    const dtPolyRef* from = std::find(path, end, tailPoly_);
    return end - from == static_cast<std::ptrdiff_t>(tailPath_.size()) &&
           std::equal(from, end, tailPath_.begin());
}

// Sums the legs after the first corner, both in space and over the ground, then stores the corner,
// its polygon and the corridor from it as the key that TailHolds checks.
void AgentRuntime::MeasureTail(NavWorld& world, const Vector3& first) {
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int count = corridor_.findCorners(verts, flags, polys, kMaxCorners, world.query(), &filter_);
    tailLength_ = tailLengthFlat_ = 0;
    Vector3 from = count > 0 ? ToVector3(verts) : first;
    for (int i = 1; i < count; ++i) {
        const Vector3 corner = ToVector3(&verts[i * 3]);
        tailLength_ += Vec3::Distance(from, corner);
        tailLengthFlat_ += Distance2D(from, corner);
        from = corner;
    }
    // More corners than one pass finds: straight on from the last to the end.
    if (count > 0 && !(flags[count - 1] & DT_STRAIGHTPATH_END)) {
        tailLength_ += Vec3::Distance(from, pathEnd_);
        tailLengthFlat_ += Distance2D(from, pathEnd_);
    }
    tailCorner_ = first;
    tailPoly_ = cornerPolys_[0];
    const dtPolyRef* path = corridor_.getPath();
    const dtPolyRef* end = path + corridor_.getPathCount();
    tailPath_.assign(std::find(path, end, tailPoly_), end);
    tailKnown_ = true;
}

// Shortcuts the corridor towards the corner after next, as the crowd does for its own agents; the corners
// after the first may change, so they are found again before anyone reads them.
void AgentRuntime::OptimiseVisibility(NavWorld& world) {
    if (cornerCount_ == 0) return;
    // With a single corner left that corner is the target, otherwise the second one.
    const float* next = &cornerVerts_[std::min(1, cornerCount_ - 1) * 3];
    corridor_.optimizePathVisibility(next, std::max(0.05f, owner_.radius) * 30.0f, world.query(), &filter_);
    cornersFresh_ = false;
}

// ---- the frame -----------------------------------------------------------------------------------

void AgentRuntime::BeginStep(NavWorld& world, float dt) {
    dtCrowd* crowd = world.crowd();
    dtNavMeshQuery* query = world.query();
    RefreshFilter(world);

    // Someone else moved the object: the agent follows over the mesh.
    if (owner_.updatePosition) {
        const Vector3 now = owner_.transform().position();
        // Any outside move, such as a script setting the position, goes through Slide so that the
        // object ends on the mesh.
        if (Vec3::SqrMagnitude(now - lastObjectPosition_) > kOutsideMoveSq)
            Slide(world, now - Vector3(0, owner_.baseOffset, 0), true);
    }
    // Sent every step, so changes to the owner's speed, radius or avoidance take effect without a
    // new slot.
    const dtCrowdAgentParams params = CrowdParams(world);
    crowd->updateAgentParameters(crowdIndex_, &params);

    // The second case continues a path cut at the 512 polygon budget: once fewer than 16 remain,
    // it is planned again from here.
    if (pending_ || (hasPath_ && truncated_ && corridor_.getPathCount() < kReplanLookahead)) Plan(world);

    desired_ = Vector3(0);
    bool halt = stopped_;
    bool finalStep = false;
    Vector3 stopPoint = position_;
    if (hasPath_) {
        topologyTimer_ += dt;
        if (topologyTimer_ >= kTopologyInterval) {
            topologyTimer_ = 0;
            corridor_.optimizePathTopology(query, &filter_);
            cornersFresh_ = false;
        }
        // The corners found at the end of the last frame's move still hold unless something changed since.
        if (!cornersFresh_) UpdateCorners(world);
        // The corners and lengths already found still serve the rest of this step; the shortcut
        // only marks them stale for later readers.
        OptimiseVisibility(world);
        const float stopAt = std::max(0.0f, owner_.stoppingDistance);
        const float left = cornerLengthFlat_ - stopAt;
        // Two thresholds keep the state from flickering. With a radius of 0.5 the agent arrives at
        // 0.001 to go and sets off again only beyond 0.25.
        if (arrived_) {
            if (left > ResumeSlack(owner_.radius)) arrived_ = false;
        } else if (left <= kArriveSlack) {
            arrived_ = true;
        }
        if (arrived_) {
            halt = true;
        } else if (!stopped_ && cornerCount_ > 0) {
            const Vector3 corner = ToVector3(cornerVerts_);
            Vector3 to = corner - position_;
            // Steering is over the ground; height comes from the mesh when the corridor moves.
            to.y = 0;
            const float leg = glm::length(to);
            const Vector3 dir = leg > 1e-6f ? to / leg : Vector3(0);
            float speed = std::max(0.0f, owner_.speed);
            // The highest speed from which the agent can still stop in the distance left: an
            // acceleration of 8 with 1 unit to go allows 4. left is above kArriveSlack here, so
            // the root is of a positive number.
            if (owner_.autoBraking && owner_.acceleration > 0)
                speed = std::min(speed, std::sqrt(2.0f * owner_.acceleration * left));
            // The crowd limits acceleration, so the agent may still be faster than the speed now
            // wanted; the larger of both decides whether it would overshoot.
            const float current = dtVlen(crowd->getAgent(crowdIndex_)->vel);
            // This frame would carry the agent past its stop point: land on it exactly instead.
            if (left <= std::max(speed, current) * dt && left <= leg + kArriveSlack) {
                finalStep = true;
                // With a leg of 3 to the path's end and a stopping distance of 1, left is 2 and
                // the agent goes 2.001. The small excess makes sure it ends inside the stopping
                // distance.
                const float along = std::min(leg, left + kArriveSlack);
                stopPoint = along >= leg - 1e-4f ? corner : position_ + dir * along;
            }
            desired_ = dir * speed;
        }
    }

    dtCrowdAgent* agent = crowd->getEditableAgent(crowdIndex_);
    if (halt || finalStep) {
        // Halting is immediate. Without a path, by contrast, the zero velocity requested below
        // lets the crowd slow the agent gradually.
        ClearMotion(*agent);
        const float zero[3] = {0, 0, 0};
        crowd->requestMoveVelocity(crowdIndex_, zero);
        desired_ = Vector3(0);
    } else {
        crowd->requestMoveVelocity(crowdIndex_, &desired_.x);
    }
    // The last move is made here, not by the crowd, whose velocities are zero by now; both
    // corridors are taken to the same point.
    if (finalStep) {
        agent->corridor.movePosition(&stopPoint.x, query, crowd->getFilter(crowdFilter_));
        dtVcopy(agent->npos, agent->corridor.getPos());
        corridor_.movePosition(agent->npos, query, &filter_);
        position_ = ToVector3(corridor_.getPos());
        arrived_ = true;
    }
    // Read after Slide and the final step, which can both change the polygon; FollowCrowd needs
    // the one the crowd update starts from.
    crowdStart_ = agent->corridor.getFirstPoly();
}

// The crowd moved the agent over the mesh from the path's first polygon; when it ended on a polygon of
// the path, the path goes on from there and the crowd's point is the agent's (what moving the corridor
// along the surface a second time would find). False when the crowd started elsewhere or left the path.
bool AgentRuntime::FollowCrowd(dtPolyRef reached, const float* point) {
    const dtPolyRef* path = corridor_.getPath();
    const int count = corridor_.getPathCount();
    // The crowd's result fits the path only if both started on the same polygon; otherwise EndStep
    // moves the corridor along the surface.
    if (count == 0 || crowdStart_ != path[0] || !reached) return false;
    int from = 0;
    while (from < count && path[from] != reached) ++from;
    if (from == count) return false;
    // reset overwrites the target and the start of the buffer that path points into, so the target
    // and the remaining polygons are copied out first. With a path 4, 5, 6, 7 and 6 reached, 6 and
    // 7 remain.
    float target[3];
    dtVcopy(target, corridor_.getTarget());
    static thread_local dtPolyRef rest[kMaxPath];
    const int left = count - from;
    std::copy(path + from, path + count, rest);
    corridor_.reset(reached, point);
    corridor_.setCorridor(target, rest, left);
    return true;
}

void AgentRuntime::EndStep(NavWorld& world, float dt) {
    dtCrowd* crowd = world.crowd();
    const dtCrowdAgent* agent = crowd->getAgent(crowdIndex_);
    if (agent->state == DT_CROWDAGENT_STATE_INVALID) {
        // Pushed off every polygon: try again from where the object is next frame.
        Detach(world, true);
        return;
    }
    const Vector3 moved = ToVector3(agent->npos);
    if (hasPath_) {
        if (!FollowCrowd(agent->corridor.getFirstPoly(), agent->npos))
            corridor_.movePosition(agent->npos, world.query(), &filter_);
    } else {
        corridor_.reset(agent->corridor.getFirstPoly(), agent->npos);
    }
    position_ = ToVector3(corridor_.getPos());
    // Squared, so the copies may differ by 1e-4 units. Larger gaps would have the crowd avoid and
    // integrate from a place the agent isn't at.
    if (Vec3::SqrMagnitude(position_ - moved) > 1e-8f) {
        // Keep the crowd's copy where the path corridor ended up.
        dtCrowdAgent* editable = crowd->getEditableAgent(crowdIndex_);
        dtVcopy(editable->npos, &position_.x);
        editable->corridor.reset(corridor_.getFirstPoly(), &position_.x);
    }
    velocity_ = ToVector3(agent->vel);
    // Found once here for the whole frame: every reader of remainingDistance and the next step share them.
    if (hasPath_)
        UpdateCorners(world);
    else
        cornersFresh_ = false;

    // Comes before Face, which reads the position back after turning.
    if (owner_.updatePosition) WriteTransform();
    if (owner_.updateRotation) {
        const Vector3 flat(velocity_.x, 0, velocity_.z);
        const float speed = glm::length(flat);
        // Below this speed the direction is mostly noise, so the object keeps its facing.
        if (speed > 1e-3f) Face(flat / speed, dt);
    }
}

// Turns the object towards its motion (a unit vector over the ground), at most angularSpeed this step. An
// upright object turns about the vertical alone, which needs two angles and no blend of rotations.
void AgentRuntime::Face(const Vector3& direction, float dt) {
    Transform& t = owner_.transform();
    const Quaternion now = t.rotation();
    // angularSpeed is in degrees per second: 120 at a step of 0.02 allows 2.4 degrees, held here
    // in radians.
    const float maxTurn = std::max(0.0f, owner_.angularSpeed) * dt * Mathf::Deg2Rad;
    if (now.x == 0.0f && now.z == 0.0f) {
        const float yaw = 2.0f * std::atan2(now.y, now.w);
        // remainder picks the shorter way round: from 170 to -170 degrees the raw difference of
        // -340 becomes 20.
        const float delta = std::remainder(std::atan2(direction.x, direction.z) - yaw, 2.0f * Mathf::PI);
        // Skips writing the transform when the object already faces its motion.
        if (std::fabs(delta) < kNoTurn) return;
        t.SetRotation(
            Quat::AngleAxis((yaw + std::clamp(delta, -maxTurn, maxTurn)) * Mathf::Rad2Deg, Vec3::up));
    } else {
        t.SetRotation(Quat::RotateTowards(now, Quat::LookRotation(direction), maxTurn * Mathf::Rad2Deg));
    }
    // Taken again after the rotation so that turning is not seen as an outside move in the next
    // BeginStep.
    lastObjectPosition_ = t.position();
}

// ---- reports -------------------------------------------------------------------------------------

float AgentRuntime::RemainingDistance(NavWorld& world) {
    // Infinity while a plan is due keeps a caller that tests for a small distance from seeing
    // arrival before the path exists.
    if (pending_) return Mathf::Infinity;
    if (!hasPath_ || crowdIndex_ < 0) return 0;
    if (!cornersFresh_) UpdateCorners(world);
    float distance = cornerLength_;
    // An arrived agent may be pushed a little way out, or have a longer way in space than over the
    // ground. The cap keeps a comparison with stoppingDistance true until it sets off again.
    if (arrived_) distance = std::min(distance, std::max(0.0f, owner_.stoppingDistance));
    return distance;
}

Vector3 AgentRuntime::SteeringTarget(NavWorld& world) {
    if (!hasPath_ || crowdIndex_ < 0) return position_;
    if (!cornersFresh_) UpdateCorners(world);
    // With no corner left the agent is at the end of its path, so that point is the target.
    return cornerCount_ > 0 ? ToVector3(cornerVerts_) : pathEnd_;
}

// Without a path the result is empty and PathInvalid. Otherwise it runs from the current position,
// so corners already passed are not in it.
NavMeshPath AgentRuntime::Path(NavWorld& world) {
    NavMeshPath path;
    if (!hasPath_ || crowdIndex_ < 0) return path;
    float corners[kMaxStraightPath * 3];
    int count = 0;
    // Strings the whole corridor instead of using the few steering corners, up to kMaxStraightPath
    // points.
    world.query()->findStraightPath(&position_.x, &pathEnd_.x, corridor_.getPath(), corridor_.getPathCount(),
                                    corners, nullptr, nullptr, &count, kMaxStraightPath);
    for (int i = 0; i < count; ++i) path.corners.push_back(ToVector3(&corners[i * 3]));
    path.status = status_;
    return path;
}

}  // namespace platform::detail
