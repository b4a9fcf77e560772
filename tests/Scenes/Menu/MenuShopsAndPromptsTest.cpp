// The builder of the menu's shops and prompts on a canvas of its own: everything starts hidden and out of
// the way of the menu's taps, and every tutorial hand sits on its button when the canvas has it.
#include <gtest/gtest.h>

#include <string>

#include "Scenes/Menu/MenuShopsAndPrompts.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/Menu/BandSelection.h"
#include "Scripts/Menu/ShapesSelection.h"
#include "TutorialSystem/UIButtonPressStep.h"
#include "TutorialSystem/UITutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

using namespace platform;

namespace {

// Builds the shops and prompts on a canvas in a scene of their own, without the boot scene, then
// checks the visibility flags, the list sizes and the parents of the tutorial hands. Each test
// calls BuildWith first, because that fills the shared built struct from data. Its flag decides
// whether the menu's own buttons exist, and the two tests about hands differ only in that.
class MenuShopsAndPromptsTest : public ::testing::Test {
  protected:
    // The two buttons are made ahead of the builder, so they already exist when it places hands,
    // and they lie below its panels in sibling order.
    void BuildWith(bool withMenuButtons) {
        SceneManager::RegisterScene("Canvas", [this, withMenuButtons] {
            auto& canvas = Scenes::ui::MakeCanvas("Canvas");
            if (withMenuButtons) {
                Scenes::ui::MakeButton("DailyRewardButton", canvas.transform(), {-760, -410}, {200, 120},
                                       "b");
                Scenes::ui::MakeButton("PlayCentre", canvas.transform(), {0, 0}, {300, 120}, "b");
            }
            built = Scenes::BuildMenuShopsAndPrompts(canvas.transform(), data);
        });
        world.LoadScene("Canvas");
        world.Step();
    }
    TestWorld world;
    MenuData data;
    Scenes::MenuShopsAndPrompts built;
};

TEST_F(MenuShopsAndPromptsTest, EverythingStartsHiddenAndLetsTheMenuThrough) {
    BuildWith(true);
    ASSERT_NE(built.outfitPanel, nullptr);
    ASSERT_NE(built.rateUs, nullptr);
    ASSERT_NE(built.internetChecker, nullptr);
    ASSERT_NE(built.tutorials, nullptr);
    EXPECT_EQ(built.views.size(), 3u);
    for (auto& view : built.views) {
        ASSERT_TRUE(view);
        EXPECT_LT(view->cg->alpha(), 0.01f) << view->viewID;
        EXPECT_FALSE(view->cg->blocksRaycasts) << view->viewID;
    }
    EXPECT_EQ(built.shapes->shapesPrice.size(), data.shapes.size());
    EXPECT_EQ(built.bands->bandPrice.size(), data.bands.size());
    // A panel over the centre that still blocked raycasts would take this tap, and Click would
    // return false.
    EXPECT_TRUE(world.Click("PlayCentre")) << "no hidden panel takes the menu's taps";
}

TEST_F(MenuShopsAndPromptsTest, TutorialHandsSitOnTheirButtons) {
    BuildWith(true);
    // One placed component is expected for each step in the data: tutorials of 2 and 1 steps need
    // 3.
    int steps = 0;
    for (const auto& tutorial : data.tutorials) steps += static_cast<int>(tutorial.steps.size());
    const auto placed = FindObjectsOfType<UIButtonPressStep>();
    EXPECT_EQ(static_cast<int>(placed.size()), steps);
    for (auto* step : placed) {
        ASSERT_TRUE(step->_hand);
        EXPECT_FALSE(step->_hand->activeSelf()) << "hands wait for their step";
        const std::string& parent = step->_hand->transform().parent()->gameObject().name;
        if (step->_tutorialButtons == TutorialButtons::DailyRewardButtonPress) {
            EXPECT_EQ(parent, "DailyRewardButton");
        }
        // ShapeTab comes from the builder itself, so unlike DailyRewardButton it does not depend
        // on the flag of BuildWith.
        if (step->_tutorialButtons == TutorialButtons::ShapeSelectionButtonPress) {
            EXPECT_EQ(parent, "ShapeTab");
        }
    }
}

TEST_F(MenuShopsAndPromptsTest, AloneOnItsCanvasTheHandsStayOnTheirTutorial) {
    BuildWith(false);
    for (auto* step : FindObjectsOfType<UIButtonPressStep>()) {
        if (step->_tutorialButtons != TutorialButtons::DailyRewardButtonPress) continue;
        // rfind with position 0 only tests the start of the name: "Tutorial1" gives 0,
        // "MyTutorial" gives npos.
        EXPECT_EQ(step->_hand->transform().parent()->gameObject().name.rfind("Tutorial", 0), 0u);
    }
}

}  // namespace
