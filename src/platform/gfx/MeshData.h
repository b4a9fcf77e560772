#pragma once
// CPU mesh data of the procedural library: triangles with positions, normals and texture coordinates.
// A library mesh fills the box -0.5..0.5 on each axis; a renderer scales it to its size. Shapes whose
// look depends on proportions (a capsule's round ends, a rounded box's corners) are made for the size's
// proportions, so stretching keeps them round.
#include <cstdint>
#include <vector>

#include "platform/gfx/MeshKind.h"
#include "platform/math/Math.h"

namespace platform {

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside

    std::size_t triangleCount() const { return indices.size() / 3; }
};

class MeshLibrary {
  public:
    // The shape for a renderer of this kind and size.
    static MeshData Build(MeshKind kind, Vector3 size = {1, 1, 1});
    // Renderers whose meshes are interchangeable share a key (the renderer caches and instances by it).
    static std::uint32_t ShapeKey(MeshKind kind, Vector3 size);
};

}  // namespace platform
