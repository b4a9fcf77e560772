/*
 * Formats an error's code, message and domain as a single line of text.
 */
#include "platform/sdk/admob/AdError.h"

#include <fmt/format.h>

namespace platform::sdk::admob {

std::string AdError::ToString() const {
    return fmt::format("Code: {}, Message: {}, Domain: {}", code_, message_, domain_);
}

}  // namespace platform::sdk::admob
