/*
 * Hands out one generator per name, created on first request and kept for the rest of the program.
 * Draws go through Generator(), which first compares the stream's generation with that of Random
 * and re-seeds if they differ. InitState therefore needs no list of streams.
 */
#include "platform/core/RandomStream.h"

#include <map>
#include <memory>

#include "platform/core/detail/RandomDraws.h"

namespace platform {

namespace {

// FNV-1a of the name, then splitmix64 of it mixed with the main seed: nearby seeds and similar names
// still give unrelated streams.
std::uint64_t StreamSeed(std::uint64_t mainSeed, std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
    std::uint64_t z = mainSeed ^ h;
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

RandomStream& RandomStream::Get(std::string_view name) {
    static std::map<std::string, std::unique_ptr<RandomStream>, std::less<>> streams;
    auto it = streams.find(name);
    // The map owns the stream through a pointer, so the returned reference stays valid as more
    // names are added.
    if (it == streams.end())
        it = streams
                 .emplace(std::string(name),
                          std::unique_ptr<RandomStream>(new RandomStream(std::string(name))))
                 .first;
    return *it->second;
}

std::mt19937_64& RandomStream::Generator() {
    // seededFor_ starts at the largest 64-bit value while the generation starts at 0, so the first
    // draw seeds the stream.
    if (seededFor_ != detail::SeedGeneration()) {
        generator_.seed(StreamSeed(detail::MainSeed(), name_));
        seededFor_ = detail::SeedGeneration();
    }
    return generator_;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    return detail::DrawRange(Generator(), minInclusive, maxExclusive);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return detail::DrawRange(Generator(), minInclusive, maxInclusive);
}

float RandomStream::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace platform
