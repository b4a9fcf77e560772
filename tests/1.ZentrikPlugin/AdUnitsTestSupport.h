/*
 * Turns a table of ad unit classes and a shared fixture into the base for tests of single units. A
 * test takes a row or a class, gets ids in the form of its network, places the unit on a fresh
 * object and drives it through load and show. SDK answers wait until the fixture's delivery call,
 * so a test decides at which point a callback runs and what it finds. Set-up starts the networks
 * and then empties the captured log, so counts of log lines begin at the test's own actions.
 * Assertions read two shared records: the captured log and the sandbox's list of loads.
 */
#pragma once
// Ad unit tests on the test world (manual SDK delivery, online, its own folder), with both networks started
// and helpers to add units, deliver SDK answers and read log lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"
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
#include "1.ZentrikPlugin/Scripts/Firebase/RemoteConfig.h"
#include "1.ZentrikPlugin/Scripts/Others/IAPManager.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/sdk/Sandbox.h"
#include "platform/sdk/admob/MobileAds.h"
#include "platform/sdk/max/MaxSdk.h"
#include "platform/testing/TestWorld.h"

namespace adtest {

// Ids of the right forms: AdMob ids are 38 characters with "ca-app-pub", MAX ids 16 characters.
inline std::string AdMobId(int n) {
    // The offset keeps the number at ten digits for small n from zero up: n = 201 gives
    // 1000000201. With the 28 characters of the prefix that makes 38. A negative n would drop to
    // nine digits and break the length.
    std::string tail = std::to_string(1000000000 + n);  // 10 digits
    return "ca-app-pub-1111111111111111/" + tail;
}
// Three letters, the tag, eleven zeros and one digit make 16 characters. Only the last digit of n
// is kept, so 3 and 13 give the same id under one tag, and a negative n would add a minus sign and
// a 17th character.
inline std::string MaxId(char tag, int n) {
    return std::string("max") + tag + "00000000000" + std::to_string(n % 10);
}

// Every unit class with what it fixes and how it differs where the tables below look.
struct UnitKind {
    const char* className;
    // Plain function pointer, so a table row can create its class without the test naming the
    // type. The new unit comes back as its base class.
    AbstractAd& (*add)(platform::GameObject& object);
    MediationNetwork network;
    AdType type;
    AdPriority tier;
    const char* objectName;  // after UpdateScript
    bool refreshesIds;       // UpdateScript runs the id-list refresh first
    bool emptyListIsError;   // else a plain line
    const char* emptyListLine;
    const char* remoteSwitch;  // "" when none
    bool loadChecksAdsRemoved;
};

// Gives the differently typed AddComponent calls one signature, which is what lets them sit in the
// add column of the table.
template <class T>
AbstractAd& AddUnit(platform::GameObject& object) {
    return object.AddComponent<T>();
}

// The rows are built on the first call and then stay at the same addresses for the whole run.
// IdFor depends on this, as it works out a row's index from its address.
inline const std::vector<UnitKind>& AllUnitKinds() {
    using M = MediationNetwork;
    using A = AdType;
    using P = AdPriority;
    static const std::vector<UnitKind> kinds = {
        {"AdMobAppOpenHi", &AddUnit<AdMobAppOpenHi>, M::Admob, A::Splash, P::Hi, "Admob_Splash_Hi", false,
         true, "Admob Splash Hi ID's List Is Empty", "Use_AppOpen_MultiAdUnit", true},
        {"AdMobAppOpenLo", &AddUnit<AdMobAppOpenLo>, M::Admob, A::Splash, P::Lo, "Admob_Splash_Lo", true,
         true, "Admob Splash Lo ID's List Is Empty", "", true},
        {"AdmobInterstitialHi", &AddUnit<AdmobInterstitialHi>, M::Admob, A::Interstitial, P::Hi,
         "Admob_Interstitial_Hi", false, true, "Admob Interstitial Hi ID's List Is Empty",
         "Use_Interstital_MultiAdUnit", true},
        {"AdMobInterstitialLo", &AddUnit<AdMobInterstitialLo>, M::Admob, A::Interstitial, P::Lo,
         "Admob_Interstitial_Lo", false, true, "Admob Interstitial Lo ID's List Is Empty", "", true},
        {"AdMobRewardedHi", &AddUnit<AdMobRewardedHi>, M::Admob, A::RewardedVideo, P::Hi,
         "Admob_RewardedVideo_Hi", false, true, "Admob RewardedVideo Hi ID's List Is Empty",
         "Use_Rewarded_MultiAdUnit", true},
        {"AdMobRewardedLo", &AddUnit<AdMobRewardedLo>, M::Admob, A::RewardedVideo, P::Lo,
         "Admob_RewardedVideo_Lo", false, true, "Admob RewardedVideo Lo ID's List Is Empty", "", true},
        {"MaxAppOpenHi", &AddUnit<MaxAppOpenHi>, M::AppLovinMax, A::Splash, P::Hi, "AppLovinMax_Splash_Hi",
         true, false, "AppLovinMax Splash Hi ID's List Is Empty", "", false},
        {"MaxAppOpenLo", &AddUnit<MaxAppOpenLo>, M::AppLovinMax, A::Splash, P::Lo, "AppLovinMax_Splash_Lo",
         false, true, "AppLovinMax Splash Lo ID's List Is Empty", "", false},
        {"MaxInterstitialHi", &AddUnit<MaxInterstitialHi>, M::AppLovinMax, A::Interstitial, P::Hi,
         "AppLovinMax_Interstitial_Hi", true, false, "AppLovinMax Interstitial Hi ID's List Is Empty",
         "Use_Interstitial_MultiAdUnit", true},
        {"MaxInterstitialLo", &AddUnit<MaxInterstitialLo>, M::AppLovinMax, A::Interstitial, P::Lo,
         "AppLovinMax_Interstitial_Lo", true, true, "AppLovinMax Interstitial Lo ID's List Is Empty", "",
         true},
        {"MaxRewardedHi", &AddUnit<MaxRewardedHi>, M::AppLovinMax, A::RewardedVideo, P::Hi,
         "AppLovinMax_RewardedVideo_Hi", true, false, "AppLovinMax RewardedVideo Hi ID's List Is Empty",
         "Use_Rewarded_MultiAdUnit", false},
        {"MaxRewardedLo", &AddUnit<MaxRewardedLo>, M::AppLovinMax, A::RewardedVideo, P::Lo,
         "AppLovinMax_RewardedVideo_Lo", true, false, "AppLovinMax RewardedVideo Lo ID's List Is Empty", "",
         false},
        {"AdmobBanner", &AddUnit<AdmobBanner>, M::Admob, A::Banner, P::None, "Admob_Banner", false, true,
         "Admob Banner None ID's List Is Empty", "", true},
        {"AdMobMRec", &AddUnit<AdMobMRec>, M::Admob, A::MREC, P::None, "Admob_MREC", false, false,
         "Admob MREC None ID's List Is Empty Or Ad Is Disabled", "", true},
        {"MaxBanner", &AddUnit<MaxBanner>, M::AppLovinMax, A::Banner, P::None, "AppLovinMax_Banner", false,
         false, "AppLovinMax Banner None ID's List Is Empty Or Ad Is Disabled", "", true},
        {"MaxMRec", &AddUnit<MaxMRec>, M::AppLovinMax, A::MREC, P::None, "AppLovinMax_MREC", false, false,
         "AppLovinMax MREC None ID's List Is Empty", "", true},
    };
    return kinds;
}

// An id of the unit's own network form, different for every class.
inline std::string IdFor(const UnitKind& kind, int n) {
    // The subtraction is valid only for a reference into the table itself. A copied row, for
    // instance from a loop written with plain auto, would lie outside the vector and give a
    // meaningless index.
    const int index = static_cast<int>(&kind - AllUnitKinds().data());
    // AdMob rows get a block of 100 numbers, so n should stay from 0 to 99: row 2 with n = 1 gives
    // the tail 1000000201. MAX rows differ by letter: row 6 with n = 1 gives maxg000000000001, and
    // n repeats after ten values.
    return kind.network == MediationNetwork::Admob ? AdMobId(100 * index + n)
                                                   : MaxId(static_cast<char>('a' + index), n);
}

class AdWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the networks start, so that no request of the test goes out under another
        // default latency.
        platform::sdk::Sandbox::Current().Settings().defaults.latencySeconds = 0.1;
        StartNetworks();
        platform::Debug::ClearCaptured();
    }

    void StartNetworks() {
        // The callback is empty because the tests need the network started but not its status
        // object.
        platform::sdk::admob::MobileAds::Initialize(platform::sdk::admob::MobileAds::InitCallback(
            [](const platform::sdk::admob::InitializationStatus*) {}));
        platform::sdk::max::MaxSdk::InitializeSdk();
        // Both networks have been asked to start by now, so this one call hands over the answers
        // for the two of them.
        Deliver();
    }

    // Leaves the unit uninitialised, so a test can still change its fields or check what happens
    // before InitializeAd. Use AddReady when that stage is of no interest.
    template <class T>
    T& Add(std::vector<std::string> ids, const std::string& name = "Unit") {
        auto& object = platform::GameObject::Create(name);
        T& unit = object.template AddComponent<T>();
        unit.adIds = std::move(ids);
        unit.debugAd = true;
        return unit;
    }

    template <class T>
    T& AddReady(std::vector<std::string> ids, const std::string& name = "Unit") {
        T& unit = Add<T>(std::move(ids), name);
        unit.InitializeAd();
        return unit;
    }
    // The same for a class a table case names, on an object of that name.
    AbstractAd& AddReady(AbstractAd& (*add)(platform::GameObject& object), const char* className,
                         std::vector<std::string> ids) {
        AbstractAd& unit = add(platform::GameObject::Create(className));
        unit.debugAd = true;
        unit.adIds = std::move(ids);
        // Comes last, so that initialisation already sees the ids and the debug flag.
        unit.InitializeAd();
        return unit;
    }

    // Loads unit with the sandbox serving its first id as behaviour says, then shows the loaded ad.
    void LoadAndShowServedAs(AbstractAd& unit, const platform::sdk::AdUnitBehaviour& behaviour) {
        // Only the first id gets the behaviour; further ids keep what the sandbox had for them.
        // The unit must therefore hold at least one id, as indexing an empty list is undefined.
        platform::sdk::Sandbox::Current().SetAdUnit(unit.adIds[0], behaviour);
        unit.LoadAd();
        // The load's answer has to arrive before ShowAd, or the unit would be asked to show an ad
        // it does not have yet. The second delivery below hands over the callbacks of the show.
        Deliver();
        unit.ShowAd();
        Deliver();
    }

    // Hands every pending SDK answer to its callback.
    int Deliver() { return world.DeliverSdk(); }
    // Runs frames of dt seconds (scheduled calls fire), delivering SDK answers after each.
    void Run(float seconds, float dt = 0.05f) {
        // The small tolerance stops float rounding from adding a frame: 0.2 seconds at 0.05 runs
        // four frames. A length that is no multiple is rounded up, so 0.12 runs three frames, 0.15
        // seconds in all. Zero seconds runs none, and dt must be positive or the loop does not
        // end.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            engine.Tick(dt);
            Deliver();
        }
    }

    // Activates the given remote values: the first time through RemoteConfig's start-up fetch, later
    // through a pushed update.
    void ActivateRemote(std::string_view json) {
        platform::ScratchFolder::WriteFile(remoteFile, json);
        // Read before the tick, since it decides the path: an instance that is already initialised
        // has its start-up fetch behind it and needs the poll below to notice the new file.
        const bool started = RemoteConfig::Instance()->isInit;
        engine.Tick(0.01f);  // a new RemoteConfig's first frame starts the dependency check
        if (started) platform::sdk::Sandbox::Current().PollRemoteConfig();
        // Fetching takes several steps, and a callback may start a request of its own. Alternating
        // deliveries and frames lets such a follow-up be answered in a later round.
        for (int i = 0; i < 4; ++i) {
            Deliver();
            engine.Tick(0.01f);
        }
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // failure recorded. On success the log is cleared, so the lines of the fetch don't count
        // in the test.
        ASSERT_TRUE(RemoteConfig::Instance()->IsConfigFetched());
        platform::Debug::ClearCaptured();
    }

    // Writes the flag straight into the manager, so no purchase has to be simulated.
    static void SetAdsRemoved(bool removed) { IAPManager::Instance()->isAdsRemoved = removed; }
    static void SetOnline(bool online) {
        platform::Application::SetReachabilityOverride(
            online ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                   : platform::NetworkReachability::NotReachable);
    }

    bool Logged(std::string_view text) const { return world.Logged(text); }
    int Count(std::string_view text) const { return world.CountLogged(text); }
    // Needs the exact level and the whole text to match, so the same words logged as a plain line
    // don't pass for an error.
    static bool LoggedAs(platform::LogLevel level, std::string_view text) {
        for (const auto& line : platform::Debug::Captured())
            if (line.level == level && line.text == text) return true;
        return false;
    }
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& line : platform::Debug::Captured()) out.push_back(line.text);
        return out;
    }
    static int LoadsOf(std::string_view id) { return platform::sdk::Sandbox::Current().LoadCount(id); }
    // Repeated loads of an id stay in the list, so a test can check the sequence of ids tried and
    // not just which ones were used.
    static std::vector<std::string> LoadedIds() {
        std::vector<std::string> out;
        for (const auto& load : platform::sdk::Sandbox::Current().Loads()) out.push_back(load.adUnitId);
        return out;
    }
    static void Fill(std::string_view id, bool fill) { platform::sdk::Sandbox::Current().SetFill(id, fill); }

    // Must stay the first of these members: the ones below are initialised from it, and members
    // are initialised in the order of their declaration. The fixed seed keeps random choices the
    // same from run to run.
    platform::TestWorld world{platform::TestWorldOptions{.seed = 7}};
    platform::Engine& engine = world.engine();
    const std::filesystem::path& dir = world.dataDir();
    const std::filesystem::path remoteFile = world.remoteConfigFile();
};

}  // namespace adtest
