#include "Scenes/LaunchScenes.h"

#include "1.ZentrikPlugin/PluginBuilder.h"
#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "Scenes/Level/LevelSounds.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/AdsRemoval.h"
#include "Scripts/LoadNextSceneToAds.h"
#include "Scripts/RewardedVideoNotAvailable.h"
#include "Scripts/RunTimeDataSet.h"
#include "Scripts/SceneFlow.h"
#include "Scripts/Splash.h"
#include "Scripts/SplashSceneLoader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scenes {

using platform::GameObject;

namespace {

// The shared "no video" popup: on the first scene, kept for the whole run, above every scene's UI.
void BuildNoVideoPopup() {
    auto& canvas = ui::MakeCanvas("RewardedVideoNotAvailable", 100);
    auto& holder = canvas.gameObject().AddComponent<RewardedVideoNotAvailable>();
    auto& panel = ui::FullScreen("RewardedVideoPanel", canvas.transform());
    panel.AddComponent<platform::Image>().color = platform::Color(0, 0, 0, 0.6f);
    auto& card = ui::MakeImage("RewardedVideoCard", panel.transform(), {0, 0}, {900, 500}, "popup_card");
    ui::MakeLabel("RewardedVideoText", card.transform(), {0, 60}, {800, 200},
                  "No video is available right now.\nPlease try again in a moment.", 44);
    auto& close = ui::MakeButton("RewardedVideoCloseButton", card.transform(), {0, -160}, {360, 120},
                                 "btn_green", "OK");
    platform::Ref<GameObject> panelRef = &panel;
    close.onClick.AddPersistentListener(platform::Action(
        [panelRef] {
            if (panelRef) panelRef->SetActive(false);
        },
        &holder));
    holder.rewardedVideoPanel = &panel;
    panel.SetActive(false);
}

// The splash's background, logo and title: also what the first scene shows while its services start.
platform::Transform& BuildSplashLook() {
    auto& canvas = ui::MakeCanvas("SplashCanvas");
    auto& root = canvas.transform();
    auto& background = ui::FullScreen("SplashBackground", root).AddComponent<platform::Image>();
    background.sprite = "splash_background";
    // Stacked between the MREC the splash shows at the top and the banner at the bottom.
    ui::MakeLabel("SplashTitle", root, {0, 50}, {1400, 140}, "Wobblecrest", 100);
    ui::MakeImage("SplashLogo", root, {0, -140}, {520, 260}, "splash_logo");
    return root;
}

}  // namespace

void BuildBoot() {
    // The player sees the splash from the first frame on instead of an empty window.
    BuildSplashLook();
    const PluginObjects plugin = BuildPluginObjects(PluginSettings::Load());
    // The plugin's flag is not saved; the purchase is, and it must hold before the splash asks for ads.
    AdsRemoval::Restore(*plugin.iapManager);
    // Firebase's answer (a fraction of a second) leaves the first scene for the splash.
    if (plugin.firebase->nextSceneName.empty())
        plugin.firebase->nextSceneName = std::string(SceneFlow::kSplash);

    auto& flags = GameObject::Create("RunTimeDataSet").AddComponent<RunTimeDataSet>();
    flags.Show_Ads_On_Main_Menu = true;

    BuildNoVideoPopup();

    // A safety net should Firebase's answer never leave the first scene; it does nothing once it was left.
    GameObject::Create("SplashSceneLoader").AddComponent<SplashSceneLoader>();
}

void BuildSplash() {
    auto& root = BuildSplashLook();

    ui::MakeImage("LoadingBarBack", root, {0, -310}, {1000, 56}, "loading_bar_back");
    auto& fill = ui::MakeImage("LoadingBarFill", root, {0, -310}, {980, 40}, "loading_bar_fill");
    fill.type = platform::ImageType::Filled;
    fill.fillMethod = platform::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.SetFillAmount(0);
    ui::MakeLabel("LoadingText", root, {0, -358}, {600, 50}, "Loading...", 34);

    auto& splash = GameObject::Create("Splash").AddComponent<Splash>();
    splash.fillBar = &fill;
    auto& loader = GameObject::Create("LoadNextSceneToAds").AddComponent<LoadNextSceneToAds>();
    loader.nextSceneName = std::string(SceneFlow::kMainMenu);
    // The level scenes' sounds are made here, under the loading bar, once per run.
    LevelSounds::Prepare();
}

}  // namespace Scenes
