/*
 * Builds lists of timed axis holds and key presses, either through chained calls or from text.
 * Parse cuts the text into lines, Tokens splits a line into words, and ParseLine checks them and
 * adds the command through the same HoldAxis and PressKey that code calls directly. Errors travel
 * back as strings, empty meaning success, so that one bad line is logged and the rest still load.
 * Nothing is played here; the lists are only stored for whoever runs the script.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/core/Assert.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

// Splits on blanks; "double quoted" tokens may hold blanks ("Mouse X"). Sets error on an open quote.
std::vector<std::string> Tokens(std::string_view line, std::string& error) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unclosed quote";
                return {};
            }
            // The quotes are dropped but the token is kept even when nothing is between them, so
            // "" still counts as a word.
            out.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // A quote inside a bare word does not open a quoted token; it stays as an ordinary
            // character.
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            out.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

// The whole token has to be a number: "0.5" passes, "0.5s" leaves ptr short of the end and fails.
// from_chars ignores the locale, so the decimal sign is a point everywhere. It also accepts "inf"
// and "nan", which the finite check turns away.
std::optional<float> Number(const std::string& token) {
    float value = 0;
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool ValidSpan(float from, float to) {
    // The end must be strictly later, as a span from 2 to 2 would cover no moment at all.
    return std::isfinite(from) && std::isfinite(to) && from >= 0 && to > from;
}
bool ValidPress(float at, float hold) {
    return std::isfinite(at) && std::isfinite(hold) && at >= 0 && hold >= 0;
}

// Empty on success, else the reason.
std::string ParseLine(const std::vector<std::string>& t, InputScript& script) {
    // Needs at least one token; Parse skips blank lines before calling.
    if (t[0] == "hold") {
        // The count is tested first, which makes the indexing after it valid: hold, axis, value,
        // from, t1, to, t2 are seven tokens.
        if (t.size() != 7 || t[3] != "from" || t[5] != "to")
            return "expected: hold \"Axis\" value from t1 to t2";
        const auto value = Number(t[2]), from = Number(t[4]), to = Number(t[6]);
        if (!value || !from || !to) return "not a number";
        // Checked here as well as in HoldAxis, so that a bad line in a text becomes a logged
        // reason and does not reach Misuse.
        if (!ValidSpan(*from, *to)) return "the time span must start at 0 or later and end after it starts";
        script.HoldAxis(t[1], *value, *from, *to);
        return {};
    }
    if (t[0] == "press") {
        // Four tokens without a duration, six with one; t[4] is looked at only when there are six.
        if ((t.size() != 4 && t.size() != 6) || t[2] != "at" || (t.size() == 6 && t[4] != "for"))
            return "expected: press Key at t [for seconds]";
        const auto key = KeyCodeFromName(t[1]);
        if (!key || *key == KeyCode::None) return "unknown key '" + t[1] + "'";
        const auto at = Number(t[3]);
        const auto hold = t.size() == 6 ? Number(t[5]) : std::optional<float>(0.0f);
        if (!at || !hold) return "not a number";
        if (!ValidPress(*at, *hold)) return "times must be 0 or later";
        script.PressKey(*key, *at, *hold);
        return {};
    }
    return "unknown command '" + t[0] + "'";
}

}  // namespace

InputScript& InputScript::HoldAxis(std::string axis, float value, float from, float to) {
    if (!std::isfinite(value) || !ValidSpan(from, to))
        Misuse("InputScript::HoldAxis needs a finite value and 0 <= from < to");
    holds_.push_back({std::move(axis), value, from, to});
    return *this;
}

InputScript& InputScript::PressKey(KeyCode key, float at, float holdSeconds) {
    if (key == KeyCode::None || key >= KeyCode::Count || !ValidPress(at, holdSeconds))
        Misuse("InputScript::PressKey needs a key and times of 0 or later");
    presses_.push_back({key, at, holdSeconds});
    return *this;
}

// Line numbers count blank and comment lines too, so the logged number matches the text.
InputScript InputScript::Parse(std::string_view text, std::string_view origin) {
    InputScript script;
    int number = 0;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        // Without a final newline eol is npos, and substr then takes all that is left.
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        ++number;
        // The comment is cut off before quotes are read, so '#' cannot be part of a quoted axis
        // name.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::string error;
        const auto tokens = Tokens(line, error);
        // An open quote also returns no tokens, so the error has to be tested along with emptiness
        // or the line would pass as blank.
        if (error.empty() && tokens.empty()) continue;
        if (error.empty()) error = ParseLine(tokens, script);
        if (!error.empty()) {
            std::string shown(line);
            while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\r')) shown.pop_back();
            Debug::LogError(std::string(origin) + " line " + std::to_string(number) + ": " + error +
                            ", skipped: " + shown);
        }
    }
    return script;
}

// The latest end of any command, 0 for an empty script. An axis held from 1 to 3 and a key pressed
// at 2 for 0.5 give max(3, 2.5) = 3.
float InputScript::duration() const {
    float end = 0;
    for (const auto& h : holds_) end = std::max(end, h.to);
    for (const auto& p : presses_) end = std::max(end, p.at + p.hold);
    return end;
}

}  // namespace platform
