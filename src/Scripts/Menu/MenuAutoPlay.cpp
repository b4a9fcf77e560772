// MenuAutoPlay
//   1. the frame: ads, pauses between taps, a new plan per menu visit
//   2. planning the visit, part by part
//   3. taps and views, as the player sees them
#include "Scripts/Menu/MenuAutoPlay.h"

#include "SPin/Demo/WheelManager.h"
#include "Scripts/Menu/Currency.h"
#include "Scripts/Menu/DailyReward.h"
#include "Scripts/Menu/LevelUnlocked.h"
#include "Scripts/Menu/MainMenu.h"
#include "Scripts/Menu/UIRateusPopup.h"
#include "Scripts/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"

// One generator serves the whole run, so adding, removing or reordering a draw changes every later
// choice for the same seed.
MenuAutoPlay::MenuAutoPlay(MenuAutoPlayOptions options) : options_(options), random_(options.seed) {}

void MenuAutoPlay::BeforeFrame(float dt) {
    auto& sandbox = platform::sdk::Sandbox::Current();
    if (sandbox.IsShowingAd()) {
        // While an ad is up, the plan stands still: neither the pause nor the step's age moves on.
        adAge_ += dt;
        if (adAge_ >= options_.adSeconds) {
            sandbox.CloseShownAd(true);
            adAge_ = 0;
        }
        return;
    }
    // Also clears the age when an ad went away by itself, so the next one gets its full time.
    adAge_ = 0;
    MainMenu* menu = MainMenu::instance.get();
    if (!menu) return;
    // A different menu object means the scene was loaded again, so steps left from the old visit
    // are dropped and a new plan is made.
    if (menu_.get() != menu) {
        menu_ = menu;
        ++visits_;
        started_ = false;
        Plan();
    }
    untilNext_ -= dt;
    if (untilNext_ > 0 || next_ >= plan_.size()) return;
    // Age grows by one pause per try, not by frame time. With the defaults of 0.6 and 12 seconds,
    // a step is given up after about twenty tries.
    stepAge_ += options_.secondsBetweenTaps;
    // The step runs before its age is checked, so even the last try can still succeed.
    if (plan_[next_]() || stepAge_ > options_.stepTimeout) {
        ++next_;
        stepAge_ = 0;
    }
    untilNext_ = options_.secondsBetweenTaps;
}

bool MenuAutoPlay::Chance(float p) {
    // The draw lies from 0 up to 1, so a chance of 0 never passes, though it still uses up one
    // draw.
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < p;
}

int MenuAutoPlay::Pick(int count) {
    // Pick(5) gives 0 to 4. A count of 1 or less gives 0 without using a draw.
    return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(random_);
}

// Builds the visit as a queue of steps. Which parts take place is drawn now, while choices inside
// a step are drawn when it runs. Prompts come first because they can cover the menu, and play
// comes last because it leaves the scene.
void MenuAutoPlay::Plan() {
    plan_.clear();
    next_ = 0;
    stepAge_ = 0;
    untilNext_ = options_.secondsBetweenTaps;
    PlanPrompts();
    PlanDailyReward();
    if (Chance(options_.spinChance)) PlanWheel();
    if (Chance(options_.shopChance)) PlanShop();
    if (Chance(options_.unlockChance)) PlanUnlock();
    PlanPlay();
}

// --- the parts of a visit

void MenuAutoPlay::PlanPrompts() {
    // The profile view asks for a name until one is given.
    Then([this] {
        // No prompt on screen counts as done, so the plan does not wait for the timeout.
        if (!IsShown("ProfilePanel")) return true;
        if (auto* go = platform::GameObject::Find("UserNameField"))
            if (auto* field = go->GetComponent<platform::InputField>())
                field->SetText("Player" + std::to_string(1 + Pick(999)));
        if (Tap("ProfileConfirmButton")) Note("profile name given");
        return true;
    });
    // The rate-us popup: a rating (most players give a high one) or a close.
    Then([this] {
        auto* popup = platform::FindObjectOfType<UIRateusPopup>();
        if (!popup || !popup->IsShown()) return true;
        // Drawn even when the popup is then closed instead, which keeps the number of draws the
        // same on both paths.
        const int stars = 1 + Pick(5);
        if (Chance(0.7f) ? Tap("RateUsStar" + std::to_string(stars)) : Tap("RateUsCloseButton"))
            Note("rate-us answered");
        return true;
    });
    Wait(2.0f);  // the popup fades out
}

void MenuAutoPlay::PlanDailyReward() {
    auto* daily = platform::FindObjectOfType<DailyReward>(true);
    // The chance is tested last, so no draw is used when there is nothing to claim.
    if (!daily || daily->claimedRewards[static_cast<std::size_t>(daily->currentDay)] ||
        !Chance(options_.dailyChance))
        return;
    // Days are stored from 0 but the buttons count from 1: currentDay 2 taps DayClaimButton3.
    const int day = daily->currentDay + 1;
    const bool doubled = Chance(options_.doubleChance);
    Tapping("DailyRewardButton");
    Tapping("DayClaimButton" + std::to_string(day));
    Tapping(doubled ? "RewardDoubleButton" : "RewardTakeButton",
            "daily reward day " + std::to_string(day) + (doubled ? " doubled" : " taken"));
    // A doubled take waits for its video; without one the plain take still pays.
    Then([this] {
        auto* reward = platform::FindObjectOfType<DailyReward>(true);
        if (reward && reward->HasRewardToTake()) Tap("RewardTakeButton");
        return true;
    });
    Wait(3.5f);
    Tapping("DailyRewardExitButton");
}

void MenuAutoPlay::PlanWheel() {
    Tapping("SpinWheelButton");
    Then([this] {
        // The video button is tried only if the free spin could not be tapped. Neither being
        // available still ends the step.
        const bool free = Tap("FreeSpinButton");
        if (free || Tap("WatchAdSpinButton")) Note(free ? "free spin" : "spin for a video");
        return true;
    });
    // The result panel, once the wheel stopped on a slice.
    Then([this] {
        auto* wheel = platform::FindObjectOfType<WheelManager>(true);
        // Tried again after each pause while the wheel turns, within the step timeout.
        if (!wheel || wheel->wheel.isSpinning()) return false;
        // A wheel at rest without a result may not have started yet, so it gets a few tries: with
        // 0.6 second pauses the limit is 1.8, passed on the fourth try at 2.4.
        if (!wheel->HasResultToTake()) return stepAge_ > 3 * options_.secondsBetweenTaps;
        const bool doubled = Chance(options_.doubleChance);
        if (doubled ? Tap("WinDoubleButton") : Tap("WinClaimButton"))
            Note(std::string("wheel result ") + (doubled ? "doubled" : "taken"));
        return true;
    });
    // Covers a doubled claim that left the result untaken: the plain claim collects it.
    Then([this] {
        auto* wheel = platform::FindObjectOfType<WheelManager>(true);
        if (wheel && wheel->HasResultToTake()) Tap("WinClaimButton");
        return true;
    });
    Wait(3.5f);
    Tapping("SpinWheelCloseButton");
}

void MenuAutoPlay::PlanShop() {
    // Drawn while planning, so the tap and the later note name the same slot, 1 to 5.
    const int slot = 1 + Pick(5);
    const std::string name = "ShapeSlot" + std::to_string(slot);
    Tapping("ShopButton");
    Tapping("ShapeTab");
    Tapping(name);
    // Bought with coins when they cover it, else a video towards unlocking it (two unlock it).
    Then([this, name] {
        if (Tap("ShapeBuyButton")) Note("shape shop: " + name);
        return true;
    });
    Then([this] {
        if (Tap("ShapeUnlockWithAdButton")) Note("shape video");
        return true;
    });
    Tapping("InsufficientCoinsPanelCloseButton");
    Tapping("ShapeEquipButton");
    Tapping("OutfitExitButton");
}

void MenuAutoPlay::PlanUnlock() {
    std::vector<std::pair<int, std::string>> locked;
    const char* buttons[] = {"ParkourButton", "BeachButton", "ValentineButton"};
    for (int mode = 2; mode <= 4; ++mode)
        if (!LevelUnlocked::IsUnlocked(mode)) locked.emplace_back(mode, buttons[mode - 2]);
    if (locked.empty()) return;
    // These refer into the local list; Tapping takes its strings by value, so the step keeps its
    // own copies after the list is gone.
    const auto& [mode, button] = locked[static_cast<std::size_t>(Pick(static_cast<int>(locked.size())))];
    Tapping(button, "video towards mode " + std::to_string(mode));
    Wait(1.0f);
}

void MenuAutoPlay::PlanPlay() {
    // The choice is made when the step runs, so a mode unlocked earlier in this same visit can
    // already be picked.
    Then([this] {
        std::vector<std::string> open = {"SodaButton"};
        const char* buttons[] = {"ParkourButton", "BeachButton", "ValentineButton"};
        auto* unlocks = platform::FindObjectOfType<LevelUnlocked>(true);
        // Entries stay null when no LevelUnlocked is found, which leaves only the first mode to
        // choose.
        const std::string* scenes[] = {nullptr, nullptr, nullptr};
        if (unlocks) {
            scenes[0] = &unlocks->level2Scene;
            scenes[1] = &unlocks->level3Scene;
            scenes[2] = &unlocks->level4Scene;
        }
        for (int mode = 2; mode <= 4; ++mode) {
            const std::string* scene = scenes[mode - 2];
            if (LevelUnlocked::IsUnlocked(mode) && scene && platform::SceneManager::HasScene(*scene))
                open.emplace_back(buttons[mode - 2]);
        }
        // Index 0 is the first mode. With three open, 1 + Pick(2) gives 1 or 2, so only unlocked
        // modes are drawn here.
        const std::string& choice =
            open.size() > 1 && Chance(options_.playUnlockedChance)
                ? open[static_cast<std::size_t>(1 + Pick(static_cast<int>(open.size()) - 1))]
                : open.front();
        // A failed tap repeats the whole step, including the draws, so the next try may choose
        // another mode.
        if (!Tap(choice)) return false;
        Note("started " + choice);
        started_ = true;
        return true;
    });
}

// --- taps and views

void MenuAutoPlay::Note(std::string action) {
    actions_.push_back(std::move(action));
    if (onAction) onAction(actions_.back());
}

// Queues a tap that is repeated until the button takes it or the step times out; the action is
// noted only after a tap that landed.
void MenuAutoPlay::Tapping(std::string name, std::string action) {
    Then([this, name = std::move(name), action = std::move(action)] {
        if (!Tap(name)) return false;
        if (!action.empty()) Note(action);
        return true;
    });
}

void MenuAutoPlay::Wait(float seconds) {
    // Shared because steps are copyable functions with constant captures: the pointer lets the
    // countdown change and keeps it common to all copies.
    auto left = std::make_shared<float>(seconds);
    Then([this, left] {
        *left -= options_.secondsBetweenTaps;
        // Waits are rounded up to whole pauses: 2.0 seconds at 0.6 runs 1.4, 0.8, 0.2, -0.4 and
        // ends on the fourth try.
        return *left <= 0;
    });
}

bool MenuAutoPlay::Tap(const std::string& name) {
    auto* go = platform::GameObject::Find(name);
    auto* button = go ? go->GetComponent<platform::Button>() : nullptr;
    // A missing or disabled button is an ordinary failure, which lets the calling step decide
    // whether to try again.
    if (!button || !button->IsInteractable()) return false;
    // Through the hit test, as a finger: a cover over the button takes the tap instead.
    return platform::UI::Tap(platform::RectTransform::Of(*go)) == button;
}

bool MenuAutoPlay::IsShown(const std::string& viewName) const {
    auto* go = platform::GameObject::Find(viewName);
    auto* view = go ? go->GetComponent<View>() : nullptr;
    // A view counts as shown only while its group blocks raycasts; a missing object, view or group
    // reads as not shown.
    return view && view->cg && view->cg->blocksRaycasts;
}
