/*
 * Turns free text into names for Firebase Analytics, asking the service's own test first and
 * rebuilding only the names it refuses, in one pass over the characters.
 */
#include "1.ZentrikPlugin/Scripts/Firebase/AnalyticsName.h"

#include "platform/sdk/firebase/FirebaseAnalytics.h"

namespace fb = platform::sdk::firebase;

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsNameChar(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string AnalyticsName::Normalise(std::string_view name, Kind kind) {
    const bool valid = kind == Kind::Event ? fb::FirebaseAnalytics::IsValidEventName(name)
                                           : fb::FirebaseAnalytics::IsValidParameterName(name);
    if (valid) return std::string(name);
    const std::size_t maxLength = kind == Kind::Event ? fb::FirebaseAnalytics::kMaxEventNameLength
                                                      : fb::FirebaseAnalytics::kMaxParameterNameLength;
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        // Skips to the first letter, which also means out is not empty when out.back() is read
        // below.
        if (out.empty() && !IsLetter(c)) continue;
        const char kept = IsNameChar(c) ? c : '_';
        // In "Level no  3  Started" the second of two spaces stops here, which gives
        // "Level_no_3_Started".
        if (kept == '_' && out.back() == '_') continue;
        out.push_back(kept);
    }
    if (out.size() > maxLength) out.resize(maxLength);
    return out;
}
