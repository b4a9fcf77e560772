#include "platform/core/Random.h"

#include <cmath>
#include <random>

namespace platform {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g(0x5eed);
    return g;
}
// Uniform in [0, 1) with 24 bits, so every float is reachable the same way on every machine.
float unit() {
    return static_cast<float>(generator()() >> 40) / static_cast<float>(1u << 24);
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(generator()() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = static_cast<float>(generator()() >> 40) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(unit() * 2 - 1, unit() * 2 - 1, unit() * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        const float len = glm::length(p);
        if (len > 1e-4f) return p / len;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(unit() * 2 - 1, unit() * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace platform
