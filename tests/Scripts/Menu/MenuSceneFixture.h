#pragma once
// The real "MainMenu" scene on a test world: optionally after the boot scene brought the ad services up
// with a rewarded video ready, on a fixed calendar date.
#include <gtest/gtest.h>

#include <string>

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scenes/SceneCatalog.h"
#include "platform/core/Calendar.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sandbox.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Text.h"

class MenuSceneFixture : public ::testing::Test {
  protected:
    platform::TestWorld world;

    MenuSceneFixture() {
        Scenes::RegisterAll();
        platform::Calendar::SetToday(Day(2026, 3, 1));
        // Past the first-run views, unless a test says otherwise.
        platform::PlayerPrefs::SetInt("Profile", 1);
    }

    static platform::Date Day(int y, int m, int d) { return platform::Date::FromYmd(y, m, d).value(); }

    // The boot scene's ad services, started, with a video loaded.
    void BootAds() {
        world.LoadScene("Boot");
        const bool ready = world.AdvanceUntil(
            [&] { return (world.DeliverSdk(), HybridAdManager::Instance()->IsRewardedReady()); }, 15.0f);
        ASSERT_TRUE(ready) << "no rewarded video loaded";
        // The start's app-open ad, if one took the screen.
        if (platform::sdk::Sandbox::Current().IsShowingAd()) CloseAd(false);
    }

    void LoadMenu() {
        world.LoadScene("MainMenu");
        world.Step();
    }

    // Closes the full-screen ad and lets its reward (if earned) arrive.
    void CloseAd(bool earned) {
        ASSERT_TRUE(platform::sdk::Sandbox::Current().IsShowingAd());
        platform::sdk::Sandbox::Current().CloseShownAd(earned);
        for (int i = 0; i < 30; ++i) {
            world.DeliverSdk();
            world.Step();
        }
    }

    // The video requested by the last offer, watched to the end (or not).
    void WatchVideo(bool earned = true) {
        world.DeliverSdk();
        world.Step();
        CloseAd(earned);
        // The next video loads for the next offer.
        world.AdvanceUntil(
            [&] { return (world.DeliverSdk(), HybridAdManager::Instance()->IsRewardedReady()); }, 10.0f);
    }

    template <class T>
    T& Find() {
        T* found = platform::FindObjectOfType<T>(true);
        if (!found) ADD_FAILURE() << "no component of the asked type in the scene";
        return *found;
    }

    // Also the labels of inactive objects.
    std::string Label(const char* name) {
        platform::GameObject* go = nullptr;
        for (const auto& object : platform::Engine::Current().Objects())
            if (object->name == name && !object->IsDestroying()) go = object.get();
        auto* text = go ? go->GetComponent<platform::Text>() : nullptr;
        return text ? text->plainText() : std::string("<no label ") + name + ">";
    }
    static int Int(std::string_view key, int fallback = 0) {
        return platform::PlayerPrefs::GetInt(key, fallback);
    }
};
