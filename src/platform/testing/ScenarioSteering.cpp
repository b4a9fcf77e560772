/*
 * Turns a steering order into virtual joystick axes and a Space key, frame by frame. Apply looks
 * up the mover by name, asks Target for the goal, picks the next point on the nav mesh path and
 * expresses that direction relative to the camera. Objects are looked up again on each call and
 * not kept between frames, so ones that are destroyed or spawned midway do no harm. Start must
 * come before Apply has any effect, and Stop puts the stick and key back to rest.
 */
#include "platform/testing/ScenarioSteering.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace platform {

namespace {

// An object counts as below itself. Target relies on this to leave out the mover along with what
// it carries, and it also lets the `within` object itself be a candidate.
bool IsBelow(const Transform& t, const Transform& ancestor) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

// How far ahead a solid thing makes the mover jump, and the height its ray runs at (knee height).
constexpr float kJumpAhead = 0.9f;
constexpr float kKnee = 0.3f;

}  // namespace

// The star is special at the end only: "PickUp_*" compares the first seven characters, a lone "*"
// matches every name, and a star elsewhere is an ordinary character.
bool ScenarioNameMatches(std::string_view pattern, std::string_view name) {
    if (!pattern.empty() && pattern.back() == '*')
        return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return name == pattern;
}

GameObject* FindScenarioObject(std::string_view nameOrPath) {
    const bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
    const std::string_view path = fromRoot ? nameOrPath.substr(1) : nameOrPath;
    const auto slash = path.find('/');
    // For Canvas/Shop/BuyButton the head is "Canvas" and "Shop/BuyButton" is looked up beneath
    // each object of that name. Without a slash, find gives npos and the head is the whole path.
    const std::string_view head = path.substr(0, slash);
    GameObject* inactive = nullptr;
    for (const auto& object : Engine::Current().Objects()) {
        if (object->IsDestroying() || object->name != head) continue;
        if (fromRoot && object->transform().parent()) continue;
        GameObject* found = object.get();
        if (slash != std::string_view::npos) {
            Transform* t = object->transform().Find(path.substr(slash + 1));
            found = t ? &t->gameObject() : nullptr;
        }
        if (!found) continue;
        if (found->activeInHierarchy()) return found;
        // Remember the first inactive match but keep looking, since an active one may come later
        // in the list.
        if (!inactive) inactive = found;
    }
    return inactive;
}

void ScenarioSteering::Start(ScenarioSteer steer) {
    steer_ = std::move(steer);
    active_ = true;
}

void ScenarioSteering::Stop() {
    if (!active_) return;
    active_ = false;
    Input::SetVirtualAxis("Horizontal", 0);
    Input::SetVirtualAxis("Vertical", 0);
    // Without this a jump tapped on the last steered frame would leave Space held after steering
    // ends.
    if (jumped_) Input::SetVirtualKey(KeyCode::Space, false);
    jumped_ = false;
}

GameObject* ScenarioSteering::Target(const GameObject& mover) const {
    if (!steer_.nearest) {
        GameObject* target = FindScenarioObject(steer_.target);
        return target && target->activeInHierarchy() ? target : nullptr;
    }
    const GameObject* within = steer_.within.empty() ? nullptr : FindScenarioObject(steer_.within);
    // A missing `within` object means no target, not a search of the whole world.
    if (!steer_.within.empty() && !within) return nullptr;
    const Vector3 from = mover.transform().position();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& object : Engine::Current().Objects()) {
        if (object->IsDestroying() || !ScenarioNameMatches(steer_.target, object->name) ||
            !object->activeInHierarchy())
            continue;
        if (IsBelow(object->transform(), mover.transform())) continue;  // carried by the mover
        if (within && !IsBelow(object->transform(), within->transform())) continue;
        // Height is left out, so an object on a ledge straight above counts as close. On equal
        // distances the earlier object in the engine's list wins.
        const float d = Vec3::Distance(Flat(object->transform().position()), Flat(from));
        if (d < bestDistance) bestDistance = d, best = object.get();
    }
    return best;
}

void ScenarioSteering::Apply() {
    if (!active_) return;
    // Comes before the target lookup so that Space is let go even when the mover or target has
    // just vanished.
    if (jumped_) {
        Input::SetVirtualKey(KeyCode::Space, false);
        jumped_ = false;
    }
    GameObject* mover = FindScenarioObject(steer_.mover);
    GameObject* target = mover && mover->activeInHierarchy() ? Target(*mover) : nullptr;
    float x = 0, y = 0;
    if (target) {
        const Vector3 from = mover->transform().position();
        const Vector3 goal = target->transform().position();
        // Stays the goal itself when steering straight or when no path is found.
        Vector3 next = goal;
        NavMeshPath path;
        if (!steer_.straight && NavMesh::CalculatePath(from, goal, NavMesh::AllAreas, path))
            for (std::size_t i = 1; i < path.corners.size(); ++i) {
                next = path.corners[i];
                if (Vec3::Distance(Flat(next), Flat(from)) > kArrived) break;
            }
        const Vector3 to = Flat(next - from);
        // Arrival is measured to the goal, not to the next corner. The length check keeps a zero
        // vector out of the normalization.
        if (Vec3::Distance(Flat(goal), Flat(from)) > kArrived && glm::length(to) > 1e-4f) {
            const Vector3 dir = Vec3::Normalized(to);
            const GameObject* camera = GameObject::FindWithTag("MainCamera");
            Vector3 forward = Vec3::Normalized(Flat(camera ? camera->transform().forward() : Vec3::forward));
            // A camera looking straight down has no horizontal forward, so world forward stands
            // in.
            if (glm::length(forward) < 1e-4f) forward = Vec3::forward;
            // Forward turned a quarter to the right, in the horizontal plane. With the camera
            // facing +x, right is -z, so a target toward +z gives x = -1, y = 0: full left.
            const Vector3 right(forward.z, 0, -forward.x);
            x = glm::dot(dir, right);
            y = glm::dot(dir, forward);
            if (steer_.jumping) {
                RaycastHit hit;
                const Vector3 knee = from + Vector3(0, kKnee, 0);
                if (Physics::Raycast(knee, dir, hit, kJumpAhead, Physics::DefaultRaycastLayers,
                                     QueryTriggerInteraction::Ignore) &&
                    hit.collider && !IsBelow(hit.collider->transform(), mover->transform())) {
                    Input::SetVirtualKey(KeyCode::Space, true);
                    jumped_ = true;
                }
            }
        }
    }
    // Written even when both are 0, so last frame's direction does not linger once the target is
    // reached or lost.
    Input::SetVirtualAxis("Horizontal", x);
    Input::SetVirtualAxis("Vertical", y);
}

}  // namespace platform
