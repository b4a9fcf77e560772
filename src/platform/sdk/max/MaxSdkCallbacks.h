#pragma once
// The shared callbacks of the simulated AppLovin MAX SDK: one event per event kind per format, identified
// by the ad unit id only, raised later on the main thread. Handlers are delegates (`+=` / `-=`); a handler
// whose target or owner is gone is skipped.
// Order of a shown full-screen ad: displayed, revenue paid, (reward received), hidden; or display failed.
#include <string>

#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/max/MaxTypes.h"

namespace platform::sdk::max {

class MaxSdkCallbacks {
  public:
    using AdEvent = SdkEvent<const std::string&, const AdInfo&>;
    using ErrorEvent = SdkEvent<const std::string&, const ErrorInfo&>;
    using DisplayErrorEvent = SdkEvent<const std::string&, const ErrorInfo&, const AdInfo&>;
    using RewardEvent = SdkEvent<const std::string&, const Reward&, const AdInfo&>;

    static inline SdkEvent<const SdkConfiguration&> OnSdkInitializedEvent{kClassLevel};

    // The events every full-screen format raises; each format is its own instantiation, so its own events.
    template <class Format>
    struct FullScreenEvents {
        static inline AdEvent OnAdLoadedEvent{kClassLevel};
        static inline ErrorEvent OnAdLoadFailedEvent{kClassLevel};
        static inline AdEvent OnAdDisplayedEvent{kClassLevel};
        static inline DisplayErrorEvent OnAdDisplayFailedEvent{kClassLevel};
        static inline AdEvent OnAdClickedEvent{kClassLevel};
        static inline AdEvent OnAdHiddenEvent{kClassLevel};
        static inline AdEvent OnAdRevenuePaidEvent{kClassLevel};
    };
    // The events of the formats shown in a view (banner, MREC).
    template <class Format>
    struct ViewEvents {
        static inline AdEvent OnAdLoadedEvent{kClassLevel};
        static inline ErrorEvent OnAdLoadFailedEvent{kClassLevel};
        static inline AdEvent OnAdClickedEvent{kClassLevel};
        static inline AdEvent OnAdRevenuePaidEvent{kClassLevel};
        static inline AdEvent OnAdExpandedEvent{kClassLevel};
        static inline AdEvent OnAdCollapsedEvent{kClassLevel};
    };

    struct Interstitial : FullScreenEvents<Interstitial> {};
    struct Rewarded : FullScreenEvents<Rewarded> {
        static inline RewardEvent OnAdReceivedRewardEvent{kClassLevel};
    };
    struct AppOpen : FullScreenEvents<AppOpen> {};
    struct Banner : ViewEvents<Banner> {};
    struct MRec : ViewEvents<MRec> {};
};

}  // namespace platform::sdk::max
