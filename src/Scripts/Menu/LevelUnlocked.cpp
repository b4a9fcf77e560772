/*
 * Makes three mode buttons either offer a rewarded video or start their scene, depending on a
 * saved flag. A press goes through the mode's table row to Press, and the completion method handed
 * to the offer leads back to AdWatched, which counts, saves and at the total calls Unlock. The
 * rows hold member pointers, so one body serves the three modes. Counts live in PlayerPrefs and
 * are read into the adIndex fields by Start, which has to run before a video is counted.
 */
#include "Scripts/Menu/LevelUnlocked.h"

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/AudioManager.h"
#include "Scripts/Menu/Currency.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/RewardedVideoOffer.h"
#include "Scripts/RunTimeDataSet.h"
#include "Scripts/SceneFlow.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::Action;
using platform::PlayerPrefs;

namespace {
// Mode 2 counts under "level1Ad" and unlocks "Level2Unlocked", and so on.
std::string_view CountKey(int mode) {
    // Numbers other than 2 and 3 fall to the last key, here and in the two functions below, so
    // callers must pass 2, 3 or 4.
    return mode == 2 ? PrefKeys::level1Ad : mode == 3 ? PrefKeys::level2Ad : PrefKeys::level3Ad;
}
std::string_view UnlockedKey(int mode) {
    return mode == 2   ? PrefKeys::Level2Unlocked
           : mode == 3 ? PrefKeys::Level3Unlocked
                       : PrefKeys::Level4Unlocked;
}
std::string_view MarkerKey(int mode) {
    return mode == 2 ? PrefKeys::second : mode == 3 ? PrefKeys::third : PrefKeys::fourth;
}
}  // namespace

// Rows must stay in the order 2, 3, 4, because ModeOf finds them by position.
const std::array<LevelUnlocked::Mode, 3> LevelUnlocked::kModes{{
    {2, &LevelUnlocked::adIndex2, &LevelUnlocked::totalAdsToWatch2, &LevelUnlocked::level2LockedPanel,
     &LevelUnlocked::level2Price, &LevelUnlocked::adIndexText2, &LevelUnlocked::level2Scene,
     &LevelUnlocked::UnlockLevel2},
    {3, &LevelUnlocked::adIndex3, &LevelUnlocked::totalAdsToWatch3, &LevelUnlocked::level3LockedPanel,
     &LevelUnlocked::level3Price, &LevelUnlocked::adIndexText3, &LevelUnlocked::level3Scene,
     &LevelUnlocked::UnlockLevel3},
    {4, &LevelUnlocked::adIndex4, &LevelUnlocked::totalAdsToWatch4, &LevelUnlocked::level4LockedPanel,
     &LevelUnlocked::level4Price, &LevelUnlocked::adIndexText4, &LevelUnlocked::level4Scene,
     &LevelUnlocked::UnlockLevel4},
}};

const LevelUnlocked::Mode& LevelUnlocked::ModeOf(int number) {
    // Mode 4 gives index 2, the last row; the index is not checked, so the number has to be 2 to
    // 4.
    return kModes[static_cast<std::size_t>(number - 2)];
}

bool LevelUnlocked::IsUnlocked(int mode) {
    // A missing key reads as 0, which means locked.
    return PlayerPrefs::GetInt(UnlockedKey(mode), 0) == 1;
}

void LevelUnlocked::Awake() {
    for (const Mode& mode : kModes)
        if (IsUnlocked(mode.number))
            if (auto* overlay = (this->*mode.lockedPanel).get()) overlay->SetActive(false);
}

void LevelUnlocked::Start() {
    if (insufficientGemsCloseBtn)
        insufficientGemsCloseBtn->onClick.AddListener(Action(this, &LevelUnlocked::PanelClose));
    if (getGemsButton) getGemsButton->onClick.AddListener(Action(this, &LevelUnlocked::GetGemsWithVideoAd));
    for (const Mode& mode : kModes) {
        int& watched = this->*mode.adIndex;
        // Written through the reference, so this sets the adIndex field itself; a negative saved
        // count starts again from 0.
        watched = std::max(PlayerPrefs::GetInt(CountKey(mode.number), 0), 0);
        const int total = this->*mode.total;
        // The label is capped at the total: a saved count of 5 against a total of 3 reads 3/3.
        if (auto* label = (this->*mode.priceText).get())
            label->SetText(std::to_string(std::min(watched, total)) + "/" + std::to_string(total));
        // A count saved before the number of videos was lowered already pays for the unlock.
        if (!IsUnlocked(mode.number) && watched >= total) Unlock(mode);
    }
}

void LevelUnlocked::UnlockItemWithVideoAdLevel2() {
    Press(ModeOf(2));
}
void LevelUnlocked::UnlockItemWithVideoAdLevel3() {
    Press(ModeOf(3));
}
void LevelUnlocked::UnlockItemWithVideoAdLevel4() {
    Press(ModeOf(4));
}
void LevelUnlocked::UnlockLevel2() {
    AdWatched(ModeOf(2));
}
void LevelUnlocked::UnlockLevel3() {
    AdWatched(ModeOf(3));
}
void LevelUnlocked::UnlockLevel4() {
    AdWatched(ModeOf(4));
}

void LevelUnlocked::Press(const Mode& mode) {
    // The flag is read on each press, so the first press after the last video already starts the
    // mode without a reload of the menu.
    if (IsUnlocked(mode.number)) {
        ShowInterstitialAd(this->*mode.scene);
        if (loadingPanel) loadingPanel->Show(0);
        StartCoroutine(SceneDelay(this->*mode.scene));
        return;
    }
    // The completion takes no argument; which mode was paid for is carried by which of the three
    // UnlockLevel methods is bound.
    RewardedVideoOffer::Offer("Unlock_Mode_" + std::to_string(mode.number), Action(this, mode.completion),
                              RewardedVideoLog::None);
}

void LevelUnlocked::AdWatched(const Mode& mode) {
    // A completion that arrives after the unlock must not count again or replay the effects.
    if (IsUnlocked(mode.number)) return;
    int& watched = this->*mode.adIndex;
    const int total = this->*mode.total;
    ++watched;
    // Saved before the total is checked, so a partial count is picked up by the next Start.
    PlayerPrefs::SetInt(CountKey(mode.number), watched);
    // Both count labels follow, so the first frame's count is never left behind under the new one.
    const std::string count = std::to_string(std::min(watched, total)) + "/" + std::to_string(total);
    if (auto* label = (this->*mode.adIndexText).get()) label->SetText(count);
    if (auto* label = (this->*mode.priceText).get()) label->SetText(count);
    // With a total of 3, the third video raises the count from 2 to 3 and unlocks.
    if (watched >= total) Unlock(mode);
}

// Both callers check IsUnlocked first, which keeps the particles and the sound to the moment of
// unlocking.
void LevelUnlocked::Unlock(const Mode& mode) {
    PlayerPrefs::SetInt(UnlockedKey(mode.number), 1);
    PlayerPrefs::SetInt(MarkerKey(mode.number), 1);
    if (auto* overlay = (this->*mode.lockedPanel).get()) overlay->SetActive(false);
    if (levelUnlockParticle) levelUnlockParticle->Play();
    if (auto* audio = AudioManager::instance.get()) audio->HappySound();
    // Resets the field but not the saved count, so after a reload mode 2 still reads 2/2 with its
    // default total.
    this->*mode.adIndex = 0;
}

// The name is taken by value so that the coroutine owns it across the wait.
platform::Routine LevelUnlocked::SceneDelay(std::string scene) {
    co_await platform::WaitForSeconds{sceneDelay};
    platform::Debug::Log("LevelUnlocked: starting \"" + scene + "\"");
    SceneFlow::Load(scene);
}

void LevelUnlocked::GetGemsWithVideoAd() {
    RewardedVideoOffer::Offer("Unlock_Mode_Gems", Action(this, &LevelUnlocked::InsufficientGems),
                              RewardedVideoLog::None);
}

void LevelUnlocked::InsufficientGems() {
    // The grant comes first, so the label below reads the new balance.
    Currency::AddGems(insufficientGemsGrant);
    if (gemsText) gemsText->SetText(std::to_string(Currency::Gems()));
    if (insufficientPanel) insufficientPanel->Hide(0);
}

void LevelUnlocked::PanelClose() {
    if (insufficientPanel) insufficientPanel->Hide(0);
}

void LevelUnlocked::ShowInterstitialAd(const std::string& /*name*/) {
    if (RunTimeDataSet::Instance()->Show_Ads_On_Main_Menu) HybridAdManager::Instance()->ShowInterstitial();
}
