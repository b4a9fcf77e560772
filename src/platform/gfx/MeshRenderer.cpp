/*
 * Places and measures a procedural mesh and keeps its renderer listed in the shared registry
 * between OnEnable and OnDisable. CreatePart is the shortcut for building objects out of many such
 * parts.
 */
#include "platform/gfx/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/detail/GfxRegistry.h"

namespace platform {

Bounds MeshRenderer::localBounds() const {
    Bounds b;
    b.center = center;
    // A negative size mirrors the mesh but must not give negative extents, so -2 becomes 1.
    b.extents = glm::abs(size) * 0.5f;
    if (mesh == MeshKind::Plane) b.extents.y = 0;
    return b;
}

Bounds MeshRenderer::worldBounds() const {
    return TransformBounds(localBounds(), transform().localToWorldMatrix());
}

Matrix4x4 MeshRenderer::meshMatrix() const {
    // The scale is applied to a vertex first, so center isn't multiplied by size: with size 2 and
    // center 1, the edge at 0.5 lands at 2.
    Matrix4x4 m = glm::translate(transform().localToWorldMatrix(), center);
    return glm::scale(m, size);
}

void MeshRenderer::OnEnable() {
    detail::GfxRegistry::Get().Add(*this);
}

void MeshRenderer::OnDisable() {
    if (auto* registry = detail::GfxRegistry::Find()) registry->Remove(*this);
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return detail::GfxRegistry::Get().renderers();
}

MeshRenderer& MeshRenderer::CreatePart(const std::string& name, Transform& parent, MeshKind mesh,
                                       Vector3 size, Vector3 localPosition, Color color,
                                       TextureKind texture) {
    auto& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(localPosition);
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.size = size;
    r.material.color = color;
    r.material.texture = texture;
    return r;
}

}  // namespace platform
