/*
 * Works out which scene objects count as active and finds them by name, path or tag, while the
 * current Engine handles creation, activation messages and destruction. An object holds only its
 * own active switch and owns its components; its effective state and its scene are worked out on
 * demand by walking up the Transform's parents. The searches scan the Engine's object list front
 * to back, passing over destroying and inactive objects. Creating, attaching, searching and
 * destroying all go through Engine::Current(), so an engine has to exist first.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace platform {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::Layer& GameObject::Layer::operator=(int value) {
    if (value == value_) return *this;
    value_ = value;
    // transform_ starts out null, and a layer assigned that early is only stored.
    if (owner_.transform_) owner_.transform_->MarkSelfChanged();
    return *this;
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Under an inactive parent the object is inactive both before and after, so only its own
    // switch changes and nothing is propagated.
    const bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy();
    activeSelf_ = value;
    if (parentActive && !destroying_) Engine::Current().PropagateActive(*this, value);
}

Scene& GameObject::scene() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return *t->gameObject().scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // The reference is taken before the move empties component. The engine is told last, once the
    // component knows its object and is in components_.
    Component& ref = *component;
    components_.push_back(std::move(component));
    Engine::Current().OnComponentAttached(ref);
}

namespace {
GameObject* FindByPath(std::string_view path) {
    const auto slash = path.find('/');
    // For "Level/Door/Handle" head is "Level", and "Door/Handle" is looked up below that root.
    // Without a slash, find gives npos and head is the whole path.
    const std::string_view head = path.substr(0, slash);
    for (const auto& object : Engine::Current().Objects()) {
        if (object->IsDestroying() || object->transform().parent() || object->name != head) continue;
        if (slash == std::string_view::npos) {
            // An inactive root does not end the search, since a later root may share its name.
            if (object->activeInHierarchy()) return object.get();
            continue;
        }
        if (Transform* t = object->transform().Find(path.substr(slash + 1));
            t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    if (!name.empty() && name.front() == '/') return FindByPath(name.substr(1));
    if (name.find('/') != std::string_view::npos) {
        // A relative path may start at any object, not only a root.
        const auto slash = name.find('/');
        for (const auto& object : Engine::Current().Objects()) {
            if (object->IsDestroying() || object->name != name.substr(0, slash)) continue;
            if (Transform* t = object->transform().Find(name.substr(slash + 1));
                t && t->gameObject().activeInHierarchy())
                return &t->gameObject();
        }
        return nullptr;
    }
    for (const auto& object : Engine::Current().Objects())
        if (!object->IsDestroying() && object->name == name && object->activeInHierarchy())
            return object.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& object : Engine::Current().Objects())
        if (!object->IsDestroying() && object->tag == tag && object->activeInHierarchy()) return object.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& object : Engine::Current().Objects())
        if (!object->IsDestroying() && object->tag == tag && object->activeInHierarchy())
            out.push_back(object.get());
    return out;
}

void Destroy(GameObject* object) {
    if (object) Engine::Current().QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component))
        Misuse("Destroy(&transform()) on '" + component->gameObject().name +
               "': a Transform cannot go without its object; destroy the object itself, "
               "Destroy(&gameObject())");
    Engine::Current().QueueDestroy(*component);
}

void DontDestroyOnLoad(GameObject& object) {
    Engine::Current().MarkDontDestroyOnLoad(object);
}

}  // namespace platform
