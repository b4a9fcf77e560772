#pragma once
// The third-person camera rig: a yaw rig following the player, a pitch pivot inside it and the camera
// inside the pivot at a fixed distance behind. Look input orbits it once `use` is on.
#include "TPS/Camera/CameraSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class TpsCamera : public platform::Behaviour {
  public:
    bool use = false;
    platform::Ref<platform::Transform> target;
    platform::Ref<platform::Transform> cameraTransform;
    platform::Ref<platform::Transform> pivot;
    CameraSettings settings;

    float lookAngle = 0;
    float tiltAngle = 0;

    bool initialised() const { return initialised_; }

    void Start() override;
    void FixedUpdate() override;
    void FixedTick(float delta);

  private:
    bool initialised_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    float smoothX_ = 0, smoothY_ = 0;
    float smoothXVelocity_ = 0, smoothYVelocity_ = 0;
    platform::Quaternion pivotStart_ = platform::Quat::identity;
};
