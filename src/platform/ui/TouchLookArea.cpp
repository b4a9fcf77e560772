/*
 * Feeds finger drags, scaled by sensitivity, into the mouse-motion input; drags with the kMouse id
 * are dropped.
 */
#include "platform/ui/TouchLookArea.h"

#include "platform/input/Input.h"

namespace platform {

void TouchLookArea::OnDrag(const PointerEventData& data) {
    if (data.pointerId == PointerEventData::kMouse) return;
    Input::FeedMouseMove(data.delta.x * sensitivity, data.delta.y * sensitivity);
}

}  // namespace platform
