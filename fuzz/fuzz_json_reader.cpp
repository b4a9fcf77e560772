// Every typed read on every field of an arbitrary document: nothing may throw, crash or wrap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzQuiet.h"
#include "platform/core/JsonReader.h"

namespace {

// Asks for the same pointer as each type in turn, so most reads meet a value of the wrong kind.
// The int is read both with the range -5 to 5 and without one; results are dropped.
void ReadEveryWay(platform::JsonReader& reader, const std::string& pointer) {
    bool b = false;
    std::string s;
    int i = 0;
    std::int64_t l = 0;
    std::uint64_t u = 0;
    double d = 0;
    float f = 0;
    std::vector<std::string> texts;
    reader.Read(pointer, b);
    reader.Read(pointer, s);
    reader.Read(pointer, i, -5, 5);
    reader.Read(pointer, i);
    reader.Read(pointer, l);
    reader.Read(pointer, u);
    reader.Read(pointer, d, 0.0, 1.0);
    reader.Read(pointer, f);
    reader.Read(pointer, texts);
    reader.Object(pointer);
    reader.Array(pointer);
}

// The parsed tree steers the walk, but the reader is given only the pointer text, so each read has
// to find its value again from the root.
void Walk(platform::JsonReader& reader, const nlohmann::json& value, const std::string& pointer, int depth) {
    ReadEveryWay(reader, pointer);
    // Tested after the reads: a value at depth 33 is still read, but its children are not, which
    // bounds the recursion on deeply nested input.
    if (depth > 32) return;
    if (value.is_object()) {
        reader.WarnUnknownKeys(pointer, {"a", "b"});
        for (auto it = value.begin(); it != value.end(); ++it)
            Walk(reader, *it, platform::JsonReader::Child(pointer, it.key()), depth + 1);
    } else if (value.is_array()) {
        for (std::size_t k = 0; k < value.size(); ++k)
            Walk(reader, value[k], platform::JsonReader::Child(pointer, k), depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wc_fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The same bytes are parsed twice, first with comments refused, then allowed.
    for (bool comments : {false, true}) {
        platform::JsonReader reader(text, "fuzz.json", "Fuzz", {.allowComments = comments});
        Walk(reader, reader.root(), "", 0);
        // Pointers the document does not have, and ones that are not pointers at all.
        ReadEveryWay(reader, std::string(text.substr(0, 64)));
    }
    return 0;
}
