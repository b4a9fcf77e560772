#pragma once
// The third-person camera rig: a yaw rig following the player, a pitch pivot inside it and the camera
// inside the pivot at a fixed distance behind. Look input orbits it once `use` is on. Walls between the
// pivot and the camera pull the camera in (at once), and it eases back out once the way is clear.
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
    // How far behind the pivot the camera is now, after walls pulled it in.
    float currentDistance() const { return currentDistance_; }

    void Start() override;
    void FixedUpdate() override;
    void FixedTick(float delta);

  private:
    void AvoidWalls(float delta);
    // Distance along dir from origin to the first solid collider not part of the target (maxDistance if
    // none), for a sphere of the collision radius: the centre ray and four rays on its rim.
    float ClearDistance(const platform::Vector3& origin, const platform::Vector3& dir,
                        float maxDistance) const;

    bool initialised_ = false;
    float wantedZ_ = 0;           // the camera's local z before walls pulled it in
    float currentDistance_ = -1;  // below zero: not placed yet
    float mouseX_ = 0, mouseY_ = 0;
    float smoothX_ = 0, smoothY_ = 0;
    float smoothXVelocity_ = 0, smoothYVelocity_ = 0;
    platform::Quaternion pivotStart_ = platform::Quat::identity;
};
