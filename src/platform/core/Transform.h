#pragma once
// Position, rotation and scale in a parent-child hierarchy. Every GameObject has exactly one.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class Transform : public Component {
  public:
    ~Transform() override;

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& local);

    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& local);

    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& direction) { SetRotation(Quat::LookRotation(direction)); }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; false keeps the local values under the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up) {
        LookAt(target.position(), worldUp);
    }
    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void Rotate(const Vector3& axis, float degrees, bool relativeToSelf = true);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quat::Inverse(rotation()) * world;
    }
    Vector3 TransformVector(const Vector3& local) const;
    Matrix4x4 localToWorldMatrix() const;

    // Bumped on every change of this transform or an ancestor's; lets physics and the renderer skip
    // objects that did not move.
    std::uint64_t version() const;

    // For engine services that keep a copy of a pose (physics' static colliders): a watched Transform is
    // put on the changed list, once until the list is taken, when it or an ancestor changes or its
    // object's layer does, so the service looks only at those. Watch and Unwatch nest.
    void Watch();
    void Unwatch();
    // The watched Transforms changed since the last call (null entries were unwatched meanwhile).
    static std::vector<Transform*> TakeChanged();

  private:
    friend class GameObject;
    friend class Engine;
    void Touch() {
        ++localVersion_;
        if (watchedBelow_) MarkChanged();
    }
    void MarkChanged();
    void MarkSelfChanged();

    Vector3 localPosition_{0};
    Quaternion localRotation_{};
    Vector3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t localVersion_ = 0;
    std::uint32_t watchers_ = 0;
    std::uint32_t watchedBelow_ = 0;  // watchers here and in every descendant
    int changedSlot_ = -1;            // on the changed list
};

}  // namespace platform
