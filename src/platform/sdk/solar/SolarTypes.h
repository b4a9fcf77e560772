#pragma once
// Value types of the simulated SolarEngine SDK.
#include <map>
#include <string>

#include "platform/core/Delegate.h"

namespace platform::sdk::solar {

// Attribution: code 0 and the attribution data as JSON text, or a non-zero error code.
using AttributionCallback = Delegate<void(int code, const std::string& attributionData)>;
// Init completed: code 0 on success.
using InitCompletedCallback = Delegate<void(int code)>;

struct SEConfig {
    bool isDebugModel = false;
    bool logEnabled = false;
    bool isGDPRArea = false;
    bool adPersonalizationEnabled = false;
    bool adUserDataEnabled = false;
    bool isEnable2GReporting = false;
    bool isCoppaEnabled = false;
    bool isKidsAppEnabled = false;
    int attAuthorizationWaitingInterval = 0;
    AttributionCallback attributionCallback{};
    InitCompletedCallback initCompletedCallback{};
};

enum class RCMergeType { Default = 0, User = 1 };

struct RCConfig {
    bool enable = false;
    RCMergeType mergeType = RCMergeType::Default;
    std::map<std::string, std::string> customIDProperties{};
    std::map<std::string, std::string> customIDEventProperties{};
    std::map<std::string, std::string> customIDUserProperties{};
};

struct ImpressionAttributes {
    std::string ad_platform{};         // the network that served the ad
    std::string mediation_platform{};  // "ad_mob", "max"
    std::string ad_appid{};
    std::string ad_id{};
    int ad_type = 0;
    double ecpm = 0;
    std::string currency_type{};
    bool is_rendered = true;
    std::map<std::string, std::string> customProperties{};
    std::string checkId{};
};

// One tracked impression as stored: the record plus what the SDK knew when it got it.
struct RecordedImpression {
    ImpressionAttributes attributes;
    double engineTime = 0;
    bool sdkInitialized = false;
    std::string appKey{};  // empty when the SDK had not been started
};

}  // namespace platform::sdk::solar
