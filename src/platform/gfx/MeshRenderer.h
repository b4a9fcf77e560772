#pragma once
// Draws one procedural mesh with a material at its object's transform. Objects made of several parts
// are objects with child renderers. `enabled` is the visible switch; only renderers of active objects
// are listed for drawing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/gfx/Bounds.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshKind.h"

namespace platform {

namespace detail {
class GfxRegistry;
}

class MeshRenderer : public Behaviour {
  public:
    MeshKind mesh = MeshKind::Box;
    Vector3 size{1, 1, 1};    // full extents of the mesh in local space, before the transform's scale
    Vector3 center{0, 0, 0};  // local offset of the mesh
    Material material;
    bool castShadows = true, receiveShadows = true;

    // The mesh's own box (center, size) in local space; a plane is flat.
    Bounds localBounds() const;
    Bounds worldBounds() const;
    // Local-to-world matrix of the unit mesh: the transform, then the offset and the size.
    Matrix4x4 meshMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers of loaded scenes, for the renderer and culling.
    static const std::vector<MeshRenderer*>& All();

    // A part of a larger look: a new child object of parent at localPosition carrying one renderer.
    static MeshRenderer& CreatePart(const std::string& name, Transform& parent, MeshKind mesh, Vector3 size,
                                    Vector3 localPosition, Color color,
                                    TextureKind texture = TextureKind::None);

  private:
    friend class detail::GfxRegistry;
    std::int32_t slot_ = -1;
};

}  // namespace platform
