// The multi-pointer half of UI: each pointer is routed by the pointer service.
#include "platform/core/Engine.h"
#include "platform/ui/UI.h"
#include "platform/ui/detail/PointerService.h"

namespace platform {

namespace {
detail::PointerService& Pointers() {
    return Engine::Current().Service<detail::PointerService>();
}
}  // namespace

void UI::PointerDown(int pointerId, Vector2 screenPoint) {
    Pointers().Down(pointerId, screenPoint);
}

void UI::PointerMove(int pointerId, Vector2 screenPoint) {
    Pointers().Move(pointerId, screenPoint);
}

void UI::PointerUp(int pointerId, Vector2 screenPoint) {
    Pointers().Up(pointerId, screenPoint);
}

void UI::CancelAllPointers() {
    Pointers().CancelAll();
}

}  // namespace platform
