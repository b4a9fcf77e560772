// One-instance components: lookup, creation on demand, duplicates, survival of scene loads.
#include <gtest/gtest.h>

#include "Scripts/Singelton.h"

using namespace platform;

namespace {

class Keeper : public Singelton<Keeper> {
  public:
    int value = 0;
};

class SingeltonTest : public ::testing::Test {
  protected:
    SingeltonTest() {
        SceneManager::RegisterScene("Boot", [this] {
            if (placeInBoot) GameObject::Create("placed").AddComponent<Keeper>().value = 7;
        });
        SceneManager::RegisterScene("Next", [this] {
            if (placeInNext) GameObject::Create("copy").AddComponent<Keeper>().value = 9;
        });
    }
    Engine engine{EngineOptions{.echoLog = false}};
    bool placeInBoot = true;
    bool placeInNext = true;
};

TEST_F(SingeltonTest, PlacedInstanceKeepsItsSettingsAndACopyRemovesItself) {
    engine.LoadSceneNow("Boot");
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 7);
    SceneManager::LoadScene("Next");
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(GameObject::Find("copy"), nullptr) << "the duplicate destroyed its own object";
    EXPECT_EQ(FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SingeltonTest, InstanceWithNonePlacedCreatesABareOneNamedAfterTheClass) {
    placeInBoot = false;
    placeInNext = false;
    engine.LoadSceneNow("Boot");
    Keeper* created = Keeper::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name, "Keeper");
    EXPECT_EQ(created->value, 0);
    SceneManager::LoadScene("Next");
    engine.Tick(0.02f);
    EXPECT_EQ(Keeper::Instance(), created) << "created singletons survive scene loads";
}

TEST_F(SingeltonTest, SceneSettingCanKeepItInItsScene) {
    SceneManager::RegisterScene("Local", [] {
        auto& k = GameObject::Create("local").AddComponent<Keeper>();
        k.dontDestroyOnLoad = false;
    });
    placeInNext = false;
    engine.LoadSceneNow("Local");
    Ref<Keeper> local(Keeper::Instance());
    SceneManager::LoadScene("Next");
    engine.Tick(0.02f);
    EXPECT_FALSE(local);
    EXPECT_NE(Keeper::Instance(), nullptr) << "a fresh bare one is made on demand";
}

}  // namespace
