#pragma once
// Which handler holds which pointer, for the multi-pointer UI events.
#include <map>

#include "platform/core/EngineService.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
class PointerHandler;
}

namespace platform::detail {

class PointerService : public EngineService {
  public:
    void Down(int pointerId, Vector2 point);
    void Move(int pointerId, Vector2 point);
    void Up(int pointerId, Vector2 point);
    void CancelAll();
    // Handlers that went away (disabled, deactivated) lose their pointers.
    void OnUpdate(float deltaTime) override;

  private:
    struct Held {
        Ref<PointerHandler> handler;  // empty: the pointer pressed the UI's controls
        PointerEventData data;
    };
    static void Release(PointerHandler& handler);
    std::map<int, Held> held_;
    int controlsPointer_ = -1;
    bool controlsPressed_ = false;
};

}  // namespace platform::detail
