// The daily reward view: seven day slots in a row, the balances with their "+" buttons, the close button,
// and the claimed panel with its take and double buttons.
#include "Scenes/Menu/MainMenuViews.h"
#include "Scenes/Menu/MenuWidgets.h"
#include "Scripts/Menu/DailyReward.h"
#include "Scripts/Menu/MainMenu.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIParticle.h"

namespace Scenes::MainMenuParts {

using namespace Scenes::MenuWidgets;
using platform::Action;

// Runs after BuildMainView: it reads the coin and gem labels, the two flying-reward effects and
// the daily reward button that BuildMainView stores in the menu and in built. built.menu must be
// set as well, since it is dereferenced at once.
void BuildDailyRewardView(platform::Transform& canvas, const MenuData& data, Built& built) {
    // A dimmed screen with the calendar panel on it, so the menu's own buttons do not read as the view's.
    View& view = MakeView(canvas, "DailyRewardView", "white");
    // The tint is black at 60 percent alpha, so the menu stays visible but darker behind the
    // calendar. The pointer is used unchecked and relies on MakeView putting an Image on the
    // view's own object.
    view.GetComponent<platform::Image>()->color = platform::Color(0, 0, 0, 0.6f);
    auto& root =
        MakeImage(view.transform(), "DailyRewardPanel", "panel_big", {0, 0}, {1500, 860}).transform();
    built.views.emplace_back(&view);
    MainMenu& menu = *built.menu;
    menu.DailyReward = &view;

    // The controller sits on the calendar panel, while dailyRewardPanel points at the dimmed view
    // around it, so hiding through that pointer concerns the dimming as well as the calendar.
    auto& daily = root.gameObject().AddComponent<DailyReward>();
    daily.dailyRewardPanel = &view;
    // std::copy does no bounds check: daily.rewards needs room for every entry of
    // data.dailyRewards. The slot loop below also reads kSlots entries from the data, so the two
    // sizes have to agree.
    std::copy(data.dailyRewards.begin(), data.dailyRewards.end(), daily.rewards.begin());
    daily.freeCoins = data.freeCoins;
    daily.freeGems = data.freeGems;
    // These are the top bar's own labels, shared with the menu and separate from the coinText and
    // gemText made below for this view.
    daily.mainMenuCoinText = menu.CoinText;
    daily.mainMenuGemText = menu.gemText;
    // Day tiles: the day to claim in orange, the others blue, on the navy calendar.
    daily.currentDaySprite = "panel_day_orange";
    daily.otherDaySprite = "panel_day_blue";

    MakeLabel(root, "DailyRewardTitle", "Daily Reward", {0, 360}, {600, 90}, 56);
    MakeImage(root, "DailyCoinIcon", "icon_coin", {-640, 360}, {64, 64}).raycastTarget = false;
    daily.coinText = &MakeLabel(root, "DailyCoinText", "0", {-500, 360}, {200, 70}, 36);
    auto& plusCoins = MakeButton(root, "DailyFreeCoinsButton", "+", {-370, 360}, {70, 70}, "button_plus");
    // Goes to DailyReward's own ad method, not to the MainMenu method of the same name that the
    // top bar's button uses.
    plusCoins.onClick.AddPersistentListener(Action(&daily, &DailyReward::WatchVideoAd));
    MakeImage(root, "DailyGemIcon", "icon_gem", {300, 360}, {64, 64}).raycastTarget = false;
    daily.gemText = &MakeLabel(root, "DailyGemText", "0", {420, 360}, {180, 70}, 36);
    auto& plusGems = MakeButton(root, "DailyFreeGemsButton", "+", {530, 360}, {70, 70}, "button_plus");
    plusGems.onClick.AddPersistentListener(Action(&daily, &DailyReward::WatchVideoAdForGems));
    auto& exit = MakeButton(root, "DailyRewardExitButton", "", {690, 370}, {90, 90}, "button_close");
    daily.exitButton = &exit;
    exit.onClick.AddPersistentListener(Action(&daily, &DailyReward::DailyRewardPanelDisableTutorial));

    // Slots 1-7: six in a row and the seventh, the big one, below them.
    for (int i = 0; i < DailyReward::kSlots; ++i) {
        const std::string day = std::to_string(i + 1);
        const bool last = i == DailyReward::kSlots - 1;
        // The six small slots are centred on the panel: i = 0 gives x = -575 and i = 5 gives -575
        // + 1150 = 575. With a step of 230 and a width of 200, 30 units stay free between
        // neighbours. A different kSlots would need a new start and step to stay centred.
        const platform::Vector2 at =
            last ? platform::Vector2{0, -230} : platform::Vector2{-575.0f + 230.0f * i, 80};
        const platform::Vector2 size = last ? platform::Vector2{640, 200} : platform::Vector2{200, 260};
        auto& slot = MakeImage(root, "DaySlot" + day, daily.otherDaySprite, at, size);
        auto& t = slot.transform();
        // The title hangs 30 units below the slot's top edge, so it follows the slot's size: y =
        // 100 in a small slot 260 high, y = 70 in the last one, 200 high.
        MakeLabel(t, "DayTitle" + day, "Day " + day, {0, size.y / 2 - 30}, {180, 44}, 30);
        // Gems win the choice: a day with both gems and coins shows the gem, and a day with no
        // gems shows the coin, whatever its coin amount.
        MakeImage(t, "DayIcon" + day, data.dailyRewards[i].gems > 0 ? "icon_gem" : "icon_coin", {0, 10},
                  {90, 90});
        // rewardTexts, rewardImages, claimButtons and tickImages are parallel lists, each filled
        // once per pass, so index i means day i + 1 in all of them. Skipping or reordering a slot
        // in one list would shift the days against each other.
        daily.rewardTexts.emplace_back(&MakeLabel(t, "DayText" + day, "", {0, -60}, {180, 44}, 32));
        // The claim button covers the slot, so a tap anywhere on the day claims it.
        auto& claim = MakeButton(t, "DayClaimButton" + day, "", {0, 0}, size, "transparent");
        // The tick's centre is 40 units in from the top right corner: (60, 90) in a small slot,
        // (280, 60) in the big one. At 60 by 60 it leaves a margin of 10 on both sides.
        auto& tick = MakeImage(claim.transform(), "DayTick" + day, "icon_tick",
                               {size.x / 2 - 40, size.y / 2 - 40}, {60, 60});
        tick.gameObject().SetActive(false);
        daily.rewardImages.emplace_back(&slot);
        daily.claimButtons.emplace_back(&claim);
        daily.tickImages.emplace_back(&tick);
    }

    auto& claimFx =
        Node(root, "ClaimParticleCoin", {0, 0}, {10, 10}).AddComponent<platform::ParticleSystem>();
    // The effect must wait for a claim instead of starting along with the scene.
    claimFx.main.playOnAwake = false;
    daily.claimParticleCoin = &claimFx;
    auto& coinFx =
        Node(root, "DailyCoinParticleImage", {0, 0}, {100, 100}).AddComponent<platform::UIParticle>();
    daily.coinParticleImage = &coinFx;
    // The flying coins and gems are the main view's effects, reused here, so they still head for
    // the top bar's balances.
    daily.coinsParticleImage = menu.coinsParticleImage;
    daily.gemsParticle = menu.gemsParticle;

    // The claimed panel lies over the calendar.
    View& claimed = MakeView(root, "RewardClaimedPanel", "panel_claimed", {900, 600});
    // Though nested in the calendar panel, this is a view in its own right and has to be in the
    // list that BuildMainMenu hands to the view handler.
    built.views.emplace_back(&claimed);
    daily.rewardClaimedPanel = &claimed;
    auto& c = claimed.transform();
    MakeLabel(c, "RewardClaimedTitle", "Reward!", {0, 220}, {500, 80}, 52);
    MakeImage(c, "RewardClaimedIcon", "icon_coin_pile", {0, 70}, {180, 180});
    daily.rewardPopup = &MakeLabel(c, "RewardPopup", "", {0, -60}, {400, 70}, 48);
    auto& take = MakeButton(c, "RewardTakeButton", "Claim", {-200, -200}, {300, 110}, "button_green");
    take.onClick.AddPersistentListener(Action(&daily, &DailyReward::ClaimButton));
    auto& twice = MakeButton(c, "RewardDoubleButton", "Claim x2", {200, -200}, {300, 110}, "button_video");
    twice.onClick.AddPersistentListener(Action(&daily, &DailyReward::Claim2XReward));

    // Without the button the view is still built, but nothing here opens it. The menu's handler is
    // added before the listener that shows the view.
    if (auto* open = built.dailyRewardButton) {
        open->onClick.AddPersistentListener(Action(&menu, &MainMenu::SowDailyReward));
        View* target = &view;
        open->onClick.AddPersistentListener(
            Action([target] { UIViewHandler::Show(target, true, true); }, &view));
    }
}

}  // namespace Scenes::MainMenuParts
