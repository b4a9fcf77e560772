#pragma once
// The UI's engine-wide state: screen size, the enabled canvases, the control a pointer press went to
// and the focused control.
#include <cstdint>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {
class Canvas;
class Graphic;
class Selectable;
class GameObject;
}  // namespace platform

namespace platform::detail {

class UIService : public EngineService {
  public:
    FrameOrder Order() const override { return FrameOrder::UI; }
    std::uint64_t RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // Canvases that draw as their own layer (roots, and nested ones that override sorting), bottom first.
    std::vector<Canvas*> Layers() const;

    Vector2 screenSize = {1080, 1920};

    // Every raycast target under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint, bool firstOnly) const;
    static Selectable* HandlerFor(GameObject& hit);

    void PointerDown(Vector2 screenPoint);
    Selectable* PointerUp(Vector2 screenPoint);

    Selectable* selected() const { return selected_.get(); }
    void Select(Selectable* selectable);
    // The control is going away (disabled, destroyed, or ended its own edit).
    void Forget(Selectable& selectable);

  private:
    std::vector<Canvas*> canvases_;
    std::uint64_t nextRegistration_ = 1;
    Ref<Selectable> pressed_;
    Ref<Selectable> selected_;
};

}  // namespace platform::detail
