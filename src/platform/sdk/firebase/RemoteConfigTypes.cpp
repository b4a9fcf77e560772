/*
 * Maps fetch statuses and listener errors to their enumerators' names for display. The results are
 * string literals, so they stay valid for the whole run and must not be freed.
 */
#include "platform/sdk/firebase/RemoteConfigTypes.h"

namespace platform::sdk::firebase {

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new enumerator is not handled.
    return "";
}

const char* RemoteConfigErrorName(RemoteConfigError error) {
    switch (error) {
        case RemoteConfigError::None:
            return "None";
        case RemoteConfigError::Unknown:
            return "Unknown";
        case RemoteConfigError::ConfigUpdateStreamError:
            return "ConfigUpdateStreamError";
        case RemoteConfigError::ConfigUpdateMessageInvalid:
            return "ConfigUpdateMessageInvalid";
        case RemoteConfigError::ConfigUpdateNotFetched:
            return "ConfigUpdateNotFetched";
        case RemoteConfigError::ConfigUpdateUnavailable:
            return "ConfigUpdateUnavailable";
    }
    // An out-of-range value, such as 6 cast to the enum, gives an empty text, not null.
    return "";
}

}  // namespace platform::sdk::firebase
