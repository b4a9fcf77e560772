/*
 * Scans the engine's object list from the front on each call, so the cost grows with the number of
 * objects. Objects being destroyed are passed over, and so are inactive ones unless
 * includeInactive is set.
 */
#pragma once
// Template bodies of FindObjectOfType/FindObjectsOfType (need the engine's object list).
#include <memory>
#include <vector>

namespace platform {
namespace detail {
const std::vector<std::unique_ptr<GameObject>>& AllObjects();
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (const auto& object : detail::AllObjects()) {
        if (object->IsDestroying() || (!includeInactive && !object->activeInHierarchy())) continue;
        if (auto* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (const auto& object : detail::AllObjects()) {
        if (object->IsDestroying() || (!includeInactive && !object->activeInHierarchy())) continue;
        // One object can add several entries, kept together in object order.
        for (auto* c : object->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace platform
