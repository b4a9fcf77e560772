/*
 * Keeps balances under preference keys; the coin and gem functions only pick the key for Balance,
 * Add and Charge. Neither Add nor Charge calls Save, so a caller that needs the change written out
 * at a certain point does that itself, as DailyReward does.
 */
#include "Scripts/Menu/Currency.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Scripts/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
}

std::int32_t Currency::SaturatingAdd(std::int64_t a, std::int64_t b) {
    // Both come from 32-bit values or grants well inside 64 bits; clamp the arguments so the sum cannot
    // overflow.
    a = std::clamp<std::int64_t>(a, -kMax - 1, kMax);
    b = std::clamp<std::int64_t>(b, -kMax - 1, kMax);
    // 2147483000 + 1000 gives 2147483647, and 3 + -5 gives 0.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, 0, kMax));
}

std::int32_t Currency::Balance(std::string_view key) {
    return std::max(platform::PlayerPrefs::GetInt(key, 0), 0);
}

std::int32_t Currency::Add(std::string_view key, std::int64_t amount) {
    const std::int32_t balance = Balance(key);
    if (amount <= 0) return balance;
    const std::int32_t next = SaturatingAdd(balance, amount);
    platform::PlayerPrefs::SetInt(key, next);
    return next;
}

bool Currency::Charge(std::string_view key, std::int64_t amount) {
    const std::int32_t balance = Balance(key);
    // A charge of 0 succeeds even on an empty balance. A negative amount is refused because
    // subtracting it would raise the balance.
    if (amount < 0 || amount > balance) return false;
    platform::PlayerPrefs::SetInt(key, static_cast<std::int32_t>(balance - amount));
    return true;
}

std::int32_t Currency::Coins() {
    return Balance(PrefKeys::coin);
}
std::int32_t Currency::Gems() {
    return Balance(PrefKeys::gems);
}
std::int32_t Currency::AddCoins(std::int64_t amount) {
    return Add(PrefKeys::coin, amount);
}
std::int32_t Currency::AddGems(std::int64_t amount) {
    return Add(PrefKeys::gems, amount);
}
bool Currency::ChargeCoins(std::int64_t amount) {
    return Charge(PrefKeys::coin, amount);
}
bool Currency::ChargeGems(std::int64_t amount) {
    return Charge(PrefKeys::gems, amount);
}
