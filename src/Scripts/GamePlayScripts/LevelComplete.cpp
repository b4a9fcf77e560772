/*
 * Answers the win event by logging it, saving progress and then playing a timed sequence that ends
 * in the result panel. Each step is a delayed call that schedules or enables the next, and the
 * panel's own onShow event starts the pointer animation. Leaving goes through ResultPanelExit in
 * two halves, 4 s apart. Two latches, won_ and leaving_, keep the save and the exit from running
 * twice; neither is reset here.
 */
#include "Scripts/GamePlayScripts/LevelComplete.h"

#include <string>

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/GamePlayScripts/LEvelInfo.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/ResultPanelExit.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::Action;
using platform::PlayerPrefs;

namespace {
// A key never written counts as 0, so its first call stores 1.
void AddOne(std::string_view key) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
}
}  // namespace

void LevelComplete::OnEnable() {
    LEvelInfo::onLevelCompleted += Action(this, &LevelComplete::LevelCompleteView);
    if (noThanksTextBtn) noThanksTextBtn->onClick.AddListener(Action(this, &LevelComplete::NoThanksButton));
    if (levelCompletePanel)
        levelCompletePanel->onShow.AddListener(Action(this, &LevelComplete::OnPanelShown));
}

void LevelComplete::OnDisable() {
    LEvelInfo::onLevelCompleted -= Action(this, &LevelComplete::LevelCompleteView);
    if (noThanksTextBtn)
        noThanksTextBtn->onClick.RemoveListener(Action(this, &LevelComplete::NoThanksButton));
    if (levelCompletePanel)
        levelCompletePanel->onShow.RemoveListener(Action(this, &LevelComplete::OnPanelShown));
}

void LevelComplete::LevelCompleteView() {
    if (won_) return;  // a level is won once
    won_ = true;
    const LevelManager* manager = LevelManager::instance.get();
    // Without a level manager the event is still logged, with level 0, but SaveProgress then
    // stores nothing.
    const int level = manager ? manager->currentLevel : 0;
    FirebaseSetup::Instance()->LogEvent(PlayerPrefs::GetString(PrefKeys::ModeName, "") + "_Mode_Level_" +
                                        std::to_string(level) + "_Completed");
    // Saved now, not with the panel: leaving through pause -> home in the next seconds keeps the win.
    SaveProgress();
    WC_INVOKE(LevelCompleteTextShow, 1.0f);
    // Counted from the win like the 1 s call above, so the text is up for about 3 s before the
    // panel replaces it.
    WC_INVOKE(LevelCompleteShowDelay, 4.0f);
}

void LevelComplete::LevelCompleteTextShow() {
    if (levelCompleteText) levelCompleteText->SetActive(true);
}

void LevelComplete::LevelCompleteShowDelay() {
    auto* ads = HybridAdManager::Instance();
    ads->ShowInterstitial();
    ads->HandleMRec(BannerFunctionToExecute::Show);
    if (levelCompleteText) levelCompleteText->SetActive(false);
    // Showing this panel is what leads to OnPanelShown, through the listener added in OnEnable.
    UIViewHandler::Show(levelCompletePanel.get(), true, true);
    WC_INVOKE(No_Text_Delay, 2.0f);
}

void LevelComplete::SaveProgress() {
    const LevelManager* manager = LevelManager::instance.get();
    if (!manager) return;
    // The tutorial only marks itself as done: it adds neither a win nor a step in the soda mode.
    if (manager->soda && manager->isTutorial) {
        PlayerPrefs::SetInt(PrefKeys::isTutorialCompleted, 1);
        return;
    }
    // A finished mode replays its last level: the win counts, the progress stays at the mode's end.
    const bool advance = !manager->replayingFinishedMode();
    // The first mode flag that is set decides, so one win touches a single mode's counters. A
    // normal beach win adds 1 to both lvl2win and Beach; in a replayed finished mode only lvl2win
    // grows.
    if (manager->soda) {
        AddOne(PrefKeys::lvl1win);
        if (advance) AddOne(PrefKeys::Soda);
        // onceRateUs is the lasting guard: the first soda win outside the tutorial sets both keys,
        // and later wins leave isRateUsOnce alone.
        if (PlayerPrefs::GetInt(PrefKeys::onceRateUs, 0) == 0) {
            PlayerPrefs::SetInt(PrefKeys::isRateUsOnce, 1);
            PlayerPrefs::SetInt(PrefKeys::onceRateUs, 1);
        }
    } else if (manager->beach) {
        AddOne(PrefKeys::lvl2win);
        if (advance) AddOne(PrefKeys::Beach);
    } else if (manager->parkour) {
        AddOne(PrefKeys::lvl3win);
        if (advance) AddOne(PrefKeys::Parkour);
    } else if (manager->valentine) {
        AddOne(PrefKeys::lvl4win);
        if (advance) AddOne(PrefKeys::Valentine);
    }
}

void LevelComplete::OnPanelShown() {
    if (pointerAnim) pointerAnim->SetEnabled(true);
}

void LevelComplete::No_Text_Delay() {
    ResultPanelExit::GrowNoThanksText(no_Thanks_Text);
}

void LevelComplete::NoThanksButton() {
    // Further clicks in the 4 s before the exit would otherwise begin it again and schedule a
    // second Finish.
    if (leaving_) return;
    leaving_ = true;
    ResultPanelExit::Begin(pointerAnim, loadingScreen);
    WC_INVOKE(SceneLoadDelay, 4.0f);
}

// Second half of the exit; Begin must have run first, which NoThanksButton ensures.
void LevelComplete::SceneLoadDelay() {
    ResultPanelExit::Finish();
}
