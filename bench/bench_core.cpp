// Frame costs of the engine core: behaviours, static events, scheduled calls, component lookups; and the
// synthesis of a level's cue sounds, made while the level scene loads.
#include <benchmark/benchmark.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticEvent.h"

using namespace platform;

namespace {

struct EmptyUpdate : Behaviour {
    void Update() override {}
};

struct Subscriber : Behaviour {
    int hits = 0;
    void Hit() { ++hits; }
};

struct Scheduled : Behaviour {
    int fired = 0;
};

// One frame with 10,000 behaviours that each have an empty Update.
void BM_FrameWith10kEmptyUpdates(benchmark::State& state) {
    Engine engine{EngineOptions{.captureLog = false, .echoLog = false}};
    for (int i = 0; i < 10000; ++i) GameObject::Create("b").AddComponent<EmptyUpdate>();
    engine.Tick(0.016f);
    for (auto _ : state) engine.Tick(0.016f);
}
BENCHMARK(BM_FrameWith10kEmptyUpdates)->Unit(benchmark::kMicrosecond);

// The same frame when the behaviours do not override Update (or call the base from it): the engine
// leaves them out of the update list, so the frame costs next to nothing.
struct NoUpdate : Behaviour {};
struct CallsBaseUpdate : Behaviour {
    void Update() override { Behaviour::Update(); }
};
template <class B>
void BM_FrameWith10k(benchmark::State& state) {
    Engine engine{EngineOptions{.captureLog = false, .echoLog = false}};
    for (int i = 0; i < 10000; ++i) GameObject::Create("b").AddComponent<B>();
    engine.Tick(0.016f);
    for (auto _ : state) engine.Tick(0.016f);
}
BENCHMARK(BM_FrameWith10k<NoUpdate>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWith10k<CallsBaseUpdate>)->Unit(benchmark::kMicrosecond);

// The frame's cost per behaviour with an empty Update, from 1,000 to 50,000 of them (each on its own
// object, as in a scene): it should stay flat as the objects outgrow the caches.
void BM_EmptyUpdates(benchmark::State& state) {
    Engine engine{EngineOptions{.captureLog = false, .echoLog = false}};
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("b").AddComponent<EmptyUpdate>();
    engine.Tick(0.016f);
    for (auto _ : state) engine.Tick(0.016f);
    // Seconds per behaviour ("2n" is 2 ns).
    state.counters["per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EmptyUpdates)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_StaticEventRaise10Subscribers(benchmark::State& state) {
    Engine engine{EngineOptions{.captureLog = false, .echoLog = false}};
    StaticEvent event;
    std::vector<Subscriber*> subscribers;
    for (int i = 0; i < 10; ++i) {
        auto& s = GameObject::Create("s").AddComponent<Subscriber>();
        event += Action(&s, &Subscriber::Hit);
    }
    for (auto _ : state) event.Raise();
}
BENCHMARK(BM_StaticEventRaise10Subscribers);

// A frame's cost with N calls pending far in the future and a handful due each frame: it should not grow
// with N.
void BM_FrameWithPendingScheduledCalls(benchmark::State& state) {
    Engine engine{EngineOptions{.captureLog = false, .echoLog = false}};
    auto& owner = GameObject::Create("s").AddComponent<Scheduled>();
    for (int i = 0; i < state.range(0); ++i) owner.Invoke("Later", 1e6f + i, [] {});
    for (auto _ : state) {
        owner.Invoke("Soon", 0.0f, [&owner] { ++owner.fired; });
        engine.Tick(0.016f);
    }
    benchmark::DoNotOptimize(owner.fired);
}
BENCHMARK(BM_FrameWithPendingScheduledCalls)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct LookupBase : Behaviour {};
struct LookupLeaf : LookupBase {};
struct LookupOther : Behaviour {};
struct LookupMissing : Behaviour {};

// Lookups on an object of six components, as a character's: the exact class, a base of one, and a class
// it does not have (every component looked at).
void BM_GetComponent(benchmark::State& state) {
    Engine engine{EngineOptions{.echoLog = false}};
    auto& go = GameObject::Create("character");
    go.AddComponent<LookupOther>();
    go.AddComponent<EmptyUpdate>();
    go.AddComponent<Subscriber>();
    go.AddComponent<Scheduled>();
    go.AddComponent<LookupLeaf>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(go.GetComponent<LookupLeaf>());
        benchmark::DoNotOptimize(go.GetComponent<LookupBase>());
        benchmark::DoNotOptimize(go.GetComponent<LookupMissing>());
    }
}
BENCHMARK(BM_GetComponent);

// The cue set of a level scene (clicks, chimes, sweeps, the game-play tone and the music loop).
void BM_SynthesiseLevelCues(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t samples = 0;
        for (const AudioClipPtr& clip :
             {AudioClip::Click("ButtonClick"), AudioClip::Click("PanelOpen"), AudioClip::Click("PanelClose"),
              AudioClip::Chime("LevelComplete", 660, 1.2f), AudioClip::Sweep("BabyCry", 0.8f, 700, 350),
              AudioClip::Sweep("TimeUp", 0.7f, 880, 220), AudioClip::Chime("PutItem", 990, 0.3f),
              AudioClip::Chime("Happy", 1320, 0.5f), AudioClip::Sweep("AiDead", 0.5f, 400, 150),
              AudioClip::Chime("Collect", 1100, 0.25f), AudioClip::Sweep("PowerUp", 0.5f, 300, 1200),
              AudioClip::Chime("BabyLaugh", 1500, 0.4f), AudioClip::Click("RewardPointer"),
              AudioClip::Tone("GamePlay", 1.0f, 220, 0.2f),
              AudioClip::Tone("Music", 4.0f, 196, 0.08f, Waveform::Triangle)})
            samples += clip->data().size();
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK(BM_SynthesiseLevelCues)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
