/*
 * Holds a label's string and parses its markup on demand, caching the result together with the
 * inputs it came from.
 */
#include "platform/ui/Text.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace platform {

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    // Only tags can cause problems, so text without '<' is not parsed until someone reads it.
    if (!supportRichText || text_.find('<') == std::string::npos) return;
    const ParsedText& p = parsed();
    if (p.problems.empty()) return;
    std::string line = "Text '" + gameObject().name + "': rich text shown as written (" + p.problems.front();
    if (p.problems.size() > 1) line += ", and " + std::to_string(p.problems.size() - 1) + " more";
    Debug::LogWarning(line + ")");
}

const ParsedText& Text::parsed() const {
    // supportRichText is a plain field that can change without a call, so the inputs are compared
    // each time.
    if (!parsedValid_ || parsedFor_ != text_ || !(parsedColor_ == color) || parsedRich_ != supportRichText) {
        parsed_ = RichText::Parse(text_, color, supportRichText);
        parsedFor_ = text_;
        parsedColor_ = color;
        parsedRich_ = supportRichText;
        parsedValid_ = true;
    }
    return parsed_;
}

}  // namespace platform
