#pragma once
// A named generator of its own, seeded from the main seed and its name. Draws for looks and chatter
// taken from a stream leave the main sequence, which the game's rules draw from, as it was: placing one
// more cosmetic behaviour in a scene shifts nobody else's draws. Random::InitState re-seeds every stream,
// so one seed gives the same draws in every stream, and two names give two unrelated sequences.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace platform {

class RandomStream {
  public:
    static RandomStream& Get(std::string_view name);

    // Integer range excludes the maximum (returns min when max <= min); float range includes both ends.
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float value();

    const std::string& name() const { return name_; }

  private:
    explicit RandomStream(std::string name) : name_(std::move(name)) {}
    std::mt19937_64& Generator();

    std::string name_;
    std::mt19937_64 generator_;
    std::uint64_t seededFor_ = ~std::uint64_t{0};
};

}  // namespace platform
