#pragma once
// Fast component lookup. Every component class gets a small id the first time it is added or asked
// for; a component remembers the record of its exact class. GetComponent<T> then takes an exact-class
// match by comparing ids, and for any other pair (a base asked for, or an unrelated class) asks
// dynamic_cast once per (exact class, T) and keeps the answer in the exact class's record, so a
// frame's lookups never walk type names.
//
// The header is public only because GameObject's templates must see it. Game code has no use for it.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {
class Component;
}  // namespace platform

namespace platform::detail {

struct ComponentType {
    std::uint32_t id = 0;
    // By the id of a class asked for: 0 not asked yet, 1 not one, 2 one (a base or an interface of it).
    std::vector<std::uint8_t> isA;
};

std::uint32_t NextComponentTypeId();

template <class T>
std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = NextComponentTypeId();
    return id;
}

template <class T>
ComponentType& ComponentTypeOf() {
    static ComponentType type{ComponentTypeId<T>(), {}};
    return type;
}

// The record of the component's exact class; null for a component made outside AddComponent.
ComponentType* TypeOf(const Component& component);
void SetType(Component& component, ComponentType& type);

template <class T>
T* DownCast(Component* c) {
    if constexpr (requires { static_cast<T*>(c); })
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);  // an interface beside Component, or a virtual base
}

// The component as a T, or null: what dynamic_cast<T*> gives, without its cost after the first time
// a class is asked about.
template <class T>
T* ComponentAs(Component* c) {
    ComponentType* type = TypeOf(*c);
    if (!type) return dynamic_cast<T*>(c);
    const std::uint32_t want = ComponentTypeId<T>();
    if (type->id == want) return DownCast<T>(c);
    if (want < type->isA.size() && type->isA[want] != 0)
        return type->isA[want] == 2 ? DownCast<T>(c) : nullptr;
    T* found = dynamic_cast<T*>(c);
    if (want >= type->isA.size()) type->isA.resize(want + 1, 0);
    type->isA[want] = found ? 2 : 1;
    return found;
}

}  // namespace platform::detail
