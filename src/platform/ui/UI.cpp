/*
 * Forwards the static UI calls to the current engine's UIService, fetched anew on each call, so
 * the screen size, selection and press state live there. Click and Tap are built on the
 * single-pointer PointerDown and PointerUp.
 */
#include "platform/ui/UI.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/detail/UIService.h"

namespace platform {

namespace {
detail::UIService& Service() {
    return Engine::Current().Service<detail::UIService>();
}
}  // namespace

Graphic* UI::HitTest(Vector2 screenPoint) {
    auto hits = Service().RaycastAll(screenPoint, true);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Graphic*> UI::RaycastAll(Vector2 screenPoint) {
    return Service().RaycastAll(screenPoint, false);
}

void UI::PointerDown(Vector2 screenPoint) {
    Service().PointerDown(screenPoint);
}

Selectable* UI::PointerUp(Vector2 screenPoint) {
    return Service().PointerUp(screenPoint);
}

Selectable* UI::Click(Vector2 screenPoint) {
    PointerDown(screenPoint);
    return PointerUp(screenPoint);
}

Selectable* UI::Tap(const RectTransform& element) {
    // Only the centre is pressed, so whichever control answers at that point is returned, which
    // need not be this element.
    return Click(element.GetScreenRect().center());
}

Vector2 UI::screenSize() {
    return Service().screenSize;
}

void UI::SetScreenSize(Vector2 pixels) {
    // Written as a negation so that NaN, which fails every comparison, is refused too; the
    // previous size then stays.
    if (!(pixels.x >= 1 && pixels.y >= 1)) {
        Debug::LogWarning("UI: screen size " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) +
                          " ignored; it must be at least 1x1");
        return;
    }
    Service().screenSize = pixels;
}

Selectable* UI::selected() {
    return Service().selected();
}

void UI::TypeText(std::string_view utf8) {
    // The cast gives null both for no selection and for another kind of control, and the text is
    // then dropped.
    if (auto* field = dynamic_cast<InputField*>(Service().selected())) field->Type(utf8);
}

std::vector<Canvas*> UI::CanvasLayers() {
    return Service().Layers();
}

}  // namespace platform
