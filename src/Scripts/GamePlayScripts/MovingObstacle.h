#pragma once
// A parkour obstacle moved by the clock: a bar sliding to and fro along `travel`, or spinning about its
// vertical axis. Its kinematic body takes the pose of the engine's fixed time every physics step, so the
// same frames give the same poses in every run, and it pushes the child out of its way (a bar low enough
// is jumped instead).
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"

class MovingObstacle : public platform::Behaviour {
  public:
    enum class Motion { Slide, Spin };
    Motion motion = Motion::Slide;
    platform::Vector3 travel{0};  // slide: the farthest offset from where it stands, either way
    float period = 4;             // seconds a whole cycle takes
    float phase = 0;              // how far into its cycle (0..1) it is at time 0

    void Awake() override;
    void FixedUpdate() override;

    // Where it stands and how it is turned at a time, from its place at Awake.
    platform::Vector3 PositionAt(float time) const;
    platform::Quaternion RotationAt(float time) const;

  private:
    float Cycle(float time) const;

    platform::Vector3 origin_{0};
    platform::Quaternion start_ = platform::Quat::identity;
    platform::Ref<platform::Rigidbody> body_;
};
