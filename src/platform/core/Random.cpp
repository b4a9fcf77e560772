/*
 * Draws from one shared generator and rejects points that fall outside the wanted shape. InitState
 * restarts that generator and also publishes the seed and a generation count, which RandomStream
 * compares to know when to re-seed.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <random>

#include "platform/core/detail/RandomDraws.h"

namespace platform {

namespace {
constexpr std::uint64_t kDefaultSeed = 0x5eed;
std::uint64_t mainSeed = kDefaultSeed;
std::uint64_t generation = 0;

std::mt19937_64& generator() {
    static std::mt19937_64 g(kDefaultSeed);
    return g;
}
float unit() {
    return detail::DrawUnit(generator());
}
}  // namespace

std::uint64_t detail::MainSeed() {
    return mainSeed;
}

std::uint64_t detail::SeedGeneration() {
    return generation;
}

void Random::InitState(std::uint64_t seed) {
    generator().seed(seed);
    mainSeed = seed;
    // Counts even when the seed is unchanged, so the streams restart too.
    ++generation;
}

int Random::Range(int minInclusive, int maxExclusive) {
    return detail::DrawRange(generator(), minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return detail::DrawRange(generator(), minInclusive, maxInclusive);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(unit() * 2 - 1, unit() * 2 - 1, unit() * 2 - 1);
        // Rejection keeps the density even: (0.9, 0.9, 0.9) has squared length 2.43 and is drawn
        // again.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        const float len = glm::length(p);
        // Points too near the centre are redrawn, as dividing by their length is ill-conditioned.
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
