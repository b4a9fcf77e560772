#pragma once
// The state behind Input. Everything fed in (keys, mouse, virtual keys from on-screen buttons) is
// stamped with the frame it arrived in and takes effect at the start of the next frame, so a key's
// Down and Up each read true for exactly that one frame, whichever hook reads them. The state is
// brought up to date on the first read of a frame and at the end of every frame, so each frame is
// counted once even when nothing reads input.
//
// Axes. "Horizontal"/"Vertical" from the keyboard (A/D and arrows, W/S and arrows) move toward the
// pressed direction by 3 units/s and fall back by 3 units/s, snapping to 0 on a reversal; the raw
// axis is -1/0/1. "Mouse X"/"Mouse Y" are this frame's mouse motion in pixels x 0.1. Virtual axes
// (on-screen joystick, drag area) and scripted axes are taken as they are, at once. Each read takes
// the value of largest magnitude among the sources (keyboard or mouse first, then virtual, then
// script, on a tie). Smoothing runs on the unscaled clock, so it works at time scale 0.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/input/InputScript.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Math.h"

namespace platform {

class InputService : public EngineService {
  public:
    FrameOrder Order() const override { return FrameOrder::Input; }
    static constexpr float kKeyAxisSensitivity = 3.0f;
    static constexpr float kKeyAxisGravity = 3.0f;
    static constexpr float kMouseSensitivity = 0.1f;
    static constexpr int kMouseButtons = 3;

    void FeedKey(KeyCode key, bool down);
    void SetVirtualKey(KeyCode key, bool held);
    void FeedMouseMove(float dx, float dy);
    void FeedMouseButton(int button, bool down);
    void FeedMousePosition(float x, float y);
    void SetVirtualAxis(std::string_view axis, float value);
    float VirtualAxis(std::string_view axis) const;
    void ClearVirtualAxes();
    void RunScript(InputScript script);
    void StopScripts();
    bool scriptRunning() const { return !scripts_.empty(); }
    void ResetInputAxes();

    float GetAxis(std::string_view axis);
    float GetAxisRaw(std::string_view axis);
    bool GetKey(KeyCode key);
    bool GetKeyDown(KeyCode key);
    bool GetKeyUp(KeyCode key);
    bool GetMouseButton(int button);
    bool GetMouseButtonDown(int button);
    bool GetMouseButtonUp(int button);
    Vector3 mousePosition();
    bool anyKey();
    bool anyKeyDown();

    void OnEndOfFrame() override;

  private:
    enum Source : std::uint8_t { kKeyboard = 1, kVirtual = 2, kScript = 4 };
    struct Switch {
        std::uint8_t heldBy = 0;
        int scriptHolds = 0;
        int downFrame = -1;
        int upFrame = -1;
    };
    struct Event {
        enum Kind : std::uint8_t { Key, Button, Move, Position } kind;
        std::uint8_t source;
        bool down;
        int code;
        float x, y;
        int frame;
    };
    struct KeyAxis {
        float value = 0;
        float raw = 0;
    };
    struct RunningScript {
        struct Press {
            enum Phase : std::uint8_t { Waiting, Down, Done } phase = Waiting;
            int downFrame = -1;
        };
        InputScript script;
        double start = 0;
        int startFrame = 0;
        std::vector<Press> presses;
        bool stopped = false;
    };

    void Sync();
    void Apply(const Event& e, int visibleFrame);
    void RunScripts(int frame);
    void Smooth(KeyAxis& axis, KeyCode positive, KeyCode positiveAlt, KeyCode negative, KeyCode negativeAlt,
                float dt);
    static void SetHeld(Switch& s, std::uint8_t source, bool held, int frame);
    Switch* KeySwitch(KeyCode key);
    bool Held(KeyCode key) const;
    float Combine(std::string_view axis, float device);
    bool Known(std::string_view axis) const;
    void Push(Event e);

    int syncedFrame_ = -1;
    std::vector<Event> pending_;
    std::array<Switch, kKeyCodeCount> keys_{};
    std::array<Switch, kMouseButtons> buttons_{};
    Vector2 mouseDelta_{0, 0};
    Vector3 mousePosition_{0, 0, 0};
    KeyAxis horizontal_, vertical_;
    std::map<std::string, float, std::less<>> virtualAxes_;
    std::map<std::string, float, std::less<>> scriptedAxes_;
    std::vector<RunningScript> scripts_;
    std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace platform
