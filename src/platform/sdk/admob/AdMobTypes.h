#pragma once
// Value types of the simulated Google Mobile Ads SDK: requests, positions, paid values, rewards, app
// states, and (through the includes) sizes, errors, response information and the initialisation status.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/admob/AdError.h"
#include "platform/sdk/admob/AdSize.h"
#include "platform/sdk/admob/InitializationStatus.h"
#include "platform/sdk/admob/ResponseInfo.h"

namespace platform::sdk::admob {

// A fresh request per load. Keywords are recorded by the sandbox, so tests can see what was asked for.
struct AdRequest {
    std::vector<std::string> Keywords{};
    AdRequest& AddKeyword(std::string keyword) {
        Keywords.push_back(std::move(keyword));
        return *this;
    }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdPositionName(AdPosition position);

// Amount paid for an impression. Value is in micros of CurrencyCode (1'500'000 = 1.5 units).
struct AdValue {
    enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    PrecisionType Precision = PrecisionType::Unknown;
    std::int64_t Value = 0;
    std::string CurrencyCode{};
};

struct Reward {
    std::string Type{};
    double Amount = 0;
};

enum class AppState { Background = 0, Foreground = 1 };
const char* AppStateName(AppState state);

}  // namespace platform::sdk::admob
