#pragma once
// A scene object: name, tag, layer, active switch, one Transform and its other components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/BehaviourClass.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

class GameObject : public Object {
  public:
    // A new object in the active scene (or under parent, in the parent's scene).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    // Reads and assigns as an int; a change tells the services watching the object's Transform.
    class Layer {
      public:
        Layer(const Layer&) = delete;  // belongs to its object (pass it on as an int)
        Layer& operator=(int value);
        Layer& operator=(const Layer& other) { return *this = other.value_; }
        operator int() const { return value_; }

      private:
        friend class GameObject;
        explicit Layer(GameObject& owner) : owner_(owner) {}
        GameObject& owner_;
        int value_ = 0;
    };

    std::string name;
    std::string tag = "Untagged";
    Layer layer{*this};

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    Scene& scene() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
        if constexpr (requires { T::kOnePerObject; }) {
            if (auto* existing = GetComponent<T>()) return *existing;  // one per object: the one there
        }
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        detail::RegisterComponentClass(component);
        detail::SetType(component, detail::ComponentTypeOf<T>());
        Attach(std::move(owned));
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (auto* child : transform_->children())
            if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only, over every loaded scene. A name with '/' is a path from a root.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    explicit GameObject(std::string objectName);
    void Attach(std::unique_ptr<Component> component);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (auto* child : transform_->children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    bool activeSelf_ = true;
    Scene* scene_ = nullptr;  // meaningful on roots; children report their root's
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Deferred to the end of the frame: OnDisable, then OnDestroy, then the object is gone.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object (or the root of this object) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

// Every object of the loaded scenes, in creation order (destroyed ones until the end of the frame).
const std::vector<std::unique_ptr<GameObject>>& AllGameObjects();

// Over every loaded scene; by default only components on active objects.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (const auto& object : AllGameObjects()) {
        if (object->IsDestroying() || (!includeInactive && !object->activeInHierarchy())) continue;
        if (auto* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (const auto& object : AllGameObjects()) {
        if (object->IsDestroying() || (!includeInactive && !object->activeInHierarchy())) continue;
        for (auto* c : object->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace platform
