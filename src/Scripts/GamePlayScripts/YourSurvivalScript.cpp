/*
 * Offers the child a second chance after a catch by any of three kinds of catcher. The catch sets
 * offerPending_, a delay later PanelDelay shows the panel, and then a reward, a refusal or a level
 * win resolves it. Each of these clears offerPending_ first, so whichever comes first wins and
 * later callbacks do nothing. panelShown_ separates the waiting time from the time the panel is on
 * screen, which matters when a win withdraws the offer.
 */
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"

#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/LEvelInfo.h"
#include "Scripts/GamePlayScripts/LevelManager.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/ValentineCharacters.h"
#include "Scripts/RewardedVideoOffer.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"

using platform::Action;
using platform::Vector3;

void YourSurvivalScript::OnEnable() {
    FieldOfView::onTriggerFieldOfViewPlayer += Action(this, &YourSurvivalScript::YourSurvivalPanelView);
    AligatorMovement::onTriggerPlayer += Action(this, &YourSurvivalScript::YourSurvivalPanelView);
    ValentineCharacters::onTriggerPlayer += Action(this, &YourSurvivalScript::YourSurvivalPanelView);
    LEvelInfo::onLevelCompleted += Action(this, &YourSurvivalScript::OnLevelWon);
    if (surviveButton)
        surviveButton->onClick.AddListener(Action(this, &YourSurvivalScript::SurviveButtonWithAd));
    if (nothanksButn) nothanksButn->onClick.AddListener(Action(this, &YourSurvivalScript::NoThanksBtn));
}

void YourSurvivalScript::OnDisable() {
    FieldOfView::onTriggerFieldOfViewPlayer -= Action(this, &YourSurvivalScript::YourSurvivalPanelView);
    AligatorMovement::onTriggerPlayer -= Action(this, &YourSurvivalScript::YourSurvivalPanelView);
    ValentineCharacters::onTriggerPlayer -= Action(this, &YourSurvivalScript::YourSurvivalPanelView);
    LEvelInfo::onLevelCompleted -= Action(this, &YourSurvivalScript::OnLevelWon);
    if (surviveButton)
        surviveButton->onClick.RemoveListener(Action(this, &YourSurvivalScript::SurviveButtonWithAd));
    if (nothanksButn) nothanksButn->onClick.RemoveListener(Action(this, &YourSurvivalScript::NoThanksBtn));
}

void YourSurvivalScript::Start() {
    // The background animation hangs on the view's own show event, so it runs whenever the panel
    // is shown and not only from PanelDelay.
    if (YourSurvivalPanel)
        YourSurvivalPanel->onShow.AddListener(Action(this, &YourSurvivalScript::OnPanelShown));
}

void YourSurvivalScript::YourSurvivalPanelView() {
    // One catch is handled until it is resolved, and only a catch made while play ran.
    if (offerPending_) return;
    const LevelPhase phase = LevelPlayState::phase();
    // Caught means the catcher has already claimed the catch, as ValentineCharacters does before
    // raising its event. In Playing the claim is made here, and the order of the tests means
    // TryBeginCatch is called in no other phase. WarmUp, TimeUp and Over are turned away.
    const bool counts = phase == LevelPhase::Caught || phase == LevelPhase::Free ||
                        (phase == LevelPhase::Playing && LevelPlayState::TryBeginCatch());
    if (!counts) return;
    offerPending_ = true;
    // For these three seconds the offer is pending but not visible, leaving time for the catch to
    // play out.
    WC_INVOKE(PanelDelay, 3.0f);
}

void YourSurvivalScript::PanelDelay() {
    // The offer may have been resolved during the delay; then neither the ad nor the panel may
    // appear.
    if (!offerPending_) return;
    panelShown_ = true;
    auto* ads = HybridAdManager::Instance();
    ads->HandleMRec(BannerFunctionToExecute::Show);
    ads->ShowInterstitial();
    UIViewHandler::Show(YourSurvivalPanel.get(), true, true);
    // Starts from zero width and height, so the button pops up from nothing.
    if (surviveButton)
        platform::tween::DOScale(surviveButton->transform(), 1.0f, 1.0f)
            .From(Vector3(0, 0, 1))
            .SetEase(platform::Ease::OutBounce);
    // The refusal text grows in three seconds after the panel, about six seconds after the catch.
    WC_INVOKE(No_Text_Appear_Delay, 3.0f);
}

void YourSurvivalScript::OnPanelShown() {
    // Only the height starts at zero, so the background unfolds vertically, one second after the
    // panel is shown.
    if (BG)
        platform::tween::DOScale(BG->transform(), 1.0f, 1.0f)
            .From(Vector3(1, 0, 1))
            .SetEase(platform::Ease::OutBounce)
            .SetDelay(1.0f);
}

void YourSurvivalScript::No_Text_Appear_Delay() {
    if (no_Thanks_Text)
        platform::tween::DOScale(no_Thanks_Text->transform(), 1.0f, 0.4f).SetEase(platform::Ease::InOutFlash);
}

void YourSurvivalScript::SurviveButtonWithAd() {
    // A press with no catch waiting must not start a video.
    if (!offerPending_) return;
    const bool tutorial = LevelManager::instance && LevelManager::instance->isTutorial;
    RewardedVideoOffer::Offer("On_Player_Busted_Revive",
                              RewardedAdCompletedCallBackDelegate(this, &YourSurvivalScript::PlayerSurvive),
                              RewardedVideoLog::Standard, tutorial);
}

void YourSurvivalScript::PlayerSurvive() {
    if (!offerPending_) return;  // a reward arriving after the level moved on grants nothing
    // Cleared before onPlayerSurvived is raised, so the next catch can open a new offer and a
    // repeated reward is ignored.
    offerPending_ = false;
    panelShown_ = false;
    // Here survival loads the "Valentine" scene instead of resuming play, so the phase is left
    // alone and onPlayerSurvived is not raised.
    if (isValentine) {
        HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
        platform::SceneManager::LoadScene("Valentine");
        return;
    }
    if (YourSurvivalPanel) YourSurvivalPanel->Hide(0);
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
    // Only a caught level returns to Playing, and it does so before listeners hear of the
    // survival; Free stays Free.
    if (LevelPlayState::phase() == LevelPhase::Caught) LevelPlayState::Set(LevelPhase::Playing);
    onPlayerSurvived.Raise();
}

void YourSurvivalScript::NoThanksBtn() {
    if (!offerPending_) return;
    offerPending_ = false;
    panelShown_ = false;
    // Refusing ends a caught level, so it no longer counts as playing when the failure panel
    // appears.
    if (LevelPlayState::phase() == LevelPhase::Caught) LevelPlayState::Set(LevelPhase::Over);
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
    if (YourSurvivalPanel) YourSurvivalPanel->Hide(0);
    if (levelFailedAppear) levelFailedAppear->Show(0);
}

void YourSurvivalScript::DisableRectBanner() {
    HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
}

void YourSurvivalScript::OnLevelWon() {
    // A bot's delivery can win while the child waits for the offer: the offer is withdrawn.
    if (!offerPending_) return;
    offerPending_ = false;
    // Both delayed steps are cancelled, since the win can come before the panel opens or while the
    // refusal text is still due.
    CancelInvoke("PanelDelay");
    CancelInvoke("No_Text_Appear_Delay");
    // If the win came during the first delay, neither panel nor banner was shown by this offer, so
    // there is nothing to hide.
    if (panelShown_) {
        panelShown_ = false;
        if (YourSurvivalPanel) YourSurvivalPanel->Hide(0);
        HybridAdManager::Instance()->HandleMRec(BannerFunctionToExecute::Hide);
    }
}
