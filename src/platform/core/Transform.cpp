/*
 * Stores only the local pose and works out world values by walking up the parents on each call.
 * World setters convert into the parent's frame and go through the local setters, which end in
 * Touch. Touch bumps the version and, if this transform or a descendant is watched, walks down and
 * puts the watched ones on one shared list, which TakeChanged hands over and empties.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetLocalPosition(const Vector3& local) {
    localPosition_ = local;
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? Quat::Inverse(parent_->rotation()) * world : world);
}

void Transform::SetLocalRotation(const Quaternion& local) {
    // Rotate multiplies onto the stored value, so rounding drift would build up without
    // normalizing.
    localRotation_ = local.normalized();
    Touch();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    Touch();
}

Vector3 Transform::lossyScale() const {
    // Multiplies per axis and ignores rotations between levels, so it is only approximate under a
    // rotated, unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotate, then move: (1,0,0) with scale 2, a half turn about Z and position
    // (5,0,0) becomes (2,0,0), (-2,0,0), (3,0,0).
    const Vector3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes the outermost ancestor first, then this transform's move, rotation and scale, the
    // reverse of TransformPoint.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Quat::Inverse(localRotation_) * (inParent - localPosition_);
    // A zero scale flattens its axis and can't be undone, so that coordinate comes back as 0
    // instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    // Subtracting the image of the origin cancels every translation and leaves rotation and scale.
    return TransformPoint(local) - TransformPoint(Vector3(0));
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = glm::translate(Matrix4x4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4x4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

std::uint64_t Transform::version() const {
    std::uint64_t v = localVersion_;
    // The multiplier keeps an ancestor's change from looking like one of this transform's own. Two
    // ancestor changes already wrap 64 bits, so compare versions for equality, not order.
    for (const Transform* t = parent_; t; t = t->parent_) v += t->localVersion_ * 0x9E3779B97F4A7C15ull;
    return v;
}

namespace {
std::vector<Transform*> changedTransforms;
}  // namespace

Transform::~Transform() {
    // The entry is nulled, not erased, because the other listed transforms hold their index into
    // this list.
    if (changedSlot_ >= 0) changedTransforms[static_cast<std::size_t>(changedSlot_)] = nullptr;
}

void Transform::Watch() {
    ++watchers_;
    // Counting in every ancestor lets a change high up skip branches that hold no watcher.
    for (Transform* t = this; t; t = t->parent_) ++t->watchedBelow_;
}

void Transform::Unwatch() {
    if (watchers_ == 0) return;
    --watchers_;
    for (Transform* t = this; t; t = t->parent_) --t->watchedBelow_;
    if (watchers_ == 0 && changedSlot_ >= 0) {
        changedTransforms[static_cast<std::size_t>(changedSlot_)] = nullptr;
        changedSlot_ = -1;
    }
}

void Transform::MarkSelfChanged() {
    // A slot of 0 or more means it is already listed, which keeps entries unique until the list is
    // taken.
    if (watchers_ == 0 || changedSlot_ >= 0) return;
    changedSlot_ = static_cast<int>(changedTransforms.size());
    changedTransforms.push_back(this);
}

void Transform::MarkChanged() {
    MarkSelfChanged();
    for (Transform* child : children_)
        if (child->watchedBelow_) child->MarkChanged();
}

std::vector<Transform*> Transform::TakeChanged() {
    std::vector<Transform*> taken;
    taken.swap(changedTransforms);
    // Slots are reset so that the next change lists these transforms again; the old indices belong
    // to the taken vector.
    for (Transform* t : taken)
        if (t) t->changedSlot_ = -1;
    return taken;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Starting at newParent itself also catches parenting to oneself, before any count or link has
    // changed.
    for (const Transform* t = newParent; t; t = t->parent_)
        if (t == this) Misuse("SetParent would make '" + name() + "' its own ancestor");
    // The watchers below move from the old ancestors' counts to the new ones'.
    for (Transform* t = parent_; t && watchedBelow_; t = t->parent_) t->watchedBelow_ -= watchedBelow_;
    for (Transform* t = newParent; t && watchedBelow_; t = t->parent_) t->watchedBelow_ += watchedBelow_;
    GameObject& self = gameObject();
    const bool wasActive = self.activeInHierarchy();
    // The world pose must be read while parent_ is still the old parent; afterwards these calls
    // would answer for the new one.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    Scene& oldScene = self.scene();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        self.scene_ = &oldScene;  // an object unparented stays in the scene it was in
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1);
        // World scale 6 under a parent scale of 2 gives local 3. A zero parent scale keeps the
        // world value as the local one.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Covers the direct write to localScale_, and the case where the local values stay and no
    // setter has run.
    Touch();
    const bool nowActive = self.activeInHierarchy();
    if (wasActive != nowActive && !self.IsDestroying()) Engine::Current().PropagateActive(self, nowActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    // For "a/b/c" the head is "a" and the recursion gets "b/c". If one child named "a" lacks the
    // rest, the loop goes on to the next child of that name.
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().IsDestroying() || child->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The index applies to the list without this transform: moving A to 1 in [A, B, C] gives [B,
    // A, C]. The clamp also brings SetAsLastSibling's size down to the end.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    Touch();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (Vec3::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    // TransformDirection applies rotation only, so the object's scale does not stretch delta.
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
    const Quaternion q = Quat::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeToSelf)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, bool relativeToSelf) {
    const Quaternion q = Quat::AngleAxis(degrees, axis);
    if (relativeToSelf)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Quat::AngleAxis(degrees, axis);
    // Swings the offset from point: (1,0,0) about the origin, half a turn around Y, lands on
    // (-1,0,0). The next line turns the object by the same amount.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

}  // namespace platform
