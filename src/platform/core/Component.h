#pragma once
// Components live on a GameObject, which owns them. Behaviours add the enabled switch, the lifecycle
// hooks, scheduled calls by name and routines.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
class Collision;
class Collider2D;
class Component;
namespace detail {
struct BehaviourClass;
struct ComponentType;
ComponentType* TypeOf(const Component& component);
void SetType(Component& component, ComponentType& type);
const BehaviourClass* ClassOf(const Component& component);
void SetClass(Component& component, const BehaviourClass& record);
}  // namespace detail

class Component : public Object {
  public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Engine;
    friend const detail::BehaviourClass* detail::ClassOf(const Component& component);
    friend void detail::SetClass(Component& component, const detail::BehaviourClass& record);
    friend detail::ComponentType* detail::TypeOf(const Component& component);
    friend void detail::SetType(Component& component, detail::ComponentType& type);
    GameObject* gameObject_ = nullptr;
    const detail::BehaviourClass* class_ = nullptr;  // behaviours: what their class overrides
    detail::ComponentType* type_ = nullptr;          // its exact class, for lookups
};

}  // namespace platform
