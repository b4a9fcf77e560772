// The scenario commands that play a level as a person would: steering the stick toward an object (or the
// nearest of a name) along the nav mesh or straight, with jumps over what stands in the way, and the
// expectations that read the result (count, near, touching). On a small field built here.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/ScenarioRunner.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

// Walks by the stick in world axes (no camera in this field: forward is +z) and counts jumps.
class Walker : public Behaviour {
  public:
    // Position is written straight to the transform at 4 m per second and per axis, so the wall's
    // collider does not hold the walker back. The speed is tied to deltaTime, which makes the
    // waits in the scripts count seconds and not frames.
    void Update() override {
        const Vector3 move(Input::GetAxisRaw("Horizontal"), 0, Input::GetAxisRaw("Vertical"));
        transform().SetPosition(transform().position() + move * (4.0f * Time::deltaTime()));
        // GetKeyDown is true in the frame the key goes down, so a held Space counts as one jump.
        // The count lives in PlayerPrefs because a script can read it there with "expect pref int
        // jumps".
        if (Input::GetKeyDown(KeyCode::Space)) PlayerPrefs::SetInt("jumps", PlayerPrefs::GetInt("jumps") + 1);
    }
};

GameObject& Marker(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetPosition(at);
    return go;
}

// The floor box is 0.5 thick and centred at y -0.25, so its top is at y 0, where the markers
// stand; it spans -10 to 10 in x and z. The wall covers x -9 to 7 and z 2.8 to 3.2, which leaves 3
// m free at the east end.
void BuildField() {
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition(Vector3(0, -0.25f, 0));
    floor.AddComponent<NavMeshSource>().SetBox(Vector3(0), Vector3(20, 0.5f, 20));
    // A wall across the middle with a gap at its east end: the nav path goes round by the gap.
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition(Vector3(-1, 0.5f, 3));
    wall.AddComponent<NavMeshSource>().SetBox(Vector3(0), Vector3(16, 1, 0.4f));
    // Marks the box as ground to keep out of the bake, so the mesh is cut here instead of gaining
    // a surface on top of the wall.
    wall.GetComponent<NavMeshSource>()->area = NavMesh::NotWalkableArea;
    // The mesh source shapes the bake; this collider gives physics the same 16 x 1 x 0.4 box.
    wall.AddComponent<BoxCollider>().SetSize(Vector3(16, 1, 0.4f));
    // Baked once both sources are in place; a source added later would not be in this mesh. The
    // markers below have no source, so they can follow it.
    NavMesh::Bake();
    GameObject& walker = Marker("Walker", Vector3(0, 0, 0));
    walker.AddComponent<Walker>();
    Marker("Coin_3", Vector3(0, 0, 0.2f), &walker.transform());  // carried: never a target
    Marker("Flag", Vector3(0, 0, 6));
    // Coin distances from the walker's start: Coin_1 about 5.4 m, Coin_2 about 2.2 m, Coin_9 1 m.
    // The nearest test depends on this order, so keep it when moving a coin.
    GameObject& coins = Marker("Coins", Vector3(0));
    Marker("Coin_1", Vector3(-5, 0, -2), &coins.transform());
    Marker("Coin_2", Vector3(2, 0, -1), &coins.transform());
    Marker("Coin_9", Vector3(1, 0, 0));  // nearest of all, but not below Coins

    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    // std::pair deduces const char* for the names, so names of different length still form one
    // list. The boxes are 100 wide with centres at 0, 40 and 400: Tip and Middle overlap by 60,
    // while Tip and Far have 300 between them.
    for (auto [name, x] : {std::pair{"Tip", 0.0f}, std::pair{"Middle", 40.0f}, std::pair{"Far", 400.0f}}) {
        GameObject& go = GameObject::Create(name, &canvas.transform());
        auto& rect = RectTransform::Of(go);
        rect.anchoredPosition = {x, 0};
        rect.sizeDelta = {100, 100};
        go.AddComponent<Collider2D>().isTrigger = true;
    }
}

class Steering : public ::testing::Test {
  protected:
    // Runs after world and runner are built. The scene has to be registered under this name before
    // Run loads it.
    Steering() { SceneManager::RegisterScene("Field", BuildField); }
    // Each script starts from a freshly loaded field that has had one step, so the cases give just
    // their own commands, one to a line.
    ScenarioResult Run(const std::string& script) { return runner.Run("load Field\nstep\n" + script); }
    // Call it after Run has loaded the field: the result of Find is used without a check.
    Vector3 WalkerAt() { return GameObject::Find("Walker")->transform().position(); }

    TestWorld world;
    // Built from world, so it must stay declared after it.
    ScenarioRunner runner{world};
};

// Going round by the gap is about 15.5 m (7.5 m to the wall's east end, 0.4 m past it, 7.5 m back
// to the flag), roughly 4 s at walking speed, so the 15 s limit leaves ample room. The second near
// check comes a step after "steer off" and shows that the walker stays where it arrived.
TEST_F(Steering, ToAnObjectAlongTheNavPathRoundTheWall) {
    const ScenarioResult result =
        Run("steer Walker to Flag\n"
            "until 15 expect near Walker Flag within 0.3\n"
            "steer off\n"
            "step\n"
            "expect near Walker Flag within 0.3");
    ASSERT_TRUE(result.passed) << result.Describe();
    EXPECT_GT(WalkerAt().z, 3.2f) << "past the wall";
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f) << "steer off rests the stick";
    // The command did not ask for jumping, so Space must stay untouched.
    EXPECT_EQ(PlayerPrefs::GetInt("jumps"), 0);
}

// The wait ends at the first check that finds one jump, so the position read afterwards tells
// where the tap came. With z above 1.5 it came less than 1.3 m from the wall's near face at 2.8,
// not at the start.
TEST_F(Steering, StraightAndJumpingTapsSpaceAtTheWallOnce) {
    const ScenarioResult result =
        Run("steer Walker to Flag straight jumping\n"
            "until 2 expect pref int jumps == 1\n"
            "steer off");
    ASSERT_TRUE(result.passed) << result.Describe();
    // Walker and flag both have x 0, so a straight course never needs the horizontal axis; the way
    // by the gap would move x towards 7.
    EXPECT_NEAR(WalkerAt().x, 0.0f, 1e-3f) << "straight at the flag, not round by the gap";
    EXPECT_GT(WalkerAt().z, 1.5f);
}

// Counting takes in the carried coin (4 in all), but steering must pass it over although it is
// just 0.2 m away. The first target is therefore Coin_9. From there Coin_2 is about 1.4 m off and
// Coin_1 about 6.3 m, so the search below Coins goes to Coin_2.
TEST_F(Steering, NearestPicksAmongTheNamedOnesBelowTheObjectNeverOneCarried) {
    ScenarioResult result =
        Run("expect count Coin_* == 4\n"
            "expect count Coin_* in Coins == 2\n"
            "expect count Coin_* in Walker == 1\n"
            "steer Walker to nearest Coin_*\n"
            "until 3 expect near Walker Coin_9 within 0.2\n"
            "steer Walker to nearest Coin_* in Coins\n"
            "until 3 expect near Walker Coin_2 within 0.2");
    EXPECT_TRUE(result.passed) << result.Describe();
}

// One bad script and a piece of the message it must give. The title becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct FailCase {
    const char* title;
    const char* script;
    const char* message;
};

// Adds the parameter to the existing fixture, so the cases share its field and its Run.
class SteeringFailures : public Steering, public ::testing::WithParamInterface<FailCase> {};

TEST_P(SteeringFailures, NameWhatIsWrong) {
    const ScenarioResult result = Run(GetParam().script);
    ASSERT_FALSE(result.passed);
    // Looks for a part of the message, so the wording around it may change without breaking the
    // case.
    EXPECT_NE(result.message.find(GetParam().message), std::string::npos) << result.Describe();
}

// The numbers come from the field: two coins hang below Coins, so a count of 3 fails and reports
// 2, and the flag stands 6 m from a walker that has not moved. Moving either in BuildField means
// changing these messages too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SteeringFailures,
    ::testing::Values(
        FailCase{"NoMover", "steer Ghost to Flag", "no object named Ghost to steer"},
        FailCase{"NoTarget", "steer Walker to Ghost", "no object named Ghost to steer to"},
        FailCase{"NoContainer", "steer Walker to nearest Coin_* in Ghost", "no object named Ghost"},
        FailCase{"BadOption", "steer Walker to Flag sideways", "straight and jumping"},
        FailCase{"MissingTo", "steer Walker Flag", "expected 'to'"},
        FailCase{"CountWrong", "expect count Coin_* in Coins == 3", "2 active Coin_* below Coins"},
        FailCase{"CountBadNumber", "expect count Coin_* == -1", "out of range"},
        FailCase{"NotNear", "expect near Walker Flag", "6.00 m apart"},
        FailCase{"NearNegative", "expect near Walker Flag within -1", "must not be negative"},
        FailCase{"NotTouching", "expect touching Tip Far", "do not overlap"},
        FailCase{"TouchingNoCollider", "expect touching Tip Walker", "Walker has no Collider2D"}),
    [](const ::testing::TestParamInfo<FailCase>& test) { return std::string(test.param.title); });

// Asked in both orders, since the answer must not depend on which object is named first.
TEST_F(Steering, TouchingReadsTheUiTriggerVolumes) {
    const ScenarioResult result = Run("expect touching Tip Middle\nexpect touching Middle Tip");
    EXPECT_TRUE(result.passed) << result.Describe();
}

}  // namespace
