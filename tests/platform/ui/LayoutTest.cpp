// Rect layout through anchors, pivots, parents and the canvas scaler; canvas-group combination.
#include "platform/testing/TestWorld.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/detail/LayoutMemo.h"

using namespace platform;
using namespace ui_test;

namespace {

using LayoutTest = CanvasTest;

// Compares each component within a thousandth of a unit, since anchors, pivots and scales go
// through float arithmetic that need not land on the exact value.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

// The size is the parent's size times the anchor span, plus the size given. The pivot point lies
// at the pivot's fraction of the anchor span, moved by the position, and the lower-left corner is
// that point minus pivot times size. For "stretched with margins" the width is 1080 - 40 = 1040
// and x is 540 - 520 = 20; for "top bar" y is 1920 - 150 = 1770.
TEST_F(LayoutTest, AnchorsPivotPositionAndSizePlaceTheRect) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;  // in the 1080x1920 canvas
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-317, 20}, {10, 10}, {218, 975, 10, 10}},
        {"pivot at its corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {540, 960, 200, 100}},
        {"lower-left anchor", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 100}, {30, 40, 100, 100}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& rt = MakeElement(canvas.gameObject(), c.what, c.position, c.size);
        // Anchors and pivot change after the element was made with its position and size. Those
        // two keep their numbers and are read against the new anchors.
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        ExpectRect(rt.GetWorldRect(), c.expected);
        // rect() is in the element's own units; it matches the canvas width here because nothing
        // in these cases is scaled.
        EXPECT_NEAR(rt.rect().width, c.expected.width, 1e-3f);
    }
}

TEST_F(LayoutTest, ParentsAndScalesCompose) {
    // Position and size are in the parent's units, while an element's own scale works about its
    // pivot. A parent's scale therefore stretches both the offset and the size of its children:
    // the child's offset of 50, 40 becomes 100, 20 on the canvas.
    auto& panel = MakeElement(canvas.gameObject(), "Panel", {100, 0}, {400, 400});
    panel.SetLocalScale({2, 0.5f, 1});
    auto& child = MakeElement(panel.gameObject(), "Child", {50, 40}, {100, 100});
    child.anchorMin = {0, 0};
    child.anchorMax = {0, 0};  // the panel's lower-left corner
    // Panel: centre (640, 960), 800 x 200 on the canvas, lower-left (240, 860).
    ExpectRect(panel.GetWorldRect(), {240, 860, 800, 200});
    // Child: pivot 50, 40 panel units from that corner -> (340, 880); 100 x 100 units -> 200 x 50.
    ExpectRect(child.GetWorldRect(), {240, 855, 200, 50});
    EXPECT_EQ(child.lossyScale2D(), (Vector2{2, 0.5f}));
    // Stretching inside a scaled parent fills it.
    auto& fill = MakeElement(panel.gameObject(), "Fill", {0, 0}, {0, 0});
    // The fill takes its size from the panel's unscaled 400 x 400 and then inherits the scale
    // once. Sizing it from the scaled 800 x 200 would apply the scale twice.
    fill.Stretch();
    ExpectRect(fill.GetWorldRect(), panel.GetWorldRect());
}

TEST_F(LayoutTest, TheCanvasScalerMatchesWidthHeightOrBetween) {
    auto& rt = MakeElement(canvas.gameObject(), "Box", {0, 0}, {100, 100});
    struct Case {
        Vector2 screen;
        float match;
        float factor;
    };
    // With match at 0 the factor is screen width / 1080, with 1 it is height / 1920. Halfway it is
    // their geometric mean: ratios of 1 and 1.25 give about 1.118, not the average 1.125, and the
    // tolerance below is tight enough to tell them apart.
    const Case cases[] = {
        {{1080, 1920}, 0, 1},
        {{540, 960}, 0.5f, 0.5f},
        {{1080, 2400}, 0, 1},      // a taller phone keeps the width
        {{1080, 2400}, 1, 1.25f},  // or the height
        {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
    };
    for (const auto& c : cases) {
        // Folds height and match into one number that differs for every case, such as 24001 for
        // height 2400 with match 1.
        SCOPED_TRACE(c.screen.y * 10 + c.match);
        UI::SetScreenSize(c.screen);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-4f);
        const Vector2 size = canvas.canvasSize();
        // The canvas is the screen measured in canvas units, so a factor of 1.25 leaves 1080 /
        // 1.25 = 864 units of width.
        EXPECT_NEAR(size.x, c.screen.x / c.factor, 1e-2f);
        const Rect screen = rt.GetScreenRect();
        // The box grows with the factor, 100 units to 125 pixels at 1.25, while its centre stays
        // in the middle of the screen.
        EXPECT_NEAR(screen.width, 100 * c.factor, 1e-3f);
        EXPECT_NEAR(screen.center().x, c.screen.x / 2, 1e-2f);
    }
    canvas.scaleWithScreenSize = false;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
    // One bad side is enough to reject the size. A width of 0 would bring the scale factor to 0 at
    // this match, and the canvas size is a division by that factor.
    UI::SetScreenSize({0, 100});
    EXPECT_TRUE(Debug::WasLogged("UI: screen size 0.000000x100.000000 ignored; it must be at least 1x1"));
}

TEST_F(LayoutTest, CanvasGroupsCombineUpTheTree) {
    auto& outer = MakeElement(canvas.gameObject(), "Outer", {0, 0}, {10, 10});
    auto& inner = MakeElement(outer.gameObject(), "Inner", {0, 0}, {10, 10});
    auto& leaf = MakeElement(inner.gameObject(), "Leaf", {0, 0}, {10, 10});
    auto& image = leaf.gameObject().AddComponent<Image>();
    image.color.a = 0.5f;
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();

    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);
    // The leaf has no group of its own, so the result comes from walking up. Alphas multiply, 0.5
    // x 0.5 = 0.25, and the image's own colour alpha of 0.5 then halves that to 0.125.
    auto state = CanvasGroup::EffectiveFor(leaf.gameObject());
    EXPECT_FLOAT_EQ(state.alpha, 0.25f);
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.125f);

    outerGroup.interactable = false;
    outerGroup.blocksRaycasts = false;
    state = CanvasGroup::EffectiveFor(leaf.gameObject());
    // The inner group still allows both, so a single refusal anywhere up the tree is enough.
    EXPECT_FALSE(state.interactable);
    EXPECT_FALSE(state.blocksRaycasts);

    // The inner group ignores everything above it (itself still counts).
    innerGroup.ignoreParentGroups = true;
    state = CanvasGroup::EffectiveFor(leaf.gameObject());
    EXPECT_FLOAT_EQ(state.alpha, 0.5f);
    EXPECT_TRUE(state.interactable);
    EXPECT_TRUE(state.blocksRaycasts);

    // A switched-off group counts for nothing.
    innerGroup.ignoreParentGroups = false;
    // With the inner group out and its cut-off lifted, the walk reaches the outer group again. The
    // alpha of 0.5 is now the outer one's, which the interactable check confirms.
    innerGroup.SetEnabled(false);
    state = CanvasGroup::EffectiveFor(leaf.gameObject());
    EXPECT_FLOAT_EQ(state.alpha, 0.5f);
    EXPECT_FALSE(state.interactable);

    struct Alpha {
        float in, out;
    };
    // NaN needs a case of its own: it compares false with both bounds, so a plain clamp would let
    // it through. It has to come out as 0.
    for (Alpha a : {Alpha{-1, 0}, Alpha{2, 1}, Alpha{0.3f, 0.3f}, Alpha{std::nanf(""), 0}}) {
        outerGroup.SetAlpha(a.in);
        EXPECT_FLOAT_EQ(outerGroup.alpha(), a.out);
    }
}

TEST_F(LayoutTest, FillAmountIsClampedToZeroOne) {
    auto& image =
        MakeElement(canvas.gameObject(), "Bar", {0, 0}, {10, 10}).gameObject().AddComponent<Image>();
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);
    struct Fill {
        float in, out;
    };
    // Same rule as for alpha: out-of-range values go to the nearer end and NaN to 0. The
    // comparison below fails for a NaN result, so one cannot slip by.
    for (Fill f : {Fill{0.15f, 0.15f}, Fill{1.05f, 1}, Fill{-0.2f, 0}, Fill{std::nanf(""), 0}}) {
        image.SetFillAmount(f.in);
        EXPECT_FLOAT_EQ(image.fillAmount(), f.out);
    }
}

// A pass reading many rects under one memo sees the same layouts as without it, and nested memos hand
// back to the outer one; a rect moved after the pass is read afresh.
TEST_F(LayoutTest, AMemoisedPassReadsTheSameLayoutsAndForgetsThemAfter) {
    RectTransform& panel = MakeElement(canvas.gameObject(), "Panel", {100, -50}, {600, 400});
    panel.SetLocalScale({2, 2, 1});
    RectTransform& a = MakeElement(panel.gameObject(), "A", {-100, 0}, {50, 50});
    RectTransform& b = MakeElement(panel.gameObject(), "B", {100, 20}, {60, 40});
    // Read with no memo in force, as the reference for the memoised reads.
    const Rect plainA = a.GetWorldRect(), plainB = b.GetWorldRect();
    {
        detail::LayoutMemo outer;
        ExpectRect(a.GetWorldRect(), plainA);
        {
            detail::LayoutMemo inner;
            ExpectRect(b.GetWorldRect(), plainB);
            // A memo is current from its construction until its scope ends, when the one before it
            // takes over again, so memos must nest like the scopes that hold them.
            EXPECT_EQ(detail::LayoutMemo::current(), &inner);
        }
        EXPECT_EQ(detail::LayoutMemo::current(), &outer);
        ExpectRect(b.GetWorldRect(), plainB);
    }
    EXPECT_EQ(detail::LayoutMemo::current(), nullptr);
    panel.anchoredPosition = {0, 0};
    // The panel moves from x 100 to 0, and its child follows by 100 canvas units. The panel's
    // scale of 2 does not double this, as its own position is in its parent's units. A layout kept
    // from the memo would still show the old x.
    EXPECT_NEAR(a.GetWorldRect().x, plainA.x - 100, 1e-3f);
}
