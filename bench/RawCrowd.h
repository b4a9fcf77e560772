#pragma once
// DetourCrowd driven directly, for the raw twins of the engine's agent benchmarks: the same baked mesh,
// agents with the engine's default agent settings and avoidance levels, each sent to a new point when it
// gets to the reachable end of its path (or its request failed), as the engine's agents report arrival.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Math.h"
#include "platform/nav/detail/NavWorld.h"

class RawCrowd {
  public:
    // The mesh the engine baked last (the engine stays alive and untouched while this runs).
    explicit RawCrowd(int capacity) {
        auto& world = platform::Engine::Current().Service<platform::detail::NavWorld>();
        const dtNavMesh* mesh = world.query()->getAttachedNavMesh();
        query_ = dtAllocNavMeshQuery();
        query_->init(mesh, 2048);
        crowd_ = dtAllocCrowd();
        crowd_->init(capacity, 1.0f, const_cast<dtNavMesh*>(mesh));
        dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(0);
        const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
        for (int i = 0; i < 4; ++i) {
            params.velBias = 0.5f;
            params.adaptiveDivs = levels[i][0];
            params.adaptiveRings = levels[i][1];
            params.adaptiveDepth = levels[i][2];
            crowd_->setObstacleAvoidanceParams(i, &params);
        }
    }
    ~RawCrowd() {
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
    }
    RawCrowd(const RawCrowd&) = delete;
    RawCrowd& operator=(const RawCrowd&) = delete;

    int Add(const platform::Vector3& at) {
        dtCrowdAgentParams p{};
        p.radius = 0.5f;
        p.height = 2.0f;
        p.maxAcceleration = 8.0f;
        p.maxSpeed = 3.5f;
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        p.obstacleAvoidanceType = 3;
        const int index = crowd_->addAgent(&at.x, &p);
        if (index >= 0) targets_.resize(std::max(targets_.size(), static_cast<std::size_t>(index) + 1), at);
        return index;
    }

    // Idle, failed, or within its radius of where its planned path ends (a partial path's end when the
    // target cannot be reached).
    bool Arrived(int index) const {
        const dtCrowdAgent* a = crowd_->getAgent(index);
        if (!a->active) return false;
        if (a->targetState == DT_CROWDAGENT_TARGET_FAILED || a->targetState == DT_CROWDAGENT_TARGET_NONE)
            return true;
        return a->targetState == DT_CROWDAGENT_TARGET_VALID &&
               dtVdist2D(a->npos, a->corridor.getTarget()) < a->params.radius;
    }

    dtCrowd& crowd() { return *crowd_; }
    const dtCrowdAgent& agent(int index) const { return *crowd_->getAgent(index); }
    platform::Vector3 position(int index) const {
        const float* p = crowd_->getAgent(index)->npos;
        return {p[0], p[1], p[2]};
    }

    // Sends the agent towards the mesh point nearest to target.
    void MoveTo(int index, const platform::Vector3& target) {
        const float extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float nearest[3];
        query_->findNearestPoly(&target.x, extents, crowd_->getFilter(0), &ref, nearest);
        if (!ref) return;
        targets_[static_cast<std::size_t>(index)] = {nearest[0], nearest[1], nearest[2]};
        crowd_->requestMoveTarget(index, ref, nearest);
    }

    // Whether the agent has no goal, failed to reach it or got within its radius of the goal it was given.
    bool NeedsGoal(int index) const {
        const dtCrowdAgent* a = crowd_->getAgent(index);
        if (!a->active) return false;
        const float* t = &targets_[static_cast<std::size_t>(index)].x;
        return a->targetState == DT_CROWDAGENT_TARGET_FAILED || a->targetState == DT_CROWDAGENT_TARGET_NONE ||
               dtVdist2D(a->npos, t) < a->params.radius;
    }
    void Update(float dt) { crowd_->update(dt, nullptr); }

    // What a game does each frame: a new goal for whoever arrived, then the crowd's update.
    void Frame(float dt, const std::function<platform::Vector3()>& nextGoal) {
        FrameEach(dt, [&](int) { return nextGoal(); });
    }
    // The same with the goal chosen per agent (goalFor(index)).
    void FrameEach(float dt, const std::function<platform::Vector3(int)>& goalFor) {
        for (int i = 0; i < crowd_->getAgentCount(); ++i)
            if (Arrived(i)) MoveTo(i, goalFor(i));
        crowd_->update(dt, nullptr);
    }

  private:
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::vector<platform::Vector3> targets_;
};
