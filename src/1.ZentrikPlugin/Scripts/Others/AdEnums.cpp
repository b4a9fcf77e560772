/*
 * Turns the plugin's enumeration values into fixed text for messages and scene object names. Each
 * overload is a plain switch that falls through to an empty view, so callers get text for a listed
 * value and nothing for another number.
 */
#include "1.ZentrikPlugin/Scripts/Others/AdEnums.h"

std::string_view ToString(MediationNetwork value) {
    switch (value) {
        case MediationNetwork::Admob:
            return "Admob";
        case MediationNetwork::AppLovinMax:
            return "AppLovinMax";
    }
    // Reached only by a number outside the enumeration, such as a stored 2 here. With no default
    // case in the switch, compilers can warn when a new enumerator has no name yet.
    return {};
}

std::string_view ToString(AdType value) {
    switch (value) {
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Splash:
            return "Splash";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::FullscreenVideo:
            return "FullscreenVideo";
        case AdType::Banner:
            return "Banner";
        case AdType::Native:
            return "Native";
        case AdType::NativeVideo:
            return "NativeVideo";
        case AdType::BannerMPU:
            return "BannerMPU";
        case AdType::InstreamVideo:
            return "InstreamVideo";
        case AdType::MREC:
            return "MREC";
        case AdType::Other:
            return "Other";
    }
    return {};
}

std::string_view ToString(AdPriority value) {
    switch (value) {
        case AdPriority::Hi:
            return "Hi";
        case AdPriority::Lo:
            return "Lo";
        case AdPriority::None:
            return "None";
    }
    return {};
}

std::string_view ToString(AdManagerType value) {
    switch (value) {
        case AdManagerType::Hybrid:
            return "Hybrid";
        case AdManagerType::AdMob:
            // Spelled differently from MediationNetwork's "Admob", so the two texts do not compare
            // equal.
            return "AdMob";
        case AdManagerType::AppLovin:
            return "AppLovin";
    }
    return {};
}
