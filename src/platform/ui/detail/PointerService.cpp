/*
 * Routes each pointer id from press to release, either to the PointerHandler it landed on or to
 * the single-pointer controls of UIService. held_ has one entry per accepted press, made in Down
 * and removed by Up, CancelAll or OnUpdate. An entry made without a handler belongs to the
 * controls, which one pointer at a time may hold. OnUpdate ends captures whose handler is gone or
 * no longer active.
 */
#include "platform/ui/detail/PointerService.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/detail/UIService.h"

namespace platform::detail {

namespace {
// The nearest enabled handler wins; a disabled one is passed over and the search goes on upwards.
PointerHandler* HandlerAbove(GameObject& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent())
        for (PointerHandler* h : t->gameObject().GetComponents<PointerHandler>())
            if (h->isActiveAndEnabled()) return h;
    return nullptr;
}
}  // namespace

// Balances the increment in Down; each way a capture ends comes through here once.
void PointerService::Release(PointerHandler& handler) {
    if (handler.heldPointers_ > 0) --handler.heldPointers_;
}

void PointerService::Down(int pointerId, Vector2 point) {
    if (held_.count(pointerId)) Up(pointerId, point);  // a lost release: end the old press first
    auto& ui = Engine::Current().Service<UIService>();
    const auto hits = ui.RaycastAll(point, true);
    // Only the topmost hit decides: a graphic with no handler above it sends the press to the
    // controls, even if a handler lies beneath.
    PointerHandler* handler = hits.empty() ? nullptr : HandlerAbove(hits.front()->gameObject());
    Held entry;
    entry.data.pointerId = pointerId;
    entry.data.position = point;
    entry.data.pressPosition = point;
    if (handler) {
        entry.handler = handler;
        ++handler->heldPointers_;
        // Stored before the callback, so the handler's press is already on record while it runs.
        held_[pointerId] = entry;
        handler->OnPointerDown(entry.data);
        return;
    }
    // The controls follow one pointer at a time; a second finger on a button while one is pressed is
    // ignored rather than stealing the first press.
    if (controlsPressed_) return;
    // A refused finger gets no entry, so its later moves and release are ignored.
    held_[pointerId] = entry;
    controlsPressed_ = true;
    controlsPointer_ = pointerId;
    ui.PointerDown(point);
}

void PointerService::Move(int pointerId, Vector2 point) {
    auto it = held_.find(pointerId);
    if (it == held_.end()) return;
    Held& h = it->second;
    // The delta needs the old position, so it is taken first: from x 100 to 130 gives 30.
    h.data.delta = point - h.data.position;
    h.data.position = point;
    if (PointerHandler* handler = h.handler.get()) {
        // The handler gets a copy, because its callback may change held_ and invalidate h.
        PointerEventData data = h.data;
        handler->OnDrag(data);
    }
}

void PointerService::Up(int pointerId, Vector2 point) {
    auto it = held_.find(pointerId);
    if (it == held_.end()) return;
    // Copied and erased before any callback, so code called from there finds the pointer already
    // released.
    Held h = it->second;
    held_.erase(it);
    h.data.delta = point - h.data.position;
    h.data.position = point;
    if (h.handler.get() || pointerId != controlsPointer_ || !controlsPressed_) {
        if (PointerHandler* handler = h.handler.get()) {
            Release(*handler);
            handler->OnPointerUp(h.data);
        }
        return;
    }
    // Cleared before the release is passed on, so a press started from a click callback is not
    // refused.
    controlsPressed_ = false;
    controlsPointer_ = -1;
    Engine::Current().Service<UIService>().PointerUp(point);
}

void PointerService::CancelAll() {
    // Callbacks run over a detached map and see held_ empty; the clear is needed because a
    // moved-from map has unspecified contents.
    auto held = std::move(held_);
    held_.clear();
    for (auto& [id, h] : held) {
        if (PointerHandler* handler = h.handler.get()) {
            Release(*handler);
            handler->OnPointerCancel();
        }
    }
    if (controlsPressed_) {
        controlsPressed_ = false;
        controlsPointer_ = -1;
        // A release far off screen lets go of the pressed control without clicking it.
        Engine::Current().Service<UIService>().PointerUp({-1e9f, -1e9f});
    }
}

void PointerService::OnUpdate(float) {
    for (auto it = held_.begin(); it != held_.end();) {
        Held& h = it->second;
        // The controls' entry has no handler by design and must not be taken for a lost capture.
        if (h.handler.get() == nullptr && it->first == controlsPointer_) {
            ++it;
            continue;
        }
        PointerHandler* handler = h.handler.get();
        if (handler && handler->isActiveAndEnabled()) {
            ++it;
            continue;
        }
        if (handler) {
            Release(*handler);
            handler->OnPointerCancel();
        }
        it = held_.erase(it);
    }
}

}  // namespace platform::detail
