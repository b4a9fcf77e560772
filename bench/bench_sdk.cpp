// Simulated SDKs: an analytics event logged (appended to the store's change log, applied to SQLite by its
// worker), and the calls the plugin makes on a ready ad. The event file lives in a scratch folder under the system temp
// dir (TMPDIR picks another disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "TimedIterations.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/sdk/Sandbox.h"
#include "platform/sdk/admob/InterstitialAd.h"
#include "platform/sdk/firebase/FirebaseAnalytics.h"
#include "platform/sdk/max/MaxSdk.h"

using namespace platform::sdk;

namespace {

// Gives each benchmark its own engine and an empty data folder, so no run reads what an earlier
// one stored. The constructor makes the folder first, then the engine, then points the sandbox at
// the folder; the destructor goes the other way.
class ScratchEngine {
  public:
    ScratchEngine() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wc-bench-sdk-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X's in place, so dir_ is taken from
        // pattern only after the call.
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        engine_ = std::make_unique<platform::Engine>(
            platform::EngineOptions{.captureLog = false, .echoLog = false});
        platform::Application::SetReachabilityOverride(
            platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        Sandbox::Current().SetDataDir(dir_);
        Sandbox::Current().Settings().maxSdkKey = "bench";
    }
    ~ScratchEngine() {
        // Reset by hand because members are destroyed after this body: the engine would otherwise
        // outlive the folder it works in. The error_code overload below keeps a failed removal
        // from throwing out of a destructor.
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Advance(double seconds) {
        // Game time moves only here. 0.1 is not exact in binary, so Advance(1) leaves a tiny
        // remainder after ten steps and ticks an eleventh time; zero or less ticks nothing.
        for (; seconds > 0; seconds -= 0.1) engine_->Tick(0.1f);
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<platform::Engine> engine_;
};

template <class Log>
void timedEvents(benchmark::State& state, Log log) {
    ScratchEngine engine;
    log(0);  // opens the file
    TimeEachIteration(state, log);
}

void BM_LogEventNoParameters(benchmark::State& state) {
    timedEvents(state,
                [](int) { firebase::FirebaseAnalytics::LogEvent("AppOpen_Inter_Rewarded_Impression"); });
}
BENCHMARK(BM_LogEventNoParameters)->Iterations(20000);

void BM_LogEventTextParameter(benchmark::State& state) {
    timedEvents(state, [](int) {
        firebase::FirebaseAnalytics::LogEvent("Rewarded_Video_Watched_", "Rewarded_Video_Watched_Key",
                                              "On_Free_Coins_from_Plus_button_from_Main_menu");
    });
}
BENCHMARK(BM_LogEventTextParameter)->Iterations(20000);

// The revenue event of every MAX impression.
void BM_LogEventAdImpression(benchmark::State& state) {
    using firebase::Parameter;
    // The value follows the index, so events differ: 0 for the untimed first call, 0.009 for i =
    // 2.
    timedEvents(state, [](int i) {
        firebase::FirebaseAnalytics::LogEvent(
            "ad_impression", {Parameter("ad_platform", "AppLovin"), Parameter("ad_source", "AppLovin"),
                              Parameter("ad_unit_name", "aaaaaaaaaaaaaaaa"), Parameter("ad_format", "INTER"),
                              Parameter("value", 0.0045 * i), Parameter("currency", "USD")});
    });
}
BENCHMARK(BM_LogEventAdImpression)->Iterations(20000);

void BM_MaxIsInterstitialReady(benchmark::State& state) {
    ScratchEngine engine;
    const std::string id = "aaaaaaaaaaaaaaaa";
    max::MaxSdk::InitializeSdk();
    // The SDK needs ticks to answer: one second for the start, then one more after the load. The
    // timed loop does not tick, so it asks about an unchanging state.
    engine.Advance(1);
    max::MaxSdk::LoadInterstitial(id);
    engine.Advance(1);
    for (auto _ : state) benchmark::DoNotOptimize(max::MaxSdk::IsInterstitialReady(id));
}
BENCHMARK(BM_MaxIsInterstitialReady);

void BM_AdMobCanShowAd(benchmark::State& state) {
    ScratchEngine engine;
    // Filled by the load callback through a reference during Advance, before the loop uses it.
    // Declared after engine, so it is released first.
    std::shared_ptr<admob::InterstitialAd> ad;
    admob::InterstitialAd::Load(TestAdUnits::Interstitial, {},
                                admob::InterstitialAd::LoadCallback(
                                    platform::Unowned([&](auto a, const admob::LoadAdError*) { ad = a; })));
    engine.Advance(1);
    for (auto _ : state) benchmark::DoNotOptimize(ad->CanShowAd());
}
BENCHMARK(BM_AdMobCanShowAd);

}  // namespace

BENCHMARK_MAIN();
