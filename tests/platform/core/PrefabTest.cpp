// Prefabs: a registered builder makes live copies at a pose, with fields set before anything wakes.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"

using namespace platform;

namespace {

// Builds small trees through prefabs and checks where they land, when they wake and what an empty
// prefab gives. MakeCan is the shared builder: it adds the behaviour first and sets its field
// afterwards, so a copy that woke too early would be caught. A test needs a live engine before it
// instantiates, and prefabs are used here both by registered name and as a plain local object.
struct Can : Behaviour {
    int value = 0;
    // Tells three outcomes apart: -1 means Awake did not run, 0 that it ran before the builder set
    // value, 7 that it ran after.
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
};

GameObject& MakeCan(Transform* parent) {
    auto& root = GameObject::Create("Can", parent);
    root.AddComponent<Can>().value = 7;
    auto& marker = GameObject::Create("Marker", &root.transform());
    marker.transform().SetLocalPosition({0, 1, 0});
    return root;
}

TEST(Prefab, InstantiateBuildsAFreshTreeAtThePoseUnderTheParent) {
    Engine engine{EngineOptions{.echoLog = false}};
    const Prefab can = Prefab::Register("TestCan", MakeCan);
    auto& holder = GameObject::Create("Holder");
    // The offset exposes a pose taken as local: x would then be 11 instead of 1.
    holder.transform().SetPosition({10, 0, 0});
    GameObject* a = Instantiate(can, {1, 2, 3}, Quat::Euler(0, 90, 0), &holder.transform());
    GameObject* b = Instantiate(Prefab::Find("TestCan"), {4, 0, 0}, Quat::identity);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), &holder.transform());
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_NEAR(a->transform().position().x, 1, 1e-4f) << "the pose is a world pose";
    // The marker one unit up stays one unit up after the turn.
    const Vector3 marker = a->transform().Find("Marker")->position();
    // The root is at y = 2 and the turn is about Y, so the marker ends at 2 + 1 = 3.
    EXPECT_NEAR(marker.y, 3, 1e-4f);
    EXPECT_EQ(a->GetComponent<Can>()->valueAtAwake, 7) << "Awake ran after the builder set the fields";
    EXPECT_TRUE(a->GetComponent<Can>()->HasAwoken());
}

TEST(Prefab, EmptyOrUnknownPrefabLogsOnceAndMakesNothing) {
    Engine engine{EngineOptions{.echoLog = false}};
    EXPECT_FALSE(Prefab::Find("NoSuchPrefab"));
    EXPECT_EQ(Instantiate(Prefab::Find("NoSuchPrefab"), {0, 0, 0}, Quat::identity), nullptr);
    EXPECT_EQ(Debug::CountLogged("Instantiate: the prefab is empty (not registered or no builder)"), 1);
}

TEST(Prefab, CopiesInsideABuilderWakeWithTheScene) {
    Engine engine{EngineOptions{.echoLog = false}};
    const Prefab can("LocalCan", MakeCan);
    Can* inner = nullptr;
    {
        // Holds back waking until the block closes, which is why the same pointer is checked again
        // after it.
        BuildScope scene;
        inner = Instantiate(can)->GetComponent<Can>();
        EXPECT_FALSE(inner->HasAwoken()) << "nothing wakes before the scene's builder returns";
    }
    EXPECT_TRUE(inner->HasAwoken());
    EXPECT_EQ(can.name(), "LocalCan");
}

}  // namespace
