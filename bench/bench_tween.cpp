// Frame cost of the tween engine: 1,000 running tweens of the kinds the game uses (moves, scales,
// rotations, fades, fills), and the frame cost of a steady stream of short tweens being made and
// finishing. Target: one frame of 1,000 running tweens within 150 us. The allocs_per_frame counter
// shows that running tweens allocate nothing per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/testing/AllocationCounter.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BuildRunningTweens(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject& go = GameObject::Create("Tweened");
        Transform& t = go.transform();
        const float phase = static_cast<float>(i % 7) * 0.1f;
        switch (i % 5) {
            case 0:
                tween::DOMove(t, {10, 2, 3}, 1 + phase)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetEase(Ease::InOutCubic);
                break;
            case 1:
                tween::DOScale(t, 1.5f, 0.5f + phase).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBounce);
                break;
            case 2:
                tween::DOLocalRotate(t, {0, 0, -90}, 0.5f, RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Incremental);
                break;
            case 3:
                tween::DOFade(go.AddComponent<CanvasGroup>(), 0, 0.6f + phase)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetEase(Ease::InOutFlash)
                    .SetUpdate(true);
                break;
            case 4:
                tween::DOFillAmount(go.AddComponent<Image>(), 0, 1 + phase).SetLoops(-1, LoopType::Restart);
                break;
        }
    }
}

void BM_RunningTweensFrame(benchmark::State& state) {
    Engine engine{EngineOptions{.captureLog = false, .echoLog = false}};
    BuildRunningTweens(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) engine.Tick(kFrame);  // past the first frames and any growth
    const long before = platform::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.Tick(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(platform::AllocationCount() - before) / static_cast<double>(frames));
    state.counters["tweens"] = static_cast<double>(tween::ActiveCount());
}
BENCHMARK(BM_RunningTweensFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Each frame 50 short tweens are made on existing objects and as many finish: the pool recycles slots.
void BM_ShortTweenChurnFrame(benchmark::State& state) {
    Engine engine{EngineOptions{.captureLog = false, .echoLog = false}};
    std::vector<Transform*> targets;
    for (int i = 0; i < 1000; ++i) targets.push_back(&GameObject::Create("Target").transform());
    std::size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < 50; ++k) {
            Transform& t = *targets[next++ % targets.size()];
            tween::DOScale(t, 1.2f, 0.25f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
        }
        engine.Tick(kFrame);
    }
    state.counters["tweens"] = static_cast<double>(tween::ActiveCount());
}
BENCHMARK(BM_ShortTweenChurnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
