#include "platform/nav/NavMeshSource.h"

#include "platform/core/Engine.h"
#include "platform/nav/detail/NavWorld.h"

namespace platform {

void NavMeshSource::SetBox(const Vector3& boxCenter, const Vector3& boxSize) {
    shape = NavMeshSourceShape::Box;
    center = boxCenter;
    size = boxSize;
}

void NavMeshSource::SetMesh(std::vector<Vector3> meshVertices, std::vector<int> meshIndices) {
    shape = NavMeshSourceShape::Mesh;
    vertices = std::move(meshVertices);
    indices = std::move(meshIndices);
}

// A mesh that follows its sources (nobody baked explicitly) is rebaked when they come and go.
void NavMeshSource::OnEnable() {
    Engine::Current().Service<detail::NavWorld>().SourcesChanged();
}

void NavMeshSource::OnDisable() {
    if (auto* world = Engine::Current().FindService<detail::NavWorld>()) world->SourcesChanged();
}

}  // namespace platform
