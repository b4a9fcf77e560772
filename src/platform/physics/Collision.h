#pragma once
// A collision message (OnCollisionEnter/Exit) as the receiver sees it: the other collider, its body and
// object, where the two touched and how fast they met.
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/ContactPoint.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
  public:
    Collision(Collider& other, Collider& self, Vector3 relativeVelocity, std::vector<ContactPoint> contacts);

    Collider& collider() const { return *other_; }  // the other collider
    Rigidbody* rigidbody() const;                   // the other collider's body, or null
    // The other body's object when the other collider belongs to a body, else the other collider's own.
    GameObject& gameObject() const;
    Transform& transform() const;
    // This body's velocity minus the other's, as they were before the step in which they met.
    Vector3 relativeVelocity() const { return relativeVelocity_; }
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // The i-th contact; misuse (i out of range) is an assertion.
    const ContactPoint& GetContact(int index) const;
    Collider& thisCollider() const { return *self_; }

  private:
    Collider* other_;
    Collider* self_;
    Vector3 relativeVelocity_;
    std::vector<ContactPoint> contacts_;
};

}  // namespace platform
