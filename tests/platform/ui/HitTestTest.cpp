// Pointer presses through the real hit test: draw order, covers, hidden panels, groups and controls.
#include "platform/testing/TestWorld.h"
#include "platform/ui/UI.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

using namespace platform;
using namespace ui_test;

namespace {

class HitTest : public ::testing::Test {
  protected:
    Selectable* ClickCentre() { return UI::Click(kCentre); }

    TestWorld world;
    Engine& engine = world.engine();
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& root = canvas.gameObject();
    int playClicks = 0;
    Button& play = MakeButton(root, "Play", {0, 0}, playClicks);
};

}  // namespace

TEST_F(HitTest, ACoverBlocksTheButtonUnderItUntilItStopsBlocking) {
    EXPECT_EQ(ClickCentre(), &play);
    EXPECT_EQ(playClicks, 1);

    Image& cover = MakeCover(root, "Cover");  // a later sibling: drawn over the button
    EXPECT_EQ(UI::HitTest(kCentre), &cover);
    EXPECT_EQ(ClickCentre(), nullptr);
    EXPECT_EQ(playClicks, 1);

    // Hidden the way views hide a panel: input passes through it again.
    Hide(cover.gameObject().AddComponent<CanvasGroup>());
    EXPECT_EQ(ClickCentre(), &play);
    EXPECT_EQ(playClicks, 2);
}

TEST_F(HitTest, AHiddenPanelsButtonsTakeNoPressesAndAShownPanelsDo) {
    auto& panel = MakeElement(root, "Panel", {0, 0}, {0, 0});
    panel.Stretch();
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    int okClicks = 0;
    Button& ok = MakeButton(panel.gameObject(), "Ok", {0, 0}, okClicks);
    Hide(group);
    EXPECT_EQ(ClickCentre(), &play);
    EXPECT_EQ(okClicks, 0);
    EXPECT_FALSE(ok.IsInteractable());
    EXPECT_FALSE(ok.Click());  // code clicks obey the group too

    Show(group);
    EXPECT_EQ(ClickCentre(), &ok);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(playClicks, 1);

    // Visible but not interactable: the panel still covers what is under it, and its button ignores
    // the press.
    group.interactable = false;
    EXPECT_EQ(ClickCentre(), nullptr);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(playClicks, 1);
}

TEST_F(HitTest, TheLastDrawnTargetIsTheTopmost) {
    int childClicks = 0;
    Button& child = MakeButton(play.gameObject(), "Child", {0, 0}, childClicks, {50, 50});
    EXPECT_EQ(ClickCentre(), &child);  // children are drawn over their parent

    int laterClicks = 0;
    Button& later = MakeButton(root, "Later", {0, 0}, laterClicks);
    EXPECT_EQ(ClickCentre(), &later);  // a later sibling over the earlier one and its children
    later.transform().SetAsFirstSibling();
    EXPECT_EQ(ClickCentre(), &child);

    // Canvases stack by sorting order, whatever order they were made in.
    Canvas& popups = MakeCanvas("Popups", 10);
    int popupClicks = 0;
    Button& popup = MakeButton(popups.gameObject(), "Popup", {0, 0}, popupClicks);
    Canvas& hud = MakeCanvas("Hud", 5);
    int hudClicks = 0;
    Button& hudButton = MakeButton(hud.gameObject(), "HudButton", {0, 0}, hudClicks);
    EXPECT_EQ(ClickCentre(), &popup);
    popups.sortingOrder = 0;
    EXPECT_EQ(ClickCentre(), &hudButton);
    hud.gameObject().SetActive(false);
    EXPECT_EQ(ClickCentre(), &popup);  // same order as the first canvas: the one enabled later is over it

    // A nested canvas that overrides sorting is its own layer.
    auto& nested = MakeElement(root, "NestedCanvas", {0, 0}, {0, 0});
    nested.Stretch();
    auto& nestedCanvas = nested.gameObject().AddComponent<Canvas>();
    nestedCanvas.overrideSorting = true;
    nestedCanvas.sortingOrder = 20;
    nested.transform().SetAsFirstSibling();  // first in its parent, but sorted above everything
    int nestedClicks = 0;
    Button& top = MakeButton(nested.gameObject(), "Top", {0, 0}, nestedClicks);
    EXPECT_EQ(ClickCentre(), &top);
}

TEST_F(HitTest, PressesGoToTheNearestControlAboveWhatWasHit) {
    auto& label =
        MakeElement(play.gameObject(), "Label", {0, 0}, {150, 40}).gameObject().AddComponent<Text>();
    label.SetText("Play");
    EXPECT_EQ(UI::HitTest(kCentre), &label);
    EXPECT_EQ(ClickCentre(), &play);  // the label is part of the button
    EXPECT_EQ(playClicks, 1);

    // A disabled button is skipped; a non-interactable one takes the press and ignores it.
    play.SetEnabled(false);
    EXPECT_EQ(ClickCentre(), nullptr);
    play.SetEnabled(true);
    play.interactable = false;
    EXPECT_EQ(ClickCentre(), nullptr);
    EXPECT_EQ(playClicks, 1);
}

TEST_F(HitTest, WhatIsNotThereTakesNoPress) {
    Image& cover = MakeCover(root, "Cover");
    cover.raycastTarget = false;  // drawn, but presses go through
    EXPECT_EQ(ClickCentre(), &play);
    cover.raycastTarget = true;
    cover.SetEnabled(false);
    EXPECT_EQ(ClickCentre(), &play);
    cover.SetEnabled(true);
    cover.gameObject().SetActive(false);
    EXPECT_EQ(ClickCentre(), &play);

    // Off the button, nothing.
    EXPECT_EQ(UI::Click(kCentre + Vector2{300, 0}), nullptr);
    // A button popping in from scale 0 cannot be pressed before it has a size.
    play.transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(ClickCentre(), nullptr);
    play.transform().SetLocalScale({1, 1, 1});
    // World-space canvases are drawn in the scene and take no screen presses.
    canvas.renderMode = RenderMode::WorldSpace;
    EXPECT_EQ(ClickCentre(), nullptr);
    EXPECT_EQ(playClicks, 3);
}

TEST_F(HitTest, AClickIsAPressAndAReleaseOnTheSameControl) {
    int otherClicks = 0;
    MakeButton(root, "Other", {0, 300}, otherClicks);
    UI::PointerDown(kCentre);
    EXPECT_EQ(UI::PointerUp(kCentre + Vector2{0, 300}), nullptr);
    EXPECT_EQ(playClicks + otherClicks, 0);
    UI::PointerDown(kCentre);
    EXPECT_EQ(UI::PointerUp(kCentre + Vector2{90, 40}), &play);  // still inside the button
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(UI::PointerUp(kCentre), nullptr);  // a release without a press
}

TEST_F(HitTest, ScreenPointsFollowTheCanvasScale) {
    UI::SetScreenSize({540, 960});  // half the reference resolution
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    const Rect onScreen = play.rectTransform().GetScreenRect();
    EXPECT_EQ(onScreen, (Rect{270 - 50, 480 - 25, 100, 50}));
    EXPECT_EQ(UI::Click({270, 480}), &play);
    EXPECT_EQ(UI::Click({270 + 60, 480}), nullptr);  // inside the canvas-unit rect, outside on screen
    EXPECT_EQ(UI::Tap(play.rectTransform()), &play);
    EXPECT_EQ(playClicks, 2);
}
