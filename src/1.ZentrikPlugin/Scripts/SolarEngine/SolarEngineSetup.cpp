/*
 * Starts SolarEngine once per run and turns the ad networks' paid-impression data into its
 * records. Start schedules InitSDK, which reads the key and registers the two callbacks that
 * report how the start went. The two LogAdImpression methods stand apart from that sequence: they
 * bring AdMob and MAX revenue to the same unit, revenue per thousand impressions, and send one
 * record per call.
 */
#include "1.ZentrikPlugin/Scripts/SolarEngine/SolarEngineSetup.h"

#include <charconv>

#include "1.ZentrikPlugin/Scripts/Firebase/RemoteConfig.h"
#include "platform/core/Debug.h"
#include "platform/sdk/admob/MobileAds.h"
#include "platform/sdk/solar/SolarEngine.h"

namespace solar = platform::sdk::solar;

namespace {

// Plain decimal notation, shortest form that reads back the same (1500000, 1500, 0.0125).
std::string NumberText(double value) {
    // Fixed notation of a very large double can need over 300 digits; 64 characters are ample for
    // ordinary revenue, and a value that does not fit takes the std::to_string path below.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (result.ec != std::errc{}) return std::to_string(value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// The key is read once, when the delay ends, so a remote value that arrives later has no effect
// until the next run.
void SolarEngineSetup::Start() {
    WC_INVOKE(InitSDK, 2.0f);
}

void SolarEngineSetup::InitSDK() {
    solarAppKey = RemoteConfig::Instance()->GetRemoteConfigString(_solarEngineRemoteKey, "");
    if (solarAppKey.empty()) return;  // no key this run: SolarEngine stays off, there is no later attempt
    platform::Debug::Log("Initializing SolarEngine SDK.");
    // Pre-initialisation comes before InitSeSDK and takes the same key.
    solar::SolarEngine::PreInitSeSDK(solarAppKey);

    solar::SEConfig config;  // every switch off, no tracking-authorisation wait
    config.attAuthorizationWaitingInterval = 0;
    // Both callbacks are bound to this component and are set before InitSeSDK receives the
    // configuration.
    config.attributionCallback = solar::AttributionCallback(this, &SolarEngineSetup::OnAttribution);
    config.initCompletedCallback = solar::InitCompletedCallback(this, &SolarEngineSetup::OnInitCompleted);
    solar::RCConfig remoteOptions;
    remoteOptions.enable = true;
    remoteOptions.mergeType = solar::RCMergeType::Default;
    solar::SolarEngine::InitSeSDK(solarAppKey, config, remoteOptions);
}

// Code 0 means attribution data came with the call; any other code is logged and leaves isInit as
// it was.
void SolarEngineSetup::OnAttribution(int code, const std::string& attributionData) {
    if (code != 0) {
        platform::Debug::Log("SolarEngine attribution failed with error code: " + std::to_string(code));
        return;
    }
    platform::Debug::Log("SolarEngine attribution data: " + attributionData);
    isInit = true;
}

void SolarEngineSetup::OnInitCompleted(int code) {
    platform::Debug::Log("SolarEngine init completed with code: " + std::to_string(code));
    isInit = true;
}

void SolarEngineSetup::LogAdImpressionForAdmob(const platform::sdk::admob::ResponseInfo& adResponseInfo,
                                               const platform::sdk::admob::AdValue& adValue, AdType adType) {
    const platform::sdk::admob::AdapterResponseInfo* loaded = adResponseInfo.GetLoadedAdapterResponseInfo();
    // AdMob gives the value of one impression in millionths of the currency unit. Dividing by
    // 1,000,000 and multiplying by 1,000 impressions comes to dividing by 1,000: 12500 is 0.0125
    // per impression and gives an eCPM of 12.5.
    const double ecpm = static_cast<double>(adValue.Value) / 1000.0;
    platform::Debug::Log("Ad Paid Value In Double" + std::to_string(adValue.Value));
    platform::Debug::Log("Ad Paid eCPM In Double" + NumberText(ecpm));

    solar::ImpressionAttributes record;
    // The loaded adapter may be null, so it is tested before its source name and id are read;
    // ad_id stays at its default without one.
    if (loaded) {
        record.ad_platform = loaded->AdSourceName;
        record.ad_id = loaded->AdSourceId;
    } else {
        // The revenue is still worth recording; only its source is unknown.
        platform::Debug::LogWarning(
            "AdMob paid event without loaded-adapter information; reported with ad platform " +
            std::string(kUnknownAdSource) + ".");
        record.ad_platform = kUnknownAdSource;
    }
    record.mediation_platform = "ad_mob";
    record.ad_appid =
        admobApplicationId.empty() ? platform::sdk::admob::MobileAds::GetApplicationId() : admobApplicationId;
    // The enumeration's number is sent as it stands, for example 4 for Banner, so renumbering
    // AdType would change the meaning of reports.
    record.ad_type = static_cast<int>(adType);
    record.ecpm = ecpm;
    record.currency_type = adValue.CurrencyCode;
    record.is_rendered = true;
    solar::SolarEngine::TrackAdImpression(record);
}

void SolarEngineSetup::LogAdImpressionForMax(const platform::sdk::max::AdInfo& adInfo, AdType adType) {
    platform::Debug::Log("Reporting MAX ad impression to SolarEngine: " + adInfo.NetworkName + " " +
                         adInfo.AdUnitIdentifier);
    solar::ImpressionAttributes record;
    record.ad_platform = adInfo.NetworkName;
    record.mediation_platform = "max";
    record.ad_appid = adInfo.AdUnitIdentifier;
    record.ad_id = adInfo.NetworkPlacement;
    record.ad_type = static_cast<int>(adType);
    // MAX gives the revenue of one impression in whole dollars, so it is multiplied where AdMob's
    // is divided: 0.0125 becomes 12.5.
    record.ecpm = adInfo.Revenue * 1000.0;
    // MAX states revenue in US dollars, whereas an AdMob record carries the currency code of its
    // own value.
    record.currency_type = "USD";
    record.is_rendered = true;
    solar::SolarEngine::TrackAdImpression(record);
}
