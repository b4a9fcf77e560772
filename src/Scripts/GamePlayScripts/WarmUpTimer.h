#pragma once
// The real-time countdown before play; at zero it announces that play starts and swaps its panel for the
// in-level HUD.
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/Text.h"

class WarmUpTimer : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onWarmUpTimerCompleted;

    float warmUpTime = 10;
    float timer = 0;
    platform::Ref<platform::Text> timerText;
    platform::Ref<View> warmUpTimerView;
    platform::Ref<View> gameStartView;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    platform::Routine WarmUp();
    void WriteText();
};
