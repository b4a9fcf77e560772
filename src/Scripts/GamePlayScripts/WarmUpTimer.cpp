/*
 * Counts down in real time, then opens play and replaces the countdown view with the level's HUD.
 * It also drives the shared phase: WarmUp on enable, Playing at zero, Free on destruction.
 */
#include "Scripts/GamePlayScripts/WarmUpTimer.h"

#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "Scripts/GamePlayScripts/TimerText.h"
#include "Scripts/UIViewHandler/UIViewHandler.h"

// The HasStarted check keeps a later re-enable from putting a running level back into WarmUp.
void WarmUpTimer::OnEnable() {
    // A scene with a warm-up is a timed level: no catch counts until play starts.
    if (!HasStarted()) LevelPlayState::Set(LevelPhase::WarmUp);
}

void WarmUpTimer::Start() {
    UIViewHandler::Show(warmUpTimerView.get(), true, true);
    timer = warmUpTime;
    WriteText();
    StartCoroutine(WarmUp());
}

void WarmUpTimer::OnDestroy() {
    LevelPlayState::Set(LevelPhase::Free);
}

void WarmUpTimer::WriteText() {
    if (timerText) timerText->SetText(FormatTimerText(timer));
}

platform::Routine WarmUpTimer::WarmUp() {
    while (timer > 0) {
        co_await platform::WaitForSecondsRealtime{1};
        // The last step stops at zero: 2.5 goes to 1.5, 0.5, then 0.
        timer = timer > 1 ? timer - 1 : 0;
        WriteText();
    }
    // Set before the event, so its listeners already see Playing.
    if (LevelPlayState::phase() == LevelPhase::WarmUp) LevelPlayState::Set(LevelPhase::Playing);
    onWarmUpTimerCompleted.Raise();
    co_await platform::WaitForSeconds{0.5f};
    UIViewHandler::Hide(warmUpTimerView.get());
    UIViewHandler::Show(gameStartView.get(), true, true);
}
