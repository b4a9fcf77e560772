#pragma once
// An amount of both currencies: one day slot of the daily reward, the starting balances.
#include <cstdint>

struct Reward {
    std::int32_t coins = 0;
    std::int32_t gems = 0;
};
