// SolarEngineSetup: the app key read from remote configuration 2 s after the first frame, and the impression
// records of both networks as the simulated SDK stored them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "1.ZentrikPlugin/Scripts/Firebase/RemoteConfig.h"
#include "1.ZentrikPlugin/Scripts/SolarEngine/SolarEngineSetup.h"
#include "ManagersTestSupport.h"
#include "platform/sdk/solar/SolarEngine.h"

using namespace ads_test;
namespace solar = platform::sdk::solar;
namespace admob = platform::sdk::admob;

namespace {

class SolarEngineSetupTest : public AdsFixture {
  protected:
    // The scope ends on return, after the component has been added. The reference stays usable
    // because the object belongs to the engine and not to this function.
    SolarEngineSetup& Place() {
        platform::BuildScope scope;
        return platform::GameObject::Create("SolarEngineSetup").AddComponent<SolarEngineSetup>();
    }
    // The file is handed to the sandbox before the component exists, so its first fetch already
    // reads this JSON.
    void PlaceRemoteConfig(const std::string& json) {
        Sandbox().SetRemoteConfigFile(scratch.Write("remote.json", json));
        platform::GameObject::Create("RemoteConfig").AddComponent<RemoteConfig>();
    }
    // Calling back() on an empty vector is undefined, so an empty record list throws instead,
    // which GoogleTest reports as a failure of the running test. The result is a copy because the
    // vector is local.
    static solar::RecordedImpression Last() {
        const auto all = solar::SolarEngine::RecordedImpressions();
        if (all.empty()) throw std::runtime_error("no impression recorded");
        return all.back();
    }
};

admob::ResponseInfo WithAdapter(std::string sourceName, std::string sourceId) {
    admob::AdapterResponseInfo adapter;
    adapter.AdSourceName = std::move(sourceName);
    adapter.AdSourceId = std::move(sourceId);
    return admob::ResponseInfo("response-1", adapter);
}

}  // namespace

// Checks both sides of the two second mark. With 0.05 s frames, the clock is first run to 1.95 s
// after t0, where the key must still be empty, and the next frame brings it to 2.0 s, where the
// key is read.
TEST_F(SolarEngineSetupTest, StartsWithTheRemoteKeyTwoSecondsAfterTheFirstFrame) {
    PlaceRemoteConfig(R"({"Wobblecrest_Android_Solar_Enigne_Key": "se-app-key-42"})");
    auto& setup = Place();
    Frame();
    const double t0 = Now();
    Deliver();  // remote values fetched and activated before the key is read
    RunUntil(t0 + 2.0 - kFrame);
    EXPECT_TRUE(setup.solarAppKey.empty());
    EXPECT_FALSE(solar::SolarEngine::IsPreInitialized());

    Frame();
    EXPECT_EQ(setup.solarAppKey, "se-app-key-42");
    EXPECT_TRUE(solar::SolarEngine::IsPreInitialized());
    // Pre-initialization takes effect within the same frame, but isInit waits for the SDK's
    // answer, which arrives only with the delivery below.
    EXPECT_FALSE(setup.isInit);
    Deliver();
    EXPECT_TRUE(setup.isInit);
    EXPECT_TRUE(solar::SolarEngine::IsInitialized());
}

// Here the configuration is fetched but lacks the key. Three seconds pass the moment of the read,
// and the delivery after it would complete an initialization if one had been started.
TEST_F(SolarEngineSetupTest, NoKeyLeavesTheSdkOffForTheRun) {
    PlaceRemoteConfig("{}");
    auto& setup = Place();
    Frame();
    Deliver();
    RunFor(3.0);
    Deliver();
    EXPECT_TRUE(setup.solarAppKey.empty());
    EXPECT_FALSE(solar::SolarEngine::IsPreInitialized());
    EXPECT_FALSE(solar::SolarEngine::IsInitialized());
}

// The key is read once. The values arrive after 2.5 s, when the read has already come back empty,
// and another five seconds show that it is not repeated.
TEST_F(SolarEngineSetupTest, AKeyFetchedAfterTheTwoSecondsIsNotUsed) {
    PlaceRemoteConfig(R"({"Wobblecrest_Android_Solar_Enigne_Key": "late-key"})");
    auto& setup = Place();
    Frame();
    RunFor(2.5);  // nothing answered yet: the read finds no activated values
    Deliver();
    ASSERT_TRUE(RemoteConfig::Instance()->IsConfigFetched());
    RunFor(5.0);
    Deliver();
    EXPECT_TRUE(setup.solarAppKey.empty());
    EXPECT_FALSE(solar::SolarEngine::IsInitialized());
}

// AdMob reports the value of one impression in millionths of the currency unit, while eCPM is the
// revenue of a thousand impressions. So 1,500,000 is 1.5 EUR per impression, and 1.5 times 1000
// gives 1500; in effect the raw value is divided by 1000.
TEST_F(SolarEngineSetupTest, AdMobPaidEventIsRecordedWithEcpmInTheAdsOwnCurrency) {
    auto& setup = Place();
    setup.admobApplicationId = "ca-app-pub-1234567890123456~1234567890";
    admob::AdValue value;
    value.Value = 1'500'000;
    value.CurrencyCode = "EUR";
    setup.LogAdImpressionForAdmob(WithAdapter("Meta Audience Network", "10568273599589928883"), value,
                                  AdType::Interstitial);

    const auto record = Last();
    EXPECT_EQ(record.attributes.ad_platform, "Meta Audience Network");
    EXPECT_EQ(record.attributes.mediation_platform, "ad_mob");
    EXPECT_EQ(record.attributes.ad_appid, "ca-app-pub-1234567890123456~1234567890");
    EXPECT_EQ(record.attributes.ad_id, "10568273599589928883");
    // The record carries a number for the kind of ad. The tests in this suite fix three of them: 2
    // for an interstitial, 4 for a banner and 0 for a rewarded video.
    EXPECT_EQ(record.attributes.ad_type, 2);
    EXPECT_DOUBLE_EQ(record.attributes.ecpm, 1500.0);
    EXPECT_EQ(record.attributes.currency_type, "EUR");
    EXPECT_TRUE(record.attributes.is_rendered);
    EXPECT_FALSE(record.sdkInitialized) << "recorded although SolarEngine was never started";
    // The first log line shows the raw value in millionths, the second the converted eCPM.
    EXPECT_TRUE(Logged("Ad Paid Value In Double1500000"));
    EXPECT_TRUE(Logged("Ad Paid eCPM In Double1500"));
}

// With no adapter there is no source name or id, so the name falls back to a constant and the id
// stays empty, but the record is still written. The revenue does not depend on the adapter: 2,500
// divided by 1000 gives an eCPM of 2.5.
TEST_F(SolarEngineSetupTest, AdMobRecordWithoutAdapterInformationKeepsTheRevenue) {
    auto& setup = Place();
    admob::AdValue value;
    value.Value = 2'500;
    value.CurrencyCode = "USD";
    setup.LogAdImpressionForAdmob(admob::ResponseInfo("response-2", std::nullopt), value, AdType::Banner);

    const auto record = Last();
    EXPECT_EQ(record.attributes.ad_platform, SolarEngineSetup::kUnknownAdSource);
    EXPECT_EQ(record.attributes.ad_id, "");
    EXPECT_EQ(record.attributes.ad_appid, "ca-app-pub-1111111111111111~2222222222")
        << "no id of its own: the one AdMob was configured with";
    EXPECT_EQ(record.attributes.ad_type, 4);
    EXPECT_DOUBLE_EQ(record.attributes.ecpm, 2.5);
    EXPECT_TRUE(Logged("Ad Paid eCPM In Double2.5"));
}

// MAX gives revenue as whole dollars per impression, not millionths, so the conversion is a
// multiplication: 0.0042 times 1000 is 4.2. Using the AdMob formula here would give a wrong
// amount.
TEST_F(SolarEngineSetupTest, MaxRevenueIsRecordedAsEcpmInUsd) {
    auto& setup = Place();
    platform::sdk::max::AdInfo info;
    info.AdUnitIdentifier = "f00dfeedcafe1234";
    info.NetworkName = "AdMob";  // still recorded here, unlike the Firebase report
    info.NetworkPlacement = "ca-app-pub-9999/8888";
    info.Revenue = 0.0042;
    setup.LogAdImpressionForMax(info, AdType::RewardedVideo);

    const auto record = Last();
    EXPECT_EQ(record.attributes.ad_platform, "AdMob");
    EXPECT_EQ(record.attributes.mediation_platform, "max");
    // For MAX the ad unit identifier fills the app id field and the network placement fills the ad
    // id, whereas AdMob records use the application id and the ad source id.
    EXPECT_EQ(record.attributes.ad_appid, "f00dfeedcafe1234");
    EXPECT_EQ(record.attributes.ad_id, "ca-app-pub-9999/8888");
    EXPECT_EQ(record.attributes.ad_type, 0);
    EXPECT_DOUBLE_EQ(record.attributes.ecpm, 4.2);
    EXPECT_EQ(record.attributes.currency_type, "USD");
    EXPECT_TRUE(record.attributes.is_rendered);
}
