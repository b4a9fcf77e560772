// The spin wheel view: the wheel (slice k drawn over the angles [45(k-1), 45k)) under a fixed pointer, the
// spin buttons, the prize bar with its three bonus prizes, the balances, and the result and claimed panels.
#include "SPin/Demo/WheelManager.h"
#include "Scenes/Menu/MainMenuViews.h"
#include "Scenes/Menu/MenuWidgets.h"
#include "Scenes/Menu/SpinWheelLabels.h"
#include "Scripts/Menu/MainMenu.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIParticle.h"

#include <cmath>

namespace Scenes::MainMenuParts {

using namespace Scenes::MenuWidgets;
using platform::Action;

namespace {

// A bonus prize: its button with the marks the controller switches (taken at child 3, ready at child 4).
platform::Button& MakePrize(platform::Transform& parent, int number, const WheelPrize& prize, float y) {
    // Builds one prize button at x 720. A band of 0 or more makes it a band prize, with the star
    // icon and the word Band; a negative band makes it a coin prize captioned with its amount. The
    // number goes into each object name, as in Prize2Taken.
    const std::string n = std::to_string(number);
    auto& button = MakeButton(parent, "Prize" + n, "", {720, y}, {150, 150}, "prize_not_ready");
    auto& t = button.transform();
    MakeImage(t, "Prize" + n + "Icon", prize.band >= 0 ? "icon_band_star" : "icon_coin_pile", {0, 10},
              {90, 90});
    MakeLabel(t, "Prize" + n + "Text", prize.band >= 0 ? "Band" : std::to_string(prize.coins), {0, -50},
              {140, 40}, 28);
    MakeImage(t, "Prize" + n + "Video", "icon_video", {50, 50}, {44, 44});
    // Creation order gives these marks their child indexes: icon 0, text 1, video 2, taken 3,
    // ready 4. Adding or moving a child above this point would make the controller switch the
    // wrong object.
    MakeImage(t, "Prize" + n + "Taken", "icon_check_taken", {40, -40}, {70, 70})
        .gameObject()
        .SetActive(false);
    MakeImage(t, "Prize" + n + "Ready", "glow_ready_yellow", {0, 0}, {190, 190})
        .gameObject()
        .SetActive(false);
    return button;
}

}  // namespace

// The menu must already be in built, with its coin and gem texts set, since both are read here.
// The data needs at least eight slices and three prizes: the code below indexes them directly,
// with no check on the size.
void BuildSpinWheelView(platform::Transform& canvas, const MenuData& data, Built& built) {
    View& view = MakeView(canvas, "SpinWheelView", "panel_wheel");
    auto& root = view.transform();
    built.views.emplace_back(&view);
    MainMenu& menu = *built.menu;
    menu.spinWheel = &view;

    auto& wheelManager = root.gameObject().AddComponent<WheelManager>();
    wheelManager.spinPanel = &view;
    wheelManager.slices = data.wheelSlices;
    wheelManager.prizes = data.wheelPrizes;
    // The bar image further down starts from the same value; change both together or the drawn bar
    // and the controller's amount start apart.
    wheelManager.fillAmmount = data.prizeBarStart;
    wheelManager.fillPerSpin = data.prizeBarPerSpin;
    wheelManager.freeCoins = data.freeCoins;
    wheelManager.freeGems = data.freeGems;
    wheelManager.wheel.minTime = data.wheelMinSpinTime;
    wheelManager.wheel.maxTime = data.wheelMaxSpinTime;
    wheelManager.mainMenucoinText = menu.CoinText;
    wheelManager.mainMenugemText = menu.gemText;

    MakeLabel(root, "SpinWheelTitle", "Lucky Spin", {-250, 470}, {600, 90}, 56);
    MakeImage(root, "WheelCoinIcon", "icon_coin", {215, 470}, {64, 64}).raycastTarget = false;
    wheelManager.coinText = &MakeLabel(root, "WheelCoinText", "0", {320, 470}, {150, 70}, 36);
    auto& plusCoins = MakeButton(root, "WheelFreeCoinsButton", "+", {450, 470}, {70, 70}, "button_plus");
    plusCoins.onClick.AddPersistentListener(Action(&wheelManager, &WheelManager::WatchVideoAdForCoins));
    MakeImage(root, "WheelGemIcon", "icon_gem", {555, 470}, {64, 64}).raycastTarget = false;
    wheelManager.gemText = &MakeLabel(root, "WheelGemText", "0", {650, 470}, {120, 70}, 36);
    auto& plusGems = MakeButton(root, "WheelFreeGemsButton", "+", {750, 470}, {70, 70}, "button_plus");
    plusGems.onClick.AddPersistentListener(Action(&wheelManager, &WheelManager::WatchVideoAdForGems));
    auto& close = MakeButton(root, "SpinWheelCloseButton", "", {880, 470}, {90, 90}, "button_close");
    // The close button has two listeners, ShowInt added first and the hide second. The lambda
    // holds a copy of the pointer to the view, so it needs nothing from this function's locals
    // after the return.
    close.onClick.AddPersistentListener(Action(&wheelManager, &WheelManager::ShowInt));
    View* self = &view;
    close.onClick.AddPersistentListener(Action([self] { self->Hide(0); }, &view));

    // The wheel with one label per slice, and the pointer over its top.
    // A gold rim, eight coloured wedges (each drawn from the centre outwards, turned to its angles) and a
    // hub.
    auto& wheel = MakeImage(root, "Wheel", "circle_yellow", {-250, -10}, {760, 760});
    // Four colours serve eight wedges. Because eight is a multiple of four, neighbours differ
    // across the seam too: wedge 8 has k = 7 and is purple, next to the red wedge 1.
    static constexpr const char* kSliceColours[] = {"slice_red", "slice_blue", "slice_green", "slice_purple"};
    for (int k = 0; k < 8; ++k) {
        auto& wedge = MakeImage(wheel.transform(), "SliceWedge" + std::to_string(k + 1), kSliceColours[k % 4],
                                {0, 0}, {356, 356});
        wedge.raycastTarget = false;
        auto& rect = platform::RectTransform::Of(wedge.gameObject());
        // With the pivot at the middle of the bottom edge, the wedge's tip sits on the wheel's
        // centre and the wedge turns about it. Its length of 356 against the wheel's radius of 380
        // leaves 24 units of gold rim visible.
        rect.pivot = {0.5f, 0};
        // Each wedge is turned to the middle of its slice: half a slice plus k whole ones. For k =
        // 0 that is 22.5, the middle of 0 to 45; for k = 7 it is 337.5, the middle of 315 to 360.
        rect.transform().SetLocalEulerAngles({0, 0, -(22.5f + 45.0f * static_cast<float>(k))});
    }
    MakeImage(wheel.transform(), "WheelHub", "circle_white", {0, 0}, {90, 90}).raycastTarget = false;
    // The labels lie on an unturned layer over the wheel and follow their wedges as it turns.
    auto& labelLayer = Node(root, "WheelLabels", {-250, -10}, {760, 760});
    // The layer is a sibling of the wheel with the same centre and size, so the wheel's rotation
    // does not reach the text, and positions measured from either centre agree.
    auto& follow = labelLayer.AddComponent<SpinWheelLabels>();
    follow.wheel = &wheel.transform();
    for (int k = 0; k < 8; ++k) {
        const WheelSlice& slice = data.wheelSlices[static_cast<std::size_t>(k)];
        // Gem slices name their unit and coin slices show the bare number: 1 gem, 5 gems, but just
        // 50 for fifty coins.
        auto& label = MakeLabel(
            labelLayer.transform(), "Slice" + std::to_string(k + 1),
            std::to_string(slice.amount) + (slice.isGem ? (slice.amount == 1 ? " gem" : " gems") : ""),
            SpinWheelLabels::PlaceFor(k, 0, follow.radius), {200, 50}, 30);
        follow.labels.emplace_back(&platform::RectTransform::Of(label.gameObject()));
    }
    wheelManager.spinWheel = &wheel.gameObject();
    // The pointer arrow turned to point down at the wheel.
    MakeImage(root, "WheelPointer", "wheel_pointer", {-250, 395}, {110, 110})
        .transform()
        .SetLocalEulerAngles({0, 0, -90});

    // Three spin buttons share this one place and size, and only the free one starts active. They
    // should be switched so that one is active at a time, or they cover each other. The tutorials
    // look this button up by the name FreeSpinButton.
    auto& freeSpin = MakeButton(root, "FreeSpinButton", "Spin Free", {300, -150}, {320, 120}, "button_green");
    freeSpin.onClick.AddPersistentListener(Action(&wheelManager, &WheelManager::Spin));
    wheelManager.freeSpin = &freeSpin.gameObject();
    auto& adSpin = MakeButton(root, "AdSpinButton", "Spin", {300, -150}, {320, 120}, "button_video");
    wheelManager.adSpinPointBtn = &adSpin;
    adSpin.gameObject().SetActive(false);
    auto& newAdSpin = MakeButton(root, "WatchAdSpinButton", "Spin", {300, -150}, {320, 120}, "button_video");
    newAdSpin.onClick.AddPersistentListener(Action(&wheelManager, &WheelManager::WatchVideoAd));
    newAdSpin.gameObject().SetActive(false);
    wheelManager.newWatchAdButton = &newAdSpin.gameObject();

    // The prize bar fills upwards beside the prizes.
    MakeImage(root, "PrizeBarFrame", "bar_frame", {560, 100}, {60, 560});
    auto& bar = MakeImage(root, "FreePrizeBar", "bar_fill", {560, 100}, {50, 550});
    bar.type = platform::ImageType::Filled;
    bar.fillMethod = platform::FillMethod::Vertical;
    bar.SetFillAmount(data.prizeBarStart);
    wheelManager.freePrizeBar = &bar;
    wheelManager.prize1 = &MakePrize(root, 1, data.wheelPrizes[0], -90);
    wheelManager.prize2 = &MakePrize(root, 2, data.wheelPrizes[1], 130);
    wheelManager.prize3 = &MakePrize(root, 3, data.wheelPrizes[2], 330);
    wheelManager.prize1->onClick.AddPersistentListener(
        Action(&wheelManager, &WheelManager::ClaimPrize1WithAd));
    wheelManager.prize2->onClick.AddPersistentListener(
        Action(&wheelManager, &WheelManager::ClaimPrize2WithAd));
    wheelManager.prize3->onClick.AddPersistentListener(
        Action(&wheelManager, &WheelManager::ClaimPrize3WithAd));
    auto fx = [&](const char* name) {
        return &Node(root, name, {0, 0}, {100, 100}).AddComponent<platform::UIParticle>();
    };
    wheelManager.prizeParticle1 = fx("PrizeParticle1");
    wheelManager.prizeParticle2 = fx("PrizeParticle2");
    wheelManager.coinParticle = fx("WheelCoinParticle");
    wheelManager.gemParticle = fx("WheelGemParticle");
    auto& claimFx =
        Node(root, "WheelClaimParticleCoin", {0, 0}, {10, 10}).AddComponent<platform::ParticleSystem>();
    // Without this the effect could play as soon as it wakes, before anything is claimed.
    claimFx.main.playOnAwake = false;
    wheelManager.claimParticleCoin = &claimFx;

    // A hint shown over the wheel until dismissed.
    auto& hint = MakeImage(root, "WheelHint", "note_wheel", {300, 100}, {340, 170});
    // The hint spans y 15 to 185 and the spin buttons end at y -90, so they stay uncovered while
    // the hint is open.
    MakeLabel(hint.transform(), "WheelHintText", "Spin to win!", {0, 30}, {320, 70}, 36);
    auto& okHint = MakeButton(hint.transform(), "WheelHintOk", "OK", {0, -45}, {140, 60}, "button_small");
    okHint.onClick.AddPersistentListener(Action(&wheelManager, &WheelManager::ok));
    wheelManager.go = &hint.gameObject();

    // The result panel.
    View& win = MakeView(root, "WinPanel", "panel_win", {800, 600});
    // The win and claimed panels are children of the wheel's view but also views of their own, so
    // each is added to the registry's list as well.
    built.views.emplace_back(&win);
    wheelManager.win = &win;
    auto& w = win.transform();
    MakeLabel(w, "WinTitle", "You won!", {0, 220}, {500, 80}, 52);
    wheelManager.rewardImage = &MakeImage(w, "WinRewardImage", wheelManager.Coin, {0, 80}, {160, 160});
    wheelManager.winT = &MakeLabel(w, "WinText", "", {0, -40}, {400, 70}, 48);
    // The tutorials find this button by its name, WinClaimButton. The controller receives the
    // button itself, while the panel's other two buttons get their listeners here.
    auto& take = MakeButton(w, "WinClaimButton", "Claim", {-190, -190}, {300, 110}, "button_green");
    wheelManager.claimButton = &take;
    auto& twice = MakeButton(w, "WinDoubleButton", "Claim x2", {190, -190}, {300, 110}, "button_video");
    twice.onClick.AddPersistentListener(Action(&wheelManager, &WheelManager::Claim2xReward));
    auto& okWin = MakeButton(w, "WinOkButton", "", {360, 260}, {70, 70}, "button_close");
    okWin.onClick.AddPersistentListener(Action(&wheelManager, &WheelManager::OkWin));

    View& claimed = MakeView(root, "WheelClaimedPanel", "panel_claimed", {700, 300});
    built.views.emplace_back(&claimed);
    wheelManager.claimedPAnel = &claimed;
    MakeLabel(claimed.transform(), "WheelClaimedText", "Claimed!", {0, 0}, {600, 120}, 60);
}

}  // namespace Scenes::MainMenuParts
