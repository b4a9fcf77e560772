/*
 * Plain data that describes ads, their failures, rewards and the SDK's start-up result. Members
 * have defaults, so a freshly made value reads as nothing earned, nothing started and no known
 * error.
 */
#pragma once
// Value types of the simulated AppLovin MAX SDK.
#include <string>

namespace platform::sdk::max {

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
// Same values for MRECs.
using AdViewPosition = BannerPosition;
// The text is a string literal: it lives as long as the program and must not be freed.
const char* PositionName(BannerPosition position);

// The numbers are part of the output, as ErrorInfo::ToString prints them; renumbering changes that
// text.
enum class ErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    InvalidAdUnitId = -5603,
};

struct AdInfo {
    std::string AdUnitIdentifier{};
    std::string AdFormat{};  // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
    std::string NetworkName{};
    std::string NetworkPlacement{};
    std::string Placement{};
    std::string CreativeIdentifier{};
    double Revenue = 0;              // USD, for this impression
    std::string RevenuePrecision{};  // "publisher_defined", "exact", "estimated", "undefined"
    std::string DspName{};
    long LatencyMillis = 0;
};

struct ErrorInfo {
    ErrorCode Code = ErrorCode::Unspecified;
    std::string Message{};
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage{};
    std::string ToString() const;
};

struct Reward {
    std::string Label{};
    int Amount = 0;
    // A default reward is not valid: it takes both a label and a positive amount, so "coins" with
    // 0 fails.
    bool IsValid() const { return !Label.empty() && Amount > 0; }
};

struct SdkConfiguration {
    bool IsSuccessfullyInitialized = false;
    std::string CountryCode{};
    bool IsTestModeEnabled = false;
};

}  // namespace platform::sdk::max
