#pragma once
// The shared load path of the AdMob full-screen formats: decide now, answer after the id's latency with a
// fresh ad object or a load error, unless the callback's target or owner is gone by then.
#include <memory>
#include <string>
#include <string_view>

#include "platform/sdk/admob/AdMobTypes.h"
#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::detail {

template <class T>
void LoadAdMobFullScreen(admob::AdFormat format, AdKind kind, std::string_view adUnitId,
                         const admob::AdRequest& request, typename T::LoadCallback callback) {
    SdkRuntime& rt = SdkRuntime::Get();
    const AdServer::Decision d = rt.ads.DecideLoad(AdNetwork::AdMob, kind, adUnitId, request.Keywords);
    rt.After(d.latency, [&rt, format, d, id = std::string(adUnitId), callback = std::move(callback)] {
        if (!callback.IsAlive()) return;
        if (d.filled) {
            callback(std::make_shared<T>(rt.ads.MakeAdMobResult(format, id)), nullptr);
        } else {
            const admob::LoadAdError error(d.admobCode, d.message);
            callback(nullptr, &error);
        }
    });
}

}  // namespace platform::sdk::detail
