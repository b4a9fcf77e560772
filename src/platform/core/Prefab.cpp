/*
 * Keeps a name-to-prefab table and runs the stored builders to make copies. A Prefab is a handle
 * to a shared immutable entry, so copies of it share one builder. The table is locked only while
 * it is read or changed; builders run outside the lock, so a builder may itself call Find or
 * Register.
 */
#include "platform/core/Prefab.h"

#include <map>
#include <mutex>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, Prefab, std::less<>> prefabs;
};
// Built on first use, so prefabs can be registered while other static objects are still being
// initialised.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
const std::string kEmptyName;
}  // namespace

// A null builder gives an empty prefab, so a Prefab that tests true has a builder to call.
Prefab::Prefab(std::string name, PrefabBuilder builder)
    : entry_(builder ? std::make_shared<const Entry>(Entry{std::move(name), std::move(builder)}) : nullptr) {}

Prefab Prefab::Register(std::string name, PrefabBuilder builder) {
    Prefab prefab(name, std::move(builder));
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Prefabs handed out earlier keep the old entry and its builder; only later Find calls see the
    // new one.
    registry.prefabs[std::move(name)] = prefab;
    return prefab;
}

Prefab Prefab::Find(std::string_view name) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.prefabs.find(name);
    return it == registry.prefabs.end() ? Prefab() : it->second;
}

std::vector<std::string> Prefab::RegisteredNames() {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<std::string> names;
    for (const auto& [name, prefab] : registry.prefabs) names.push_back(name);
    return names;
}

const std::string& Prefab::name() const {
    return entry_ ? entry_->name : kEmptyName;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!prefab) {
        Debug::LogError("Instantiate: the prefab is empty (not registered or no builder)");
        return nullptr;
    }
    // The builder's fields are all set before any component of the copy wakes up.
    BuildScope scope;
    // The parent is attached first; the pose set afterwards is then the final world pose.
    GameObject& root = prefab.entry_->builder(parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return &root;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Debug::LogError("Instantiate: the prefab is empty (not registered or no builder)");
        return nullptr;
    }
    BuildScope scope;
    return &prefab.entry_->builder(parent);
}

}  // namespace platform
