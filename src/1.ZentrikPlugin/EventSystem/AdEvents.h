#pragma once
// The one shared instance of each plugin event; raisers reuse them, so a subscriber must not keep the
// object beyond its call.
#include "1.ZentrikPlugin/EventSystem/AdManagerInitializedEvent.h"
#include "1.ZentrikPlugin/EventSystem/RewardedVideoCompletedEvent.h"
#include "1.ZentrikPlugin/EventSystem/RewardedVideoNotCompletedEvent.h"
#include "1.ZentrikPlugin/EventSystem/RewardedVideoShowing.h"
#include "1.ZentrikPlugin/EventSystem/TutorialButtonPressedEvent.h"

class AdEvents {
  public:
    AdEvents() = delete;
    static inline ::TutorialButtonPressedEvent TutorialButtonPressedEvent;
    static inline ::AdManagerInitializedEvent AdManagerInitializedEvent;
    static inline ::RewardedVideoCompletedEvent RewardedVideoCompletedEvent;
    static inline ::RewardedVideoNotCompletedEvent RewardedVideoNotCompletedEvent;
    static inline ::RewardedVideoShowing RewardedVideoShowing;
};
