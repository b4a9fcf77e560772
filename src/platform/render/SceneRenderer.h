#pragma once
// Draws the 3D scene with OpenGL 3.3: for each enabled camera (by depth) a draw list, a shadow map of
// the sun with soft (filtered, multi-tap) edges, instanced opaque batches, sorted transparent ones
// and linear fog. Cameras with a target texture draw into a named render target the UI can show.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/DrawList.h"

namespace platform {

namespace detail {
class GlProgram;
}

struct SceneStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int culled = 0;
    int cameras = 0;
};

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool ok() const { return ok_; }
    // Draws every camera; the screen is width x height pixels. Without a camera the screen is cleared.
    void Render(int width, int height);
    const SceneStats& stats() const { return stats_; }
    // The colour texture of a camera's named target (0 when there is none yet).
    GLuint TargetTexture(const std::string& name) const;

  private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        bool drawn = false;
    };
    GpuMesh& MeshFor(const DrawBatch& batch);
    void DrawBatches(const std::vector<DrawBatch>& batches, bool depthOnly);
    void RenderShadows();
    Target& TargetFor(const std::string& name, int width, int height);

    bool ok_ = false;
    std::unique_ptr<detail::GlProgram> lit_, depth_;
    std::unordered_map<std::uint32_t, GpuMesh> meshes_;
    std::unordered_map<std::string, Target> targets_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint textures_ = 0;  // one layer per TextureKind
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = DrawList::kShadowMapSize;
    bool shadowValid_ = false;
    Matrix4x4 shadowMatrix_{1};  // the light's view the shadow map was drawn with
    std::size_t shadowBatches_ = 0;
    DrawList list_;
    SceneStats stats_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform
