// Cost of the game's ad and analytics requests: ShowInterstitial, IsRewardedReady and ShowRewarded served by
// a ready tier (target: 2 us each, nothing allocated), and an analytics event stored through FirebaseSetup
// (target: 50 us median). The ready tier is a stand-in unit that stays ready, so each iteration measures the
// manager's own path, not a network's presentation. "allocs" counts heap allocations per request.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "1.ZentrikPlugin/Scripts/AdTypes/Abstract/AbstractAd.h"
#include "1.ZentrikPlugin/Scripts/Firebase/FirebaseSetup.h"
#include "1.ZentrikPlugin/Scripts/Managers/HybridAdManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Sandbox.h"
#include "platform/testing/AllocationCounter.h"

namespace {

// A tier that is always ready and whose show costs nothing.
class ReadyUnit : public AbstractAd {
  public:
    long shows = 0;
    void InitializeAd() override { isInit = true; }
    void LoadAd() override {}
    void ShowAd() override { ++shows; }
    void UpdateScript() override {}
};

class Granter : public platform::Behaviour {
  public:
    void Grant() {}
};

struct AdsWorld {
    platform::Engine engine{platform::EngineOptions{.captureLog = false, .echoLog = false}};
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "wc-bench-ads";
    HybridAdManager* manager = nullptr;
    Granter* granter = nullptr;

    AdsWorld() {
        std::filesystem::create_directories(dir);
        auto& sandbox = platform::sdk::Sandbox::Current();
        sandbox.SetDataDir(dir);
        sandbox.SetManualDelivery(true);
        platform::Application::SetReachabilityOverride(platform::NetworkReachability::NotReachable);
        {
            platform::BuildScope scope;
            auto& object = platform::GameObject::Create("HybridAdManager");
            manager = &object.AddComponent<HybridAdManager>();
            for (auto [type, tier] : {std::pair{AdType::Interstitial, AdPriority::Hi},
                                      std::pair{AdType::RewardedVideo, AdPriority::Hi}}) {
                auto& unit =
                    platform::GameObject::Create("Unit", &object.transform()).AddComponent<ReadyUnit>();
                unit.adType = type;
                unit.adPriority = tier;
                unit.SetAdReady(true);
                manager->allAds.emplace_back(&unit);
            }
            granter = &platform::GameObject::Create("Shop").AddComponent<Granter>();
        }
        engine.Tick(0.02f);  // the manager files its units on its first frame
    }
    ~AdsWorld() {
        platform::Application::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

template <class Request>
void RunRequest(benchmark::State& state, Request request) {
    AdsWorld world;
    const long before = platform::AllocationCount();
    for (auto _ : state) request(world);
    state.counters["allocs"] =
        benchmark::Counter(double(platform::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_ShowInterstitial(benchmark::State& state) {
    RunRequest(state, [](AdsWorld& w) { w.manager->ShowInterstitial(); });
}
BENCHMARK(BM_ShowInterstitial);

void BM_IsRewardedReady(benchmark::State& state) {
    RunRequest(state, [](AdsWorld& w) { benchmark::DoNotOptimize(w.manager->IsRewardedReady()); });
}
BENCHMARK(BM_IsRewardedReady);

// As the game asks: a fresh callback for one of its components each time.
void BM_ShowRewarded(benchmark::State& state) {
    RunRequest(state, [](AdsWorld& w) {
        w.manager->ShowRewarded(RewardedAdCompletedCallBackDelegate(w.granter, &Granter::Grant));
    });
}
BENCHMARK(BM_ShowRewarded);

void BM_LogEventStored(benchmark::State& state) {
    AdsWorld world;
    auto& firebase = platform::GameObject::Create("FirebaseSetup").AddComponent<FirebaseSetup>();
    world.engine.Tick(0.02f);
    platform::sdk::Sandbox::Current().DeliverAll();
    if (!firebase.isInit) {
        state.SkipWithError("Firebase did not become ready");
        return;
    }
    const bool withParameter = state.range(0) != 0;
    for (auto _ : state) {
        if (withParameter)
            firebase.LogEvent("Rewarded_Video_Watched_", "Rewarded_Video_Watched_Key", "On_Magnet_Ability");
        else
            firebase.LogEvent("Session_Start_To_Main_Menu");
    }
}
BENCHMARK(BM_LogEventStored)
    ->ArgName("parameter")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
