// Remote configuration: defaults before the first activation, typed reads after it, pushed updates, fetch
// failures and listener errors, driven through the simulated Remote Config in manual delivery.
#include <gtest/gtest.h>

#include "AdUnitsTestSupport.h"
#include "platform/sdk/firebase/FirebaseRemoteConfig.h"

using adtest::AdWorld;
using platform::LogLevel;

namespace {

// Drives the RemoteConfig component through a file that stands for the server: tests write JSON to
// remoteFile, then let frames and deliveries carry it to the getters. Start covers the first fetch
// and Push covers later changes.
class RemoteConfigTest : public AdWorld {
  protected:
    // The file is written before the first frame runs, so the initial fetch already finds these
    // values. Tests that need to look at the state before activation do not use this helper,
    // because it returns only after settling.
    RemoteConfig& Start(std::string_view json) {
        platform::ScratchFolder::WriteFile(remoteFile, json);
        RemoteConfig& config = *RemoteConfig::Instance();
        Settle();
        return config;
    }
    // Each round is one 0.01 s frame and one delivery. Several rounds are needed because an answer
    // can lead to a new request, which only a later delivery can answer; four rounds take 0.04 s
    // of engine time.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            engine.Tick(0.01f);
            Deliver();
        }
    }
    // The file must change before the poll, since the poll is what makes the simulated service
    // look at it and announce the update.
    void Push(std::string_view json) {
        platform::ScratchFolder::WriteFile(remoteFile, json);
        platform::sdk::Sandbox::Current().PollRemoteConfig();
        Settle();
    }
    // Builds the exact warning text. The second argument is the default as it is printed, not as
    // it is written in C++: a bool appears as True, and an empty string leaves nothing after the
    // colon.
    static std::string NotFound(std::string_view key, std::string_view shown) {
        return "Key " + std::string(key) +
               " not found in Remote Config or values not fetched. Returning default value: " +
               std::string(shown);
    }
};

// One key for each getter type: bool, long, string and double. The key spelling, including Enigne,
// has to match what the code asks for, so correcting it only here would turn the lookup into a
// miss.
constexpr const char* kServer = R"({"Use_Rewarded_MultiAdUnit": false, "Ad_Manager_Loading_Time": 5,
    "Wobblecrest_Android_Solar_Enigne_Key": "solar-key", "Ratio": 2.5})";

// Each getter before the first activation (the caller's default, with the warning naming it) and after.
TEST_F(RemoteConfigTest, ReadsAnswerDefaultsUntilActivatedThenTheServerValues) {
    // Takes the instance directly and runs no frame, so the first four reads happen while nothing
    // has been fetched, although the file already holds all four keys.
    RemoteConfig& config = *RemoteConfig::Instance();
    platform::ScratchFolder::WriteFile(remoteFile, kServer);

    EXPECT_TRUE(config.GetRemoteConfigBool("Use_Rewarded_MultiAdUnit", true));
    EXPECT_TRUE(LoggedAs(LogLevel::Warning, NotFound("Use_Rewarded_MultiAdUnit", "True")));
    EXPECT_EQ(config.GetRemoteConfigLong("Ad_Manager_Loading_Time", 0), 0);
    EXPECT_TRUE(LoggedAs(LogLevel::Warning, NotFound("Ad_Manager_Loading_Time", "0")));
    EXPECT_EQ(config.GetRemoteConfigString("Wobblecrest_Android_Solar_Enigne_Key", ""), "");
    EXPECT_TRUE(LoggedAs(LogLevel::Warning, NotFound("Wobblecrest_Android_Solar_Enigne_Key", "")));
    EXPECT_DOUBLE_EQ(config.GetRemoteConfigDouble("Ratio", 0.75), 0.75);
    EXPECT_TRUE(LoggedAs(LogLevel::Warning, NotFound("Ratio", "0.75")));

    Settle();
    ASSERT_TRUE(config.isInit);
    ASSERT_TRUE(config.IsConfigFetched());
    EXPECT_TRUE(Logged("Firebase initialized, fetching Remote Config values..."));
    EXPECT_TRUE(Logged("Remote Config values fetched and activated."));
    // Empties the captured log so that the later check on Lines() covers only the four successful
    // reads.
    platform::Debug::ClearCaptured();

    // The default passed is the opposite of the server's value, so false can only come from the
    // fetched configuration.
    EXPECT_FALSE(config.GetRemoteConfigBool("Use_Rewarded_MultiAdUnit", true));
    EXPECT_EQ(config.GetRemoteConfigLong("Ad_Manager_Loading_Time", 0), 5);
    EXPECT_EQ(config.GetRemoteConfigString("Wobblecrest_Android_Solar_Enigne_Key", ""), "solar-key");
    EXPECT_DOUBLE_EQ(config.GetRemoteConfigDouble("Ratio", 0), 2.5);
    EXPECT_TRUE(Lines().empty()) << "found keys are read without a word";

    // After activation a key the server does not have gives the same warning and the caller's
    // default, just as before the first fetch.
    EXPECT_TRUE(config.GetRemoteConfigBool("Use_AppOpen_MultiAdUnit", true));
    EXPECT_TRUE(LoggedAs(LogLevel::Warning, NotFound("Use_AppOpen_MultiAdUnit", "True")));
    EXPECT_EQ(config.GetRemoteConfigLong("Missing", -3), -3);
    EXPECT_TRUE(LoggedAs(LogLevel::Warning, NotFound("Missing", "-3")));
}

// Shows that a unit consults the configuration when LoadAd is called and does not keep the answer
// from an earlier load: the first call goes out, the flag changes, and the second is refused.
TEST_F(RemoteConfigTest, APushedUpdateTakesEffectAtTheNextLoad) {
    RemoteConfig& config = Start(R"({"Use_Rewarded_MultiAdUnit": true})");
    auto& unit = AddReady<MaxRewardedHi>({adtest::MaxId('p', 1)});
    unit.LoadAd();
    EXPECT_EQ(LoadsOf(unit.adIds[0]), 1);
    Deliver();

    Push(R"({"Use_Rewarded_MultiAdUnit": false, "Ad_Manager_Loading_Time": 2})");
    // The list contains the changed flag and the newly added key, in alphabetical order and not in
    // the order of the pushed JSON.
    EXPECT_TRUE(Logged("Updated keys: Ad_Manager_Loading_Time, Use_Rewarded_MultiAdUnit"));
    EXPECT_TRUE(Logged("Remote Config values updated and activated."));
    EXPECT_EQ(config.GetRemoteConfigLong("Ad_Manager_Loading_Time", 0), 2);

    unit.LoadAd();
    EXPECT_TRUE(Logged("RewardedVideo AppLovinMax Hi Can Not Load Due to Remote Config."));
    // The count is still 1 from the first call, so the refused load never reached the network.
    EXPECT_EQ(LoadsOf(unit.adIds[0]), 1);
}

// Advances by a single frame and delivery first, because settling fully would let the pushed
// update arrive and hide the state in between: initialized, but with no values fetched.
TEST_F(RemoteConfigTest, AFailedFetchKeepsDefaultsUntilAPushedUpdateArrives) {
    platform::sdk::Sandbox::Current().SetFetchFails(true);
    platform::ScratchFolder::WriteFile(remoteFile, kServer);
    RemoteConfig& config = *RemoteConfig::Instance();
    engine.Tick(0.01f);
    Deliver();  // dependency check, listener, failed fetch
    EXPECT_TRUE(config.isInit);
    EXPECT_FALSE(config.IsConfigFetched());
    EXPECT_TRUE(LoggedAs(LogLevel::Warning, "Remote Config fetch failed or no new data was fetched."));
    EXPECT_EQ(config.GetRemoteConfigLong("Ad_Manager_Loading_Time", 0), 0);

    // The real-time service still sees the server's values and pushes them.
    Settle();
    EXPECT_TRUE(Logged("Remote Config values updated and activated."));
    EXPECT_TRUE(config.IsConfigFetched());
    EXPECT_EQ(config.GetRemoteConfigLong("Ad_Manager_Loading_Time", 0), 5);
}

// The error is logged under its enum name, and the value 5 from the earlier activation can still
// be read afterwards.
TEST_F(RemoteConfigTest, AListenerErrorKeepsTheSnapshot) {
    RemoteConfig& config = Start(kServer);
    platform::sdk::Sandbox::Current().RaiseConfigUpdateError(
        platform::sdk::firebase::RemoteConfigError::ConfigUpdateStreamError);
    Settle();
    EXPECT_TRUE(LoggedAs(LogLevel::Error, "Error occurred while listening: ConfigUpdateStreamError"));
    EXPECT_EQ(config.GetRemoteConfigLong("Ad_Manager_Loading_Time", 0), 5);
}

// An activated update replaces the previous set of values as a whole. The key missing from the new
// file is not remembered from the old one, so the getter returns to default and warning.
TEST_F(RemoteConfigTest, AKeyTheServerDropsFallsBackToTheDefault) {
    RemoteConfig& config = Start(kServer);
    Push(R"({"Ad_Manager_Loading_Time": 5})");
    EXPECT_EQ(config.GetRemoteConfigString("Wobblecrest_Android_Solar_Enigne_Key", ""), "");
    EXPECT_TRUE(LoggedAs(LogLevel::Warning, NotFound("Wobblecrest_Android_Solar_Enigne_Key", "")));
}

// The service is shared and outlives the component, so a delegate left behind would point to a
// destroyed object. The count is read again after a frame has run, and must fall from 1 to 0.
TEST_F(RemoteConfigTest, DestroyingItUnsubscribesTheListener) {
    RemoteConfig& config = Start(kServer);
    auto& service = platform::sdk::firebase::FirebaseRemoteConfig::DefaultInstance();
    EXPECT_EQ(service.OnConfigUpdateListener.Count(), 1u);
    platform::Destroy(&config.gameObject());
    engine.Tick(0.01f);
    EXPECT_EQ(service.OnConfigUpdateListener.Count(), 0u);
}

}  // namespace
