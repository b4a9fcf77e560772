#pragma once
// The JSON-lines file of SolarEngine impressions.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/solar/SolarTypes.h"

namespace platform::sdk::detail {

class ImpressionLog {
  public:
    static bool Append(const std::filesystem::path& file, const solar::RecordedImpression& impression);
    // Every readable line; a line that is no JSON object is skipped with a log line, a bad field keeps its
    // default with one.
    static std::vector<solar::RecordedImpression> ReadAll(const std::filesystem::path& file);
    static std::optional<solar::RecordedImpression> ReadLine(std::string_view text, std::string source);
};

}  // namespace platform::sdk::detail
