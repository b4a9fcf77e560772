#pragma once
// Pushing the level's furniture (tagged "Commode") off its table so that it falls toward a chosen spot.
// The first push of a piece announces its fall; later touches only shove it.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

class PushCommode : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onCommodeDown;

    float pushForce = 10;
    platform::Ref<platform::Transform> tableTransform;
    platform::Ref<platform::Transform> fallTarget;

    void OnCollisionEnter(platform::Collision& collision) override;
    bool HasPushed(const platform::Rigidbody& body) const;

  private:
    platform::Routine SteerFall(platform::Ref<platform::Rigidbody> body, platform::Vector3 target,
                                bool announce);
    std::vector<platform::Ref<platform::Rigidbody>> pushed_;
};
