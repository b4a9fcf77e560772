#pragma once
// A parkour obstacle moved by the clock: a bar sliding to and fro along `travel`, or spinning about its
// vertical axis. Its kinematic body takes the pose of the engine's fixed time every physics step, so the
// same frames give the same poses in every run, and it pushes the child out of its way (a bar low enough
// is jumped instead). Nav agents have no bodies, so a bar with a footprint holds back every agent about to
// walk into its sweep until the way is clear, and lets it go on at its own speed.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

class MovingObstacle : public platform::Behaviour {
  public:
    enum class Motion { Slide, Spin };
    Motion motion = Motion::Slide;
    platform::Vector3 travel{0};  // slide: the farthest offset from where it stands, either way
    float period = 4;             // seconds a whole cycle takes
    float phase = 0;              // how far into its cycle (0..1) it is at time 0
    // The bar's box (full extents, in its own frame); zero keeps agents from waiting for it.
    platform::Vector3 footprint{0};

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // Where it stands and how it is turned at a time, from its place at Awake.
    platform::Vector3 PositionAt(float time) const;
    platform::Quaternion RotationAt(float time) const;

    // True when an agent of that radius at `from`, heading along `direction` at startSpeed and speeding up
    // to `speed`, for up to `reach` metres, would be inside the bar's box at some moment of the next
    // seconds after `time`.
    bool Sweeps(float time, const platform::Vector3& from, const platform::Vector3& direction,
                float startSpeed, float speed, float acceleration, float reach, float radius,
                float agentHeight) const;
    bool IsHolding(const platform::NavMeshAgent& agent) const;
    static float Travel(float time, float from, float to, float acceleration);

  private:
    struct Watch {
        platform::Ref<platform::NavMeshAgent> agent;
        float speed = 0;  // what it goes on at
        float since = 0;  // when it first waited here
        platform::Vector3 where{0};
        bool holding = false;
        float goUntil = 0;  // let go across until then
    };
    float Cycle(float time) const;
    bool InSweep(const platform::Vector3& point, float radius, float agentHeight) const;
    bool Inside(float time, const platform::Vector3& point, float radius, float agentHeight) const;
    void Guard(platform::NavMeshAgent& agent, float time);
    void Release(Watch& watch);

    platform::Vector3 origin_{0};
    platform::Quaternion start_ = platform::Quat::identity;
    platform::Ref<platform::Rigidbody> body_;
    std::vector<platform::Ref<platform::NavMeshAgent>> agents_;
    std::vector<Watch> watched_;  // agents held back, or let go from a wait not walked away from yet
    float nextLookup_ = 0;
};
