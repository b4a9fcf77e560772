// The frame lists call each behaviour's own hook from a dense array, several of one class in a row: a
// behaviour switched off or destroyed by an earlier one in the same walk is not called, hooks a class
// hides (private overrides) are still called, and a class that does not override a hook is never listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {

std::vector<std::string> calls;

class Ticker : public Behaviour {
  public:
    Ticker* disableNext = nullptr;
    Ticker* destroyNext = nullptr;
    void Update() override {
        calls.push_back(name());
        if (disableNext) disableNext->SetEnabled(false);
        if (destroyNext) Destroy(&destroyNext->gameObject());
    }
};

class Hidden : public Behaviour {
  private:
    void Update() override { calls.push_back("hidden " + name()); }
    void LateUpdate() override { calls.push_back("late " + name()); }
};

class BaseCaller : public Behaviour {
  public:
    void Update() override {
        Behaviour::Update();
        calls.push_back("base caller");
    }
};

class Quiet : public Behaviour {};

class FrameLists : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    Engine engine{EngineOptions{.echoLog = false}};
};

TEST_F(FrameLists, BehavioursSwitchedOffEarlierInTheWalkAreNotCalled) {
    auto& a = GameObject::Create("a").AddComponent<Ticker>();
    auto& b = GameObject::Create("b").AddComponent<Ticker>();
    auto& c = GameObject::Create("c").AddComponent<Ticker>();
    auto& d = GameObject::Create("d").AddComponent<Ticker>();
    engine.Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
    calls.clear();
    a.disableNext = &b;
    c.destroyNext = &d;
    engine.Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    a.disableNext = nullptr;
    c.destroyNext = nullptr;  // d is gone
    b.SetEnabled(true);  // back at the end of the list
    engine.Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(FrameLists, PrivateOverridesAndOverridesCallingTheBaseKeepBeingCalled) {
    GameObject::Create("h").AddComponent<Hidden>();
    GameObject::Create("q").AddComponent<Quiet>();
    GameObject::Create("x").AddComponent<BaseCaller>();
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden h", "base caller", "late h", "hidden h", "base caller",
                                               "late h"}));
}

TEST_F(FrameLists, ClassRecordsTellWhichHooksAClassOverrides) {
    auto& quiet = GameObject::Create("q").AddComponent<Quiet>();
    auto& ticker = GameObject::Create("t").AddComponent<Ticker>();
    const auto* q = detail::ClassOf(quiet);
    const auto* t = detail::ClassOf(ticker);
    ASSERT_TRUE(q && t);
    EXPECT_EQ(q->overrides, 0u);
    EXPECT_EQ(t->overrides, detail::kUpdateHook);
    EXPECT_EQ(detail::ClassOf(quiet.transform()), nullptr);
}

}  // namespace
