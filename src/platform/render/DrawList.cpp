/*
 * Turns a scene's renderers into draw batches for one camera, without touching GL. Build derives
 * the camera and sun matrices, tests each active renderer's world box against the view volumes and
 * collects what passes as Items, which then become instances and batches. Opaque, shadow and
 * transparent batches all index the one instances array, each pass appending after the last, so
 * moving or removing an instance would break the ranges of the batches behind it.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshData.h"
#include "platform/gfx/MeshRenderer.h"

namespace platform {

namespace {

DrawInstance InstanceOf(const MeshRenderer& r, const Matrix4x4& model) {
    const Material& m = r.material;
    DrawInstance d;
    d.model = model;
    d.color = {m.color.r, m.color.g, m.color.b, m.color.a};
    d.emissiveAndReceive = {m.emissive.r, m.emissive.g, m.emissive.b, r.receiveShadows ? 1.0f : 0.0f};
    d.texture = {m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y};
    d.extra = {static_cast<float>(m.texture), m.smoothness, 0, 0};
    return d;
}

// One renderer that passed its tests, carrying its matrix so it is computed once. The meaning of
// distance depends on the list: metres to the near side for solid items, squared metres to the
// centre for clear ones, and 0 for casters, which are not sorted.
struct Item {
    const MeshRenderer* renderer;
    Matrix4x4 model;
    std::uint32_t key;
    float distance;
    Vector3 shapeSize;
};

// Batches come out in the order their keys first appear, and instances keep their input order
// within a batch: keys A, B, A give A with count 2, then B with count 1. The separate order list
// is needed because an unordered_map iterates in no fixed order.
void Group(const std::vector<Item>& items, std::vector<DrawInstance>& out, std::vector<DrawBatch>& batches) {
    std::unordered_map<std::uint32_t, std::vector<const Item*>> byKey;
    std::vector<std::uint32_t> order;
    for (const auto& it : items) {
        auto [slot, fresh] = byKey.try_emplace(it.key);
        if (fresh) order.push_back(it.key);
        slot->second.push_back(&it);
    }
    for (std::uint32_t key : order) {
        const auto& list = byKey[key];
        // The first item supplies mesh and shape size for the whole batch, so equal keys must mean
        // the same drawable shape.
        DrawBatch b{list.front()->renderer->mesh, key, list.front()->shapeSize,
                    static_cast<std::uint32_t>(out.size()), static_cast<std::uint32_t>(list.size())};
        for (const Item* it : list) out.push_back(InstanceOf(*it->renderer, it->model));
        batches.push_back(b);
    }
}

}  // namespace

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Rows of the matrix combined (Gribb & Hartmann); glm is column-major: m[col][row].
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    // In clip space a point is inside when -w <= x <= w, so w + x >= 0 and w - x >= 0 give one
    // plane each; y and z follow the same pattern.
    f.planes[0] = row(3) + row(0);
    f.planes[1] = row(3) - row(0);
    f.planes[2] = row(3) + row(1);
    f.planes[3] = row(3) - row(1);
    f.planes[4] = row(3) + row(2);
    f.planes[5] = row(3) - row(2);
    // With a unit normal, the plane equation yields a distance in world units, which Intersects
    // compares with the box's size. The floor avoids dividing by zero.
    for (auto& p : f.planes) p /= std::max(glm::length(Vector3(p)), 1e-8f);
    return f;
}

// False only when the box lies wholly behind one plane. A box outside near a corner of the volume
// can still pass, which costs a draw but loses nothing visible.
bool Frustum::Intersects(Vector3 c, Vector3 e) const {
    for (const auto& p : planes) {
        const Vector3 n(p);
        // Half the box's width along the normal: n = (0.6, 0.8, 0) and e = (1, 1, 1) give 1.4, so
        // the box fails once its centre is over 1.4 behind the plane.
        const float reach = std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
        if (glm::dot(n, c) + p.w + reach < 0) return false;
    }
    return true;
}

void DrawList::Build(const Camera& camera, float aspect, const std::vector<MeshRenderer*>& renderers,
                     int viewportHeight) {
    instances.clear();
    opaque.clear();
    transparent.clear();
    shadowCasters.clear();
    considered = culled = 0;
    view = camera.viewMatrix();
    projection = camera.projectionMatrix(aspect);
    viewProjection = projection * view;
    cameraPosition = camera.transform().position();
    const Frustum frustum = Frustum::FromMatrix(viewProjection);

    // The light's box: an orthographic view along the sun around the part of the scene in front of the
    // camera.
    const Light* sun = Light::main();
    // When this is false, lightViewProjection keeps its earlier value, so readers must check
    // shadows first.
    shadows = sun && sun->shadows && sun->shadowStrength > 0 && camera.targetTexture.empty();
    Frustum lightFrustum = frustum;
    if (sun) lightDirection = Vec3::Normalized(sun->transform().forward());
    if (shadows) {
        // 22 * 0.6 puts the focus 13.2 m ahead, so more of the 44 m wide box lies before the
        // camera than behind it.
        const Vector3 focus = cameraPosition + camera.transform().forward() * (kShadowReach * 0.6f);
        // lookAt needs an up vector that is not parallel to the view direction, which a nearly
        // vertical sun would give.
        const Vector3 up = std::fabs(lightDirection.y) > 0.99f ? Vec3::forward : Vec3::up;
        // Snap the focus to shadow-map texels so edges do not crawl as the camera moves.
        const Matrix4x4 lightView = glm::lookAt(focus - lightDirection * 60.0f, focus, up);
        const float texel = 2 * kShadowReach / static_cast<float>(kShadowMapSize);
        Vector4 origin = lightView * Vector4(0, 0, 0, 1);
        // A texel is 44 / 1024, about 0.043 m. An origin at x = 0.100 is nearest to texel 2, at
        // 0.086, so the view shifts by -0.014.
        const Vector2 snap(std::round(origin.x / texel) * texel - origin.x,
                           std::round(origin.y / texel) * texel - origin.y);
        const Matrix4x4 snapped = glm::translate(Matrix4x4(1), Vector3(snap, 0)) * lightView;
        lightViewProjection =
            glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 140.0f) * snapped;
        lightFrustum = Frustum::FromMatrix(lightViewProjection);
    }

    // Pixels a metre covers at one metre's distance (perspective) or anywhere (orthographic): details
    // smaller than a pixel or two are not drawn, and small parts cast no shadow worth a draw.
    const float pixelsPerMetre =
        camera.orthographic
            ? viewportHeight / (2 * std::max(camera.orthographicSize, 1e-3f))
            : viewportHeight /
                  (2 * std::tan(glm::radians(Mathf::Clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f));
    std::vector<Item> solid, clear, casters;
    solid.reserve(renderers.size());
    for (const MeshRenderer* r : renderers) {
        if (!r->isActiveAndEnabled()) continue;
        ++considered;
        const Matrix4x4 model = r->meshMatrix();
        Bounds unit;  // the library mesh's own box
        unit.extents = Vector3(0.5f, r->mesh == MeshKind::Plane ? 0.0f : 0.5f, 0.5f);
        const Bounds world = TransformBounds(unit, model);
        const Vector3 shape = r->size * r->transform().lossyScale();
        const std::uint32_t key = MeshLibrary::ShapeKey(r->mesh, shape);
        const float reach = std::max({world.extents.x, world.extents.y, world.extents.z});
        // Tested before the camera's culling, because a part outside the view can still throw its
        // shadow into it.
        if (shadows && r->castShadows && r->mesh != MeshKind::Plane && !r->material.transparent() &&
            reach > kSmallestCaster && lightFrustum.Intersects(world.center, world.extents))
            casters.push_back({r, model, key, 0, shape});
        if (!frustum.Intersects(world.center, world.extents)) {
            ++culled;
            continue;
        }
        if (r->material.color.a <= 0.001f) continue;
        // Roughly the distance to the near side of the box, kept above zero for a camera inside
        // it. Orthographic items all get 1, so the stable sort below leaves them in input order.
        const float distance =
            camera.orthographic ? 1.0f : std::max(glm::distance(world.center, cameraPosition) - reach, 0.01f);
        // At 720 pixels and a 60 degree field of view, a metre covers about 624 pixels at one
        // metre. A part 0.1 m across then covers 1.25 pixels at 50 m and is culled, but 1.56 at 40
        // m and stays.
        if (2 * reach * pixelsPerMetre / distance < kSmallestPixels) {
            ++culled;
            continue;
        }
        if (r->material.transparent())
            clear.push_back({r, model, key, Vec3::SqrMagnitude(world.center - cameraPosition), shape});
        else
            solid.push_back({r, model, key, distance, shape});
    }
    // Near to far: the rasteriser's depth test then rejects hidden pixels before they are shaded.
    std::stable_sort(solid.begin(), solid.end(),
                     [](const Item& a, const Item& b) { return a.distance < b.distance; });
    Group(solid, instances, opaque);
    // Floors last: what stands on them hides their pixels before they are shaded.
    std::stable_partition(opaque.begin(), opaque.end(),
                          [](const DrawBatch& b) { return b.mesh != MeshKind::Plane; });
    Group(casters, instances, shadowCasters);
    std::stable_sort(clear.begin(), clear.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    // Only neighbours in depth order may merge, since blending depends on that order: A, A, B, A
    // gives batches of 2, 1 and 1.
    for (const Item& it : clear) {
        if (!transparent.empty() && transparent.back().shapeKey == it.key &&
            transparent.back().first + transparent.back().count == instances.size()) {
            ++transparent.back().count;
        } else {
            transparent.push_back(
                {it.renderer->mesh, it.key, it.shapeSize, static_cast<std::uint32_t>(instances.size()), 1});
        }
        instances.push_back(InstanceOf(*it.renderer, it.model));
    }
}

}  // namespace platform
