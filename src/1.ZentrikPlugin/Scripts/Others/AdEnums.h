#pragma once
// The plugin's enumerations (BannerFunctionToExecute sits with the managers' requests). The numbers are what
// scenes store; the names appear verbatim in unit messages and in the names of the units' scene objects.
#include <string_view>

enum class MediationNetwork { Admob = 0, AppLovinMax = 1 };

enum class AdType {
    RewardedVideo = 0,
    Splash = 1,
    Interstitial = 2,
    FullscreenVideo = 3,
    Banner = 4,
    Native = 5,
    NativeVideo = 6,
    BannerMPU = 7,
    InstreamVideo = 8,
    MREC = 9,
    Other = 10,
};

enum class AdPriority { Hi = 0, Lo = 1, None = 2 };

// Which manager a plugin test button drives.
enum class AdManagerType { Hybrid = 0, AdMob = 1, AppLovin = 2 };

// Enumeration names as written in messages (a value outside the enumeration reads as empty text). The
// views point at static text, so naming never allocates.
std::string_view ToString(MediationNetwork value);
std::string_view ToString(AdType value);
std::string_view ToString(AdPriority value);
std::string_view ToString(AdManagerType value);
