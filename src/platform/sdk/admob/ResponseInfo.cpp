/*
 * Builds the text form of a response, with the loaded adapter's own text nested inside it.
 */
#include "platform/sdk/admob/ResponseInfo.h"

#include <fmt/format.h>

namespace platform::sdk::admob {

std::string AdapterResponseInfo::ToString() const {
    // Doubled braces are how fmt writes a literal brace; the single pairs take the values.
    return fmt::format(
        "{{ \"Adapter\": \"{}\", \"Ad Source Name\": \"{}\", \"Ad Source ID\": \"{}\", \"Latency\": {} }}",
        AdapterClassName, AdSourceName, AdSourceId, LatencyMillis);
}

std::string ResponseInfo::ToString() const {
    // Without a loaded adapter the class name is empty and the last field reads null, unquoted.
    return fmt::format(
        "{{ \"Response ID\": \"{}\", \"Mediation Adapter Class Name\": \"{}\", \"Loaded Adapter\": {} }}",
        responseId_, GetMediationAdapterClassName(), loaded_ ? loaded_->ToString() : "null");
}

}  // namespace platform::sdk::admob
