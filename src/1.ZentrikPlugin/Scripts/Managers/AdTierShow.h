#pragma once
// One show attempt on one tier, shared by both ad managers: hand a ready ad to its unit, leave a unit in a
// retry cycle alone, start a load of an idle one. Allocates nothing unless a debug line is written.
#include <string_view>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"

class AdTierShow {
  public:
    struct Lines {
        std::string_view missingUnit;   // empty: the kind writes nothing for a missing unit
        std::string_view loadFromShow;  // {0} = the unit's LoadingCycleRunning as False/True
    };

    // The lines of each kind and tier. Missing-unit lines end with a blank; the rewarded kind has none.
    static constexpr Lines kSplashHi{"No Splash Hi Found In Dictionary ",
                                     "Splash Hi Load Called from Show.LoadingCycleRunning Status : {0}"};
    static constexpr Lines kSplashLo{"No Splash Lo Found In Dictionary ",
                                     "Splash Lo Load Called from Show.LoadingCycleRunning Status : {0}"};
    static constexpr Lines kInterstitialHi{
        "No Interstitial Hi Found In Dictionary ",
        "Interstitial Hi Load Called from Show.LoadingCycleRunning Status : {0}"};
    static constexpr Lines kInterstitialLo{
        "No Interstitial Lo Found In Dictionary ",
        "Interstitial Lo Load Called from Show.LoadingCycleRunning Status : {0}"};
    static constexpr Lines kRewardedHi{{},
                                       "Rewarded Hi Load Called from Show.LoadingCycleRunning Status : {0}"};
    static constexpr Lines kRewardedLo{{},
                                       "Rewarded Lo Load Called from Show.LoadingCycleRunning Status : {0}"};

    // Answers whether the unit's ShowAd was called. Lines are written only when debug is on.
    static bool TryShow(AbstractAd* unit, const Lines& lines, bool debug);

    static std::string_view BoolName(bool value) { return value ? "True" : "False"; }
};
