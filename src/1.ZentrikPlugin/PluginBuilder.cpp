/*
 * Turns the plugin settings into live game objects: a manager with one child object per ad unit
 * class, then separate objects for remote config, Firebase, SolarEngine, the internet check and
 * purchases. A table maps each class name to a function that adds the component; the unit's
 * settings are then copied in and its object renamed. Pointers to the components made are gathered
 * in the returned PluginObjects. The whole build runs inside one BuildScope, so the order of the
 * assignments matters less than their being done before the function returns.
 */
#include "1.ZentrikPlugin/PluginBuilder.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/AdMob/AdMobAppOpenHi.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/AdMob/AdMobAppOpenLo.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/Max/MaxAppOpenHi.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/AppOpen/Max/MaxAppOpenLo.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Banner/AdMob/AdmobBanner.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Banner/Max/MaxBanner.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/AdMob/AdMobInterstitialLo.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/AdMob/AdmobInterstitialHi.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/Max/MaxInterstitialHi.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/Max/MaxInterstitialLo.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/MRec/AdMob/AdMobMRec.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/MRec/Max/MaxMRec.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Rewarded/AdMob/AdMobRewardedHi.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Rewarded/AdMob/AdMobRewardedLo.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Rewarded/Max/MaxRewardedHi.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Rewarded/Max/MaxRewardedLo.h"
#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Firebase/RemoteConfig.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "1.ZentrikPlugin/Scripts/Others/IAPManager.h"
#include "1.ZentrikPlugin/Scripts/Others/InternetChecker.h"
#include "1.ZentrikPlugin/Scripts/SolarEngine/SolarEngineSetup.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace admob = platform::sdk::admob;
namespace max = platform::sdk::max;

namespace {

// Pairs a class name from the settings with the function that adds that component. Returning the
// base type lets one table hold units of different classes.
struct UnitFactory {
    std::string_view className;
    AbstractAd& (*add)(platform::GameObject& object);
};

// Each instantiation is a plain function with the same signature, which is what the table's
// function pointer needs.
template <class T>
AbstractAd& Add(platform::GameObject& object) {
    return object.AddComponent<T>();
}

// Names are matched exactly, letter case included: it is "AdmobBanner" but "AdMobMRec". A new unit
// class needs a row here as well as its name in PluginSettings::UnitClassNames, or the build skips
// it.
const UnitFactory kFactories[] = {
    {"AdMobAppOpenHi", &Add<AdMobAppOpenHi>},
    {"AdMobAppOpenLo", &Add<AdMobAppOpenLo>},
    {"AdmobInterstitialHi", &Add<AdmobInterstitialHi>},
    {"AdMobInterstitialLo", &Add<AdMobInterstitialLo>},
    {"AdMobRewardedHi", &Add<AdMobRewardedHi>},
    {"AdMobRewardedLo", &Add<AdMobRewardedLo>},
    {"MaxAppOpenHi", &Add<MaxAppOpenHi>},
    {"MaxAppOpenLo", &Add<MaxAppOpenLo>},
    {"MaxInterstitialHi", &Add<MaxInterstitialHi>},
    {"MaxInterstitialLo", &Add<MaxInterstitialLo>},
    {"MaxRewardedHi", &Add<MaxRewardedHi>},
    {"MaxRewardedLo", &Add<MaxRewardedLo>},
    {"AdmobBanner", &Add<AdmobBanner>},
    {"AdMobMRec", &Add<AdMobMRec>},
    {"MaxBanner", &Add<MaxBanner>},
    {"MaxMRec", &Add<MaxMRec>},
};

const UnitFactory* FactoryFor(std::string_view className) {
    for (const auto& f : kFactories)
        if (f.className == className) return &f;
    // Null tells the caller that no row has this name.
    return nullptr;
}

// A position by the SDK's own name; an unknown name keeps the unit's default, with a line.
template <class Position, std::size_t N>
void ApplyPosition(const std::string& name, const char* (*nameOf)(Position), const Position (&all)[N],
                   std::string_view className, Position& out) {
    // An empty name means the settings give no position, so the default stays without a warning.
    if (name.empty()) return;
    for (Position p : all)
        if (name == nameOf(p)) {
            out = p;
            return;
        }
    platform::Debug::LogWarning("Plugin settings: " + std::string(className) + " has no position \"" + name +
                                "\"; its default is kept.");
}

// ApplyPosition searches only these lists, so a position missing here is reported as unknown even
// if the SDK has it.
constexpr admob::AdPosition kAdMobPositions[] = {
    admob::AdPosition::Top,      admob::AdPosition::Bottom,     admob::AdPosition::TopLeft,
    admob::AdPosition::TopRight, admob::AdPosition::BottomLeft, admob::AdPosition::BottomRight,
    admob::AdPosition::Center};
constexpr max::BannerPosition kMaxPositions[] = {
    max::BannerPosition::TopLeft,    max::BannerPosition::TopCenter,    max::BannerPosition::TopRight,
    max::BannerPosition::Centered,   max::BannerPosition::CenterLeft,   max::BannerPosition::CenterRight,
    max::BannerPosition::BottomLeft, max::BannerPosition::BottomCenter, max::BannerPosition::BottomRight};

// Copies the fields common to all units, then uses casts to find those that only some classes
// have. The casts are separate tests rather than a chain, and a setting with no matching class is
// silently left unused.
void ApplyUnitSettings(AbstractAd& unit, const PluginUnitSettings& s, std::string_view className) {
    unit.enableThisAd = s.enableThisAd;
    unit.debugAd = s.debugAd;
    unit.nextAdLoadDelay = s.nextAdLoadDelay;
    unit.adIds = s.adIds;
    if (auto* fullScreen = dynamic_cast<AdMobFullScreenAd*>(&unit)) fullScreen->isTestAd = s.isTestAd;
    if (auto* view = dynamic_cast<AdMobViewAd*>(&unit)) {
        // The view's current adPosition goes in by reference, so its default survives an empty or
        // unknown name.
        view->isTestAd = s.isTestAd;
        ApplyPosition(s.position, &admob::AdPositionName, kAdMobPositions, className, view->adPosition);
    }
    if (auto* banner = dynamic_cast<MaxBanner*>(&unit)) {
        banner->selfShowOnLoad = s.selfShowOnLoad;
        ApplyPosition(s.position, &max::PositionName, kMaxPositions, className, banner->bannerPosition);
    }
    if (auto* mrec = dynamic_cast<MaxMRec*>(&unit))
        ApplyPosition(s.position, &max::PositionName, kMaxPositions, className, mrec->adViewPosition);
}

// The name the unit's developer operation gives its object: "{0}_{1}_{2}", or "{0}_{1}" without a tier.
std::string UnitObjectName(const AbstractAd& unit) {
    std::string name =
        std::string(ToString(unit.mediationNetwork)) + "_" + std::string(ToString(unit.adType));
    if (unit.adPriority != AdPriority::None) name += "_" + std::string(ToString(unit.adPriority));
    return name;
}

}  // namespace

PluginObjects BuildPluginObjects(const PluginSettings& settings) {
    platform::BuildScope scope;  // every field is set before anything wakes up
    PluginObjects out;

    auto& managerObject = platform::GameObject::Create("HybridAdManager");
    auto& manager = managerObject.AddComponent<HybridAdManager>();
    manager.debug = settings.managerDebug;
    manager.testDeviceAdvertisingIdentifiers = settings.testDeviceAdvertisingIdentifiers;
    manager.maxSdkKey = settings.maxSdkKey;
    out.manager = &manager;

    // The listed units first, in their order, then the classes left out of allAds: they sit below the
    // manager (a refresh of its references finds them) but it does not drive them.
    std::vector<std::string_view> childOrder(settings.allAds.begin(), settings.allAds.end());
    // Adds only the names not already listed. If allAds holds just "MaxBanner", that unit is built
    // first and the rest follow in the order of UnitClassNames.
    for (std::string_view name : PluginSettings::UnitClassNames())
        if (std::find(childOrder.begin(), childOrder.end(), name) == childOrder.end())
            childOrder.push_back(name);

    for (std::string_view className : childOrder) {
        const UnitFactory* factory = FactoryFor(className);
        if (!factory) continue;  // the settings reader lets only known names through
        // The class name is only a first name for the object: the final one is made from the
        // unit's network, type and priority, which can be read only once the component exists.
        auto& object = platform::GameObject::Create(std::string(className), &managerObject.transform());
        AbstractAd& unit = factory->add(object);
        ApplyUnitSettings(unit, settings.Unit(className), className);
        object.name = UnitObjectName(unit);
        out.units.push_back(&unit);
        // Every unit built goes into out.units, but only the listed ones into the manager's
        // allAds, which keeps the order of the settings.
        const bool listed =
            std::find(settings.allAds.begin(), settings.allAds.end(), className) != settings.allAds.end();
        if (listed) manager.allAds.emplace_back(&unit);
    }

    // From here on the objects are created without a parent, so they stand beside the manager, not
    // below it.
    out.remoteConfig = &platform::GameObject::Create("RemoteConfig").AddComponent<RemoteConfig>();

    auto& firebase = platform::GameObject::Create("FirebaseSetup").AddComponent<FirebaseSetup>();
    firebase.nextSceneName = settings.firebaseNextSceneName;
    out.firebase = &firebase;

    auto& solar = platform::GameObject::Create("SolarEngineSetup").AddComponent<SolarEngineSetup>();
    solar.admobApplicationId = settings.admobApplicationId;
    out.solarEngine = &solar;

    auto& checker = platform::GameObject::Create("InternetChecker").AddComponent<InternetChecker>();
    checker.debug = settings.internetCheckerDebug;
    out.internetChecker = &checker;

    auto& iap = platform::GameObject::Create("IAPManager").AddComponent<IAPManager>();
    iap.isAdsRemoved = settings.isAdsRemoved;
    out.iapManager = &iap;
    return out;
}

// The loaded settings live until the other overload returns, so the name views it takes from them
// stay valid throughout the build.
PluginObjects BuildPluginObjects() {
    return BuildPluginObjects(PluginSettings::Load());
}
