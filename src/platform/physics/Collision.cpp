/*
 * Carries one collision as its receiver sees it. The colliders are held by pointer and not owned,
 * while the contact list is moved in and belongs to the message.
 */
#include "platform/physics/Collision.h"

#include <string>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Collision::Collision(Collider& other, Collider& self, Vector3 relativeVelocity,
                     std::vector<ContactPoint> contacts)
    : other_(&other), self_(&self), relativeVelocity_(relativeVelocity), contacts_(std::move(contacts)) {}

Rigidbody* Collision::rigidbody() const {
    return other_->attachedRigidbody();
}

GameObject& Collision::gameObject() const {
    // The body is looked up on each call, so the answer can change if the other collider is
    // unregistered after the message was built.
    if (Rigidbody* body = other_->attachedRigidbody()) return body->gameObject();
    return other_->gameObject();
}

Transform& Collision::transform() const {
    return gameObject().transform();
}

const ContactPoint& Collision::GetContact(int index) const {
    // With three contacts the valid indices are 0 to 2; with none, every index is misuse.
    if (index < 0 || index >= contactCount())
        Misuse("Collision::GetContact(" + std::to_string(index) + ") with " + std::to_string(contactCount()) +
               " contacts");
    return contacts_[static_cast<std::size_t>(index)];
}

}  // namespace platform
