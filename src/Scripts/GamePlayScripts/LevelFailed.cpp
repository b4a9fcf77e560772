/*
 * Shows the fail panel once the time-up panel closes, and records the loss when the panel appears.
 * Opening and counting are separate: LevelFailedPanelView logs and opens, while the view's onShow
 * event leads to OnPanelShown and LoseLevelUpdate. The count therefore follows the panel itself,
 * whoever shows it. The exit button works in two halves through ResultPanelExit, guarded by
 * leaving_.
 */
#include "Scripts/GamePlayScripts/LevelFailed.h"

#include <string>

#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/ResultPanelExit.h"
#include "Scripts/GamePlayScripts/TimesUpPanel.h"
#include "Scripts/PrefKeys.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::Action;
using platform::PlayerPrefs;

namespace {
// Level 0 stands for having no level manager, so the log events can still be sent.
int CurrentLevel() {
    const LevelManager* manager = LevelManager::instance.get();
    return manager ? manager->currentLevel : 0;
}
}  // namespace

void LevelFailed::OnEnable() {
    TimesUpPanel::onTimeUpPanelClose += Action(this, &LevelFailed::LevelFailedPanelView);
    if (noThanksTextBtn) noThanksTextBtn->onClick.AddListener(Action(this, &LevelFailed::NoThanksButton));
    // The same view that LevelFailedPanelView opens; without this listener neither the loss nor
    // the pointer animation would follow.
    if (levelFailPanelView) levelFailPanelView->onShow.AddListener(Action(this, &LevelFailed::OnPanelShown));
}

void LevelFailed::OnDisable() {
    TimesUpPanel::onTimeUpPanelClose -= Action(this, &LevelFailed::LevelFailedPanelView);
    if (noThanksTextBtn) noThanksTextBtn->onClick.RemoveListener(Action(this, &LevelFailed::NoThanksButton));
    if (levelFailPanelView)
        levelFailPanelView->onShow.RemoveListener(Action(this, &LevelFailed::OnPanelShown));
}

void LevelFailed::LevelFailedPanelView() {
    FirebaseSetup::Instance()->LogEvent(PlayerPrefs::GetString(PrefKeys::ModeName, "") + "_Mode_Level_" +
                                        std::to_string(CurrentLevel()) + "_Failed");
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Show);
    UIViewHandler::Show(levelFailPanelView.get(), true, true);
    WC_INVOKE(No_Text_Delay, 2.0f);
}

void LevelFailed::OnPanelShown() {
    if (pointerAnim) pointerAnim->SetEnabled(true);
    LoseLevelUpdate();
}

void LevelFailed::LoseLevelUpdate() {
    WC_INVOKE(No_Text_Delay, 2.0f);
    // Everything below runs once for this component, while the "_Failed" event in
    // LevelFailedPanelView is sent on every call.
    if (lossCounted_) return;  // one loss per level, however often the panel is shown
    lossCounted_ = true;
    FirebaseSetup::Instance()->LogEvent(PlayerPrefs::GetString(PrefKeys::ModeName, "") + "_Level_Fail",
                                        "Level_Fail_Key", "Level_" + std::to_string(CurrentLevel()));
    platform::Debug::Log("LevelFAiled");
    const LevelManager* manager = LevelManager::instance.get();
    // The event above needs no manager, but the saved counter does, because the mode flags choose
    // its key.
    if (!manager) return;
    std::string_view key;
    if (manager->soda)
        key = PrefKeys::lvl1lose;
    else if (manager->beach)
        key = PrefKeys::lvl2lose;
    else if (manager->parkour)
        key = PrefKeys::lvl3lose;
    else if (manager->valentine)
        key = PrefKeys::lvl4lose;
    // With no mode flag set the key stays empty and nothing is saved. Otherwise one counter grows
    // by 1, from 0 if it was never written: a first parkour loss stores 1 under lvl3lose.
    if (!key.empty()) PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
}

void LevelFailed::No_Text_Delay() {
    ResultPanelExit::GrowNoThanksText(no_Thanks_Text);
}

void LevelFailed::NoThanksButton() {
    if (leaving_) return;
    // Set before the exit begins and not cleared here, so one click schedules exactly one
    // SceneLoadDelay.
    leaving_ = true;
    ResultPanelExit::Begin(pointerAnim, loadingScreen);
    WC_INVOKE(SceneLoadDelay, 4.0f);
}

// Runs 4 s after Begin, which leaves that time to the loading screen handed over there.
void LevelFailed::SceneLoadDelay() {
    ResultPanelExit::Finish();
}
