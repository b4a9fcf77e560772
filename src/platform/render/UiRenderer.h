#pragma once
// Draws the UI model over the scene, layer by layer in the order the hit test uses (bottom layer first;
// in a layer parents before children, earlier siblings before later ones), each element in the screen
// rect the hit test sees: images with procedural sprites (nine-sliced panels, fills horizontal,
// vertical and radial), texts laid out with wrapping, alignment, best fit and rich-text colours, raw
// images of render targets, canvas-group opacity, masks (clipping to a rect) and UI particles. Also
// offers plain quads and labels for overlays drawn above the UI (ads, the developer overlay's hints).
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace platform {

namespace detail {
class GlProgram;
}

class GameObject;
class Canvas;
class Image;
class Text;
class SceneRenderer;

class UiRenderer {
  public:
    // The atlases are made on the CPU (FrontEnd prepares them while the window opens).
    UiRenderer(const SceneRenderer* scene, std::unique_ptr<SpriteAtlas> sprites,
               std::unique_ptr<FontAtlas> fonts);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ok() const { return ok_; }
    // Starts a frame of width x height pixels (the UI's screen size).
    void Begin(int width, int height);
    // The UI model: every screen-space canvas layer, and world-space canvases (labels over the
    // characters) where the main camera sees them.
    void DrawCanvases();
    // Immediate drawing (screen pixels, origin lower left).
    void Quad(const Rect& rect, std::string_view sprite, Color color, bool sliced = true, float border = -1);
    void Label(const Rect& rect, std::string_view text, float size, Color color, TextAnchor anchor,
               bool bold = false);
    void End();
    int drawCalls() const { return drawCalls_; }
    const SpriteAtlas& sprites() const { return *sprites_; }
    const FontAtlas& fonts() const { return *fonts_; }

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, mode, extra;
    };
    void Walk(GameObject& object, const Canvas& layer, float alpha, float rotation);
    void DrawWorldCanvas(Canvas& canvas);
    void DrawImage(Image& image, const Rect& rect, float alpha, float rotation, float scale);
    void DrawText(Text& text, const Rect& rect, float alpha, float scale);
    void DrawParticles(GameObject& object, const Rect& rect, float alpha, float scale);
    void Push(Vector2 p, Vector2 uv, Color c, float mode);
    void QuadUv(const Rect& r, Vector4 uv, Color c, float mode, float rotation = 0, Vector2 pivot = {0, 0});
    void Sliced(const Rect& r, const SpriteInfo& s, float border, Color c);
    void RadialFill(const Rect& r, const SpriteInfo& s, const Image& image, Color c);
    void Flush();
    void SetScissor(const Rect* clip);
    void SetTexture(GLuint texture);

    bool ok_ = false;
    const SceneRenderer* scene_;
    std::unique_ptr<SpriteAtlas> sprites_;
    std::unique_ptr<FontAtlas> fonts_;
    std::unique_ptr<detail::GlProgram> program_;
    GLuint vao_ = 0, vbo_ = 0, spriteTexture_ = 0, fontTexture_ = 0, whiteTarget_ = 0;
    GLuint boundTarget_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Rect> clips_;
    int width_ = 0, height_ = 0;
    int drawCalls_ = 0;
};

}  // namespace platform
