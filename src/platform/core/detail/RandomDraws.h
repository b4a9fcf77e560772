#pragma once
// The draws Random and RandomStream share, over any 64-bit Mersenne Twister, and the main seed the
// streams derive theirs from.
#include <cstdint>
#include <random>

#include "platform/math/Math.h"

namespace platform::detail {

// The seed of the last Random::InitState and how many times it was called: streams re-seed when it moves.
std::uint64_t MainSeed();
std::uint64_t SeedGeneration();

// Integer range excludes the maximum (min when max <= min).
inline int DrawRange(std::mt19937_64& g, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(g() % span));
}

// Float range includes both ends; 24 bits, so every float is reached the same way on every machine.
inline float DrawRange(std::mt19937_64& g, float minInclusive, float maxInclusive) {
    const float t = static_cast<float>(g() >> 40) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

// Uniform in [0, 1).
inline float DrawUnit(std::mt19937_64& g) {
    return static_cast<float>(g() >> 40) / static_cast<float>(1u << 24);
}

}  // namespace platform::detail
