/*
 * Draws canvases, labels and quads to the window with one shader and one vertex list. Begin sets
 * the GL state and projection, the draw methods append triangles in screen pixels with y up, and
 * End flushes what is left. Depth testing is off, so the order of appending is the order on
 * screen. Sprites and glyphs share a batch because each vertex carries its mode; a change of
 * render-target texture or clip rect flushes first, since queued triangles need the state they
 * were queued under. Canvas trees are walked parent first, handing opacity and rotation down.
 */
#include "platform/render/UiRenderer.h"

#include "platform/render/detail/GlProgram.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIParticle.h"

namespace platform {

namespace {

// These values must match the vMode tests in the fragment shader. They are floats because they
// travel as a vertex attribute.
constexpr float kSprite = 0, kFont = 1, kTarget = 2;

// The mode arrives as a float, so 0.5 is added before the cut to int. It is flat, as a value
// blended across a triangle would have no meaning.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aMode;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = int(aMode.x + 0.5);
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// For glyphs the red channel is a distance with the outline at 0.5. fwidth measures how fast it
// changes per screen pixel, so the soft edge stays about as wide on screen at any font size; the
// floor of 0.01 keeps the two smoothstep edges apart where the distance is flat.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uSprites;
uniform sampler2D uFont;
uniform sampler2D uTarget;
out vec4 fragColor;
void main() {
    if (vMode == 1) {
        float d = texture(uFont, vUv).r;
        float w = max(fwidth(d) * 0.75, 0.01);
        float a = smoothstep(0.5 - w, 0.5 + w, d);
        fragColor = vec4(vColor.rgb, vColor.a * a);
    } else if (vMode == 2) {
        fragColor = texture(uTarget, vUv) * vColor;
    } else {
        fragColor = texture(uSprites, vUv) * vColor;
    }
}
)";

// Leaves the new texture bound on the active unit. Rows are read with an alignment of 1, because
// the one-byte GL_RED rows need not be a multiple of four bytes long.
GLuint MakeTexture(int w, int h, GLenum format, const void* data) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE,
                 data);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// Rects that do not meet give a zero-sized rect, not a negative one, which glScissor would reject:
// spans 0 to 10 and 20 to 30 give 20 to 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return Rect::MinMax(lo, glm::max(lo, hi));
}

}  // namespace

// Needs a current GL context. If the shader does not build, ok_ stays false and no buffers or
// textures are made.
UiRenderer::UiRenderer(const SceneRenderer* scene, std::unique_ptr<SpriteAtlas> sprites,
                       std::unique_ptr<FontAtlas> fonts)
    : scene_(scene),
      sprites_(std::move(sprites)),
      fonts_(std::move(fonts)),
      program_(std::make_unique<detail::GlProgram>()) {
    ok_ = program_->Build("ui", kVertex, kFragment);
    if (!ok_) return;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The offsets below count floats in the order Push writes them: position at 0, uv at 2, colour
    // at 4, mode at 8. Changing Vertex means changing all three places.
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);
    // Both uploads must come before the pixels are released, since rgba() is empty afterwards.
    spriteTexture_ = MakeTexture(SpriteAtlas::kSize, SpriteAtlas::kSize, GL_RGBA, sprites_->rgba().data());
    fontTexture_ = MakeTexture(FontAtlas::kSize, FontAtlas::kSize, GL_RED, fonts_->pixels().data());
    // The GL keeps its own copies: five megabytes less held in a level.
    sprites_->ReleasePixels();
    fonts_->ReleasePixels();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Keeps a complete texture on the target unit while no render target is being drawn.
    whiteTarget_ = MakeTexture(1, 1, GL_RGBA, white);
    vertices_.reserve(4096);
}

// Names still at zero, as after a failed shader build, are skipped. The GL context must still be
// current.
UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (GLuint t : {spriteTexture_, fontTexture_, whiteTarget_})
        if (t) glDeleteTextures(1, &t);
}

// Must run before any drawing in a frame: it drops leftover clips and vertices and sets all the
// state that Flush relies on.
void UiRenderer::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    drawCalls_ = 0;
    clips_.clear();
    vertices_.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so coverage adds up properly: a half-opaque quad
    // over alpha 0 leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    program_->Use();
    // One unit is one pixel, with the origin at the lower left, the same system glScissor uses.
    const Matrix4x4 proj =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(proj));
    glUniform1i(program_->Uniform("uSprites"), 0);
    glUniform1i(program_->Uniform("uFont"), 1);
    glUniform1i(program_->Uniform("uTarget"), 2);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    SetTexture(whiteTarget_);
}

// Binds the texture that kTarget quads sample. Queued vertices are flushed first, or they would be
// drawn with the new texture. Asking for the texture already bound costs no draw call.
void UiRenderer::SetTexture(GLuint texture) {
    if (texture == boundTarget_ && boundTarget_ != 0) return;
    Flush();
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
    boundTarget_ = texture;
}

void UiRenderer::End() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Forgetting the binding makes the next Begin bind unit 2 again, whatever other code has put
    // there in between.
    boundTarget_ = 0;
}

// Each non-empty flush is one draw call. Clearing the vector keeps its capacity, so later batches
// reuse the memory.
void UiRenderer::Flush() {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

// Flushes first so that quads already queued are cut by the old clip, not the new one. A null clip
// turns clipping off.
void UiRenderer::SetScissor(const Rect* clip) {
    Flush();
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(clip->x)), static_cast<GLint>(std::floor(clip->y)),
              static_cast<GLsizei>(std::ceil(clip->width)), static_cast<GLsizei>(std::ceil(clip->height)));
}

// The last 0 fills the second mode component, which the shader does not read.
void UiRenderer::Push(Vector2 p, Vector2 uv, Color c, float mode) {
    vertices_.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a, mode, 0});
}

// Corners run counter-clockwise from the lower left, and the uv corners follow the same order.
// Rotation is in degrees, counter-clockwise about the pivot: at 90, an offset of (1, 0) becomes
// (0, 1). The two triangles share the diagonal from corner 0 to corner 2.
void UiRenderer::QuadUv(const Rect& r, Vector4 uv, Color c, float mode, float rotation, Vector2 pivot) {
    Vector2 p[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    if (rotation != 0) {
        const float s = std::sin(glm::radians(rotation)), co = std::cos(glm::radians(rotation));
        for (auto& q : p) {
            const Vector2 d = q - pivot;
            q = pivot + Vector2(d.x * co - d.y * s, d.x * s + d.y * co);
        }
    }
    const Vector2 t[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int i : {0, 1, 2, 0, 2, 3}) Push(p[i], t[i], c, mode);
}

// The border argument is the corner size on screen, while s.border decides how much of the sprite
// the corner samples. The two are independent, so corners can be drawn larger or smaller than in
// the atlas.
void UiRenderer::Sliced(const Rect& r, const SpriteInfo& s, float border, Color c) {
    // Nine patches: the corners keep their size, the edges and middle stretch.
    const float b = std::min({border, r.width * 0.5f, r.height * 0.5f});
    // A border of 32 in a cell of 128 takes a quarter of the sprite's uv span on each side.
    const float bu = (s.uv.z - s.uv.x) * (s.border / s.pixels),
                bv = (s.uv.w - s.uv.y) * (s.border / s.pixels);
    const float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - b, r.y + r.height};
    const float us[4] = {s.uv.x, s.uv.x + bu, s.uv.z - bu, s.uv.z};
    const float vs[4] = {s.uv.y, s.uv.y + bv, s.uv.w - bv, s.uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // When the border is held to half the rect, the middle patches vanish: a rect 20 high
            // with a border of 16 uses 10, giving rows at 0, 10, 10 and 20.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            QuadUv({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j], us[i + 1], vs[j + 1]},
                   c, kSprite);
        }
}

// A negative border asks for the default, half of the sprite's own. A sprite without a border is
// stretched whole even when sliced is set.
void UiRenderer::Quad(const Rect& rect, std::string_view sprite, Color color, bool sliced, float border) {
    const SpriteInfo& s = sprites_->Resolve(sprite);
    if (sliced && s.border > 0)
        Sliced(rect, s, border >= 0 ? border : s.border * 0.5f, color);
    else
        QuadUv(rect, s.uv, color, kSprite);
}

// The size is in screen pixels. Wrapping and line spacing keep their defaults, so a long label
// breaks at the width of its rect.
void UiRenderer::Label(const Rect& rect, std::string_view text, float size, Color color, TextAnchor anchor,
                       bool bold) {
    ParsedText parsed = RichText::Parse(text, color, true);
    if (bold)
        for (auto& run : parsed.runs) run.bold = true;
    TextLayoutOptions o;
    o.fontSize = size;
    o.alignment = anchor;
    const auto laid = TextLayout::Layout(*fonts_, parsed, rect, o);
    for (const auto& g : laid.glyphs) QuadUv(g.rect, g.uv, g.color, kFont);
}

// Later layers cover earlier ones. Each layer is clipped on its own, so the scissor is lifted
// after each walk, which also flushes that layer's quads.
void UiRenderer::DrawCanvases() {
    for (Canvas* layer : UI::CanvasLayers()) {
        if (!layer->isActiveAndEnabled()) continue;
        if (layer->rootCanvas().renderMode == RenderMode::WorldSpace) {
            // A world-space tree is drawn once, from its root; layers nested inside it are passed
            // over.
            if (&layer->rootCanvas() == layer) DrawWorldCanvas(*layer);
            continue;
        }
        // A nested layer starts with the opacity its ancestors give it. The parent is asked, not
        // the layer itself, because Walk applies the layer's own groups and they would otherwise
        // count twice.
        float alpha = 1;
        if (Transform* parent = layer->transform().parent())
            alpha = CanvasGroup::EffectiveFor(parent->gameObject()).alpha;
        Walk(layer->gameObject(), *layer, alpha, 0);
        while (!clips_.empty()) clips_.pop_back();
        SetScissor(nullptr);
    }
}

void UiRenderer::DrawWorldCanvas(Canvas& canvas) {
    // Labels over the characters: the canvas's point seen by the main camera, its units scaled by the
    // distance, drawn over the scene. Far or behind the camera, nothing.
    constexpr float kReach = 40;  // metres
    const Camera* camera = Camera::main();
    if (!camera || camera->orthographic || height_ <= 0) return;
    const Transform& at = canvas.transform();
    const Vector3 v = camera->WorldToViewportPoint(at.position());
    // The margin of half a screen on each side keeps labels whose anchor is just out of view but
    // whose text may still reach in.
    if (v.z <= camera->nearClipPlane || v.z > kReach || v.x < -0.5f || v.x > 1.5f || v.y < -0.5f ||
        v.y > 1.5f)
        return;
    // The view is 2 * tan(fov / 2) * z metres high at distance z. With a 60 degree view, z of 10
    // and 1080 pixels, that is 11.55 metres, or about 93.5 pixels per metre; a canvas scale of
    // 0.01 then gives 0.935 pixels per unit. The clamp keeps the tangent finite and above zero.
    const float pixelsPerMetre =
        static_cast<float>(height_) /
        (2 * std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)) * 0.5f) * v.z);
    const float unit = std::fabs(at.lossyScale().y) * pixelsPerMetre;  // screen pixels per canvas unit
    // At this size a 20 unit font would be one pixel high, so the canvas is skipped.
    if (unit < 0.05f) return;
    const float alpha = CanvasGroup::EffectiveFor(canvas.gameObject()).alpha;
    if (alpha <= 0.002f) return;
    const Vector2 centre(v.x * static_cast<float>(width_), v.y * static_cast<float>(height_));
    // Direct children are placed by anchoredPosition from the canvas's projected point, taking
    // that offset as the middle of the element; anchors and pivot play no part here.
    for (Transform* child : at.children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf() || go.IsDestroying()) continue;
        auto* rt = go.GetComponent<RectTransform>();
        auto* g = go.GetComponent<Graphic>();
        if (!rt || !g || !g->isActiveAndEnabled()) continue;
        const Vector2 size = rt->sizeDelta * unit;
        const Vector2 middle = centre + rt->anchoredPosition * unit;
        const Rect rect{middle.x - size.x * 0.5f, middle.y - size.y * 0.5f, size.x, size.y};
        if (auto* text = dynamic_cast<Text*>(g))
            DrawText(*text, rect, alpha, unit);
        else if (auto* image = dynamic_cast<Image*>(g))
            DrawImage(*image, rect, alpha, 0, unit);
    }
}

// Draws an object, then its children over it. Alpha and rotation are passed by value, so what one
// branch changes does not reach its siblings.
void UiRenderer::Walk(GameObject& object, const Canvas& layer, float alpha, float rotation) {
    if (!object.activeSelf() || object.IsDestroying()) return;
    // A nested canvas that is disabled or overrides sorting stops the walk for its whole subtree.
    // Any other nested canvas is drawn in place like a plain object.
    if (auto* c = object.GetComponent<Canvas>(); c && c != &layer) {
        if (!c->enabled() || c->overrideSorting) return;
    }
    // Groups on the same object are applied one after another. Only the alpha of the result is
    // used, so the two true flags have no effect on drawing.
    for (const auto& comp : object.components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(comp.get()); g && g->enabled() && !g->IsDestroying())
            alpha = g->Apply({alpha, true, true}).alpha;
    if (alpha <= 0.002f) return;  // a hidden group draws nothing below it
    auto* rt = object.GetComponent<RectTransform>();
    // The layer's own rotation is left out, so the sum starts at zero on the canvas and grows by
    // each element's z angle below it.
    if (rt && &object != &layer.gameObject()) rotation += rt->transform().localEulerAngles().z;
    Rect rect{};
    if (rt) rect = rt->GetScreenRect();
    // Sizes in canvas units follow the element's own scale too, so a text or border shrinking in a pop-in
    // animation scales rather than re-wrapping at full size.
    float scale = layer.scaleFactor();
    if (rt) {
        // Dividing by the canvas's scale leaves the element's scale relative to it: with a scale
        // factor of 2 and an element at half the canvas's scale, the result is 1. A canvas scale
        // near zero keeps the plain factor, avoiding the division.
        const float base = std::fabs(layer.transform().lossyScale().y);
        const float own = std::fabs(rt->transform().lossyScale().y);
        if (base > 1e-6f) scale *= own / base;
    }
    auto* mask = object.GetComponent<Mask>();
    const bool masking = mask && mask->isActiveAndEnabled() && rt;
    // A mask whose graphic is hidden skips this drawing but still clips its children below.
    if (auto* g = object.GetComponent<Graphic>();
        g && g->isActiveAndEnabled() && rt && (!masking || mask->showMaskGraphic)) {
        if (auto* image = dynamic_cast<Image*>(g))
            DrawImage(*image, rect, alpha, rotation, scale);
        else if (auto* text = dynamic_cast<Text*>(g))
            DrawText(*text, rect, alpha, scale);
        else if (auto* raw = dynamic_cast<RawImage*>(g)) {
            // With no scene renderer or no texture for this name, the quad below is a dark
            // blue-grey panel that keeps the image's opacity.
            const GLuint tex = scene_ ? scene_->TargetTexture(raw->texture) : 0;
            Color c = raw->color;
            c.a *= alpha;
            if (tex) {
                // The first switch flushes everything queued so far, which keeps the order on
                // screen; the switch back flushes this quad while its own texture is still bound.
                SetTexture(tex);
                QuadUv(rect, {0, 0, 1, 1}, c, kTarget);
                SetTexture(whiteTarget_);
            } else {
                QuadUv(rect, sprites_->Get("white").uv, Color{0.2f, 0.25f, 0.3f, c.a}, kSprite);
            }
        }
    }
    // Particles come after the object's own graphic and before its children, and the object's own
    // mask does not cut them.
    if (auto* particles = object.GetComponent<UIParticle>();
        particles && particles->isActiveAndEnabled() && rt)
        DrawParticles(object, rect, alpha, scale);
    if (masking) {
        // Nested masks can only narrow the clip. The pointer into clips_ is used up inside
        // SetScissor, so a deeper push that moves the vector does no harm.
        clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
        SetScissor(&clips_.back());
    }
    for (Transform* child : object.transform().children()) Walk(child->gameObject(), layer, alpha, rotation);
    // The pop must match the push above, and the scissor call draws the children under this clip
    // before the outer one returns.
    if (masking) {
        clips_.pop_back();
        SetScissor(clips_.empty() ? nullptr : &clips_.back());
    }
}

void UiRenderer::DrawImage(Image& image, const Rect& rectIn, float alpha, float rotation, float scale) {
    // An untinted image takes its sprite's own colour (the scenes name their art: "button_green").
    Color c = image.color;
    // Only exact white counts as untinted. The image's own alpha is kept and multiplied with the
    // tint's, so a faded white image still fades.
    if (c.r == 1 && c.g == 1 && c.b == 1) {
        const Color tint = sprites_->TintFor(image.sprite);
        c = {tint.r, tint.g, tint.b, c.a * tint.a};
    }
    c.a *= alpha;
    if (c.a <= 0.002f || rectIn.width <= 0 || rectIn.height <= 0) return;
    const SpriteInfo& s = sprites_->Resolve(image.sprite);
    Rect rect = rectIn;
    // Shrinks to the largest centred square: a 200 by 80 rect becomes 80 by 80, moved 60 to the
    // right. Filled images skip this for icons unless preserveAspect is set, so bars keep their
    // full length.
    if (image.preserveAspect || (s.keepAspect && image.type != ImageType::Filled)) {
        const float side = std::min(rect.width, rect.height);
        rect = {rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side};
    }
    // The pivot comes from the full rect, not the square, so an icon turns about its element's
    // pivot.
    const RectTransform& rt = RectTransform::Of(image.gameObject());
    const Vector2 pivot{rectIn.x + rectIn.width * rt.pivot.x, rectIn.y + rectIn.height * rt.pivot.y};
    if (image.type == ImageType::Filled) {
        const float f = image.fillAmount();
        if (f <= 0) return;
        if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
            // The rect and the uv are cut by the same share, so the sprite is uncovered, not
            // squeezed. Origin 1 keeps the far edge fixed: a 200 wide bar at x 0 filled to 0.25 is
            // 50 wide at x 150 and samples the last quarter of the uv span.
            Rect r = rect;
            Vector4 uv = s.uv;
            if (image.fillMethod == FillMethod::Horizontal) {
                r.width *= f;
                if (image.fillOrigin == 1)
                    r.x = rect.x + rect.width - r.width, uv.x = uv.z - (uv.z - uv.x) * f;
                else
                    uv.z = uv.x + (uv.z - uv.x) * f;
            } else {
                r.height *= f;
                if (image.fillOrigin == 1)
                    r.y = rect.y + rect.height - r.height, uv.y = uv.w - (uv.w - uv.y) * f;
                else
                    uv.w = uv.y + (uv.w - uv.y) * f;
            }
            // A bar's round ends stay round at every fill.
            if (s.border > 0 && rotation == 0)
                Sliced(r, s, s.border * 0.8f * scale, c);
            else
                QuadUv(r, uv, c, kSprite, rotation, pivot);
        } else {
            RadialFill(rect, s, image, c);
        }
        return;
    }
    // Panels and buttons keep round corners however they are stretched.
    if (s.border > 0 && rotation == 0)
        Sliced(rect, s, s.border * 0.8f * scale, c);
    else
        QuadUv(rect, s.uv, c, kSprite, rotation, pivot);
}

void UiRenderer::RadialFill(const Rect& r, const SpriteInfo& s, const Image& image, Color c) {
    // A fan from the fill's pivot through the swept angle, clipped to the rect by projecting each ray
    // onto the rect's edge.
    float range = 360, start = 90;  // degrees, counter-clockwise from +x
    Vector2 centre{0.5f, 0.5f};
    const int o = image.fillOrigin;
    if (image.fillMethod == FillMethod::Radial360) {
        // Origin 2 starts at 90, straight up. The mask o & 3 used on these tables keeps the index
        // within their four entries.
        const float starts[4] = {270, 180, 90, 0};  // bottom, right, top, left... per origin
        start = starts[o & 3];
    } else if (image.fillMethod == FillMethod::Radial180) {
        range = 180;
        const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float starts[4] = {180, 90, 0, 270};
        centre = centres[o & 3];
        start = starts[o & 3];
    } else {
        range = 90;
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float starts[4] = {90, 0, 270, 180};
        centre = corners[o & 3];
        start = starts[o & 3];
    }
    // Clockwise is negative: a Radial360 fill of 0.25 from origin 2 sweeps -90, from straight up
    // to straight right.
    const float sweep = range * image.fillAmount() * (image.fillClockwise ? -1.0f : 1.0f);
    if (image.fillMethod == FillMethod::Radial90 || image.fillMethod == FillMethod::Radial180) {
        // Clockwise from the start edge means sweeping away from it into the rect.
        if (image.fillClockwise) start += range;
    }
    // Works in the unit square. The ray stops at the nearer of the two sides it heads for: from
    // (0.5, 0.5) at 45 degrees both are 0.707 away, giving (1, 1). An axis the ray barely moves
    // along is skipped, as dividing by it would blow up.
    auto edgePoint = [&](float degrees) {
        const Vector2 d(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
        float t = 1e9f;
        for (int axis = 0; axis < 2; ++axis) {
            if (std::fabs(d[axis]) < 1e-6f) continue;
            const float bound = d[axis] > 0 ? 1.0f : 0.0f;
            t = std::min(t, (bound - centre[axis]) / d[axis]);
        }
        return centre + d * std::max(t, 0.0f);
    };
    // place and uvAt map the same unit point to the screen and to the atlas, so the sprite stays
    // undistorted at every angle.
    auto place = [&](Vector2 u) { return Vector2(r.x + u.x * r.width, r.y + u.y * r.height); };
    auto uvAt = [&](Vector2 u) {
        return Vector2(s.uv.x + (s.uv.z - s.uv.x) * u.x, s.uv.y + (s.uv.w - s.uv.y) * u.y);
    };
    // Each triangle spans at most 6 degrees, so a sweep of 90 takes 15. Neighbours share an edge
    // point through prev, which leaves no gaps.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 6)));
    Vector2 prev = edgePoint(start);
    for (int i = 1; i <= steps; ++i) {
        const Vector2 next = edgePoint(start + sweep * i / steps);
        Push(place(centre), uvAt(centre), c, kSprite);
        Push(place(prev), uvAt(prev), c, kSprite);
        Push(place(next), uvAt(next), c, kSprite);
        prev = next;
    }
}

// Font sizes are turned into screen pixels before layout, because the rect is already in pixels:
// size 20 at scale 1.5 is laid out at 30.
void UiRenderer::DrawText(Text& text, const Rect& rect, float alpha, float scale) {
    if (text.plainText().empty() || rect.width <= 0) return;
    TextLayoutOptions o;
    o.fontSize = static_cast<float>(text.fontSize) * scale;
    o.alignment = text.alignment;
    o.wrap = text.wrap;
    o.bestFit = text.bestFit;
    o.minSize = static_cast<float>(text.minSize) * scale;
    o.maxSize = static_cast<float>(text.maxSize) * scale;
    o.lineSpacing = text.lineSpacing;
    ParsedText parsed = text.parsed();
    if (text.font.find("Bold") != std::string::npos || text.font.find("bold") != std::string::npos)
        for (auto& run : parsed.runs) run.bold = true;
    // Runs with their own size need the same scaling. A size of 0 means the base size, which
    // o.fontSize already carries scaled.
    for (auto& run : parsed.runs)
        if (run.size > 0) run.size *= scale;
    const auto laid = TextLayout::Layout(*fonts_, parsed, rect, o);
    for (const auto& g : laid.glyphs) {
        Color c = g.color;
        c.a *= alpha;
        if (g.italic) {
            // Oblique: the top edge leans right.
            const float lean = g.rect.height * 0.2f;
            // QuadUv draws rectangles, so the slanted quad is pushed by hand in the same corner
            // order. A glyph rect 30 high leans 6 to the right at the top, while its uv and its
            // advance stay as they were.
            const Vector2 p[4] = {{g.rect.x, g.rect.y},
                                  {g.rect.x + g.rect.width, g.rect.y},
                                  {g.rect.x + g.rect.width + lean, g.rect.y + g.rect.height},
                                  {g.rect.x + lean, g.rect.y + g.rect.height}};
            const Vector2 t[4] = {{g.uv.x, g.uv.y}, {g.uv.z, g.uv.y}, {g.uv.z, g.uv.w}, {g.uv.x, g.uv.w}};
            for (int i : {0, 1, 2, 0, 2, 3}) Push(p[i], t[i], c, kFont);
        } else {
            QuadUv(g.rect, g.uv, c, kFont);
        }
    }
}

// Keeps no particle state: each position is worked out afresh from the playing time and the
// particle's index. The caller must have checked that the object has a UIParticle, as p is used
// without a test.
void UiRenderer::DrawParticles(GameObject& object, const Rect& rect, float alpha, float scale) {
    auto* p = object.GetComponent<UIParticle>();
    if (!p->isPlaying()) return;
    // A duration of zero or less counts as finished, which avoids the division.
    const float t = p->duration > 0 ? std::clamp(p->time() / p->duration, 0.0f, 1.0f) : 1.0f;
    const Vector2 from = rect.center();
    Vector2 to = from;
    const bool attracted = static_cast<bool>(p->attractor);
    if (attracted) to = p->attractor->GetScreenRect().center();
    const std::string& n = object.name;
    // The first letters are left off so that "Coin" and "coin" both match. Coins are tested first,
    // and a name matching nothing gets stars.
    const bool coins = n.find("oin") != std::string::npos || n.find("ash") != std::string::npos;
    const SpriteInfo& s =
        sprites_->Get(coins ? "coin" : (n.find("em") != std::string::npos ? "gem" : "star"));
    const float size = 56 * scale;
    for (int i = 0; i < std::max(p->particleCount, 0); ++i) {
        // Each particle has its own direction and delay, the same every frame.
        const float a = i * 2.39996f;  // golden angle
        // Between 120 and 210 canvas units, scattered by the fractional part of i * 0.618.
        const float spread = (120 + 90 * std::fmod(i * 0.618f, 1.0f)) * scale;
        // The delay stays below 0.25, so 1 - delay cannot reach zero. With a delay of 0.2, a t of
        // 0.6 gives u = 0.5.
        const float delay = 0.25f * std::fmod(i * 0.37f, 1.0f);
        const float u = std::clamp((t - delay) / (1 - delay), 0.0f, 1.0f);
        // The square root makes the burst quick at first and slower toward its end. It reaches
        // full spread at u = 0.4, just where the pull toward the attractor begins.
        const Vector2 burst =
            from + Vector2(std::cos(a), std::sin(a)) * spread * std::sqrt(std::min(u * 2.5f, 1.0f));
        Vector2 at = burst;
        if (attracted) {
            // Squaring makes the flight speed up: at u = 0.7 pull is 0.5 and the particle has
            // covered a quarter of the way.
            const float pull = std::clamp((u - 0.4f) / 0.6f, 0.0f, 1.0f);
            at = burst + (to - burst) * (pull * pull);
        }
        // Attracted particles stay opaque until they arrive; the others fade slowly, then fast,
        // with 0.75 left at u = 0.5.
        const float fade = attracted ? 1.0f : 1.0f - u * u;
        Color c{1, 1, 1, alpha * fade};
        QuadUv({at.x - size * 0.5f, at.y - size * 0.5f, size, size}, s.uv, c, kSprite);
    }
}

}  // namespace platform
