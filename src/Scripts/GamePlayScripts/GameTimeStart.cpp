/*
 * Runs the play clock as one coroutine that takes a second off the timer per step and announces
 * when it reaches zero. Event handlers start and stop it: the end of the warm-up, a revival, extra
 * time and a closing pause panel start it, while a catch, a win and an opening pause panel stop
 * it. The remaining time lives in timer, outside the coroutine, so a restart carries on where the
 * last one stopped. Two flags remember whether the panel is open and whether its close should
 * start the clock.
 */
#include "Scripts/GamePlayScripts/GameTimeStart.h"

#include "Scripts/GamePlayScripts/AligatorMovement.h"
#include "Scripts/GamePlayScripts/FieldOfView.h"
#include "Scripts/GamePlayScripts/LEvelInfo.h"
#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/PausePanel.h"
#include "Scripts/GamePlayScripts/TimerText.h"
#include "Scripts/GamePlayScripts/TimesUpPanel.h"
#include "Scripts/GamePlayScripts/ValentineCharacters.h"
#include "Scripts/GamePlayScripts/WarmUpTimer.h"
#include "Scripts/GamePlayScripts/YourSurvivalScript.h"
#include "platform/core/Debug.h"

using platform::Action;

void GameTimeStart::OnEnable() {
    WarmUpTimer::onWarmUpTimerCompleted += Action(this, &GameTimeStart::OnWarmUpCompleted);
    FieldOfView::onTriggerFieldOfViewPlayer += Action(this, &GameTimeStart::OnCaught);
    AligatorMovement::onTriggerPlayer += Action(this, &GameTimeStart::OnCaught);
    ValentineCharacters::onTriggerPlayer += Action(this, &GameTimeStart::OnCaught);
    LEvelInfo::onLevelCompleted += Action(this, &GameTimeStart::OnCaught);
    PausePanel::onPausePanelOpen += Action(this, &GameTimeStart::OnPauseOpen);
    PausePanel::onPausePanelClose += Action(this, &GameTimeStart::OnPauseClose);
    TimesUpPanel::onAdditionalTimeAdded += Action(this, &GameTimeStart::AdditionalTimeAdded);
    YourSurvivalScript::onPlayerSurvived += Action(this, &GameTimeStart::OnSurvived);
}

void GameTimeStart::OnDisable() {
    WarmUpTimer::onWarmUpTimerCompleted -= Action(this, &GameTimeStart::OnWarmUpCompleted);
    FieldOfView::onTriggerFieldOfViewPlayer -= Action(this, &GameTimeStart::OnCaught);
    AligatorMovement::onTriggerPlayer -= Action(this, &GameTimeStart::OnCaught);
    ValentineCharacters::onTriggerPlayer -= Action(this, &GameTimeStart::OnCaught);
    LEvelInfo::onLevelCompleted -= Action(this, &GameTimeStart::OnCaught);
    PausePanel::onPausePanelOpen -= Action(this, &GameTimeStart::OnPauseOpen);
    PausePanel::onPausePanelClose -= Action(this, &GameTimeStart::OnPauseClose);
    TimesUpPanel::onAdditionalTimeAdded -= Action(this, &GameTimeStart::AdditionalTimeAdded);
    YourSurvivalScript::onPlayerSurvived -= Action(this, &GameTimeStart::OnSurvived);
    counting_ = false;
}

void GameTimeStart::Start() {
    // Negative lengths become 0, so the label never starts below zero.
    timer = warmUpTime > 0 ? warmUpTime : 0;
    WriteText();
}

void GameTimeStart::WriteText() {
    if (timerText) timerText->SetText(FormatTimerText(timer));
}

void GameTimeStart::OnWarmUpCompleted() {
    // The warm-up counts in real time, so it can end under an open pause panel: play starts on its close.
    if (pauseOpen_) {
        // Nothing was counting when the panel opened, so this flag has to be set by hand for
        // OnPauseClose to start play.
        pausedByPanel_ = true;
        return;
    }
    GameBegins();
}

// A catch or a win: the countdown stops and only a revival (or extra time) starts it again.
void GameTimeStart::OnCaught() {
    // Also cancels a resume still owed by an open pause panel.
    pausedByPanel_ = false;
    TimerStop();
}

void GameTimeStart::OnPauseOpen() {
    pauseOpen_ = true;
    // Must be read before TimerStop, which clears counting_; the other way round the pause would
    // never resume.
    pausedByPanel_ = counting_;
    TimerStop();
}

void GameTimeStart::OnPauseClose() {
    pauseOpen_ = false;
    // Resume only what the pause itself stopped: never after a win, a catch or time-up.
    if (!pausedByPanel_) return;
    pausedByPanel_ = false;
    GameBegins();
}

// Continues with the time left at the catch; nothing is added.
void GameTimeStart::OnSurvived() {
    GameBegins();
}

void GameTimeStart::StartCountdown() {
    // One countdown at a time.
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = StartCoroutine(Countdown());
}

void GameTimeStart::GameBegins() {
    platform::Debug::Log("TimerStart");
    // Cleared before the countdown starts, since Countdown gives up as soon as it finds the flag
    // set.
    isTimeQuit = false;
    StartCountdown();
    WriteText();
}

// Stops the coroutine and also raises isTimeQuit, which Countdown checks on each pass and again
// before announcing the end. The timer value is kept for a later resume.
void GameTimeStart::TimerStop() {
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = {};
    counting_ = false;
    isTimeQuit = true;
}

// Replaces the remaining time instead of adding to it: with the default the clock reads 20 again.
// The view is shown because Countdown hides it after time-up.
void GameTimeStart::AdditionalTimeAdded() {
    timer = additionalTime > 0 ? additionalTime : 0;
    if (gameTimeStartView) gameTimeStartView->Show(0);
    isTimeQuit = false;
    StartCountdown();
    WriteText();
}

platform::Routine GameTimeStart::Countdown() {
    counting_ = true;
    while (timer > 0) {
        // A commode knocked down decides the win: the clock stands still through the cut scene.
        if (isTimeQuit || LevelPlayState::phase() == LevelPhase::Won) {
            counting_ = false;
            co_return;
        }
        platform::Debug::Log("Timer -- ");
        // Real seconds pass whatever the time scale is, so a pause has to stop the coroutine
        // itself.
        co_await platform::WaitForSecondsRealtime{1};
        // The last step lands exactly on 0 even for fractions: 2.5, 1.5, 0.5, 0.
        timer = timer > 1 ? timer - 1 : 0;
        WriteText();
    }
    counting_ = false;
    if (isTimeQuit) co_return;
    const LevelPhase phase = LevelPlayState::phase();
    // The phase may have changed during the last second's wait, and then time-up must not be
    // announced over a catch or a win.
    if (phase != LevelPhase::Playing && phase != LevelPhase::Free) co_return;
    // Set before the event, so handlers that read the phase already see TimeUp. Free play keeps
    // its phase but still raises the event.
    if (phase == LevelPhase::Playing) LevelPlayState::Set(LevelPhase::TimeUp);
    platform::Debug::Log("TimerComplete");
    onGameTimerCompleted.Raise();
    co_await platform::WaitForSeconds{0.5f};
    if (gameTimeStartView) gameTimeStartView->Hide(0);
}
