#pragma once
// Small types of the simulated Remote Config: fetch status, listener errors, update arguments.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform::sdk::firebase {

enum class LastFetchStatus { Success, Failure, Pending };
const char* LastFetchStatusName(LastFetchStatus status);

enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    firebase::LastFetchStatus LastFetchStatus = firebase::LastFetchStatus::Pending;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
    double FetchTime = 0;  // unscaled engine seconds of the last successful fetch
    double ThrottledEndTime = 0;
};

enum class RemoteConfigError {
    None,
    Unknown,
    ConfigUpdateStreamError,
    ConfigUpdateMessageInvalid,
    ConfigUpdateNotFetched,
    ConfigUpdateUnavailable,
};
const char* RemoteConfigErrorName(RemoteConfigError error);

struct ConfigUpdateEventArgs {
    RemoteConfigError Error = RemoteConfigError::None;
    std::vector<std::string> UpdatedKeys{};  // sorted
};

// A default value as the app sets it (bools are stored as "true"/"false").
using DefaultValue = std::variant<bool, std::int64_t, double, std::string>;
using DefaultsMap = std::map<std::string, DefaultValue>;

}  // namespace platform::sdk::firebase
