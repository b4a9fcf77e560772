#pragma once
// One frame's draw list for a camera, built from the scene model with no GL: renderers outside the
// view are culled, opaque ones are grouped by mesh into instanced batches, transparent ones are
// sorted back to front, and the shadow casters of the light's view are grouped the same way.
#include <cstdint>
#include <vector>

#include "platform/gfx/MeshKind.h"
#include "platform/math/Math.h"

namespace platform {

class Camera;
class MeshRenderer;

// One drawn copy of a mesh, laid out as the instance attributes of the mesh shader.
struct DrawInstance {
    Matrix4x4 model;
    Vector4 color;
    Vector4 emissiveAndReceive;  // rgb emissive, a: 1 receives shadows
    Vector4 texture;             // scale xy, offset zw
    Vector4 extra;               // x: texture layer (TextureKind), y: smoothness
};
static_assert(sizeof(DrawInstance) == 32 * sizeof(float));

struct DrawBatch {
    MeshKind mesh = MeshKind::Box;
    std::uint32_t shapeKey = 0;
    Vector3 shapeSize{1};     // a size with the batch's proportions, for building its mesh
    std::uint32_t first = 0;  // into DrawList::instances
    std::uint32_t count = 0;
};

// Corner planes of a view volume (normals point inside).
struct Frustum {
    Vector4 planes[6];
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    bool Intersects(Vector3 boxCenter, Vector3 boxExtents) const;
};

struct DrawList {
    static constexpr int kShadowMapSize = 1024;
    static constexpr float kShadowReach = 22.0f;     // metres around the camera's focus that get shadows
    static constexpr float kSmallestCaster = 0.06f;  // half size in metres below which parts cast no shadow
    static constexpr float kSmallestPixels = 1.5f;   // on-screen size below which a part is not drawn

    std::vector<DrawInstance> instances;
    std::vector<DrawBatch> opaque;         // one per mesh shape
    std::vector<DrawBatch> transparent;    // back to front; consecutive equal meshes merged
    std::vector<DrawBatch> shadowCasters;  // flat planes cast none
    int considered = 0, culled = 0;

    Matrix4x4 view{1}, projection{1}, viewProjection{1};
    Vector3 cameraPosition{0};
    Matrix4x4 lightViewProjection{1};
    Vector3 lightDirection{0, -1, 0};  // towards which the light shines
    bool shadows = false;

    // Builds the list of what camera sees among the renderers; aspect is the target's.
    void Build(const Camera& camera, float aspect, const std::vector<MeshRenderer*>& renderers,
               int viewportHeight = 720);
    std::size_t drawCalls() const { return opaque.size() + transparent.size() + shadowCasters.size(); }
};

}  // namespace platform
