#pragma once
// A canvas built by BuildMenuShopsAndPrompts alone, on top of the real boot scene's services (ads that
// fill, analytics), for the tests of the shops and prompts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scenes/Menu/MenuShopsAndPrompts.h"
#include "Scenes/SceneCatalog.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/Menu/MenuData.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/Sandbox.h"
#include "platform/sdk/firebase/AnalyticsLog.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

class MenuCanvasFixture : public ::testing::Test {
  protected:
    MenuCanvasFixture() {
        Scenes::RegisterAll();
        platform::SceneManager::RegisterScene("ShopsAndPrompts", [this] {
            auto& canvas = Scenes::ui::MakeCanvas("TestCanvas");
            // The menu's own opener of the outfit view, as the main menu has it.
            Scenes::ui::MakeButton("ShopButton", canvas.transform(), {-300, -410}, {200, 120}, "button_shop");
            built = Scenes::BuildMenuShopsAndPrompts(canvas.transform(), data);
            auto& handler = platform::GameObject::Create("UIViewHandler").AddComponent<UIViewHandler>();
            handler.allViews = built.views;
        });
    }

    // The boot scene's services, then the test canvas; waitForVideo: until a rewarded video is ready.
    void Start(bool waitForVideo = true) {
        world.LoadScene("Boot");
        world.Step();
        // The test canvas stands in for the splash: Firebase's answer must not move on from it.
        FirebaseSetup::Instance()->nextSceneName.clear();
        world.LoadScene("ShopsAndPrompts");
        world.Step();
        if (!waitForVideo) return;
        ASSERT_TRUE(world.AdvanceUntil(
            [&] { return DeliverAndDismiss(), HybridAdManager::Instance()->IsRewardedReady(); }, 15.0f));
        // The start-up's app-open ad comes a few seconds in; it is not what the tests are about.
        world.AdvanceUntil(
            [&] { return DeliverAndDismiss(), HybridAdManager::Instance()->StartUpFinished(); }, 15.0f);
        DeliverAndDismiss();
    }
    // Delivers SDK completions and closes a full-screen ad that is on screen.
    void DeliverAndDismiss() {
        world.DeliverSdk();
        if (platform::sdk::Sandbox::Current().IsShowingAd()) {
            platform::sdk::Sandbox::Current().CloseShownAd(false);
            world.DeliverSdk();
        }
    }
    bool Press(std::string_view name) { return world.Click(name); }
    // The video that a press asked for is watched to the end; the next one loads.
    void WatchVideo() {
        world.DeliverSdk();
        ASSERT_TRUE(platform::sdk::Sandbox::Current().IsShowingAd()) << "no video is on screen";
        platform::sdk::Sandbox::Current().CloseShownAd(true);
        world.DeliverSdk();
        world.Step();
        world.AdvanceUntil(
            [&] { return (world.DeliverSdk(), HybridAdManager::Instance()->IsRewardedReady()); }, 15.0f);
    }
    int CountEvents(std::string_view name, std::string_view placement) {
        int n = 0;
        for (const auto& e : platform::sdk::firebase::AnalyticsLog::CurrentSession()) {
            const auto* p = e.Find("Rewarded_Video_Watched_Key");
            n += e.name == name && p && p->text == placement;
        }
        return n;
    }
    // Active or not.
    static platform::GameObject& Object(std::string_view name) {
        for (const auto& object : platform::Engine::Current().Objects())
            if (!object->IsDestroying() && object->name == name) return *object;
        ADD_FAILURE() << "no object " << name;
        return platform::GameObject::Create("missing");
    }
    static bool Shown(std::string_view name) {
        const auto* group = Object(name).GetComponent<platform::CanvasGroup>();
        return group && group->alpha() > 0.99f && group->blocksRaycasts;
    }
    static bool Hidden(std::string_view name) {
        const auto* group = Object(name).GetComponent<platform::CanvasGroup>();
        return group && group->alpha() < 0.01f && !group->blocksRaycasts;
    }

    platform::TestWorld world;
    MenuData data;
    Scenes::MenuShopsAndPrompts built;
};
