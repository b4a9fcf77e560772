#pragma once
// A prefab is a registered builder of an object tree: the same function a scene builder calls to place
// the tree, so scenes and run-time copies build exactly the same objects. Instantiate makes a live copy
// at a pose, under an optional parent; the copy's components wake up (Awake, OnEnable) after the builder
// has set their fields, as they do in a scene.
//
//   Prefab::Register("PickUp", MakePickUp);                  // GameObject& MakePickUp(Transform* parent)
//   GameObject* can = Instantiate(Prefab::Find("PickUp"), spot, Quat::identity, &holder.transform());
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class GameObject;
class Transform;

using PrefabBuilder = std::function<GameObject&(Transform* parent)>;

class Prefab {
  public:
    Prefab() = default;
    // An unregistered prefab (a template held by one scene only).
    Prefab(std::string name, PrefabBuilder builder);

    // Registering a name again replaces its builder.
    static Prefab Register(std::string name, PrefabBuilder builder);
    // Empty when nothing is registered under the name.
    static Prefab Find(std::string_view name);
    static std::vector<std::string> RegisteredNames();

    const std::string& name() const;
    explicit operator bool() const { return entry_ != nullptr; }

  private:
    friend GameObject* Instantiate(const Prefab&, const Vector3&, const Quaternion&, Transform*);
    friend GameObject* Instantiate(const Prefab&, Transform*);
    struct Entry {
        std::string name;
        PrefabBuilder builder;
    };
    std::shared_ptr<const Entry> entry_;
};

// A live copy of the prefab with its root at the world position and rotation, under parent (a root when
// null). An empty prefab logs one error line and makes nothing.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace platform
