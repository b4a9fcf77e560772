#pragma once
// The play countdown: starts when the warm-up ends, stops on a catch, a win or the pause panel, resumes on
// pause close (only what the pause stopped) or a revival, and announces when the play time ran out.
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/Text.h"

class GameTimeStart : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onGameTimerCompleted;

    float warmUpTime = 60;  // the play length
    float timer = 0;
    float additionalTime = 20;
    platform::Ref<platform::Text> timerText;
    platform::Ref<View> gameTimeStartView;
    bool isTimeQuit = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void GameBegins();
    void TimerStop();
    void AdditionalTimeAdded();

    bool IsCounting() const { return counting_; }

  private:
    void OnWarmUpCompleted();
    void OnCaught();
    void OnPauseOpen();
    void OnPauseClose();
    void OnSurvived();
    void StartCountdown();
    platform::Routine Countdown();
    void WriteText();

    platform::Coroutine countdown_;
    bool counting_ = false;
    bool pausedByPanel_ = false;
    bool pauseOpen_ = false;
};
