// The front end in a real window under a private Xvfb with Mesa's software GL: a level with its actors
// and HUD is drawn (not blank, the button where its rect says and a click there presses it, the
// label's glyphs, the goal bar growing with its fill), a shown interstitial covers the screen until
// its close button closes it, and keyboard and controller-less input arrives as SDL events at the axes
// and the jump key.
#include <SDL.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "SyntheticLevel.h"
#include "VirtualDisplay.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/FrontEnd.h"
#include "platform/sdk/Sandbox.h"
#include "platform/sdk/SandboxSettings.h"
#include "platform/sdk/admob/InterstitialAd.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {

using namespace platform;

struct Rgb {
    int r, g, b;
};
Rgb At(const PixelImage& img, int x, int y) {
    const std::uint32_t v = img.At(x, y);
    return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255)};
}

// Share of the pixels in a screen rect for which pred holds.
template <class Pred>
float Share(const PixelImage& img, const Rect& r, Pred pred) {
    int hit = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++all)
            if (pred(At(img, x, y))) ++hit;
    return all ? static_cast<float>(hit) / all : 0.0f;
}

// The X, SDL and Mesa libraries keep a few C allocations of a window's life past its end, where the
// sanitizer build cannot attribute them (the driver's frames are not symbolised); the leak checker skips
// what is allocated while a window is open. Our CPU-side code is leak-checked by the other tests.
struct LeakCheckPause {
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() {
        __lsan_disable();
    }
    ~LeakCheckPause() {
        __lsan_enable();
    }
#endif
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (VirtualDisplay::Get().empty()) GTEST_SKIP() << VirtualDisplay::reason();
        pause_ = std::make_unique<LeakCheckPause>();
        FrontEndOptions o;
        o.window.vsync = false;
        fe_ = FrontEnd::Open(o);
        ASSERT_NE(fe_, nullptr) << "no window on the virtual display";
    }
    void TearDown() override {
        fe_.reset();
        pause_.reset();
    }

    PixelImage Frame() {
        fe_->PumpEvents();
        fe_->Render();
        PixelImage img = fe_->Capture();
        fe_->Present();
        // WC_SHOT_DIR=folder keeps every frame the tests look at, to look at them too.
        if (const char* dir = std::getenv("WC_SHOT_DIR"))
            Screenshot::WritePng(img, std::string(dir) + "/" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                          std::to_string(shots_++) + ".png");
        return img;
    }
    int shots_ = 0;
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void MouseButton(Vector2 screen, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = fe_->window().id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(screen.x / fe_->window().pixelRatioX());
        e.button.y = static_cast<int>((fe_->window().height() - screen.y) / fe_->window().pixelRatioY());
        Push(e);
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = fe_->window().id();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        Push(e);
    }

    std::unique_ptr<LeakCheckPause> pause_;
    TestWorld world_;
    std::unique_ptr<FrontEnd> fe_;
};

TEST_F(WindowTest, LevelIsDrawnAndItsButtonPressesWhereItsRectIs) {
    SyntheticLevel level = SyntheticLevel::Build();
    world_.Step();
    PixelImage img = Frame();
    ASSERT_EQ(img.width, fe_->window().width());

    // Not blank: the floor, walls, characters and HUD give many colours.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < img.height; y += 7)
        for (int x = 0; x < img.width; x += 7) colours.insert(img.At(x, y) >> 12);
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(fe_->sceneDrawCalls(), 5);
    EXPECT_LE(fe_->drawCalls(), 200);

    // The pause button (an orange round button) is drawn in its rect and not outside it.
    const Rect button = RectTransform::Of(level.pauseButton->gameObject()).GetScreenRect();
    auto orange = [](Rgb c) { return c.r > 200 && c.g > 130 && c.g < 220 && c.b < 110; };
    EXPECT_GT(Share(img,
                    {button.x + button.width * 0.2f, button.y + button.height * 0.1f, button.width * 0.6f,
                     button.height * 0.2f},
                    orange),
              0.6f);
    EXPECT_LT(Share(img, {button.x - 60, button.y - 60, 40, 40}, orange), 0.1f);

    // A click there (as a window event) presses it; one beside it does not.
    int clicks = 0;
    level.pauseButton->onClick.AddListener(Action(Unowned([&] { ++clicks; })));
    const Vector2 centre = button.center();
    MouseButton({button.x - 30, button.y - 30}, true);
    MouseButton({button.x - 30, button.y - 30}, false);
    Frame();
    EXPECT_EQ(clicks, 0);
    MouseButton(centre, true);
    MouseButton(centre, false);
    Frame();
    EXPECT_EQ(clicks, 1);

    // The timer's yellow glyphs are inside its label, with gaps between strokes (text, not a box).
    const Rect timer = RectTransform::Of(level.timerText->gameObject()).GetScreenRect();
    auto yellow = [](Rgb c) { return c.r > 220 && c.g > 170 && c.b < 120; };
    const float ink = Share(img, timer, yellow);
    EXPECT_GT(ink, 0.03f);
    EXPECT_LT(ink, 0.6f);

    // The goal bar's green grows with its fill amount.
    const Rect bar = RectTransform::Of(level.goalBar->gameObject()).GetScreenRect();
    auto green = [](Rgb c) { return c.g > 150 && c.r < 140 && c.b < 140; };
    const float before = Share(img, bar, green);
    level.goalBar->SetFillAmount(0.9f);
    const float after = Share(Frame(), bar, green);
    EXPECT_NEAR(before, 0.4f, 0.12f);
    EXPECT_NEAR(after, 0.9f, 0.12f);
}

TEST_F(WindowTest, InterstitialCoversTheScreenUntilItsCloseButton) {
    SyntheticLevel::Build();
    auto& sandbox = sdk::Sandbox::Current();
    sandbox.Settings().autoClose = false;
    sandbox.Settings().fullScreenSeconds = 3;
    std::shared_ptr<sdk::admob::InterstitialAd> ad;
    sdk::admob::InterstitialAd::Load(
        sdk::TestAdUnits::Interstitial, sdk::admob::AdRequest{},
        sdk::admob::InterstitialAd::LoadCallback(Unowned([&](auto a, const auto*) { ad = a; })));
    world_.Advance(1);
    world_.DeliverSdk();
    ASSERT_TRUE(ad);
    ad->Show();
    world_.DeliverSdk();
    world_.Step();
    ASSERT_TRUE(sandbox.IsShowingAd());

    PixelImage img = Frame();
    const Rect screen{0, 0, static_cast<float>(img.width), static_cast<float>(img.height)};
    // The overlay's dark blue covers the screen's edges, where the level's HUD was.
    auto overlay = [](Rgb c) { return c.r < 40 && c.g > 30 && c.g < 75 && c.b > 60 && c.b < 110; };
    EXPECT_GT(Share(img, {0, screen.height * 0.3f, screen.width * 0.15f, screen.height * 0.4f}, overlay),
              0.95f);

    // Before the countdown ends the close button does nothing; after it, it closes the ad.
    const Rect close = AdOverlay::CloseButtonRect(img.width, img.height);
    MouseButton(close.center(), true);
    MouseButton(close.center(), false);
    Frame();
    world_.DeliverSdk();
    EXPECT_TRUE(sandbox.IsShowingAd());
    world_.Advance(3.5f);
    img = Frame();
    auto red = [](Rgb c) { return c.r > 180 && c.g < 90 && c.b < 90; };
    EXPECT_GT(Share(img, close, red), 0.3f) << "the close button shows once the countdown is over";
    MouseButton(close.center(), true);
    MouseButton(close.center(), false);
    Frame();
    world_.DeliverSdk();
    world_.Step();
    EXPECT_FALSE(sandbox.IsShowingAd());
    img = Frame();
    EXPECT_LT(Share(img, {0, screen.height * 0.3f, screen.width * 0.15f, screen.height * 0.4f}, overlay),
              0.2f);
}

TEST_F(WindowTest, KeyboardEventsReachTheAxesAndTheJumpKey) {
    world_.Step();
    Key(SDLK_d, true);
    Key(SDLK_UP, true);
    Key(SDLK_SPACE, true);
    fe_->PumpEvents();
    world_.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Key(SDLK_d, false);
    Key(SDLK_UP, false);
    Key(SDLK_SPACE, false);
    Key(SDLK_a, true);
    fe_->PumpEvents();
    world_.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    // A drag that starts on no UI element turns the look.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 640;
    down.button.y = 300;
    Push(down);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 700;
    move.motion.y = 300;
    move.motion.xrel = 60;
    Push(move);
    fe_->PumpEvents();
    world_.Step();
    EXPECT_GT(Input::GetAxis("Mouse X"), 0.0f);

    // F1 opens the developer overlay: its frame-time window appears at the top left.
    SyntheticLevel::Build();
    world_.Step();
    const PixelImage before = Frame();
    Key(SDLK_F1, true);
    Key(SDLK_F1, false);
    Frame();  // ImGui lays its windows out on the first frame
    const PixelImage shown = Frame();
    int changed = 0;
    for (int y = shown.height - 200; y < shown.height - 40; y += 4)
        for (int x = 20; x < 300; x += 4) changed += shown.At(x, y) != before.At(x, y);
    EXPECT_GT(changed, 1500);
}

TEST_F(WindowTest, WorldSpaceLabelIsDrawnWhereTheCameraSeesIt) {
    auto& eye = GameObject::Create("Eye");
    eye.tag = "MainCamera";
    Camera& camera = eye.AddComponent<Camera>();
    camera.backgroundColor = {0, 0, 0, 1};
    eye.transform().SetPosition({0, 1, 0});  // looking along +z
    auto& holder = GameObject::Create("Holder");
    auto& canvasGo = GameObject::Create("Label", &holder.transform());
    canvasGo.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    RectTransform::Of(canvasGo).sizeDelta = {200, 40};
    canvasGo.transform().SetLocalScale(Vector3(0.01f));
    auto& textGo = GameObject::Create("Text", &canvasGo.transform());
    RectTransform::Of(textGo).sizeDelta = {200, 40};
    Text& label = textGo.AddComponent<Text>();
    label.fontSize = 30;
    label.alignment = TextAnchor::MiddleCenter;
    label.SetText("HELLO");
    auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    const float w = static_cast<float>(fe_->window().width()), h = static_cast<float>(fe_->window().height());
    const Rect middle{w * 0.4f, h * 0.4f, w * 0.2f, h * 0.2f};

    holder.transform().SetPosition({0, 1, 3});  // 3 m ahead: about 2 m wide on screen, in the middle
    world_.Step();
    PixelImage img = Frame();
    EXPECT_GT(Share(img, middle, white), 0.02f);
    EXPECT_EQ(Share(img, {0, 0, w * 0.3f, h}, white), 0.0f);

    holder.transform().SetPosition({0, 1, -3});  // behind the camera: not drawn
    world_.Step();
    img = Frame();
    EXPECT_EQ(Share(img, middle, white), 0.0f);
}

// A label under a parent scaled down (a bubble popping in) shrinks with it: its glyphs stay on their line
// inside the scaled rect instead of re-wrapping at full size into a column that runs out of it.
TEST_F(WindowTest, TextUnderAScaledParentShrinksInsteadOfRewrapping) {
    auto& canvasGo = GameObject::Create("Hud");
    canvasGo.AddComponent<Canvas>();
    auto& bubble = GameObject::Create("Bubble", &canvasGo.transform());
    RectTransform::Of(bubble).sizeDelta = {600, 120};
    bubble.transform().SetLocalScale(Vector3(0.2f));
    auto& textGo = GameObject::Create("Text", &bubble.transform());
    RectTransform::Of(textGo).sizeDelta = {600, 120};
    Text& label = textGo.AddComponent<Text>();
    label.fontSize = 48;
    label.alignment = TextAnchor::MiddleCenter;
    label.SetText("I'll grab every soda!");
    world_.Step();
    const PixelImage img = Frame();
    const Rect r = RectTransform::Of(textGo).GetScreenRect();
    ASSERT_LT(r.width, 200.0f);
    auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(Share(img, {r.x - 2, r.y - 2, r.width + 4, r.height + 4}, white), 0.002f);
    EXPECT_EQ(Share(img, {r.x, r.y + r.height + 3, r.width, 150}, white), 0.0f);
    EXPECT_EQ(Share(img, {r.x, std::max(0.0f, r.y - 153), r.width, std::min(150.0f, r.y - 3)}, white), 0.0f);
}

}  // namespace
