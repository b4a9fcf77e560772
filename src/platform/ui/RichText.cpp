/*
 * Turns label markup into plain text and styled runs in one left-to-right scan. Parse cuts out
 * each bracketed tag, ApplyTag changes the current Style, and Builder appends the text between
 * tags in the style that applied to it. A refused tag stays part of the surrounding text, and a
 * reason, if ApplyTag gave one, is added to the problems. Strip runs the same parse and keeps only
 * the text.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace platform {

namespace {

// Returns a view into the caller's buffer. The casts matter because isspace is undefined for
// negative char values, which bytes of UTF-8 text can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Removes one matching pair only. The size check keeps a single quote character from counting
    // as both ends. Spaces inside the quotes survive, since trimming came first.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Equal lengths also make indexing b with a's index valid.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<Color> ParseColorValue(std::string_view value) {
    value = Unquote(value);
    // The '#' is passed on with the digits; anything else is looked up as a colour name.
    if (!value.empty() && value.front() == '#') return Color::FromHtml(value);
    return Color::FromName(value);
}

std::optional<float> ParseSize(std::string_view value) {
    value = Unquote(value);
    float size = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must fill the whole value, so "12px" fails because parsing stops at the 'p'. The
    // negated comparison rejects NaN along with zero and negatives; zero has to stay out because a
    // run size of 0 means the label's own size.
    if (ec != std::errc{} || end != value.data() + value.size() || !(size > 0)) return std::nullopt;
    return size;
}

// Colours and sizes are stacks, so a closing tag brings back the enclosing value. Bold and italic
// are depths: after two opening b tags and one closing, the text is still bold. The four are
// independent, so tags of different kinds may close in any order.
struct Style {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
};

class Builder {
  public:
    explicit Builder(ParsedText& out, Color base) : out_(out), base_(base) {}

    void Append(std::string_view text, const Style& style) {
        // Skipping empty text here is what keeps empty runs out of the result.
        if (text.empty()) return;
        TextRun run;
        run.begin = out_.plain.size();
        run.length = text.size();
        run.color = style.colors.empty() ? base_ : style.colors.back();
        run.bold = style.bold > 0;
        run.italic = style.italic > 0;
        run.size = style.sizes.empty() ? 0 : style.sizes.back();
        out_.plain.append(text);
        // Appends are contiguous, so a run in the same style as the last only needs to lengthen
        // it: two adjacent bold spans become one run.
        if (!out_.runs.empty()) {
            TextRun& last = out_.runs.back();
            if (last.color == run.color && last.bold == run.bold && last.italic == run.italic &&
                last.size == run.size) {
                last.length += run.length;
                return;
            }
        }
        out_.runs.push_back(run);
    }

  private:
    ParsedText& out_;
    Color base_;
};

// Applies the tag to the style; false when it is not a tag this parser understands (or is malformed,
// in which case problem says why).
bool ApplyTag(std::string_view tag, Style& style, std::string& problem) {
    const bool closing = !tag.empty() && tag.front() == '/';
    const std::string_view body = closing ? tag.substr(1) : tag;
    const auto eq = body.find('=');
    const bool hasValue = eq != std::string_view::npos;
    // Without '=' eq is npos and substr takes the whole body. "size=20" gives name "size" and
    // value "20"; "/color" gives a closing "color".
    const std::string_view name = Trim(body.substr(0, eq));
    const std::string_view value = hasValue ? body.substr(eq + 1) : std::string_view{};
    const std::string quoted = "<" + std::string(tag) + ">";

    auto unbalanced = [&] {
        problem = "closing tag " + quoted + " without an opening one";
        return false;
    };
    // A closing tag with a value is refused without a problem text, so it stays in the label
    // unreported.
    if (closing && hasValue) return false;

    if (EqualsNoCase(name, "color")) {
        if (closing) {
            if (style.colors.empty()) return unbalanced();
            style.colors.pop_back();
            return true;
        }
        if (auto c = ParseColorValue(value)) {
            style.colors.push_back(*c);
            return true;
        }
        problem = "bad colour in " + quoted;
        return false;
    }
    if (EqualsNoCase(name, "size")) {
        if (closing) {
            if (style.sizes.empty()) return unbalanced();
            style.sizes.pop_back();
            return true;
        }
        if (auto s = ParseSize(value)) {
            style.sizes.push_back(*s);
            return true;
        }
        problem = "bad size in " + quoted;
        return false;
    }
    // With a value, as in "b=1", these names fall through to the final return and count as
    // unknown.
    if (!hasValue && (EqualsNoCase(name, "b") || EqualsNoCase(name, "i"))) {
        int& depth = EqualsNoCase(name, "b") ? style.bold : style.italic;
        if (!closing) {
            ++depth;
            return true;
        }
        if (depth == 0) return unbalanced();
        --depth;
        return true;
    }
    // An unknown name leaves problem empty, so the tag is kept as text and nothing is reported.
    return false;
}

}  // namespace

ParsedText RichText::Parse(std::string_view markup, const Color& baseColor, bool richText) {
    ParsedText out;
    Builder builder(out, baseColor);
    Style style;
    if (!richText) {
        builder.Append(markup, style);
        return out;
    }
    std::size_t pos = 0;
    // Start of the text not yet handed to the builder; it moves only when a tag is accepted.
    std::size_t literalStart = 0;
    while (pos < markup.size()) {
        if (markup[pos] != '<') {
            ++pos;
            continue;
        }
        const std::size_t close = markup.find('>', pos + 1);
        const std::size_t nextOpen = markup.find('<', pos + 1);
        // In "a < b <i>" the first '<' meets another '<' before any '>', so it cannot open a tag.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++pos;  // a lone '<' is text
            continue;
        }
        const std::string_view tag = markup.substr(pos + 1, close - pos - 1);
        std::string problem;
        // ApplyTag edits the style in place, yet whether to lay down the pending text is known
        // only from its result, hence the copy. Each refusal leaves the style unchanged.
        const Style before = style;
        // Text before the tag is laid down in the style that was in force for it.
        if (ApplyTag(tag, style, problem)) {
            builder.Append(markup.substr(literalStart, pos - literalStart), before);
            pos = close + 1;
            literalStart = pos;
        } else {
            if (!problem.empty()) out.problems.push_back(std::move(problem));
            // literalStart stays put, so the refused tag goes out with the next piece of text.
            pos = close + 1;  // left in the text as written
        }
    }
    // The rest may be empty, when the markup ends in a tag; Append then does nothing.
    builder.Append(markup.substr(literalStart), style);
    // One message per kind, however many are open. The style still holds to the end of the text.
    if (!style.colors.empty()) out.problems.push_back("<color> not closed");
    if (!style.sizes.empty()) out.problems.push_back("<size> not closed");
    if (style.bold > 0) out.problems.push_back("<b> not closed");
    if (style.italic > 0) out.problems.push_back("<i> not closed");
    return out;
}

std::string RichText::Strip(std::string_view markup) {
    return Parse(markup).plain;
}

}  // namespace platform
