#pragma once
// The simulated SolarEngine analytics SDK. Impressions are appended as JSON lines to
// <data folder>/solar_impressions.jsonl (one object per line) and can be read back.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/sdk/solar/SolarTypes.h"

namespace platform::sdk::solar {

class SolarEngine {
  public:
    static void PreInitSeSDK(std::string_view appKey);
    // Starts the SDK; the init-completed callback (code 0) and then the attribution callback follow later
    // on the main thread (codes from the sandbox settings). An empty key answers code 1 and stays unstarted.
    static void InitSeSDK(std::string_view appKey, const SEConfig& config, const RCConfig& rcConfig = {});
    static bool IsInitialized();
    static bool IsPreInitialized();
    // Records the impression, started or not (the real SDK queues it until it can send).
    static void TrackAdImpression(const ImpressionAttributes& attributes);

    static std::filesystem::path ImpressionFile();
    // Every impression in the file, oldest first; malformed lines are skipped with a log line.
    static std::vector<RecordedImpression> RecordedImpressions();
};

}  // namespace platform::sdk::solar
