/*
 * Static front door to the NavWorld service: calls look the service up and forward their
 * arguments, and the mesh, settings and area costs live there rather than here.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Engine.h"
#include "platform/nav/detail/NavWorld.h"

namespace platform {

namespace {
detail::NavWorld& World() {
    // Looked up on each call instead of cached, so calls follow whichever engine is current.
    return Engine::Current().Service<detail::NavWorld>();
}
}  // namespace

bool NavMesh::Bake(const NavMeshBuildSettings& settings) {
    return World().Bake(settings);
}

bool NavMesh::Bake() {
    auto& world = World();
    // The argument can be the world's own settings object, so NavWorld::Bake must tolerate input
    // that aliases its state.
    return world.Bake(world.settings());
}

void NavMesh::RemoveAllNavMeshData() {
    World().RemoveAll();
}

bool NavMesh::HasData() {
    return World().EnsureMesh();
}

const NavMeshBuildSettings& NavMesh::settings() {
    // A reference into the service; copy it to keep the values across a later bake.
    return World().settings();
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    return World().SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    return World().CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

bool NavMesh::Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit,
                      int areaMask) {
    return World().Raycast(sourcePosition, targetPosition, hit, areaMask);
}

void NavMesh::SetAreaCost(int area, float cost) {
    World().SetAreaCost(area, cost);
}

float NavMesh::GetAreaCost(int area) {
    return World().GetAreaCost(area);
}

}  // namespace platform
