#pragma once
// What a successful AdMob load hands to the new ad object.
#include <string>

#include "platform/sdk/admob/AdMobTypes.h"
#include "platform/sdk/admob/FullScreenAd.h"

namespace platform::sdk::detail {

struct AdMobLoadResult {
    std::string adUnitId;
    admob::AdFormat format = admob::AdFormat::Interstitial;
    admob::ResponseInfo responseInfo;
    double expiresAt = 0;
};

}  // namespace platform::sdk::detail
