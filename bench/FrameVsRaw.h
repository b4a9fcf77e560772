#pragma once
// A level's engine frame and its raw Bullet + DetourCrowd twin timed side by side, one of each per
// iteration, so both see the same load on the machine. Only frames of play count (not the outcome's
// panels), and only pairs on the mesh the twin was built from: the twin is built again on the engine's mesh
// whenever the engine bakes a new one (a level loaded again).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Scripts/GamePlayScripts/LevelPlayState.h"
#include "platform/core/Engine.h"
#include "platform/nav/detail/NavWorld.h"

inline double Median(std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

template <class Raw>
class FrameVsRaw {
  public:
    explicit FrameVsRaw(std::function<std::unique_ptr<Raw>()> make) : make_(std::move(make)) {
        frames_.reserve(1 << 16);
        raws_.reserve(1 << 16);
    }

    // The level is about to load again: the twin goes with it (call with the timing paused).
    void Drop() { raw_.reset(); }

    // One engine frame (gameFrame) and one twin frame.
    void Step(benchmark::State& state, const std::function<void()>& gameFrame) {
        using Clock = std::chrono::steady_clock;
        auto& nav = platform::Engine::Current().Service<platform::detail::NavWorld>();
        if (!raw_ || rawMesh_ != nav.meshVersion()) {
            state.PauseTiming();
            raw_.reset();
            if (nav.query()) {
                raw_ = make_();
                rawMesh_ = nav.meshVersion();
                for (int i = 0; i < 60; ++i) raw_->Frame();
            }
            state.ResumeTiming();
        }
        const bool playing = LevelPlayState::IsPlaying();
        const auto t0 = Clock::now();
        gameFrame();
        const auto t1 = Clock::now();
        const bool sameMesh = raw_ && rawMesh_ == nav.meshVersion();
        if (sameMesh) raw_->Frame();
        const auto t2 = Clock::now();
        if (!sameMesh || !playing || frames_.size() == frames_.capacity()) return;
        frames_.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        raws_.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }

    // frame_us and raw_us are the medians, ratio the one over the other; returns the frame median.
    double Report(benchmark::State& state) {
        const double frame = Median(frames_), raw = Median(raws_);
        state.counters["frame_us"] = frame;
        state.counters["raw_us"] = raw;
        if (raw > 0) state.counters["ratio"] = frame / raw;
        state.counters["play_frames"] = static_cast<double>(frames_.size());
        return frame;
    }

  private:
    std::function<std::unique_ptr<Raw>()> make_;
    std::unique_ptr<Raw> raw_;
    std::uint64_t rawMesh_ = 0;
    std::vector<double> frames_, raws_;
};
