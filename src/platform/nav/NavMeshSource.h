#pragma once
// Marks static geometry for baking: a box (center and size in the object's local space) or a triangle
// mesh (local vertices, three indices per triangle), walkable or an obstacle (NavMesh::NotWalkableArea).
// Surfaces steeper than the bake's slope are never walkable. Moving or changing a source after a bake needs a
// new NavMesh::Bake().
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/nav/NavMesh.h"

namespace platform {

enum class NavMeshSourceShape { Box, Mesh };

class NavMeshSource : public Behaviour {
  public:
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vector3 center{0};
    Vector3 size{1};
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    int area = NavMesh::WalkableArea;

    void SetBox(const Vector3& boxCenter, const Vector3& boxSize);
    void SetMesh(std::vector<Vector3> meshVertices, std::vector<int> meshIndices);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
