/*
 * Collects the enabled scene sources into one world-space set of triangles for the nav mesh bake.
 * A gather walks the sources, turns each box or mesh into world vertices, and appends triangles
 * whose indices count from the start of the shared vertex array. The triangle and area arrays grow
 * together, one area per three indices, and the builder relies on that pairing.
 */
#include "platform/nav/detail/NavGeometry.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"

namespace platform::detail {

NavGeometry NavGeometry::Gather() {
    NavGeometry geometry;
    for (NavMeshSource* source : FindObjectsOfType<NavMeshSource>())
        if (source->enabled()) geometry.AddSource(*source);
    return geometry;
}

void NavGeometry::AddSource(const NavMeshSource& source) {
    int area = source.area;
    // AddBox and AddMesh store the area as given, so the range is enforced here; the builder later
    // turns it into a byte and a flag bit.
    if (area < 0 || area >= NavMesh::MaxAreas) {
        Debug::LogWarning("NavMeshSource on '" + source.name() + "': area " + std::to_string(area) +
                          " is out of range 0.." + std::to_string(NavMesh::MaxAreas - 1) +
                          "; baked as walkable");
        area = NavMesh::WalkableArea;
    }
    const Matrix4x4 toWorld = source.transform().localToWorldMatrix();
    if (source.shape == NavMeshSourceShape::Box) {
        AddBox(toWorld, source.center, source.size, area);
    } else {
        AddMesh(toWorld, source.vertices, source.indices, area, source.name().c_str());
    }
}

int NavGeometry::AddVertex(const Vector3& world) {
    vertices.insert(vertices.end(), {world.x, world.y, world.z});
    return vertexCount() - 1;
}

void NavGeometry::AddBox(const Matrix4x4& toWorld, const Vector3& center, const Vector3& size, int area) {
    const Vector3 h = glm::abs(size) * 0.5f;
    int corner[8];
    // The low three bits of i pick the sign on x, y and z: corner 5 (binary 101) is +x, -y, +z.
    // kFaces depends on this numbering.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local =
            center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corner[i] = AddVertex(Vector3(toWorld * Vector4(local, 1.0f)));
    }
    // Winding does not matter: the bake judges slope by the normal's steepness only.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : kFaces) {
        // Each quad is split along its first and third corners: {0, 1, 3, 2} gives 0-1-3 and
        // 0-3-2, hence two area entries.
        triangles.insert(triangles.end(), {corner[f[0]], corner[f[1]], corner[f[2]]});
        triangles.insert(triangles.end(), {corner[f[0]], corner[f[2]], corner[f[3]]});
        areas.insert(areas.end(), {area, area});
    }
}

void NavGeometry::AddMesh(const Matrix4x4& toWorld, const std::vector<Vector3>& localVertices,
                          const std::vector<int>& indices, int area, const char* ownerName) {
    if (indices.size() % 3 != 0)
        Debug::LogWarning(std::string("NavMeshSource on '") + ownerName +
                          "': index count is not a multiple of 3; the extra indices are ignored");
    // Taken before the vertices go in: with 8 already stored, local index 2 becomes 10.
    const int base = vertexCount();
    for (const Vector3& v : localVertices) AddVertex(Vector3(toWorld * Vector4(v, 1.0f)));
    const int count = static_cast<int>(localVertices.size());
    int skipped = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Checked against this mesh's own count before base is added, since a bad index could
        // otherwise land on another source's vertices.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        triangles.insert(triangles.end(), {base + a, base + b, base + c});
        areas.push_back(area);
    }
    if (skipped > 0)
        Debug::LogWarning(std::string("NavMeshSource on '") + ownerName + "': " + std::to_string(skipped) +
                          " triangles index past the vertices and are ignored");
}

}  // namespace platform::detail
