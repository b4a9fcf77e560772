/*
 * Simulates the start-up of an analytics SDK and records ad impressions to a file. The state
 * (flags, key, timers, settings) lives in the shared SdkRuntime, so the static methods hold none
 * of their own. Starting is a chain of delayed steps: init answer first, then attribution.
 * Tracking works at any stage and stores with each impression whether the SDK had started by then.
 */
#include "platform/sdk/solar/SolarEngine.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/sdk/detail/ImpressionLog.h"
#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::solar {

void SolarEngine::PreInitSeSDK(std::string_view appKey) {
    auto& rt = detail::SdkRuntime::Get();
    if (appKey.empty()) {
        Debug::LogWarning("SolarEngine: pre-initialisation without an app key ignored");
        return;
    }
    rt.solarPreInitialized = true;
    rt.solarAppKey = std::string(appKey);
}

void SolarEngine::InitSeSDK(std::string_view appKey, const SEConfig& config, const RCConfig&) {
    auto& rt = detail::SdkRuntime::Get();
    // Copies, because `config` is a reference and may be gone when the delayed steps below run.
    const InitCompletedCallback initDone = config.initCompletedCallback;
    const AttributionCallback attribution = config.attributionCallback;
    if (appKey.empty()) {
        Debug::LogError("SolarEngine: initialisation without an app key");
        rt.After(0, [initDone] {
            if (initDone.IsAlive()) initDone(1);
        });
        return;
    }
    rt.solarAppKey = std::string(appKey);
    rt.After(rt.settings.solarInitSeconds, [&rt, initDone, attribution] {
        // Read when the timer fires, so a setting changed during the wait still counts.
        const int code = rt.settings.solarInitCode;
        // Set before the callback, so a handler that asks IsInitialized sees the new state.
        rt.solarInitialized = code == 0;
        if (initDone.IsAlive()) initDone(code);
        // A failed start gets no attribution answer. After a good one it comes a second delay
        // later: with 0.5 s, init answers at 0.5 s and attribution at about 1 s.
        if (code != 0) return;
        // Attribution answers a little after start-up.
        rt.After(rt.settings.solarInitSeconds, [&rt, attribution] {
            const int attributionCode = rt.settings.solarAttributionCode;
            if (!attribution.IsAlive()) return;
            attribution(attributionCode,
                        attributionCode == 0
                            ? R"({"channel_id":"organic","attribution_touch_type":"natural"})"
                            : std::string());
        });
    });
}

bool SolarEngine::IsInitialized() {
    // Find can give null, so asking before a runtime exists answers false.
    const auto* rt = detail::SdkRuntime::Find();
    return rt && rt->solarInitialized;
}

bool SolarEngine::IsPreInitialized() {
    const auto* rt = detail::SdkRuntime::Find();
    return rt && rt->solarPreInitialized;
}

std::filesystem::path SolarEngine::ImpressionFile() {
    const auto dir = detail::SdkRuntime::Get().DataDir();
    return dir.empty() ? std::filesystem::path() : dir / "solar_impressions.jsonl";
}

void SolarEngine::TrackAdImpression(const ImpressionAttributes& attributes) {
    auto& rt = detail::SdkRuntime::Get();
    const auto file = ImpressionFile();
    if (file.empty()) {
        Debug::LogError("SolarEngine: no data folder; the impression is not recorded");
        return;
    }
    // A key left by pre-initialisation or a failed start is not recorded: it stays blank until the
    // start succeeds.
    RecordedImpression r{attributes, rt.Now(), rt.solarInitialized,
                         rt.solarInitialized ? rt.solarAppKey : ""};
    detail::ImpressionLog::Append(file, r);
}

std::vector<RecordedImpression> SolarEngine::RecordedImpressions() {
    const auto file = ImpressionFile();
    if (file.empty()) return {};
    return detail::ImpressionLog::ReadAll(file);
}

}  // namespace platform::sdk::solar
