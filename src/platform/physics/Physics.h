#pragma once
// Scene queries and world settings, as game code calls them: Physics::Raycast(origin, direction, hit,
// maxDistance, layerMask). Queries see colliders where the last physics step (or SyncTransforms) put
// them; objects added since are seen where they were added. A ray that starts inside a collider does
// not hit that collider. Trigger colliders are reported while queriesHitTriggers is on (the default) unless
// the query passes QueryTriggerInteraction::Ignore; a floor ray that must skip pickups passes Ignore or a
// mask.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsEnums.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

class Physics {
  public:
    static constexpr std::int32_t IgnoreRaycastLayer = 1 << LayerMask::IgnoreRaycast;
    static constexpr std::int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr std::int32_t AllLayers = ~0;

    static Vector3 gravity();  // (0, -9.81, 0) unless changed
    static void SetGravity(const Vector3& value);
    static bool queriesHitTriggers();  // true unless changed
    static void SetQueriesHitTriggers(bool value);
    // When on, every query first brings moved Transforms into the world (SyncTransforms).
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);

    // Nearest hit along the ray within maxDistance; the direction need not be normalised (a zero
    // direction hits nothing).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        LayerMask layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, LayerMask layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, LayerMask layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders on these two layers pass through each other and report nothing (triggers included).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Brings every moved Transform into the world now instead of at the next step.
    static void SyncTransforms();
};

}  // namespace platform
