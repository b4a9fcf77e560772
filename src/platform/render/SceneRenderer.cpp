/*
 * Uploads textures, meshes and instance data to OpenGL and turns each camera's draw list into
 * instanced draw calls. The constructor builds both shader programs, the texture array and the
 * shadow framebuffer; meshes and camera targets are made on first use and cached. For a camera,
 * Render fills the shared list_, copies its instances into one buffer, refreshes the shadow map if
 * due, then draws opaque before transparent batches. Shadow and lit passes read that same buffer,
 * and the next camera overwrites it, so this order must hold. Construction, drawing and
 * destruction all need the GL context to be current.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/render/detail/GlProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshData.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/gfx/TextureLibrary.h"

namespace platform {

namespace {

// The layer count comes from the highest kind, so the kinds must run from 0 without gaps and Sand
// must stay the last; a kind added after it would get no layer.
constexpr int kTextureLayers = static_cast<int>(TextureKind::Sand) + 1;
// A power of two, so that halving passes through exact sizes down to 1: 128, 64, 32, 16, 8, 4, 2,
// 1 makes eight mip levels.
constexpr int kTextureSize = 128;

// The attribute locations must match the pointers set in MeshFor and DrawBatches; iModel is a mat4
// and takes locations 3 to 6. Stretching x by 2 shows the normal rule: (1, 1, 0) over the squared
// scales (4, 1, 1) is (0.25, 1, 0), and the matrix makes it (0.5, 1, 0), still square to the
// surface. Fog from 20 to 100 at depth 60 gives vFog 0.5; values outside 0 to 1 are left for the
// fragment shader to clamp.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmissive;
layout(location = 9) in vec4 iTexture;
layout(location = 10) in vec4 iExtra;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uCameraPosition;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
// Per-instance values are flat: the software rasteriser then does not interpolate them per pixel.
flat out vec4 vColor;
flat out vec4 vEmissive;
flat out vec4 vExtra;
out vec3 vShadow;  // the sun's view is orthographic: no divide
out float vFog;
uniform vec4 uFog;  // start, end, on, unused
uniform vec3 uCameraForward;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    // Fog by the distance along the view: linear across a triangle, so worked out per corner.
    float depth = dot(world.xyz - uCameraPosition, uCameraForward);
    vFog = uFog.z > 0.5 ? (depth - uFog.x) / max(uFog.y - uFog.x, 0.001) : 0.0;
    // Normals through the inverse transpose of a rotation-and-scale matrix: the same matrix with the
    // normal divided by the squared axis scales.
    mat3 m = mat3(iModel);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = normalize(m * (aNormal / max(s2, vec3(1e-8))));
    vWorld = world.xyz;
    // Texture space follows the mesh's real size, so tiles keep their size on big floors.
    vec3 scale = sqrt(s2);
    vec3 n = abs(aNormal);
    vec2 span = n.y > 0.5 ? scale.xz : (n.x > 0.5 ? scale.zy : scale.xy);
    vUv = aUv * max(span, vec2(0.25)) * iTexture.xy + iTexture.zw;
    vColor = iColor;
    vEmissive = iEmissive;
    vExtra = iExtra;
    vShadow = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// vExtra.x is the texture layer, with 0 meaning untextured, so layer 0 of the array is not
// sampled; vExtra.y is the gloss, and vEmissive.a above 0.5 lets a surface receive shadows. Points
// outside the shadow box count as lit. The depth bias grows from 0.0003 facing the sun to nearly
// 0.0011 at grazing angles. With a shadow strength of 0.6, full shadow keeps 0.4 of the sunlight.
// The shoulder maps a brightness of 1 to about 0.78 and 2 to about 0.95.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmissive;
flat in vec4 vExtra;
in vec3 vShadow;
in float vFog;
uniform sampler2DArray uTextures;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uShadowStrength;
uniform int uShadows;
uniform vec3 uFogColor;
uniform float uShadowTexel;
out vec4 fragColor;
// The software rasteriser pays for every texture tap, so the shader takes only those that show:
// plain materials sample no texture, and faces turned from the sun no shadow map.
float Shadow(float facing) {
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0003 + 0.0008 * (1.0 - facing);
    // Two filtered taps across the texel grid: soft edges from the 2x2 compare of each tap.
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.7, -0.7) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.7, 0.7) * uShadowTexel, p.z - bias));
    return lit * 0.5;
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 albedo = vColor;
    if (vExtra.x > 0.5) albedo *= texture(uTextures, vec3(vUv, vExtra.x));
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float shadow = 1.0;
    float specular = 0.0;
    if (diffuse > 0.0) {
        if (uShadows != 0 && vEmissive.a > 0.5) shadow = mix(1.0, Shadow(diffuse), uShadowStrength);
        if (vExtra.y > 0.01) {
            vec3 viewDir = normalize(uCameraPosition - vWorld);
            vec3 halfway = normalize(viewDir - uLightDirection);
            float shininess = mix(8.0, 96.0, vExtra.y);
            specular = pow(max(dot(n, halfway), 0.0), shininess) * vExtra.y * 0.6;
        }
    }
    // Sky above, ground bounce below.
    vec3 ambient = uAmbient * mix(0.75, 1.1, n.y * 0.5 + 0.5);
    vec3 color = albedo.rgb * (ambient + uLightColor * diffuse * shadow) + uLightColor * specular * shadow + vEmissive.rgb;
    // A soft shoulder keeps bright floors from burning out to white.
    color = vec3(1.0) - exp(-color * 1.5);
    color = mix(color, uFogColor, clamp(vFog, 0.0, 1.0));
    fragColor = vec4(color, albedo.a);
}
)";

// Keeps the lit shader's locations for position and model matrix, so both passes share the vertex
// arrays and DrawBatches. Here uViewProjection receives the sun's matrix, not the camera's.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0); }
)";

// Empty because the shadow framebuffer has no colour attachment: the depth that rasterisation
// writes is the whole result.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

// If either program fails to build, ok_ stays false and no other GL object is made. Render does
// not test ok_, so the caller has to ask ok() first.
SceneRenderer::SceneRenderer()
    : lit_(std::make_unique<detail::GlProgram>()), depth_(std::make_unique<detail::GlProgram>()) {
    ok_ =
        lit_->Build("lit", kLitVertex, kLitFragment) && depth_->Build("depth", kDepthVertex, kDepthFragment);
    if (!ok_) return;
    glGenBuffers(1, &instanceBuffer_);

    glGenTextures(1, &textures_);
    // The array texture must stay bound through the whole mip loop and the parameter calls after
    // it, since they all act on the current binding.
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
    // Mip levels are averaged here: the software GL's own mipmap generation costs a fifth of a second.
    std::vector<std::vector<std::uint8_t>> levels(kTextureLayers);
    // Level 0 of each layer: 128 x 128 texels of four bytes, 65536 bytes, which is the amount the
    // first upload below reads.
    for (int layer = 0; layer < kTextureLayers; ++layer)
        levels[layer] = TextureLibrary::Generate(static_cast<TextureKind>(layer), kTextureSize).rgba;
    int level = 0;
    // Each pass allocates one mip level for all layers, uploads them, then shrinks each layer's
    // pixels for the next pass. The loop ends when 1 / 2 gives 0, with level at 8.
    for (int size = kTextureSize; size >= 1; size /= 2, ++level) {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, size, size, kTextureLayers, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        for (int layer = 0; layer < kTextureLayers; ++layer) {
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, layer, size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            levels[layer].data());
            // A 1 x 1 level has no 2 x 2 block left to average.
            if (size == 1) continue;
            const int half = size / 2;
            const auto& src = levels[layer];
            std::vector<std::uint8_t> next(static_cast<std::size_t>(half) * half * 4);
            for (int y = 0; y < half; ++y)
                for (int x = 0; x < half; ++x)
                    for (int c = 0; c < 4; ++c) {
                        auto at = [&](int xx, int yy) {
                            return src[(static_cast<std::size_t>(yy) * size + xx) * 4 + c];
                        };
                        // Averages a 2 x 2 block per channel; adding 2 before the division rounds
                        // to nearest. 10, 11, 11, 11 sum to 43, and 45 / 4 gives 11 where plain
                        // division would give 10. The bytes are added as int, so four times 255
                        // does not wrap and still yields 255.
                        next[(static_cast<std::size_t>(y) * half + x) * 4 + c] =
                            static_cast<std::uint8_t>((at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) +
                                                       at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1) + 2) /
                                                      4);
                    }
            // The smaller image replaces its source only once it is complete, because src refers
            // to this same vector.
            levels[layer] = std::move(next);
        }
    }
    // level has run one past the last upload, so level - 1 is 7, the 1 x 1 level.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, level - 1);
    // Picks the nearest mip level and filters within it, which reads one level per tap where
    // trilinear filtering would blend two.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // Sixteen bits span the sun's 140 m box in 2 mm steps: enough, at half the memory and the writes.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Linear filtering together with the compare mode below makes one tap blend four depth
    // comparisons, which the fragment shader's two-tap soft edge relies on.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Required by the shader's sampler2DShadow: a lookup returns the result of a comparison, not a
    // depth. With LEQUAL a point is lit when its own depth is at most the stored one, so 0.39
    // against a stored 0.40 gives 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off; otherwise GL
    // 3.3 may report the framebuffer as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // Failure here is not fatal: shadowFbo_ at 0 turns shadows off in Render and ok_ stays true.
    // The depth texture is kept, so the shader's shadow sampler still has one bound.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogWarning("Renderer: no shadow map on this GL");
        glDeleteFramebuffers(1, &shadowFbo_);
        shadowFbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The context that created these objects must still be current. GL ignores the name 0 in these
// delete calls.
SceneRenderer::~SceneRenderer() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [name, t] : targets_) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (textures_) glDeleteTextures(1, &textures_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
}

// Builds and uploads a mesh the first time its shapeKey is seen and returns the cached one from
// then on. Two batches with the same key share the first one's geometry, so the key must tell
// apart every mesh and size that differ. The reference stays valid as the map grows, because an
// unordered_map does not move its elements.
SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const DrawBatch& batch) {
    auto [it, fresh] = meshes_.try_emplace(batch.shapeKey);
    GpuMesh& g = it->second;
    if (!fresh) return g;
    const MeshData data = MeshLibrary::Build(batch.mesh, batch.shapeSize);
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 8);
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        const auto& p = data.positions[i];
        const auto& n = data.normals[i];
        const auto& uv = data.uvs[i];
        // Eight floats a vertex, 32 bytes: position at byte 0, normal at 12, texture coordinates
        // at 24. The attribute pointers below use these offsets, and normals and uvs need an entry
        // for each position.
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glGenBuffers(1, &g.ebo);
    // The vertex array remembers the element buffer binding, so this has to happen while g.vao is
    // bound, and the buffer must not be unbound before the vertex array is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(data.indices.size());
    // Locations 3 to 10 advance once per instance instead of once per vertex. Their pointers are
    // left to DrawBatches, since they depend on where a batch starts in the instance buffer.
    for (int a = 3; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return g;
}

// Expects instanceBuffer_ to hold the instances of the current list_ already, as each batch is
// just a range in it, and the caller to have chosen the program, framebuffer and blend state. The
// lit and shadow passes both come through here.
void SceneRenderer::DrawBatches(const std::vector<DrawBatch>& batches, bool depthOnly) {
    constexpr GLsizei stride = sizeof(DrawInstance);
    for (const DrawBatch& b : batches) {
        GpuMesh& g = MeshFor(b);
        glBindVertexArray(g.vao);
        // An attribute pointer captures the array buffer bound at the time of the call, so the
        // instance buffer is bound before the pointers are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // GL 3.3 has no instanced draw with a starting instance, so the attribute pointers are
        // moved to the batch's first instance instead. They are set again for each batch, because
        // a cached mesh may be drawn from another range next time.
        const std::size_t base = static_cast<std::size_t>(b.first) * stride;
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + c * 16));
        (void)depthOnly;  // every enabled attribute needs its buffer, also in the depth pass
        // The matrix fills the first 64 bytes of an instance, so colour, emissive, texture and
        // extra sit at 64, 80, 96 and 112. DrawInstance has to keep this layout.
        for (int a = 0; a < 4; ++a)
            glVertexAttribPointer(7 + a, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + 64 + a * 16));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        // Render zeroes the counters once a frame, so they add up over all cameras and include the
        // shadow pass. Ten instances of a 36-index mesh add 10 * 36 / 3 = 120 triangles.
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(b.count);
        stats_.triangles += static_cast<int>(b.count) * g.indexCount / 3;
    }
    glBindVertexArray(0);
}

// Returns the named target, creating it or rebuilding it when the size differs. A rebuild makes a
// new colour texture, so an id taken from TargetTexture before it no longer applies. It also
// leaves the new framebuffer bound; Render binds the one it needs before drawing.
SceneRenderer::Target& SceneRenderer::TargetFor(const std::string& name, int width, int height) {
    Target& t = targets_[name];
    if (t.fbo && t.width == width && t.height == height) return t;
    if (t.fbo) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    t.width = width;
    // The new texture has no defined content yet, so clearing this flag makes Render draw the
    // target even on a frame that would skip it.
    t.drawn = false;
    t.height = height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    return t;
}

GLuint SceneRenderer::TargetTexture(const std::string& name) const {
    // Uses find rather than the index operator, so asking for an unknown name does not add an
    // empty target.
    auto it = targets_.find(name);
    return it == targets_.end() ? 0 : it->second.color;
}

void SceneRenderer::Render(int width, int height) {
    // The counters restart here, and frame_ is raised before it is tested, so the first call runs
    // as frame 1, an odd one.
    stats_ = {};
    ++frame_;
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Stable, so cameras of equal depth keep their order from allCameras and overlap the same way
    // from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // GL state persists between calls, so what the passes rely on is set again here. A scissor
    // left enabled would also restrict the clears.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    if (cameras.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.1f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    bool screenCleared = false;
    const Light* sun = Light::main();
    for (Camera* cam : cameras) {
        int w = width, h = height;
        GLuint fbo = 0;
        if (!cam->targetTexture.empty()) {
            // A target size below 1 is raised to 1, as a framebuffer attachment needs a width and
            // height above zero.
            w = std::max(1, static_cast<int>(cam->targetSize.x));
            h = std::max(1, static_cast<int>(cam->targetSize.y));
            // Called ahead of the skip test below, so that a changed size resets drawn and forces
            // a redraw. An unchanged target is drawn on frames 1, 2, 4, 6 and so on: frame 1
            // because it is new, then the even ones.
            fbo = TargetFor(cam->targetTexture, w, h).fbo;
        }
        // Render targets (the minimap) change slowly: drawn every other frame.
        if (fbo && (frame_ & 1) && targets_[cam->targetTexture].drawn) continue;
        if (fbo) targets_[cam->targetTexture].drawn = true;
        // list_ is refilled for each camera, so everything that reads it must finish before the
        // next pass of the loop. The height is kept at 1 or more to avoid dividing by zero.
        list_.Build(*cam, static_cast<float>(w) / static_cast<float>(std::max(h, 1)), MeshRenderer::All(), h);
        ++stats_.cameras;
        stats_.culled += list_.culled;
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const std::size_t bytes = list_.instances.size() * sizeof(DrawInstance);
        // Grows to at least double: with 1000 bytes held and 1200 needed it becomes 2000. Both
        // branches allocate anew with no data, so the driver can supply fresh storage while draws
        // of an earlier camera still read the old one.
        if (bytes > instanceCapacity_) {
            instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                         GL_STREAM_DRAW);
        } else {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                         GL_STREAM_DRAW);
        }
        if (bytes)
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list_.instances.data());

        // Needs both the list's wish for shadows and a working framebuffer.
        const bool shadows = list_.shadows && shadowFbo_;
        // The sun's map is redrawn every other frame, on those the minimap skips (and whenever what
        // casts changed in number); in between the last one is sampled with the matrix it was drawn
        // with, so its shadows stay in place.
        if (shadows && (!shadowValid_ || (frame_ & 1) == 1 || list_.shadowCasters.size() != shadowBatches_)) {
            // Runs after the instance upload, because the casters are read from that buffer, and
            // before the camera's framebuffer and viewport are set, because it replaces both.
            RenderShadows();
            shadowMatrix_ = list_.lightViewProjection;
            // The number of caster batches is what gets compared, so a caster that moves without
            // changing it is picked up on the next odd frame.
            shadowBatches_ = list_.shadowCasters.size();
            shadowValid_ = true;
        }

        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        // Clearing depth obeys the depth mask, so writing has to be on before glClear.
        glDepthMask(GL_TRUE);
        // With fog on, the screen is cleared to the fog colour so that fully fogged surfaces merge
        // with the background. Render targets keep their camera's own colour.
        const Color bg = RenderSettings::fog && fbo == 0 ? RenderSettings::fogColor : cam->backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        // Later screen cameras draw over the first (their depth only is cleared).
        glClear(fbo == 0 && screenCleared ? GL_DEPTH_BUFFER_BIT
                                          : (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
        if (fbo == 0) screenCleared = true;

        lit_->Use();
        glUniformMatrix4fv(lit_->Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(list_.viewProjection));
        // Must be the matrix that the sampled map was drawn with. When the map is reused on an
        // even frame, this camera's fresh light matrix could shift the shadows.
        glUniformMatrix4fv(lit_->Uniform("uLightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(shadows ? shadowMatrix_ : list_.lightViewProjection));
        // Without a sun the light is black and the shadow strength 0, which leaves ambient and
        // emissive light.
        const Color lc = sun ? sun->color : Color{0, 0, 0, 1};
        const float li = sun ? sun->intensity : 0.0f;
        glUniform3f(lit_->Uniform("uLightDirection"), list_.lightDirection.x, list_.lightDirection.y,
                    list_.lightDirection.z);
        glUniform3f(lit_->Uniform("uLightColor"), lc.r * li, lc.g * li, lc.b * li);
        const Color amb = RenderSettings::ambientLight;
        glUniform3f(lit_->Uniform("uAmbient"), amb.r, amb.g, amb.b);
        glUniform3f(lit_->Uniform("uCameraPosition"), list_.cameraPosition.x, list_.cameraPosition.y,
                    list_.cameraPosition.z);
        const Vector3 forward = cam->transform().forward();
        glUniform3f(lit_->Uniform("uCameraForward"), forward.x, forward.y, forward.z);
        glUniform1f(lit_->Uniform("uShadowStrength"), sun ? sun->shadowStrength : 0.0f);
        glUniform1i(lit_->Uniform("uShadows"), shadows ? 1 : 0);
        glUniform1f(lit_->Uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowSize_));
        glUniform4f(lit_->Uniform("uFog"), RenderSettings::fogStart, RenderSettings::fogEnd,
                    RenderSettings::fog ? 1.0f : 0.0f, 0);
        glUniform3f(lit_->Uniform("uFogColor"), RenderSettings::fogColor.r, RenderSettings::fogColor.g,
                    RenderSettings::fogColor.b);
        // The two samplers differ in type, and GL refuses to draw when such samplers share a
        // texture unit. Both start at unit 0, so they are set apart here.
        glUniform1i(lit_->Uniform("uTextures"), 0);
        glUniform1i(lit_->Uniform("uShadowMap"), 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        // Back to unit 0, so that later texture binds, such as those in TargetFor, do not replace
        // the shadow map on unit 1.
        glActiveTexture(GL_TEXTURE0);

        // The view's Z flip mirrors the world, so the library's counter-clockwise faces arrive clockwise.
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Opaque batches go first and fill the depth buffer, so transparent surfaces behind them
        // are rejected and those in front blend over finished colours.
        DrawBatches(list_.opaque, false);
        // Transparent surfaces: blended, back to front, both sides, not writing depth.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawBatches(list_.transparent, false);
        // Blending, depth writes and winding are put back, so neither the next camera nor later
        // drawing inherits the transparent pass's state.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glFrontFace(GL_CCW);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Reached uncleared when all the cameras draw into targets; the screen would otherwise show
    // undefined or old content.
    if (!screenCleared) {
        glClearColor(0.1f, 0.1f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

// Draws the casters of the current list_ into the depth map as seen from the sun. It leaves its
// own framebuffer, viewport and program in use, so Render sets all three again afterwards.
void SceneRenderer::RenderShadows() {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the sun, by more on slopes, so that surfaces do not
    // shadow themselves through rounding. It adds to the bias in the fragment shader, so the two
    // need tuning together.
    glPolygonOffset(1.5f, 3.0f);
    // Both sides are drawn, so an open or single-sided mesh casts a shadow whichever way it faces
    // the sun.
    glDisable(GL_CULL_FACE);
    depth_->Use();
    glUniformMatrix4fv(depth_->Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(list_.lightViewProjection));
    DrawBatches(list_.shadowCasters, true);
    // Left on, the offset would also shift the depths of the camera passes.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace platform
