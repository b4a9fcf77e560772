#pragma once
// The one way the menu changes a balance ("coin", "gems") in the preferences store: read, add or charge,
// write, in one step. Additions saturate at the 32-bit maximum instead of wrapping; a charge larger than the
// balance is refused, so no balance turns negative. A stored negative balance (an old or damaged save) reads
// as 0.
#include <cstdint>
#include <string_view>

class Currency {
  public:
    static std::int32_t Coins();
    static std::int32_t Gems();
    // The new balance; amounts of 0 or less change nothing.
    static std::int32_t AddCoins(std::int64_t amount);
    static std::int32_t AddGems(std::int64_t amount);
    // true and the balance lowered when it covers the amount; false and nothing changed otherwise.
    static bool ChargeCoins(std::int64_t amount);
    static bool ChargeGems(std::int64_t amount);

    static std::int32_t Balance(std::string_view key);
    static std::int32_t Add(std::string_view key, std::int64_t amount);
    static bool Charge(std::string_view key, std::int64_t amount);
    // a + b clamped to [0, 2147483647].
    static std::int32_t SaturatingAdd(std::int64_t a, std::int64_t b);
};
