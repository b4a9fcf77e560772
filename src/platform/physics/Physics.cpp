/*
 * Forwards the static physics calls to the current Bullet world, which World() looks up afresh
 * each time, so no reference is kept between calls. Gravity and layer pairs go through world
 * methods, while the trigger and auto-sync switches are plain fields on the world. Those settings
 * therefore belong to the world and not to this class.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/detail/BulletWorld.h"

namespace platform {

namespace {
detail::BulletWorld& World() {
    return detail::BulletWorld::Current();
}
}  // namespace

Vector3 Physics::gravity() {
    return World().gravity();
}
void Physics::SetGravity(const Vector3& value) {
    World().SetGravity(value);
}
bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
    World().queriesHitTriggers = value;
}
bool Physics::autoSyncTransforms() {
    return World().autoSyncTransforms;
}
void Physics::SetAutoSyncTransforms(bool value) {
    World().autoSyncTransforms = value;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

// Passes a null hit pointer to the same world query, for callers that only need to know whether
// something was hit.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
    // Collects the full overlap list and tests whether it is empty, so it costs as much as
    // OverlapSphere. The default masks differ, though: CheckSphere leaves out the Ignore Raycast
    // layer, OverlapSphere does not.
    return !World().OverlapSphere(center, radius, layerMask, triggers).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // The world answers whether the layers collide, so the result is inverted to mean "ignored".
    return !World().LayersCollide(layer1, layer2);
}

void Physics::SyncTransforms() {
    World().SyncTransforms();
}

}  // namespace platform
