/*
 * Converts the stored text of a config value to a boolean, integer or double each time it is asked
 * for. No result is cached, so text that does not fit logs its warning on every read and then
 * gives false or 0. Empty text gives the same fallback without a warning, which keeps keys that
 * have no value quiet.
 */
#include "platform/sdk/firebase/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace platform::sdk::firebase {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, so bytes above 127 must arrive as unsigned
    // char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
}  // namespace

const char* ValueSourceName(ValueSource source) {
    switch (source) {
        case ValueSource::StaticValue:
            return "StaticValue";
        case ValueSource::RemoteValue:
            return "RemoteValue";
        case ValueSource::DefaultValue:
            return "DefaultValue";
    }
    return "";
}

bool ConfigValue::BooleanValue() const {
    const std::string v = Lower(text_);
    for (const char* t : {"1", "true", "t", "yes", "y", "on"})
        if (v == t) return true;
    for (const char* f : {"0", "false", "f", "no", "n", "off", ""})
        if (v == f) return false;
    Debug::LogWarning(fmt::format("Remote Config: \"{}\" is not a boolean; reading false", text_));
    return false;
}

std::int64_t ConfigValue::LongValue() const {
    std::int64_t value = 0;
    const char* begin = text_.data();
    const char* end = begin + text_.size();
    // std::from_chars does not accept a leading plus, so it is skipped: "+12" reads as 12.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The parse must use up the whole text, so "12abc" and "3.5" are refused, and a value beyond
    // 64 bits is refused through ec.
    if (ec == std::errc() && ptr == end && begin != end) return value;
    if (!text_.empty())
        Debug::LogWarning(fmt::format("Remote Config: \"{}\" is not a whole number; reading 0", text_));
    return 0;
}

double ConfigValue::DoubleValue() const {
    if (!text_.empty()) {
        char* end = nullptr;
        const double value = std::strtod(text_.c_str(), &end);
        // strtod stops at the first character it cannot use, so "2.5x" leaves end before the end
        // of the text.
        const bool whole = end == text_.c_str() + text_.size();
        // "1e400" (or "inf") would read as infinity: no number of the game's means that.
        if (whole && std::isfinite(value)) return value;
        Debug::LogWarning(fmt::format("Remote Config: \"{}\" {}; reading 0", text_,
                                      whole ? "is beyond what a number can hold" : "is not a number"));
    }
    return 0;
}

}  // namespace platform::sdk::firebase
