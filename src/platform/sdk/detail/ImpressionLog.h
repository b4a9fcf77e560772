#pragma once
// The JSON-lines file of SolarEngine impressions.
#include <filesystem>
#include <vector>

#include "platform/sdk/solar/SolarTypes.h"

namespace platform::sdk::detail {

class ImpressionLog {
  public:
    static bool Append(const std::filesystem::path& file, const solar::RecordedImpression& impression);
    static std::vector<solar::RecordedImpression> ReadAll(const std::filesystem::path& file);
};

}  // namespace platform::sdk::detail
