#pragma once
// The time-up offer: extra time for a rewarded video (free in the tutorial), or giving up.
#include "Scripts/UIViewHandler/View.h"
#include "platform/core/Behaviour.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/Button.h"

class TimesUpPanel : public platform::Behaviour {
  public:
    static inline platform::StaticEvent onAdditionalTimeAdded;
    static inline platform::StaticEvent onTimeUpPanelClose;

    platform::Ref<View> timeUpPanelView;
    platform::Ref<platform::Button> addTimeButton;
    platform::Ref<platform::Button> noThanksButton;

    void OnEnable() override;
    void OnDisable() override;

    void TimeUpPanelShow();
    void No_Text_Delay();
    void AdditionalTimerAd();
    void AddAdditionalTimer();
    void NoThanks();

  private:
    // A bot's delivery can win while the offer is open: the offer closes with the win.
    void OnLevelWon();
    bool open_ = false;
};
