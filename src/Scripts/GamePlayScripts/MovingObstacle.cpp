#include "Scripts/GamePlayScripts/MovingObstacle.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace platform;

void MovingObstacle::Awake() {
    origin_ = transform().position();
    start_ = transform().rotation();
    body_ = GetComponent<Rigidbody>();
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
