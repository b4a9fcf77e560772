/*
 * Starts the simulated SDK by queueing a completion that checks the settings, builds the adapter
 * status and calls back. The flag and the status live in the runtime, so every caller shares them,
 * and a failed start leaves the flag unset so that Initialize can be tried again.
 */
#include "platform/sdk/admob/MobileAds.h"

#include "platform/core/Debug.h"
#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::admob {

void MobileAds::Initialize(InitCallback initCompleteAction) {
    auto& rt = detail::SdkRuntime::Get();
    if (rt.admobInitialized) {
        // Queued even though the answer is known, so the callback comes later here as well.
        rt.After(0, [&rt, cb = std::move(initCompleteAction)] {
            if (cb.IsAlive()) cb(rt.admobStatus ? &*rt.admobStatus : nullptr);
        });
        return;
    }
    rt.After(rt.settings.admobInitSeconds, [&rt, cb = std::move(initCompleteAction)] {
        // Settings are read once the delay is over, so changes made while waiting count.
        const auto& s = rt.settings;
        if (s.admobInitFails) {
            Debug::LogWarning("MobileAds: the sandbox fails the initialisation");
        } else if (s.admobApplicationId.empty()) {
            Debug::LogError(
                "MobileAds: no application id (\"admob.applicationId\" in the sandbox settings); "
                "the SDK is not initialised");
        } else if (!rt.admobInitialized) {
            // When two calls overlap, only the first completion builds the status; emplacing again
            // would destroy the object whose address the first callback received.
            std::map<std::string, AdapterStatus> adapters;
            for (const auto& [name, ready] : s.admobAdapters)
                adapters[name] = {ready ? AdapterState::Ready : AdapterState::NotReady,
                                  ready ? "Ready" : "Not ready (sandbox)", 0};
            rt.admobStatus.emplace(std::move(adapters));
            rt.admobInitialized = true;
        }
        // Failures fall through to here too, so a live callback is answered either way, with null
        // if the SDK is not initialised.
        if (cb.IsAlive()) cb(rt.admobInitialized ? &*rt.admobStatus : nullptr);
    });
}

bool MobileAds::IsInitialized() {
    const auto* rt = detail::SdkRuntime::Find();
    return rt && rt->admobInitialized;
}

std::string MobileAds::GetApplicationId() {
    return detail::SdkRuntime::Get().settings.admobApplicationId;
}

}  // namespace platform::sdk::admob
