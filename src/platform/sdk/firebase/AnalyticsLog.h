#pragma once
// Reading back the events the simulated Analytics stored: for tests and for the app's command that lists
// and summarises them. Works on any analytics file, also while the game writes it: the events this
// process logged so far, and those a killed run left in the file's change log, are written to the file
// before it is read.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::sdk::firebase {

struct StoredParameter {
    enum class Kind { Text, Integer, Real };
    std::string name{};
    Kind kind = Kind::Text;
    std::string text{};
    std::int64_t integer = 0;
    double real = 0;
    std::string ValueText() const;  // the value as written in listings
};

struct StoredEvent {
    std::int64_t id = 0;
    std::int64_t session = 0;  // one per run of the game (per engine)
    std::int64_t frame = 0;
    double engineTime = 0;  // unscaled engine seconds at logging
    std::string name{};
    std::vector<StoredParameter> parameters{};
    const StoredParameter* Find(std::string_view parameterName) const;
};

class AnalyticsLog {
  public:
    // The file the running simulation writes (<data folder>/analytics.db).
    static std::filesystem::path CurrentFile();
    // Events in logging order; the last `limit` ones when limit > 0. A missing or unreadable file gives an
    // empty list and a log line.
    static std::vector<StoredEvent> Read(const std::filesystem::path& file, std::size_t limit = 0);
    // Events of the running session in the current file.
    static std::vector<StoredEvent> CurrentSession();
    // One line per event: "#id s<session> t=<time> name k=v, ...".
    static std::string Listing(const std::filesystem::path& file, std::size_t limit = 0);
    // Counts per event name (most frequent first), sessions and totals.
    static std::string Summary(const std::filesystem::path& file);
};

}  // namespace platform::sdk::firebase
