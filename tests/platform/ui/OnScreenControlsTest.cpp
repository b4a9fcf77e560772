// On-screen controls: several fingers at once, each captured by the control it pressed, feeding the same
// axes and keys the keyboard and mouse feed.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/TouchLookArea.h"
#include "platform/ui/UI.h"

using namespace platform;
using namespace ui_test;

namespace {

// Joystick 200x200 at the lower left, look area on the right half, jump button lower right, a plain
// button in the middle.
struct OnScreenControls : ::testing::Test {
    // Declared first, so it exists before the constructor body builds the scene and is destroyed
    // after the other members.
    Engine engine{EngineOptions{.echoLog = false}};
    OnScreenJoystick* stick = nullptr;
    RectTransform* handle = nullptr;
    OnScreenButton* jump = nullptr;
    Button* pause = nullptr;
    int pauseClicks = 0;
    // Pointer calls take screen pixels, while MakeElement takes an offset from the parent's
    // centre, so the constructor subtracts kCentre: 240 - 540 = -300 across and 240 - 960 = -720
    // up.
    static constexpr Vector2 kStick{240, 240};  // screen centre of the stick
    static constexpr Vector2 kJump{900, 240};
    static constexpr Vector2 kLook{800, 1200};

    OnScreenControls() {
        BuildScope scope;
        auto& canvas = MakeCanvas("HUD");
        // Spans x from 540 to 1080 over the full height, so kJump lies inside it too. The jump
        // button is created later, and the three-finger test relies on it winning presses there.
        auto& look = MakeElement(canvas.gameObject(), "Look", {270, 0}, {540, 1920});
        look.gameObject().AddComponent<Image>();
        look.gameObject().AddComponent<TouchLookArea>();
        auto& stickRt = MakeElement(canvas.gameObject(), "Stick", kStick - kCentre, {200, 200});
        stickRt.gameObject().AddComponent<Image>();
        stick = &stickRt.gameObject().AddComponent<OnScreenJoystick>();
        // A child at (0, 0) rests on the stick's centre, so its anchoredPosition is directly the
        // handle's displacement.
        handle = &MakeElement(stickRt.gameObject(), "Handle", {0, 0}, {80, 80});
        handle->gameObject().AddComponent<Image>();
        stick->handle = handle;
        auto& jumpRt = MakeElement(canvas.gameObject(), "Jump", kJump - kCentre, {150, 150});
        jumpRt.gameObject().AddComponent<Image>();
        jump = &jumpRt.gameObject().AddComponent<OnScreenButton>();
        pause = &MakeButton(canvas.gameObject(), "Pause", {0, 0}, pauseClicks);
    }
    // Key states and look motion are checked after a tick; stick axes are also read straight after
    // a pointer call.
    void Frame() { engine.Tick(1.0f / 60); }
};

TEST_F(OnScreenControls, JoystickFeedsMovementAxesClampedWithDeadZoneAndReleasesToZero) {
    // Offsets are pixels from the stick's centre, and full deflection is half its width, 100. So
    // 50 / 100 gives 0.5, 300 / 100 = 3 is cut to 1, and (5, 5) is only 0.07 long and counts as no
    // input.
    struct Case {
        Vector2 offset;
        float h, v;
    } cases[] = {
        {{50, 0}, 0.5f, 0},  // half way right
        {{0, -100}, 0, -1},  // full down
        {{300, 0}, 1, 0},    // beyond the rim: clamped to the unit circle
        {{5, 5}, 0, 0},      // inside the dead zone
        {{-70.71f, 70.71f}, -0.7071f, 0.7071f},
    };
    for (const Case& c : cases) {
        UI::PointerDown(3, kStick);
        UI::PointerMove(3, kStick + c.offset);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.h, 1e-3f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.v, 1e-3f) << c.offset.x << "," << c.offset.y;
        // The release lands at the offset, in one case 200 pixels beyond the rim, and must still
        // reach the stick.
        UI::PointerUp(3, kStick + c.offset);
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
        EXPECT_EQ(Input::GetAxis("Vertical"), 0);
        EXPECT_EQ(handle->anchoredPosition, Vector2(0, 0)) << "the handle springs back";
    }
}

TEST_F(OnScreenControls, CapturedPointerKeepsSteeringOutsideTheStick) {
    UI::PointerDown(0, kStick);
    UI::PointerMove(0, kStick + Vector2(0, 600));  // the thumb slid far up, over the look area
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-4f);
    EXPECT_NEAR(handle->anchoredPosition.y, 100, 1e-3f) << "handle at the rim";
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "the look area never saw that finger";
}

TEST_F(OnScreenControls, ThreeFingersAtOnceStickLookAndJump) {
    UI::PointerDown(0, kStick);
    UI::PointerMove(0, kStick + Vector2(100, 0));
    UI::PointerDown(1, kLook);
    UI::PointerMove(1, kLook + Vector2(20, -10));
    UI::PointerDown(2, kJump);
    // The pointer calls of three fingers all land before one tick, so a single frame has to carry
    // their input together.
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 20 * InputService::kMouseSensitivity, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -10 * InputService::kMouseSensitivity, 1e-4f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // No pointer call comes before this tick: motion drops to zero, while what is held stays.
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "look motion is per frame, like the mouse";
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1, 1e-4f) << "the stick holds while the thumb rests";
    UI::PointerUp(2, kJump);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1, 1e-4f) << "lifting another finger leaves the stick";
}

TEST_F(OnScreenControls, MousePointerDoesNotDoubleTheLookAxes) {
    UI::PointerDown(PointerEventData::kMouse, kLook);
    UI::PointerMove(PointerEventData::kMouse, kLook + Vector2(30, 0));
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "the window feeds mouse motion itself";
}

TEST_F(OnScreenControls, ButtonsStillClickWhileAStickIsHeldAndOnlyOnePointerPressesThem) {
    UI::PointerDown(0, kStick + Vector2(100, 0));
    UI::PointerDown(1, kCentre);
    UI::PointerDown(2, kCentre);  // a second finger on the controls is ignored
    UI::PointerUp(2, kCentre);
    EXPECT_EQ(pauseClicks, 0);
    // The click belongs to the pointer that pressed first, so it comes on this release and not on
    // pointer 2's earlier one.
    UI::PointerUp(1, kCentre);
    EXPECT_EQ(pauseClicks, 1);
    EXPECT_NE(stick->value(), Vector2(0, 0));
}

TEST_F(OnScreenControls, DisablingAHeldControlLetsGoOfItsAxisAndKey) {
    UI::PointerDown(0, kStick + Vector2(0, 100));
    UI::PointerDown(1, kJump);
    Frame();
    // Without this, the EXPECT_FALSE below could pass because the key had never gone down.
    ASSERT_TRUE(Input::GetKey(KeyCode::Space));
    // Both fingers are still down and no PointerUp is sent, so switching the objects off has to do
    // the releasing.
    stick->gameObject().SetActive(false);
    jump->gameObject().SetActive(false);
    Frame();
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    UI::PointerMove(0, kStick);  // stale pointers are forgotten, not delivered to the inactive stick
    UI::PointerUp(0, kStick);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_F(OnScreenControls, CancelAllReleasesEveryPointerWithoutClicking) {
    UI::PointerDown(0, kStick + Vector2(100, 0));
    UI::PointerDown(1, kCentre);
    UI::CancelAllPointers();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    // Lifting over the button would click if the cancelled press were still remembered.
    UI::PointerUp(1, kCentre);
    EXPECT_EQ(pauseClicks, 0);
}

TEST_F(OnScreenControls, HiddenGroupLetsPressesThrough) {
    auto& group = stick->gameObject().AddComponent<CanvasGroup>();
    // The stick's object stays active here, so the press itself must find no target.
    Hide(group);
    UI::PointerDown(0, kStick + Vector2(100, 0));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "hidden controls take no thumb";
}

}  // namespace
