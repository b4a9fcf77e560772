// Cost of the audio device callback (one 1024-frame buffer at 48 kHz is 21 ms of sound) and of the
// game-side audio work per frame, by number of sounding voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/MixRenderer.h"
#include "platform/audio/detail/MixSnapshot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {

void BM_DeviceBuffer(benchmark::State& state) {
    const int voices = int(state.range(0));
    detail::MixSnapshot snapshot;
    auto mono = AudioClip::Tone("mono", 2.0f, 440.0f);
    // Interleaved samples: 44100 * 4 floats over 2 channels are 88200 frames, so this clip lasts 2
    // s like the mono one.
    auto stereo = AudioClip::Create("stereo", std::vector<float>(44100 * 4, 0.1f), 2, 44100);
    for (int i = 0; i < voices; ++i) {
        detail::MixVoice v;
        v.id = std::uint64_t(i + 1);
        // Even voices are mono and odd ones stereo: the run with 1 voice measures mono alone, the
        // run with 8 mixes four of each.
        v.clip = i % 2 ? stereo : mono;
        v.pitch = 1.1f;  // resampled, as footsteps are
        // Keeps the voice count constant: at pitch 1.1 a 2 s clip would otherwise run out after
        // about 85 buffers of 21.3 ms.
        v.loop = true;
        snapshot.voices.push_back(v);
    }
    detail::MixRenderer renderer(48000, 2);
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        renderer.Render(&snapshot, out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are frames, so the reported rate divided by 48000 tells how many times faster than
    // real time the mix runs.
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_DeviceBuffer)->Arg(1)->Arg(8)->Arg(32);

void BM_GameFrame(benchmark::State& state) {
    Engine engine{EngineOptions{.echoLog = false}};
    auto clip = AudioClip::Tone("loop", 1.0f, 220.0f);
    for (int i = 0; i < state.range(0); ++i) {
        auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
        source.clip = clip;
        source.SetLoop(true);
        source.Play();
        // Started on top of the looping play, so 8 sources begin with 16 sounds.
        source.PlayOneShot(clip);
    }
    auto& mixer = engine.Service<AudioMixer>();
    for (auto _ : state) {
        // The whole engine tick is timed along with the snapshot.
        engine.Tick(1.0f / 60);
        benchmark::DoNotOptimize(mixer.BuildSnapshot());
    }
}
BENCHMARK(BM_GameFrame)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
