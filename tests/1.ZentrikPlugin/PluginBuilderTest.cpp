// The plugin's builder and its settings file: what one call places, what the shipped file sets, and how a
// bad file is met.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "1.ZentrikPlugin/PluginBuilder.h"
#include "1.ZentrikPlugin/PluginSettings.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Banner/AdMob/AdmobBanner.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Banner/Max/MaxBanner.h"
#include "1.ZentrikPlugin/Scripts/AdTypes/Interstitial/Max/MaxInterstitialHi.h"
#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Firebase/RemoteConfig.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "1.ZentrikPlugin/Scripts/Others/IAPManager.h"
#include "1.ZentrikPlugin/Scripts/Others/InternetChecker.h"
#include "1.ZentrikPlugin/Scripts/SolarEngine/SolarEngineSetup.h"
#include "ManagersTestSupport.h"

using namespace ads_test;

namespace {

// Three parent_path() steps drop the file name, then 1.ZentrikPlugin, then tests, which leaves the
// project root with its assets folder. The result depends on this source staying two folders below
// the root, and on __FILE__ still naming a path that can be reached when the test runs.
std::filesystem::path ShippedSettings() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
           "assets/plugin/plugin_settings.json";
}

// Adds nothing to AdsFixture but a suite name. GoogleTest constructs a new fixture for each test,
// so each one starts with its own TestWorld, journal and unit list.
class PluginBuilderTest : public AdsFixture {};

}  // namespace

// Compares the pointers the builder returns with what each class's Instance() answers, so a
// service that was placed but did not become the current instance fails here. The unit checks then
// walk placed.units, and the dictionary checks follow one frame later.
TEST_F(PluginBuilderTest, OneCallPlacesTheManagerWithEveryUnitAndThePluginServices) {
    const PluginSettings settings = PluginSettings::Load(ShippedSettings());
    const PluginObjects placed = BuildPluginObjects(settings);

    // Asserted rather than expected, because the pointer is dereferenced below for the parent
    // check and the dictionaries.
    ASSERT_NE(placed.manager, nullptr);
    EXPECT_EQ(HybridAdManager::Instance(), placed.manager);
    EXPECT_EQ(RemoteConfig::Instance(), placed.remoteConfig);
    EXPECT_EQ(FirebaseSetup::Instance(), placed.firebase);
    EXPECT_EQ(SolarEngineSetup::Instance(), placed.solarEngine);
    EXPECT_EQ(InternetChecker::Instance(), placed.internetChecker);
    EXPECT_EQ(IAPManager::Instance(), placed.iapManager);

    ASSERT_EQ(placed.units.size(), PluginSettings::UnitClassNames().size());
    // A set drops repeated names, so comparing its size with the number of units shows that no two
    // units share an object name.
    std::set<std::string> names;
    for (AbstractAd* unit : placed.units) {
        EXPECT_EQ(unit->transform().parent(), &placed.manager->transform());
        EXPECT_FALSE(unit->adIds.empty()) << unit->gameObject().name;
        names.insert(unit->gameObject().name);
    }
    EXPECT_EQ(names.size(), placed.units.size()) << "one unit per network, kind and tier";
    for (const char* name :
         {"Admob_Splash_Hi", "AppLovinMax_Interstitial_Lo", "Admob_Banner", "AppLovinMax_MREC"})
        EXPECT_TRUE(names.contains(name)) << name;

    // The dictionaries are read only after a frame has run. at() throws on a missing key, so a
    // unit that never reached its dictionary ends the test with an exception instead of a null
    // dereference.
    Frame();
    auto& m = *placed.manager;
    EXPECT_EQ(m.SplashDictionary.at(AdPriority::Hi)->mediationNetwork, MediationNetwork::Admob);
    EXPECT_EQ(m.InterstitialDictionary.at(AdPriority::Hi)->mediationNetwork, MediationNetwork::AppLovinMax);
    EXPECT_EQ(m.RewardedDictionary.at(AdPriority::Lo)->mediationNetwork, MediationNetwork::AppLovinMax);
    EXPECT_EQ(m.BannersDictionary.at(MediationNetwork::Admob)->adType, AdType::Banner);
    EXPECT_EQ(m.MRecDictionary.at(MediationNetwork::Admob)->adType, AdType::MREC);
}

// Goes the whole way from the shipped file to a visible ad. The return value of the builder is
// ignored on purpose: the manager must be reachable through Instance() alone.
TEST_F(PluginBuilderTest, PlacedObjectsStartUpAndServeAnInterstitial) {
    BuildPluginObjects(PluginSettings::Load(ShippedSettings()));
    auto& manager = *HybridAdManager::Instance();
    Frame();
    // Nothing is answered until Deliver() is called, so waiting and delivering alternate: the
    // first pair lets the networks report that they are initialized, the second leaves time for
    // the load requests that follow and then answers them. With a single delivery the interstitial
    // would still be unanswered at the readiness check.
    RunFor(1.0);
    Deliver();
    RunFor(0.5);
    Deliver();
    ASSERT_TRUE(manager.isInitAppLovinMax);
    AbstractAd* hi = manager.InterstitialDictionary.at(AdPriority::Hi);
    ASSERT_TRUE(hi->AdReady());
    manager.ShowInterstitial();
    Deliver();
    EXPECT_TRUE(Sandbox().IsShowingAd());
    // Comparing the shown id with the high tier's current id tells which unit served the request;
    // an ad from the low tier would also make IsShowingAd() true.
    EXPECT_EQ(Sandbox().ShownAd()->adUnitId, hi->CurrAdId);
}

// Follows values from each section of the JSON to the object that uses them, first through Parse
// and then through the builder. Sections do not map one to one to objects: the admob applicationId
// ends up in the SolarEngine component, where it serves as the app id of impression records.
TEST_F(PluginBuilderTest, UnitSettingsReachTheirUnits) {
    const auto parsed = PluginSettings::Parse(R"({
        "manager": {"debug": true, "testDeviceAdvertisingIdentifiers": ["device-1"]},
        "max": {"sdkKey": "key-from-settings"},
        "admob": {"applicationId": "ca-app-pub-1234567890123456~0987654321"},
        "firebase": {"nextSceneName": "Splash"},
        "iap": {"isAdsRemoved": true},
        "allAds": ["MaxInterstitialHi", "AdmobBanner", "MaxBanner"],
        "units": {
            "MaxInterstitialHi": {"enableThisAd": false, "debugAd": true, "nextAdLoadDelay": 2.5,
                                  "adIds": ["0123456789abcdef"]},
            "AdmobBanner": {"isTestAd": true, "position": "TopLeft",
                            "adIds": ["ca-app-pub-1234567890123456/1234567890"]},
            "MaxBanner": {"position": "CenterRight", "selfShowOnLoad": false}
        }})",
                                              "inline");
    // Parse returns an optional, and dereferencing an empty one is undefined behaviour, so the
    // test has to stop here if parsing failed.
    ASSERT_TRUE(parsed.has_value());
    const PluginObjects placed = BuildPluginObjects(*parsed);
    auto& m = *placed.manager;
    EXPECT_TRUE(m.debug);
    EXPECT_EQ(m.maxSdkKey, "key-from-settings");
    EXPECT_EQ(m.testDeviceAdvertisingIdentifiers, std::vector<std::string>{"device-1"});
    EXPECT_EQ(placed.firebase->nextSceneName, "Splash");
    EXPECT_EQ(placed.solarEngine->admobApplicationId, "ca-app-pub-1234567890123456~0987654321");
    EXPECT_TRUE(placed.iapManager->isAdsRemoved);

    // The size is asserted before the entries are indexed. Each dynamic_cast below then gives null
    // unless the entry at that index has the expected class, which checks both the mapping from
    // name to class and the order of the list.
    ASSERT_EQ(m.allAds.size(), 3u);
    auto* inter = dynamic_cast<MaxInterstitialHi*>(m.allAds[0].get());
    ASSERT_NE(inter, nullptr);
    EXPECT_FALSE(inter->enableThisAd);
    EXPECT_TRUE(inter->debugAd);
    EXPECT_FLOAT_EQ(inter->nextAdLoadDelay, 2.5f);
    EXPECT_EQ(inter->adIds, std::vector<std::string>{"0123456789abcdef"});
    auto* banner = dynamic_cast<AdmobBanner*>(m.allAds[1].get());
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isTestAd);
    EXPECT_EQ(banner->adPosition, platform::sdk::admob::AdPosition::TopLeft);
    auto* maxBanner = dynamic_cast<MaxBanner*>(m.allAds[2].get());
    ASSERT_NE(maxBanner, nullptr);
    EXPECT_EQ(maxBanner->bannerPosition, platform::sdk::max::BannerPosition::CenterRight);
    EXPECT_FALSE(maxBanner->selfShowOnLoad);
    // Left out of allAds, still below the manager.
    EXPECT_EQ(placed.units.size(), PluginSettings::UnitClassNames().size());
    EXPECT_EQ(placed.units[0], m.allAds[0].get()) << "listed units come first, in their order";
}

// One file holds several kinds of bad value at once, and parsing still succeeds: each bad entry is
// dealt with by itself and does not spoil its neighbours. Most are settled in Parse; the banner
// position is checked on the built units.
TEST_F(PluginBuilderTest, BadValuesAreLoggedAndTheirDefaultsStand) {
    const auto parsed = PluginSettings::Parse(R"({
        "manager": {"debug": "yes"},
        "allAds": ["MaxRewardedHi", "NoSuchUnit", "MaxRewardedHi"],
        "units": {
            "MaxRewardedHi": {"nextAdLoadDelay": 9, "adIds": ["0123456789abcdef", "ca-app-pub-1234567890123456/1234567890", "short"]},
            "AdMobRewardedHi": {"adIds": "not-a-list"},
            "AdmobBanner": {"position": "Sideways"},
            "Mystery": {}
        }})",
                                              "bad.json");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_FALSE(parsed->managerDebug);
    EXPECT_TRUE(
        Logged("Plugin settings: bad.json: /manager/debug must be true or false (found \"yes\"); the default "
               "is kept"));
    // Three names go in and one comes out: NoSuchUnit is no known class, and the second
    // MaxRewardedHi is a duplicate of the first.
    EXPECT_EQ(parsed->allAds, std::vector<std::string>{"MaxRewardedHi"});
    const auto& rewarded = parsed->Unit("MaxRewardedHi");
    // The 9 from the file does not reach the unit's settings; the delay reads 3 seconds.
    EXPECT_FLOAT_EQ(rewarded.nextAdLoadDelay, 3.0f);
    // Of the three ids only the one with 16 hexadecimal digits stays for this MAX unit. The AdMob
    // form with its ca-app-pub prefix and the word "short" are removed one by one, without
    // emptying the list.
    EXPECT_EQ(rewarded.adIds, std::vector<std::string>{"0123456789abcdef"})
        << "ids of another form are dropped";
    // A plain string where a list is expected is not taken as a list of one; the unit ends up with
    // no ids.
    EXPECT_TRUE(parsed->Unit("AdMobRewardedHi").adIds.empty());
    EXPECT_TRUE(Logged("Plugin settings: bad.json: /units/Mystery is no ad unit class; ignored."));

    const PluginObjects placed = BuildPluginObjects(*parsed);
    // The loop goes over placed.units and not the manager's allAds, because AdmobBanner is not
    // listed in allAds here and would not be found there.
    for (AbstractAd* unit : placed.units) {
        if (auto* banner = dynamic_cast<AdmobBanner*>(unit)) {
            EXPECT_EQ(banner->adPosition, platform::sdk::admob::AdPosition::Bottom);
        }
    }
    // This message names the unit class and not bad.json, unlike the ones above, and is looked for
    // only after the objects have been built.
    EXPECT_TRUE(Logged("Plugin settings: AdmobBanner has no position \"Sideways\"; its default is kept."));
}

// Separates two kinds of overflow. 1e300 fits a double, whose limit is about 1.8e308, but not a
// float, whose limit is about 3.4e38. 1e400 fits neither. Both must leave the default delay in
// place while the other keys of the same unit are still read.
TEST_F(PluginBuilderTest, NumbersBeyondTheirRangeKeepTheirDefaultAndTheRestIsRead) {
    const auto parsed = PluginSettings::Parse(R"({
        // comments are allowed in this hand-edited file
        "manager": {"debug": true},
        "units": {
            "MaxRewardedHi": {"nextAdLoadDelay": 1e300, "adIds": ["0123456789abcdef"]},
            "MaxRewardedLo": {"nextAdLoadDelay": 1e400, "debugAd": true}
        }})",
                                              "big.json");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->managerDebug);
    // The expected value is taken from a freshly constructed PluginUnitSettings, so this check
    // follows the default if it is ever changed.
    EXPECT_FLOAT_EQ(parsed->Unit("MaxRewardedHi").nextAdLoadDelay, PluginUnitSettings{}.nextAdLoadDelay);
    EXPECT_EQ(parsed->Unit("MaxRewardedHi").adIds, std::vector<std::string>{"0123456789abcdef"});
    EXPECT_FLOAT_EQ(parsed->Unit("MaxRewardedLo").nextAdLoadDelay, PluginUnitSettings{}.nextAdLoadDelay);
    EXPECT_TRUE(parsed->Unit("MaxRewardedLo").debugAd);
    // The two messages quote the number differently: 1e300 was read as a double and is printed
    // back as 1e+300, while 1e400 never became a number and appears as it was written in the file.
    EXPECT_TRUE(
        Logged("Plugin settings: big.json: /units/MaxRewardedHi/nextAdLoadDelay must be a number a float "
               "can hold (found 1e+300); the default is kept"));
    EXPECT_TRUE(
        Logged("Plugin settings: big.json: /units/MaxRewardedLo/nextAdLoadDelay holds the number 1e400, "
               "beyond what a number can hold; the default is kept"));
}

// A missing file and a JSON text cut off in the middle lead to the same settings: allAds holds as
// many entries as there are unit classes, but the units map is empty, so no unit has an id to
// load.
TEST_F(PluginBuilderTest, AMissingOrBrokenFileGivesUnitsWithoutIdsThatNeverLoad) {
    for (const auto& file :
         {scratch.path() / "absent.json", scratch.Write("broken.json", "{ \"units\": [")}) {
        // Adds the file name to any failure in this pass, since the same assertions run for both
        // files.
        SCOPED_TRACE(file.filename().string());
        const PluginSettings settings = PluginSettings::Load(file);
        EXPECT_EQ(settings.allAds.size(), PluginSettings::UnitClassNames().size());
        EXPECT_TRUE(settings.units.empty());
    }
    // Counted before absent.json is loaded again below, so that only the load inside the loop can
    // contribute to the one expected entry.
    EXPECT_EQ(platform::Debug::CountLogged("Plugin settings " + (scratch.path() / "absent.json").string() +
                                           ": cannot be read; the defaults are used and no ad unit has ids."),
              1);

    BuildPluginObjects(PluginSettings::Load(scratch.path() / "absent.json"));
    Frame();
    RunFor(1.0);
    Deliver();
    // The networks have been answered by now, so five more seconds give any delayed request time
    // to appear. The count of zero therefore means that no load was asked for, not that the test
    // looked too early.
    RunFor(5.0);
    EXPECT_EQ(Sandbox().Loads().size(), 0u);
    HybridAdManager::Instance()->ShowInterstitial();
    HybridAdManager::Instance()->HandleBanner(BannerFunctionToExecute::Show);
    EXPECT_FALSE(Sandbox().IsShowingAd());
}
