// JsonReader
//   1. parsing: numbers beyond a double are cut out and refused one by one, the rest is kept
//   2. finding a field by JSON pointer
//   3. typed reads with their range checks
#include "platform/core/JsonReader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace platform {

using nlohmann::json;

namespace {

// Deeper documents are refused: printing or copying them recurses once per level.
constexpr int kMaxDepth = 256;
// Each refused number costs one more parse of the text.
constexpr int kMaxRefusedNumbers = 64;
// A refused number is replaced by this text with its index, a string no file holds (it starts with \u0001).
constexpr std::string_view kMark = "\x01wc-refused-number-";

// Where the parser gave up, and on which token.
class ErrorLocator : public nlohmann::json_sax<json> {
  public:
    // Counts the characters consumed when the parser stopped, so the token ends just before this
    // offset.
    std::size_t position = 0;
    std::string token;

    // The value events keep nothing and answer true, which tells the parser to carry on until it
    // meets the error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string& lastToken,
                     const nlohmann::detail::exception&) override {
        // Both are kept because the caller needs the token's length to step back from its end to
        // its start. Answering false ends the parse.
        position = at;
        token = lastToken;
        return false;
    }
};

// The root's pointer is the empty string, which would leave a gap in a log line.
std::string Shown(std::string_view pointer) {
    return pointer.empty() ? std::string("the document") : std::string(pointer);
}

std::string Found(const json& value) {
    // With the replace handler, invalid UTF-8 in a string is printed with a substitute character;
    // the default handler would throw while a warning is being built.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    // Long values are cut to 37 characters plus "...", 40 in all, so a large object or list does
    // not flood the log.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace

// Starts with a JSON null, so Find and root() have a document to look at even when nothing is ever
// parsed.
JsonReader::JsonReader() : root_(std::make_unique<json>()) {}

JsonReader::JsonReader(std::string_view text, std::string source, std::string tag, JsonReadOptions options)
    : JsonReader() {
    source_ = std::move(source);
    tag_ = std::move(tag);
    options_ = options;
    // Parse comes last because it reads options_ and its log lines use source_ and tag_.
    Parse(text);
}

JsonReader JsonReader::FromFile(const std::filesystem::path& file, std::string tag, JsonReadOptions options) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Built by the private constructor, so Parse never runs: valid() stays false, problems()
        // stays 0 and every lookup finds nothing.
        JsonReader reader;
        reader.source_ = file.string();
        reader.tag_ = std::move(tag);
        reader.options_ = options;
        reader.exists_ = false;
        return reader;
    }
    const std::string text(std::istreambuf_iterator<char>(in), {});
    return JsonReader(text, file.string(), std::move(tag), options);
}

// Defined here because the header only forward-declares json, and unique_ptr needs the full type
// to delete it. A moved-from reader has a null root_, so assign to it or destroy it, but do not
// read from it.
JsonReader::~JsonReader() = default;
JsonReader::JsonReader(JsonReader&&) noexcept = default;
JsonReader& JsonReader::operator=(JsonReader&&) noexcept = default;

void JsonReader::Log(bool error, std::string_view message) {
    // Errors and warnings both count, which lets a caller compare problems() before and after a
    // group of reads.
    ++problems_;
    const std::string line = fmt::format("{}: {}: {}", tag_, source_, message);
    if (error)
        Debug::LogError(line);
    else
        Debug::LogWarning(line);
}

// Fills root_ in two stages. The text is parsed again and again, with one oversized number swapped
// for a marker each time, until it is accepted; then the finished document is walked to turn each
// marker into a refused pointer. A failure in either stage leaves a null document and valid_
// false.
void JsonReader::Parse(std::string_view text) {
    std::string work(text);
    std::vector<std::string> refusedNumbers;
    // Each pass ends in success, in failure or with one number fewer to refuse, and the cap on
    // refusals bounds the loop.
    for (;;) {
        try {
            *root_ = json::parse(work, nullptr, true, options_.allowComments);
            break;
        } catch (const json::out_of_range& e) {
            // The one kind of valid JSON the parser refuses: a number beyond a double ("1e400"). Cut it out
            // and read the rest; the field is refused below, once its place in the document is known.
            ErrorLocator locator;
            // The exception does not give the offset and token as separate values, so the same
            // text is parsed again just to find them. The comment setting must match the first
            // parse, or this one could stop elsewhere.
            json::sax_parse(work, &locator, json::input_format_t::json, true, options_.allowComments);
            const std::string& token = locator.token;
            // The token must really stand right before position, or the replace below would cut
            // the wrong text. In {"a":1e400} position is 10 and the token has 5 characters, so it
            // starts at offset 5. The size test comes first to keep the subtraction from wrapping
            // below zero.
            const bool located = !token.empty() && locator.position >= token.size() &&
                                 locator.position <= work.size() &&
                                 work.compare(locator.position - token.size(), token.size(), token) == 0;
            // 64 numbers can be refused; a 65th gives up on the whole document.
            if (!located || refusedNumbers.size() == kMaxRefusedNumbers) {
                Log(true, fmt::format("is not valid JSON ({}); every value keeps its default", e.what()));
                *root_ = json();
                return;
            }
            // The control character is written as an escape because JSON forbids it raw inside a
            // string; once parsed it becomes the single byte that kMark starts with. The number in
            // the mark is the index the token gets on the next line.
            const std::string mark = fmt::format("\"\\u0001wc-refused-number-{}\"", refusedNumbers.size());
            refusedNumbers.push_back(token);
            work.replace(locator.position - token.size(), token.size(), mark);
        } catch (const json::exception& e) {
            // Catches ordinary syntax errors. It has to follow the out_of_range handler, because
            // that type derives from this one.
            Log(true, fmt::format("is not valid JSON ({}); every value keeps its default", e.what()));
            *root_ = json();
            return;
        }
    }

    // Walk the document once: find the refused numbers' places and refuse documents nested too deep.
    struct Pending {
        json* value;
        std::string pointer;
        int depth;
    };
    // An explicit stack instead of recursion, so a very deep document cannot exhaust the call
    // stack before the depth check refuses it. The stored pointers stay good because the walk
    // never adds or removes elements, only overwrites a string in place.
    std::vector<Pending> stack{{root_.get(), std::string(), 0}};
    while (!stack.empty()) {
        Pending p = std::move(stack.back());
        stack.pop_back();
        // The root is depth 0, so a value at depth 256 is accepted and one at 257 refuses the
        // document.
        if (p.depth > kMaxDepth) {
            Log(true,
                fmt::format("is nested deeper than {} levels; every value keeps its default", kMaxDepth));
            *root_ = json();
            // Some refused numbers may already be recorded by now, and their pointers mean nothing
            // in an empty document.
            refusedByParser_.clear();
            return;
        }
        if (p.value->is_object()) {
            for (auto it = p.value->begin(); it != p.value->end(); ++it)
                stack.push_back({&*it, Child(p.pointer, it.key()), p.depth + 1});
        } else if (p.value->is_array()) {
            for (std::size_t i = 0; i < p.value->size(); ++i)
                stack.push_back({&(*p.value)[i], Child(p.pointer, i), p.depth + 1});
        } else if (p.value->is_string()) {
            const auto& s = p.value->get_ref<const std::string&>();
            if (!s.starts_with(kMark)) continue;
            std::size_t index = 0;
            const char* digits = s.data() + kMark.size();
            const auto [end, ec] = std::from_chars(digits, s.data() + s.size(), index);
            // Only a mark whose whole tail is a number with an entry in refusedNumbers counts; any
            // other string is left as it is.
            if (ec != std::errc() || end != s.data() + s.size() || index >= refusedNumbers.size()) continue;
            Log(false,
                fmt::format("{} holds the number {}, beyond what a number can hold; the default is kept",
                            Shown(p.pointer), refusedNumbers.at(index)));
            // The pointer is what makes Find report the field as absent. The value itself becomes
            // null so that code going through root() or a parent list does not meet the marker
            // text.
            refusedByParser_.insert(p.pointer);
            *p.value = nullptr;
        }
    }
    // Reached only when both stages succeed; the early returns above leave it false.
    valid_ = true;
}

const json* JsonReader::Find(std::string_view pointer) const {
    // Asked first because the document still holds a null at this place, which would otherwise
    // look like a present value of the wrong kind.
    if (refusedByParser_.count(pointer)) return nullptr;
    try {
        const json::json_pointer at{std::string(pointer)};
        if (!root_->contains(at)) return nullptr;
        return &root_->at(at);
    } catch (const json::exception&) {
        return nullptr;  // not a pointer, or a path through a value of another kind
    }
}

bool JsonReader::RefusedByParser(std::string_view pointer) const {
    return refusedByParser_.count(pointer) != 0;
}

void JsonReader::Refuse(std::string_view pointer, std::string_view what) {
    // Looked up again only to show the value. A null result, as for an absent field, drops the
    // "(found ...)" part from the line.
    const json* value = Find(pointer);
    Warn(pointer, fmt::format("must be {}{}; the default is kept", what,
                              value ? fmt::format(" (found {})", Found(*value)) : std::string()));
}

void JsonReader::Warn(std::string_view pointer, std::string_view message) {
    Log(false, fmt::format("{} {}", Shown(pointer), message));
}

const json* JsonReader::Object(std::string_view pointer) {
    const json* value = Find(pointer);
    if (!value) return nullptr;
    if (value->is_object()) return value;
    Refuse(pointer, "an object");
    return nullptr;
}

const json* JsonReader::Array(std::string_view pointer) {
    const json* value = Find(pointer);
    if (!value) return nullptr;
    if (value->is_array()) return value;
    Refuse(pointer, "a list");
    return nullptr;
}

bool JsonReader::Read(std::string_view pointer, bool& out) {
    const json* value = Find(pointer);
    if (!value) return false;
    // Nothing is converted: 1, 0 and "true" are all refused.
    if (!value->is_boolean()) {
        Refuse(pointer, "true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool JsonReader::Read(std::string_view pointer, std::string& out) {
    const json* value = Find(pointer);
    if (!value) return false;
    if (!value->is_string()) {
        Refuse(pointer, "a text");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool JsonReader::Read(std::string_view pointer, std::vector<std::string>& out) {
    const json* value = Find(pointer);
    if (!value) return false;
    // The whole list is checked before out is touched, so one number among the texts leaves the
    // caller's list intact. An empty list passes and empties out.
    bool texts = value->is_array();
    if (texts)
        for (const auto& v : *value) texts = texts && v.is_string();
    if (!texts) {
        Refuse(pointer, "a list of texts");
        return false;
    }
    out.clear();
    for (const auto& v : *value) out.push_back(v.get<std::string>());
    return true;
}

template <class I>
bool JsonReader::ReadWhole(std::string_view pointer, I& out, I min, I max) {
    const json* value = Find(pointer);
    if (!value) return false;
    // Compared in long double, which holds every 64-bit whole number exactly, so nothing is converted
    // before it is known to fit. 5.0 or 1e3 count as whole numbers.
    bool fits = false;
    long double v = 0;
    // The unsigned test must come first, since is_number_integer is also true for unsigned values.
    // Read as int64, 9223372036854775808 would turn negative.
    if (value->is_number_unsigned()) {
        v = static_cast<long double>(value->get<std::uint64_t>());
        fits = true;
    } else if (value->is_number_integer()) {
        v = static_cast<long double>(value->get<std::int64_t>());
        fits = true;
    } else if (value->is_number_float()) {
        const double d = value->get<double>();
        // 1e3 passes as 1000, while 5.5 differs from its floor of 5 and is refused.
        fits = std::isfinite(d) && std::floor(d) == d;
        v = fits ? static_cast<long double>(d) : 0;
    }
    // The bounds are compared in the same type, so signs and widths cannot mix: -1 for a uint64
    // field is below 0 and refused, and 4294967297 for an int is above 2147483647 instead of
    // wrapping to 1.
    fits = fits && v >= static_cast<long double>(min) && v <= static_cast<long double>(max);
    if (!fits) {
        Refuse(pointer, fmt::format("a whole number from {} to {}", min, max));
        return false;
    }
    out = static_cast<I>(v);
    return true;
}

bool JsonReader::Read(std::string_view pointer, int& out, int min, int max) {
    return ReadWhole(pointer, out, min, max);
}

bool JsonReader::Read(std::string_view pointer, std::int64_t& out, std::int64_t min, std::int64_t max) {
    return ReadWhole(pointer, out, min, max);
}

bool JsonReader::Read(std::string_view pointer, std::uint64_t& out, std::uint64_t min, std::uint64_t max) {
    return ReadWhole(pointer, out, min, max);
}

template <class F>
bool JsonReader::ReadReal(std::string_view pointer, F& out, F min, F max, std::string_view anyValue) {
    const json* value = Find(pointer);
    if (!value) return false;
    // Compared as a double before it is narrowed, so 1e300 never becomes a float's infinity.
    const double v = value->is_number() ? value->get<double>() : 0.0;
    // The kind is tested again because a non-number got 0.0 above, which could well lie inside the
    // range. Whole numbers are accepted here too.
    if (!value->is_number() || !std::isfinite(v) || v < min || v > max) {
        // With both bounds at the type's limits, the message uses the caller's wording rather than
        // printing two enormous numbers.
        const bool anyRange = min == std::numeric_limits<F>::lowest() && max == std::numeric_limits<F>::max();
        Refuse(pointer, anyRange ? std::string(anyValue) : fmt::format("a number from {} to {}", min, max));
        return false;
    }
    out = static_cast<F>(v);
    return true;
}

bool JsonReader::Read(std::string_view pointer, double& out, double min, double max) {
    return ReadReal(pointer, out, min, max, "a number");
}

bool JsonReader::Read(std::string_view pointer, float& out, float min, float max) {
    return ReadReal(pointer, out, min, max, "a number a float can hold");
}

void JsonReader::WarnUnknownKeys(std::string_view pointer, std::initializer_list<std::string_view> known) {
    const json* object = Find(pointer);
    // An absent or differently typed value is passed over quietly; reporting a wrong kind is left
    // to Object().
    if (!object || !object->is_object()) return;
    // Looks at direct members only, so nested objects need a call of their own.
    for (auto it = object->begin(); it != object->end(); ++it) {
        bool isKnown = false;
        for (auto k : known) isKnown = isKnown || k == it.key();
        if (!isKnown) Log(false, fmt::format("unknown field {} ignored", Child(pointer, it.key())));
    }
}

std::string JsonReader::Child(std::string_view parent, std::string_view key) {
    std::string out(parent);
    out.push_back('/');
    // Escapes one character at a time, so the '~' of an added "~1" is not escaped again. Key
    // "a/b~c" below "/x" gives "/x/a~1b~0c", which Find resolves to that same member.
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out.push_back(c);
    }
    return out;
}

std::string JsonReader::Child(std::string_view parent, std::size_t index) {
    // Digits need no escaping: index 2 below "/bots" gives "/bots/2".
    return fmt::format("{}/{}", parent, index);
}

}  // namespace platform
