/*
 * Registers enabled canvases with the UI service and works out sorting order, scale and pointer
 * input from the canvas hierarchy. Ancestors are walked afresh on each query, so reparenting or
 * disabling a canvas shows at once. Render mode and scaling come from the outermost enabled
 * canvas, whatever a nested one sets.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "platform/ui/detail/UIService.h"

namespace platform {

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    registration_ = Engine::Current().Service<detail::UIService>().RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* service = Engine::Current().FindService<detail::UIService>()) service->UnregisterCanvas(*this);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas());
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // No early exit: each enabled canvas further up replaces the last, so the outermost wins.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    return *root;
}

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    // A non-root has an enabled canvas above it, and the topmost of those is a root, so this
    // search ends there at the latest.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        auto* c = t->gameObject().GetComponent<Canvas>();
        if (c && c->enabled() && (c->overrideSorting || c->isRootCanvas())) return c->sortingOrder;
    }
    return sortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == RenderMode::WorldSpace || !root.scaleWithScreenSize) return 1.0f;
    const Vector2 screen = UI::screenSize();
    const Vector2 ref = root.referenceResolution;
    // Keeps zero or negative sizes out of the division and log2.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blend in log space so that a 2x wider and 2x shorter screen at 0.5 comes out at 1.
    const float logWidth = std::log2(screen.x / ref.x);
    const float logHeight = std::log2(screen.y / ref.y);
    const float match = Mathf::Clamp01(root.matchWidthOrHeight);
    // Match 0 follows width, 1 height: twice the reference width at equal height gives 2, 1, or
    // about 1.41 at 0.5.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::canvasSize() const {
    return UI::screenSize() / scaleFactor();
}

Vector2 Canvas::screenSize() const {
    return UI::screenSize();
}

bool Canvas::takesPointerInput() const {
    return isActiveAndEnabled() && rootCanvas().renderMode != RenderMode::WorldSpace;
}

}  // namespace platform
