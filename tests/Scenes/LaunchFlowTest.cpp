// Launch to menu on the real boot and splash scenes: the first scene's starters, the splash bookkeeping, the
// loaders that wait for the ad manager, and the scene changes by name with their fallback.
#include <gtest/gtest.h>

#include <string>

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "1.ZentrikPlugin/Scripts/Others/IAPManager.h"
#include "Scenes/LaunchScenes.h"
#include "Scenes/SceneCatalog.h"
#include "Scripts/LoadNextSceneToAds.h"
#include "Scripts/NextSceneLoader.h"
#include "Scripts/SceneFlow.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

std::string ActiveScene() {
    return SceneManager::GetActiveScene().name();
}

class LaunchFlowTest : public ::testing::Test {
  protected:
    LaunchFlowTest() {
        Scenes::RegisterAll();
        // A build without the tutorial level gets a stand-in that shows the request arrived.
        if (!SceneManager::HasScene("Tutorial"))
            SceneManager::RegisterScene("Tutorial", [] { GameObject::Create("TutorialStandIn"); });
        SceneManager::RegisterScene("Lobby", [] { GameObject::Create("LobbyStandIn"); });
    }
    // The SDK's answers are delivered inside the condition, on each check, since a scene may be
    // waiting for one of them before it leaves. False means the scene was not reached within the
    // given seconds.
    bool RunUntilScene(const std::string& name, float seconds) {
        return world.AdvanceUntil(
            [&] {
                world.DeliverSdk();
                return ActiveScene() == name;
            },
            seconds);
    }
    // A timeout gives -1 instead of the elapsed time, so a comparison with a loader's delay fails
    // rather than passing on the limit.
    float TimeOf(const std::string& name, float limit) {
        const float start = Time::time();
        return RunUntilScene(name, limit) ? Time::time() - start : -1.0f;
    }
    TestWorld world;
};

TEST_F(LaunchFlowTest, FreshInstallGoesFromBootThroughTheSplashToTheTutorial) {
    world.LoadScene("Boot");
    // Firebase's answer leaves the first scene within a fraction of a second.
    ASSERT_TRUE(RunUntilScene("Splash", 1.0f));
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("firstTimeGameLoad", 0), 1);
    // The default -1 tells a key that was written as 0 from one that was not written.
    EXPECT_EQ(PlayerPrefs::GetInt("isRateUs", -1), 0) << "no rate-us request on the very first launch";
    ASSERT_TRUE(RunUntilScene("Tutorial", 15.0f)) << "the splash never left";
    EXPECT_TRUE(world.Logged("Scene requested: \"Tutorial\""));
    EXPECT_EQ(world.CountLogged("Scene requested: \"Splash\""), 0)
        << "Firebase's own load is the one way out of the first scene; the safety net stayed quiet";
}

TEST_F(LaunchFlowTest, LaterLaunchRequestsTheRateUsPopupAndSkipsAWonTutorial) {
    PlayerPrefs::SetInt("firstTimeGameLoad", 1);
    PlayerPrefs::SetInt("isTutorialCompleted", 1);
    // The four keys start at 1 so that a 0 afterwards has to come from the launch resetting them;
    // the default -1 in the check below makes a merely deleted key fail as well.
    for (auto key : {"first", "second", "third", "fourth"}) PlayerPrefs::SetInt(key, 1);
    world.LoadScene("Boot");
    ASSERT_TRUE(RunUntilScene("Splash", 1.0f));
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("isRateUs", 0), 1);
    for (auto key : {"first", "second", "third", "fourth"}) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
    ASSERT_TRUE(RunUntilScene("MainMenu", 15.0f));
}

TEST_F(LaunchFlowTest, SplashBarFillsOverThreeSeconds) {
    world.LoadScene("Splash");
    world.Step();
    auto* fill = GameObject::Find("LoadingBarFill")->GetComponent<Image>();
    ASSERT_NE(fill, nullptr);
    // Half of the three seconds gives a fill of 0.5; the tolerance of 0.05 stands for 0.15 s,
    // which leaves room for the step already taken. The next advance brings the total past 3.1 s,
    // beyond the end, where the bar must stop at exactly 1.
    world.Advance(1.5f);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.05f);
    world.Advance(1.6f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
}

TEST_F(LaunchFlowTest, SplashLoadedAfterTheAdManagerFinishedStillLeaves) {
    PlayerPrefs::SetInt("isTutorialCompleted", 1);
    // The splash arrives only after the ad manager's start-up is over (a slow fixed-delay starter did that).
    SceneManager::RegisterScene("Quiet", [] { HybridAdManager::Instance(); });
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    world.LoadScene("Quiet");
    ASSERT_TRUE(world.AdvanceUntil([] { return HybridAdManager::Instance()->StartUpFinished(); }, 3.0f));
    // Four more seconds put the end of the start-up well in the past, so a loader in the splash
    // cannot rely on being told about it and has to ask for the state.
    world.Advance(4.0f);
    world.LoadScene("Splash");
    const float waited = TimeOf("MainMenu", 10.0f);
    EXPECT_NEAR(waited, LoadNextSceneToAds::kDelay, 0.1f) << "the loader acted as soon as it was enabled";
}

TEST_F(LaunchFlowTest, SplashLoaderActsOnceOnTheEventAndWaitsItsDelay) {
    PlayerPrefs::SetInt("isTutorialCompleted", 1);
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    SceneManager::RegisterScene("Waiting", [] {
        HybridAdManager::Instance();
        GameObject::Create("Loader").AddComponent<NextSceneLoader>();
    });
    world.LoadScene("Waiting");
    world.Step();
    auto* loader = FindObjectOfType<NextSceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->HasActed()) << "start-up is not over yet";
    // Stopping at the moment the loader acts makes the measurement below start there, so TimeOf
    // gives the loader's delay without the start-up time before it.
    ASSERT_TRUE(world.AdvanceUntil([&] { return loader->HasActed(); }, 3.0f));
    EXPECT_TRUE(HybridAdManager::Instance()->StartUpFinished());
    EXPECT_NEAR(TimeOf("MainMenu", 8.0f), NextSceneLoader::kDelay, 0.1f);
}

struct FallbackCase {
    const char* requested;
    const char* loaded;
    const char* line;  // the error or warning, empty for none
    bool isError;
};

TEST_F(LaunchFlowTest, SceneNamesThatNameNoSceneFallBackToTheMainMenu) {
    const FallbackCase cases[] = {
        {"", "MainMenu", "Scene name is empty.", true},
        {"Nowhere", "MainMenu", "Scene \"Nowhere\" is not in this build; loading \"MainMenu\" instead.",
         true},
        // Every scene of the game is in the build now.
        {"Valentine", "Valentine", "", false},
        {"Lobby", "Lobby", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        // Each case starts again from the splash, which is none of the expected results, so a
        // request that did nothing cannot pass. The log is cleared after the load to leave only
        // what the request itself brings about.
        world.LoadScene("Splash");
        Debug::ClearCaptured();
        SceneFlow::Load(c.requested);
        world.Step();
        EXPECT_EQ(ActiveScene(), c.loaded);
        int errors = 0;
        int warnings = 0;
        for (const auto& line : world.Logs()) {
            errors += line.level == LogLevel::Error;
            warnings += line.level == LogLevel::Warning &&
                        line.text.find("is not in this build") != std::string::npos;
        }
        if (*c.line) {
            EXPECT_TRUE(world.Logged(c.line));
        }
        EXPECT_EQ(errors, *c.line && c.isError ? 1 : 0);
        EXPECT_EQ(warnings, *c.line && !c.isError ? 1 : 0);
    }
}

TEST_F(LaunchFlowTest, LoadNextSceneToAdsWithoutANameStillLeavesTheSplash) {
    for (int tutorialWon : {0, 1}) {
        SCOPED_TRACE(tutorialWon);
        PlayerPrefs::SetInt("isTutorialCompleted", tutorialWon);
        world.LoadScene("Splash");
        world.Step();
        Debug::ClearCaptured();
        auto* loader = FindObjectOfType<LoadNextSceneToAds>();
        ASSERT_NE(loader, nullptr);
        // The name is wiped and the loader called directly, with no wait for the ad manager. Its
        // fallback follows isTutorialCompleted, 0 to Tutorial and 1 to MainMenu, whereas
        // SceneFlow::Load with an empty name goes to MainMenu in the test above.
        loader->nextSceneName.clear();
        loader->LoadNextScene();
        world.Step();
        EXPECT_EQ(world.CountLogged("Scene name is empty."), 1);
        EXPECT_EQ(ActiveScene(), tutorialWon ? "MainMenu" : "Tutorial");
    }
}

TEST_F(LaunchFlowTest, TheFirstSceneIsLeftOnlyOnce) {
    world.LoadScene("Boot");
    ASSERT_TRUE(RunUntilScene("Splash", 1.0f));
    // A late starter (or a second Firebase answer) must not bring the splash back.
    SceneFlow::LeaveFirstScene("Splash");
    world.Step();
    // The scene name alone would prove nothing here, as a reloaded splash is also called Splash;
    // the logged line is what shows that the second request was refused.
    EXPECT_TRUE(world.Logged("The first scene was already left; \"Splash\" is not loaded again."));
    EXPECT_EQ(ActiveScene(), "Splash");
}

TEST_F(LaunchFlowTest, AdsRemovedPurchaseHoldsFromTheFirstScene) {
    // Despite its name, ShowAds at 1 stands for the ads having been removed: this test expects
    // IsAdsRemoved with it, and the next one expects the opposite when the key is not set.
    PlayerPrefs::SetInt("ShowAds", 1);
    world.LoadScene("Boot");
    world.Step();
    EXPECT_TRUE(IAPManager::Instance()->IsAdsRemoved()) << "restored before the splash asks for a banner";
}

TEST_F(LaunchFlowTest, AdsStayOnWithoutThePurchase) {
    world.LoadScene("Boot");
    world.Step();
    EXPECT_FALSE(IAPManager::Instance()->IsAdsRemoved());
}

}  // namespace
