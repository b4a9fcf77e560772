// Scene-configured tween animations: built from their fields, replayed by a panel, paused with their
// component, and dying with it.
#include "platform/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenTestSupport.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

using tween_test::kFrame;

// Checks tween animations that are set up through component fields. Make adds the component inside
// a BuildScope, which holds back its waking until the fields are in place. From then on the tween
// follows the component: disabling pauses it, enabling resumes it, destroying ends it, and the DO
// calls play, restart or kill it. A field set after Make needs CreateTween to reach the tween, as
// the fade test does.
class TweenAnimationTest : public tween_test::TweenWorldTest {
  protected:
    // Built the way a scene builder does: fields first, then the component wakes.
    TweenAnimation& Make(GameObject& go, TweenAnimationType type, Vector3 end, float duration) {
        BuildScope scope;
        auto& a = go.AddComponent<TweenAnimation>();
        a.animationType = type;
        a.endValueV3 = end;
        a.duration = duration;
        a.easeType = Ease::Linear;
        return a;
    }

    GameObject& panel = GameObject::Create("Panel");
};

}  // namespace

TEST_F(TweenAnimationTest, PlaysWhenEnabledAndEachRestartReplaysFromTheBeginning) {
    GameObject& bg = GameObject::Create("BG", &panel.transform());
    // Set before Make so that the animation grows from y 0; an untouched scale of 1 would already
    // equal the end value.
    bg.transform().SetLocalScale({1, 0, 1});
    auto& grow = Make(bg, TweenAnimationType::Scale, {1, 1, 1}, 1);
    GameObject& badge = GameObject::Create("Badge", &panel.transform());
    auto& slide = Make(badge, TweenAnimationType::LocalMove, {0, 100, 0}, 0.5f);
    int starts = 0;
    grow.onStart.AddListener(Action(Unowned([&] { ++starts; })));

    Seconds(1);
    EXPECT_FLOAT_EQ(bg.transform().localScale().y, 1);
    EXPECT_FLOAT_EQ(badge.transform().localPosition().y, 100);
    EXPECT_TRUE(grow.tween().IsActive());  // kept for replays

    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        grow.DORestart();
        slide.DORestart();
        EXPECT_FLOAT_EQ(bg.transform().localScale().y, 0);  // back to the start at once
        EXPECT_FLOAT_EQ(badge.transform().localPosition().y, 0);
        Seconds(0.25f);
        EXPECT_NEAR(bg.transform().localScale().y, 0.25f, 1e-4f);
        EXPECT_NEAR(badge.transform().localPosition().y, 50, 1e-4f);
        Seconds(0.75f);
        EXPECT_FLOAT_EQ(bg.transform().localScale().y, 1);
    }
    // The first play plus two restarts. The listener was added after Make and still caught the
    // first start, so that start is not announced while the component is being built.
    EXPECT_EQ(starts, 3);
}

TEST_F(TweenAnimationTest, PausesWhileDisabledAndAutoPlayOffWaitsForPlay) {
    auto& spin = Make(panel, TweenAnimationType::LocalMove, {8, 0, 0}, 1);
    Seconds(0.25f);
    spin.SetEnabled(false);
    Seconds(0.5f);
    EXPECT_NEAR(panel.transform().localPosition().x, 2, 1e-4f);
    spin.SetEnabled(true);
    // 0.25 s before and 0.25 s after the pause make half of the move, 4 of 8. With the disabled
    // half second counted in, x would already be 8.
    Seconds(0.25f);
    EXPECT_NEAR(panel.transform().localPosition().x, 4, 1e-4f);

    GameObject& idle = GameObject::Create("Idle");
    TweenAnimation* later;
    {
        BuildScope scope;
        // No duration is set here, so the final check relies on the default being no longer than
        // the 1 s given after DOPlay.
        later = &idle.AddComponent<TweenAnimation>();
        later->autoPlay = false;
        later->animationType = TweenAnimationType::Scale;
        later->endValueV3 = {3, 3, 3};
    }
    Seconds(1);
    EXPECT_FLOAT_EQ(idle.transform().localScale().x, 1);
    later->DOPlay();
    Seconds(1);
    EXPECT_FLOAT_EQ(idle.transform().localScale().x, 3);
}

TEST_F(TweenAnimationTest, FadeFindsTheGroupFirstAndMissingTargetsAreReported) {
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& image = panel.AddComponent<Image>();
    auto& fade = Make(panel, TweenAnimationType::Fade, {}, 0.5f);
    // Make sets just the vector end value while Fade reads this float, and by now the tween has
    // been built without it.
    fade.endValueFloat = 0;
    fade.CreateTween();  // built again with the end value just set
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    EXPECT_FLOAT_EQ(image.color.a, 1);

    GameObject& bare = GameObject::Create("Bare");
    Make(bare, TweenAnimationType::Fill, {}, 1);
    EXPECT_TRUE(
        Debug::WasLogged("TweenAnimation on 'Bare': Fill has nothing to animate on 'Bare'; nothing plays"));
}

TEST_F(TweenAnimationTest, KillAndDestroyEndTheTween) {
    auto& move = Make(panel, TweenAnimationType::Move, {8, 0, 0}, 1);
    Seconds(0.25f);
    move.DOKill();
    Seconds(0.5f);
    EXPECT_NEAR(panel.transform().position().x, 2, 1e-4f);
    move.DORestart();  // made again, from where the object is now
    Seconds(1);
    EXPECT_FLOAT_EQ(panel.transform().position().x, 8);

    move.DORestart();
    Seconds(0.25f);
    const float x = panel.transform().position().x;
    // Only the component is destroyed; panel lives on, so its position can still be read. The
    // final count of 0 shows that the tween is gone, not merely paused as it is after disabling.
    Destroy(&move);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(panel.transform().position().x, x);
    EXPECT_EQ(tween::ActiveCount(), 0);
}
