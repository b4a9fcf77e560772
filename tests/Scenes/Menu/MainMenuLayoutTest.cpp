// The menu's layout on the 1920x1080 reference canvas: every button of a shown view can be reached by a
// tap at its centre (nothing of its own view covers it) and lies inside the screen.
#include <gtest/gtest.h>

#include "Scripts/Menu/MenuSceneFixture.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"

namespace {

class MainMenuLayoutTest : public MenuSceneFixture {
  protected:
    // The buttons of the view that a tap at their centre does not reach.
    std::vector<std::string> Unreachable(const char* viewName) {
        std::vector<std::string> out;
        auto* view = platform::GameObject::Find(viewName);
        if (!view) return {std::string("no view ") + viewName};
        const platform::Vector2 screen = platform::UI::screenSize();
        for (auto* button : view->GetComponentsInChildren<platform::Button>()) {
            // Inside a panel of the view that is not shown now (a result panel, a claimed note).
            const auto state = platform::CanvasGroup::EffectiveFor(button->gameObject());
            if (!state.blocksRaycasts || state.alpha < 0.99f) continue;
            const auto rect = platform::RectTransform::Of(button->gameObject()).GetScreenRect();
            const platform::Vector2 centre = rect.center();
            if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) {
                out.push_back(button->gameObject().name + " (off screen)");
                continue;
            }
            const platform::Graphic* hit = platform::UI::HitTest(centre);
            bool reached = false;
            for (auto* t = hit ? &hit->transform() : nullptr; t && !reached; t = t->parent())
                reached = t->gameObject().GetComponent<platform::Button>() == button;
            if (!reached)
                out.push_back(button->gameObject().name + " under " +
                              (hit ? hit->gameObject().name : "nothing"));
        }
        return out;
    }
    void Open(const char* viewName) {
        auto* go = platform::GameObject::Find(viewName);
        ASSERT_NE(go, nullptr) << viewName;
        UIViewHandler::Show(go->GetComponent<View>(), true, true);
        world.Advance(0.5f);
    }
};

class MainMenuLayoutOnScreen : public MainMenuLayoutTest,
                               public ::testing::WithParamInterface<platform::Vector2> {};

TEST_P(MainMenuLayoutOnScreen, EveryButtonOfEachViewCanBeTapped) {
    platform::UI::SetScreenSize(GetParam());
    LoadMenu();
    world.Advance(0.5f);
    EXPECT_EQ(Unreachable("MainMenuView"), std::vector<std::string>{});
    Open("DailyRewardView");
    EXPECT_EQ(Unreachable("DailyRewardView"), std::vector<std::string>{});
    platform::GameObject::Find("DailyRewardView")->GetComponent<View>()->Hide(0);
    Open("SpinWheelView");
    // The hint lies over the wheel until it is dismissed.
    auto unreachable = Unreachable("SpinWheelView");
    std::erase_if(unreachable,
                  [](const std::string& s) { return s.find("under WheelHint") != std::string::npos; });
    EXPECT_EQ(unreachable, std::vector<std::string>{});
    platform::GameObject::Find("SpinWheelView")->GetComponent<View>()->Hide(0);
    Open("OutfitPanel");
    EXPECT_EQ(Unreachable("OutfitPanel"), std::vector<std::string>{});
}

// The reference 16:9, a 20:9 phone, and the reference at twice the pixels.
INSTANTIATE_TEST_SUITE_P(Screens, MainMenuLayoutOnScreen,
                         ::testing::Values(platform::Vector2{1920, 1080}, platform::Vector2{2400, 1080},
                                           platform::Vector2{3840, 2160}));

}  // namespace
