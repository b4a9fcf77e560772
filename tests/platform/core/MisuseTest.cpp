// Misuse of the engine API stops with a sentence that says what the caller did wrong; near-misuse that
// has an expected meaning does that instead.
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

// Puts the engine into wrong or doubtful calls and checks how it reacts: two cases carry on with a
// defined result, the rest must end the process with a message that matches a pattern. The
// fixture's engine has to exist before a test creates objects. EXPECT_DEATH runs its statement in
// a child process, so the engine in the test itself goes on as if the call had not happened.
class Idle : public Behaviour {
  public:
    Routine Wait() { co_await NextFrame{}; }
};

class LoadsNowInUpdate : public Behaviour {
  public:
    void Update() override { Engine::Current().LoadSceneNow("Other"); }
};

class MisuseTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.echoLog = false}};
};

TEST_F(MisuseTest, ASecondRectTransformIsTheFirstOne) {
    auto& go = GameObject::Create("Label");
    go.AddComponent<Image>();  // brings its rect
    RectTransform& first = RectTransform::Of(go);
    EXPECT_EQ(&go.AddComponent<RectTransform>(), &first);
    EXPECT_EQ(go.GetComponents<RectTransform>().size(), 1u);
}

TEST_F(MisuseTest, StartingARoutineOnAnInactiveObjectSaysSo) {
    auto& go = GameObject::Create("Panel");
    auto& idle = go.AddComponent<Idle>();
    go.SetActive(false);
    EXPECT_FALSE(idle.StartCoroutine(idle.Wait()));
    EXPECT_TRUE(
        Debug::WasLogged("Coroutine couldn't be started because the game object 'Panel' is inactive"));
}

using MisuseDeathTest = MisuseTest;

TEST_F(MisuseDeathTest, DestroyingATransformIsRefused) {
    auto& go = GameObject::Create("Crate");
    // The pattern is a regular expression, so the parentheses of the expected message are escaped.
    EXPECT_DEATH(Destroy(&go.transform()),
                 "Destroy\\(&transform\\(\\)\\) on 'Crate'.*Destroy\\(&gameObject\\(\\)\\)");
}

TEST_F(MisuseDeathTest, AnEmptyRefNamesItsType) {
    Ref<Idle> never;
    EXPECT_DEATH(never->Wait(), "Ref<.*Idle> was used .* while empty \\(it was never set\\)");
    auto& go = GameObject::Create("Gone");
    Ref<Idle> gone = &go.AddComponent<Idle>();
    Destroy(&go);
    // The frame lets the destruction finish, so the reference now reports a destroyed target
    // instead of one never set.
    engine.Tick(0.02f);
    EXPECT_DEATH((void)*gone, "Ref<.*Idle> .*\\(its target was destroyed\\)");
}

TEST_F(MisuseDeathTest, LoadSceneNowInsideAFrameIsRefused) {
    SceneManager::RegisterScene("Other", [] {});
    GameObject::Create("Loader").AddComponent<LoadsNowInUpdate>();
    EXPECT_DEATH(engine.Tick(0.02f), "LoadSceneNow was called inside a frame");
    // The failing Tick ran in the child process, so this call is outside a frame and gets as far
    // as the name check.
    EXPECT_DEATH(engine.LoadSceneNow("Nowhere"), "scene 'Nowhere' is not registered");
}

}  // namespace
