// Checked JSON reads: a value of the wrong kind or range keeps its default with one line naming the file
// and the field; numbers are never wrapped; a number beyond a double costs its field only.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/JsonReader.h"

using platform::JsonReader;

namespace {

class JsonReaderTest : public ::testing::Test {
  protected:
    // The captured log is shared by the whole process, so it is emptied before each test;
    // otherwise the line counts would include what earlier tests logged.
    JsonReaderTest() {
        platform::Debug::SetCapture(true);
        platform::Debug::ClearCaptured();
    }
    static std::size_t Lines() { return platform::Debug::Captured().size(); }
    // Gives an empty text when nothing was logged, because back() on an empty list is undefined.
    static std::string LastLine() {
        return platform::Debug::Captured().empty() ? std::string() : platform::Debug::Captured().back().text;
    }
};

TEST_F(JsonReaderTest, WholeNumbersAreReadOnlyWhenTheyFitTheirField) {
    struct Case {
        // Raw JSON put into the document as it stands, so "\"7\"" is a JSON string and not a
        // number.
        const char* value;
        bool read;
        int expected;  // when read
    };
    // What counts is the value, not its spelling: 1e3 and 5.0 are whole and are read, 2.5 is not.
    // The int limits are accepted, and one step past either is refused.
    const Case cases[] = {
        {"7", true, 7},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483647", true, std::numeric_limits<int>::max()},
        {"1e3", true, 1000},
        {"5.0", true, 5},
        {"4294967297", false, 0},  // would read as 1 if cut to 32 bits
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"8e9", false, 0},
        {"1e300", false, 0},
        {"18446744073709551616", false, 0},  // beyond 64 bits: the parser holds it as a double
        {"2.5", false, 0},
        {"\"7\"", false, 0},
        {"true", false, 0},
        {"null", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        platform::Debug::ClearCaptured();
        JsonReader reader(std::string(R"({"n": )") + c.value + "}", "n.json", "Test");
        // No case expects 42, so finding it afterwards proves that the refused read left the field
        // alone.
        int n = 42;
        EXPECT_EQ(reader.Read("/n", n), c.read);
        EXPECT_EQ(n, c.read ? c.expected : 42);
        EXPECT_EQ(Lines(), c.read ? 0u : 1u);
        if (!c.read) {
            // rfind with position 0 matches at the start of the line only, so this checks the
            // prefix and leaves the rest of the message free.
            EXPECT_EQ(
                LastLine().rfind("Test: n.json: /n must be a whole number from -2147483648 to 2147483647", 0),
                0u)
                << LastLine();
        }
    }
}

TEST_F(JsonReaderTest, WiderWholeNumbersAndRangesAreCheckedTheSameWay) {
    JsonReader reader(R"({"u": 18446744073709551615, "neg": -1, "big": 4294967297, "r": 12})", "w.json",
                      "Test");
    std::uint64_t u = 0;
    EXPECT_TRUE(reader.Read("/u", u));
    // The largest unsigned 64-bit value must arrive exactly; passing through a double would round
    // it to 2^64, which does not fit.
    EXPECT_EQ(u, std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(reader.Read("/neg", u)) << "no negative into an unsigned field";
    std::int64_t big = 0;
    EXPECT_TRUE(reader.Read("/big", big));
    EXPECT_EQ(big, 4294967297);
    // The same value that fits the unsigned field is above the signed 64-bit maximum, so it is
    // refused instead of turning into -1.
    EXPECT_FALSE(reader.Read("/u", big));
    int r = 3;
    // 12 fits an int but lies outside the range the caller gives, which is refused in the same
    // way.
    EXPECT_FALSE(reader.Read("/r", r, 0, 10));
    EXPECT_EQ(r, 3);
    // The three are /neg, /u into the signed field, and /r.
    EXPECT_EQ(reader.problems(), 3);
}

TEST_F(JsonReaderTest, FloatsAndDoublesRefuseWhatTheyCannotHold) {
    JsonReader reader(R"({"huge": 1e300, "half": 0.5, "text": "0.5", "neg": -3})", "f.json", "Test");
    float f = 1.0f;
    // The largest float is about 3.4e38, while a double holds 1e300, so the same field is refused
    // here and read below.
    EXPECT_FALSE(reader.Read("/huge", f)) << "1e300 would read as infinity";
    EXPECT_EQ(f, 1.0f);
    EXPECT_TRUE(reader.Read("/half", f));
    EXPECT_EQ(f, 0.5f);
    double d = 0;
    EXPECT_TRUE(reader.Read("/huge", d));
    EXPECT_EQ(d, 1e300);
    EXPECT_FALSE(reader.Read("/text", d));
    EXPECT_FALSE(reader.Read("/neg", d, 0.0, 10.0));
    // Still the value read from /huge: neither the text nor the out-of-range -3 touched it.
    EXPECT_EQ(d, 1e300);
    EXPECT_EQ(reader.problems(), 3);
}

TEST_F(JsonReaderTest, ANumberBeyondADoubleCostsItsFieldOnly) {
    // All three large numbers are valid JSON but exceed the largest double, about 1.8e308, so the
    // document stays valid and loses those values only.
    JsonReader reader(R"({"a": 1e400, "list": [1, -1e999, 3], "nested": {"b": 2e308}, "ok": true})",
                      "big.json", "Test");
    ASSERT_TRUE(reader.valid());
    // Counted while the document is parsed, before any field is read.
    EXPECT_EQ(reader.problems(), 3);
    for (const char* pointer : {"/a", "/list/1", "/nested/b"}) {
        SCOPED_TRACE(pointer);
        EXPECT_TRUE(reader.RefusedByParser(pointer));
        // Find treats a refused number like an absent one; RefusedByParser is what tells the two
        // apart.
        EXPECT_EQ(reader.Find(pointer), nullptr);
        double d = 7;
        EXPECT_FALSE(reader.Read(pointer, d));
        EXPECT_EQ(d, 7);
    }
    EXPECT_EQ(reader.problems(), 3) << "a refused field is not reported again when read";
    EXPECT_TRUE(platform::Debug::WasLogged(
        "Test: big.json: /a holds the number 1e400, beyond what a number can hold; the default is kept"));
    EXPECT_TRUE(
        platform::Debug::WasLogged("Test: big.json: /list/1 holds the number -1e999, beyond what a number "
                                   "can hold; the default is kept"));
    bool ok = false;
    EXPECT_TRUE(reader.Read("/ok", ok));
    EXPECT_TRUE(ok);
    int third = 0;
    // The refused -1e999 keeps its slot, so 3 is still at index 2 and does not slide to index 1.
    EXPECT_TRUE(reader.Read("/list/2", third));
    EXPECT_EQ(third, 3) << "the list keeps its places";
}

TEST_F(JsonReaderTest, TextThatIsNotJsonGivesOneLineAndAnEmptyDocument) {
    // Besides broken syntax this covers a byte that is not valid UTF-8 and, last, a number too
    // large ahead of a syntax error, which must still give a single line.
    for (const char* text :
         {"", "{", "{\"a\": }", "[1, 2", "{\"a\": 1} trailing", "\"\xff\"", "{\"a\": 1e400, \"b\": }"}) {
        SCOPED_TRACE(text);
        platform::Debug::ClearCaptured();
        JsonReader reader(text, "bad.json", "Test");
        EXPECT_FALSE(reader.valid());
        EXPECT_EQ(Lines(), 1u);
        EXPECT_NE(LastLine().find("Test: bad.json: is not valid JSON"), std::string::npos) << LastLine();
        int a = 5;
        EXPECT_FALSE(reader.Read("/a", a));
        EXPECT_EQ(a, 5);
    }
}

TEST_F(JsonReaderTest, DeepNestingIsRefusedWhole) {
    // Balanced brackets, so the text is well-formed JSON and its depth of 300 is the reason for
    // the refusal.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    JsonReader reader(deep, "deep.json", "Test");
    EXPECT_FALSE(reader.valid());
    EXPECT_TRUE(platform::Debug::WasLogged(
        "Test: deep.json: is nested deeper than 256 levels; every value keeps its default"));
}

TEST_F(JsonReaderTest, KindsListsUnknownKeysAndPointers) {
    JsonReader reader(
        R"({"s": "x", "l": ["a", "b"], "mixed": ["a", 1], "o": {"a/b": 1, "t~": 2, "typo": 3}})", "k.json",
        "Test");
    std::string s;
    EXPECT_TRUE(reader.Read("/s", s));
    EXPECT_EQ(s, "x");
    // The starting entry shows that a successful read replaces the list rather than adding to it.
    std::vector<std::string> l{"keep"};
    EXPECT_TRUE(reader.Read("/l", l));
    EXPECT_EQ(l, (std::vector<std::string>{"a", "b"}));
    // The first element would do, but the 1 after it spoils the list, so l keeps what /l gave it.
    EXPECT_FALSE(reader.Read("/mixed", l)) << "taken whole or not at all";
    EXPECT_EQ(l, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reader.Object("/s"), nullptr);
    EXPECT_EQ(reader.Array("/o"), nullptr);
    EXPECT_EQ(reader.Object("/absent"), nullptr);
    // Counted are /mixed, /s asked for as an object, and /o asked for as an array.
    EXPECT_EQ(reader.problems(), 3) << "an absent field is quiet";
    int v = 0;
    // In a JSON pointer a slash inside a key is written ~1 and a tilde ~0. Child does that
    // escaping; a path joined by hand would look for b inside a.
    EXPECT_TRUE(reader.Read(JsonReader::Child("/o", "a/b"), v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(reader.Read(JsonReader::Child("/o", "t~"), v));
    EXPECT_EQ(v, 2);
    // The known names are given as plain keys, without pointer escapes.
    reader.WarnUnknownKeys("/o", {"a/b", "t~"});
    EXPECT_TRUE(platform::Debug::WasLogged("Test: k.json: unknown field /o/typo ignored"));
    // A pointer must be empty or start with a slash; a malformed one yields null here rather than
    // an exception.
    EXPECT_EQ(reader.Find("not a pointer"), nullptr);
}

TEST_F(JsonReaderTest, AMissingFileIsQuietAndEmpty) {
    const JsonReader reader = JsonReader::FromFile("/nonexistent/wc/file.json", "Test");
    EXPECT_FALSE(reader.exists());
    EXPECT_FALSE(reader.valid());
    // Unlike broken text, which logs a line, a missing file logs nothing; exists() tells the two
    // apart.
    EXPECT_EQ(Lines(), 0u);
}

}  // namespace
