/*
 * Opens an offer when the game timer runs out and closes it in one of three ways: extra time,
 * refusal, or a level win. The buttons act only while the shared level phase is TimeUp or Free,
 * and each outcome moves TimeUp on to Playing or Over before raising its event. A win closes the
 * panel without touching the phase, guided by open_.
 */
#include "Scripts/GamePlayScripts/TimesUpPanel.h"

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/AudioManager.h"
#include "Scripts/GamePlayScripts/GameTimeStart.h"
#include "Scripts/GamePlayScripts/LEvelInfo.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/RewardedVideoOffer.h"
#include "platform/tween/Tweens.h"

using platform::Action;

void TimesUpPanel::OnEnable() {
    if (addTimeButton) addTimeButton->onClick.AddListener(Action(this, &TimesUpPanel::AdditionalTimerAd));
    if (noThanksButton) noThanksButton->onClick.AddListener(Action(this, &TimesUpPanel::NoThanks));
    GameTimeStart::onGameTimerCompleted += Action(this, &TimesUpPanel::TimeUpPanelShow);
    LEvelInfo::onLevelCompleted += Action(this, &TimesUpPanel::OnLevelWon);
}

void TimesUpPanel::OnDisable() {
    if (addTimeButton) addTimeButton->onClick.RemoveListener(Action(this, &TimesUpPanel::AdditionalTimerAd));
    if (noThanksButton) noThanksButton->onClick.RemoveListener(Action(this, &TimesUpPanel::NoThanks));
    GameTimeStart::onGameTimerCompleted -= Action(this, &TimesUpPanel::TimeUpPanelShow);
    LEvelInfo::onLevelCompleted -= Action(this, &TimesUpPanel::OnLevelWon);
}

void TimesUpPanel::TimeUpPanelShow() {
    auto* ads = HybridAdManager::Instance();
    ads->HandleMRec(BannerFunctionToExecute::Show);
    ads->ShowInterstitial();
    // Marks the offer as open for OnLevelWon; the level phase is not changed here.
    open_ = true;
    if (timeUpPanelView) timeUpPanelView->Show(0);
    if (auto* audio = AudioManager::instance.get()) audio->TimeUpSound();
    // The refusal button grows in two seconds after the offer opens, so the extra-time choice is
    // seen first.
    WC_INVOKE(No_Text_Delay, 2.0f);
}

void TimesUpPanel::No_Text_Delay() {
    if (!noThanksButton) return;
    platform::tween::DOScale(noThanksButton->transform(), 1.0f, 0.5f)
        .SetEase(platform::Ease::InOutFlash)
        .SetUpdate(true);
}

void TimesUpPanel::AdditionalTimerAd() {
    // The offer answers only while it is open: a late press after the level moved on grants nothing.
    if (LevelPlayState::phase() != LevelPhase::TimeUp && LevelPlayState::phase() != LevelPhase::Free) return;
    // A missing LevelManager counts as not being in the tutorial.
    const bool tutorial = LevelManager::instance && LevelManager::instance->isTutorial;
    RewardedVideoOffer::Offer("On_Time_Up_Panel_add_Time",
                              RewardedAdCompletedCallBackDelegate(this, &TimesUpPanel::AddAdditionalTimer),
                              RewardedVideoLog::Standard, tutorial);
}

void TimesUpPanel::AddAdditionalTimer() {
    // Checked again because the phase can change between the press and the reward callback, for
    // example when a level is won during the video.
    if (LevelPlayState::phase() != LevelPhase::TimeUp && LevelPlayState::phase() != LevelPhase::Free) return;
    open_ = false;
    if (timeUpPanelView) timeUpPanelView->Hide(0);
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
    // Play resumes before the event, so listeners already see Playing. A Free phase stays Free.
    if (LevelPlayState::phase() == LevelPhase::TimeUp) LevelPlayState::Set(LevelPhase::Playing);
    onAdditionalTimeAdded.Raise();
}

void TimesUpPanel::NoThanks() {
    if (LevelPlayState::phase() != LevelPhase::TimeUp && LevelPlayState::phase() != LevelPhase::Free) return;
    open_ = false;
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
    if (timeUpPanelView) timeUpPanelView->Hide(0);
    // Over is set before the event, so listeners see the level as ended, and a further press or a
    // late reward fails the phase check.
    if (LevelPlayState::phase() == LevelPhase::TimeUp) LevelPlayState::Set(LevelPhase::Over);
    onTimeUpPanelClose.Raise();
}

void TimesUpPanel::OnLevelWon() {
    // Wins with no offer on screen must not hide a banner that something else is showing.
    if (!open_) return;
    open_ = false;
    // Keeps a pending reveal of the refusal button from running after the panel has closed.
    CancelInvoke("No_Text_Delay");
    if (timeUpPanelView) timeUpPanelView->Hide(0);
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
}
