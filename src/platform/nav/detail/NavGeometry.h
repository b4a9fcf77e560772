#pragma once
// World-space triangles gathered from the scene's NavMeshSource components for a bake.
#include <vector>

#include "platform/math/Math.h"

namespace platform {
class NavMeshSource;
}

namespace platform::detail {

class NavGeometry {
  public:
    // Every enabled source on an active object, in object order.
    static NavGeometry Gather();

    void AddSource(const NavMeshSource& source);
    void AddBox(const Matrix4x4& toWorld, const Vector3& center, const Vector3& size, int area);
    void AddMesh(const Matrix4x4& toWorld, const std::vector<Vector3>& localVertices,
                 const std::vector<int>& indices, int area, const char* ownerName);

    bool empty() const { return triangles.empty(); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }

    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three vertex indices each
    std::vector<int> areas;       // one area per triangle

  private:
    int AddVertex(const Vector3& world);
};

}  // namespace platform::detail
