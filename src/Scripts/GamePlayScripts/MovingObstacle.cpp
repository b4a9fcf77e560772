#include "Scripts/GamePlayScripts/MovingObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {
constexpr float kLookahead = 2.0f;       // seconds of the bar's sweep an agent checks before it steps in
constexpr float kSampleStep = 0.05f;     // seconds between the checked moments
constexpr float kClearance = 0.25f;      // kept between an agent's edge and the bar
constexpr float kPatience = 6.0f;        // seconds an agent waits before it gives up on a clear way
constexpr float kLookupInterval = 1.0f;  // agents spawned later are found within this
// A walker this close to the sweep (in seconds of walking) waits at its edge.
constexpr float kEdgeTime = 0.3f;
constexpr int kSweepSamples = 48;  // poses of a cycle that make up the sweep
constexpr float kMovedOn = 1.5f;   // metres from where it waited that make a walker's next wait fresh
}  // namespace

void MovingObstacle::Awake() {
    origin_ = transform().position();
    start_ = transform().rotation();
    body_ = GetComponent<Rigidbody>();
}

bool MovingObstacle::Inside(float time, const Vector3& point, float radius, float agentHeight) const {
    const Vector3 at = PositionAt(time);
    const Vector3 half = footprint * 0.5f;
    // An agent stands on the mesh and is agentHeight tall: a bar above its head or below its feet is no bar.
    if (at.y - half.y >= point.y + agentHeight || at.y + half.y <= point.y - 0.1f) return false;
    const Vector3 local = Quat::Inverse(RotationAt(time)) * (point - at);
    return std::abs(local.x) < half.x + radius && std::abs(local.z) < half.z + radius;
}

// Metres covered in `time` seconds by an agent going at `from` m/s and speeding up (or slowing down) to `to`.
float MovingObstacle::Travel(float time, float from, float to, float acceleration) {
    if (!(acceleration > 0) || from == to) return to * time;
    const float ramp = std::abs(to - from) / acceleration;
    if (time <= ramp) return from * time + (to > from ? 0.5f : -0.5f) * acceleration * time * time;
    return (from + to) * 0.5f * ramp + to * (time - ramp);
}

bool MovingObstacle::InSweep(const Vector3& point, float radius, float agentHeight) const {
    // Where the bar goes over a whole cycle (a still bar: where it stands).
    const float cycle = period > 0.05f ? period : 1.0f;
    for (int i = 0; i < kSweepSamples; ++i)
        if (Inside(cycle * static_cast<float>(i) / kSweepSamples, point, radius, agentHeight)) return true;
    return false;
}

bool MovingObstacle::Sweeps(float time, const Vector3& from, const Vector3& direction, float startSpeed,
                            float speed, float acceleration, float reach, float radius,
                            float agentHeight) const {
    const Vector3 dir = Vec3::SqrMagnitude(direction) > 1e-8f ? Vec3::Normalized(direction) : Vector3(0);
    for (float dt = 0; dt <= kLookahead + 1e-4f; dt += kSampleStep) {
        const float travelled = std::min(Travel(dt, startSpeed, speed, acceleration), std::max(0.0f, reach));
        if (Inside(time + dt, from + dir * travelled, radius, agentHeight)) return true;
    }
    return false;
}

bool MovingObstacle::IsHolding(const NavMeshAgent& agent) const {
    return std::any_of(watched_.begin(), watched_.end(),
                       [&](const Watch& w) { return w.holding && w.agent.get() == &agent; });
}

void MovingObstacle::Update() {
    if (!(footprint.x > 0 && footprint.z > 0)) return;
    const float now = Time::time();
    if (now >= nextLookup_) {
        nextLookup_ = now + kLookupInterval;
        agents_.clear();
        for (NavMeshAgent* agent : FindObjectsOfType<NavMeshAgent>())
            if (&agent->gameObject() != &gameObject()) agents_.emplace_back(agent);
    }
    for (Watch& w : watched_)
        if (w.agent && !w.agent->isActiveAndEnabled()) Release(w);
    std::erase_if(watched_, [](const Watch& w) { return !w.agent; });
    for (const Ref<NavMeshAgent>& agent : agents_)
        if (agent && agent->isActiveAndEnabled()) Guard(*agent, now);
}

// Holds an agent (its speed at zero) while walking on would take it into the bar's sweep and standing
// where it is keeps it clear; lets it go, at the speed it had, once the way is clear. Whoever sets the
// agent's speed while it waits sets the speed it goes on at. An agent kept waiting too long in one place
// goes on anyway, so no bar holds a walker for ever.
void MovingObstacle::Guard(NavMeshAgent& agent, float time) {
    auto it = std::find_if(watched_.begin(), watched_.end(),
                           [&](const Watch& w) { return w.agent.get() == &agent; });
    Watch* watch = it == watched_.end() ? nullptr : &*it;
    const Vector3 from = agent.nextPosition();
    if (watch && !watch->holding && time >= watch->goUntil && Vec3::Distance(from, watch->where) > kMovedOn) {
        watched_.erase(it);  // walked on: a fresh wait if it meets the bar again
        watch = nullptr;
    }
    const bool holding = watch && watch->holding;
    if (holding && agent.speed > 0) watch->speed = agent.speed;
    const float speed = holding ? watch->speed : agent.speed;
    bool wait = false;
    if (speed > 0 && agent.hasPath() && !agent.pathPending() && !agent.isStopped()) {
        Vector3 to = agent.steeringTarget() - from;
        to.y = 0;
        const float reach = agent.remainingDistance();
        // Far from everywhere the bar goes: nothing to check this frame.
        const Vector3 off = from - origin_;
        const float farthest =
            Vec3::Magnitude(travel) + 0.5f * Vec3::Magnitude(Vector3(footprint.x, 0, footprint.z));
        const bool near = Vec3::Magnitude(Vector3(off.x, 0, off.z)) <
                          farthest + agent.radius + kClearance + speed * kEdgeTime;
        if (near && Vec3::Magnitude(to) > 1e-3f && reach > 1e-3f) {
            const float radius = agent.radius + kClearance;
            const Vector3 v = agent.velocity();
            const float current = holding ? 0.0f : Vec3::Magnitude(Vector3(v.x, 0, v.z));
            // Only a walker at the edge of the bar's sweep waits: farther out there is time to see.
            // (at full speed, so that a walker held there stays held until it may go)
            const float step = std::min(speed * kEdgeTime, reach);
            wait = InSweep(from + Vec3::Normalized(to) * step, radius, agent.height) &&
                   Sweeps(time, from, to, current, speed, agent.acceleration, reach, radius, agent.height) &&
                   !Sweeps(time, from, to, 0, 0, 0, 0, radius, agent.height);
        }
    }
    if (wait && watch && time - watch->since > kPatience) wait = false;  // no clear moment came
    if (watch && time < watch->goUntil) wait = false;  // it has set off across: no stopping halfway
    if (wait) {
        if (!watch) {
            watched_.push_back(Watch{&agent, agent.speed, time, from, false});
            watch = &watched_.back();
        }
        if (!watch->holding) {
            watch->holding = true;
            watch->speed = agent.speed;
            agent.SetVelocity(Vector3(0));
        }
        agent.speed = 0;
    } else if (holding) {
        Release(*watch);
        watch->goUntil = time + kLookahead;
    }
}

void MovingObstacle::Release(Watch& watch) {
    if (watch.holding && watch.agent && watch.agent->speed == 0) watch.agent->speed = watch.speed;
    watch.holding = false;
    if (watch.agent && !watch.agent->isActiveAndEnabled()) watch.agent.reset();
}

void MovingObstacle::OnDisable() {
    for (Watch& w : watched_) Release(w);
    watched_.clear();
}

float MovingObstacle::Cycle(float time) const {
    // A period too short to see (or none) keeps the obstacle where it stands.
    if (!(period > 0.05f)) return phase;
    return time / period + phase;
}

Vector3 MovingObstacle::PositionAt(float time) const {
    if (motion != Motion::Slide) return origin_;
    return origin_ + travel * std::sin(Cycle(time) * 2.0f * Mathf::PI);
}

Quaternion MovingObstacle::RotationAt(float time) const {
    if (motion != Motion::Spin) return start_;
    const float turns = Cycle(time) - std::floor(Cycle(time));
    return start_ * Quat::Euler(0, turns * 360.0f, 0);
}

void MovingObstacle::FixedUpdate() {
    // The pose at the end of this step: the body moves there during it, pushing what it meets.
    const float t = Time::fixedTime() + Time::fixedDeltaTime();
    if (body_ && body_->isKinematic()) {
        body_->MovePosition(PositionAt(t));
        body_->MoveRotation(RotationAt(t));
    } else {
        transform().SetPosition(PositionAt(t));
        transform().SetRotation(RotationAt(t));
    }
}
