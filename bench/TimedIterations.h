#pragma once
// Times each iteration on its own so the median and the tail are reported (p50_us, p99_us, p999_us,
// max_us and over_1ms, the count of iterations over a millisecond: a frame stall), not only the mean.
// Keeps the first 65,536 timings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

template <class Body>
void TimeEachIteration(benchmark::State& state, Body body) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body(++i);
        const auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
        state.counters["max_us"] = micros.back();
        state.counters["over_1ms"] =
            static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
    }
}
