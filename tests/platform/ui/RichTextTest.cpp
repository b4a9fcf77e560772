// Rich-text markup: what the player reads and in which colours; bad markup shown as written.
#include "platform/testing/TestWorld.h"
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Parses markup and compares the result with the text, colours and styles a player would see. A
// ParsedText holds the plain string and runs that index into it; Spans cuts the string along those
// runs and ExpectSpans compares the pieces in order. Malformed markup is checked by its plain
// text, its number of problems and whether the runs still cover the whole string. The label test
// then goes through Text, which caches its parse and logs problems, and the last test covers the
// colour conversions that markup values resemble.
struct Span {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    // 0 stands for text outside any size tag.
    float size = 0;
};

std::vector<Span> Spans(const ParsedText& p) {
    std::vector<Span> out;
    for (const auto& r : p.runs)
        out.push_back({p.plain.substr(r.begin, r.length), r.color, r.bold, r.italic, r.size});
    return out;
}

void ExpectSpans(const ParsedText& p, const std::vector<Span>& expected) {
    const auto actual = Spans(p);
    // Stops here on a mismatch, since the loop indexes both vectors by the same i.
    ASSERT_EQ(actual.size(), expected.size()) << p.plain;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_TRUE(ColorsClose(actual[i].color, expected[i].color))
            << actual[i].color.ToHtml(true) << " vs " << expected[i].color.ToHtml(true);
        EXPECT_EQ(actual[i].bold, expected[i].bold);
        EXPECT_EQ(actual[i].italic, expected[i].italic);
        EXPECT_EQ(actual[i].size, expected[i].size);
    }
}

// The base colour handed to Parse; text outside colour tags keeps it.
const Color kWhite = Color::white;

}  // namespace

TEST(RichText, TheFoundMessageReadsAsNameInYellowAndWordsInRed) {
    const auto p = RichText::Parse("<color=#FFFF00>Bot 7 </color> <color=#FF0000>was Found</color>", kWhite);
    EXPECT_EQ(p.plain, "Bot 7  was Found");
    EXPECT_TRUE(p.problems.empty());
    // The space between the two tags is a run of its own in the base colour, which is why the
    // plain text has two spaces after the 7.
    ExpectSpans(p, {{"Bot 7 ", Color::yellow}, {" ", kWhite}, {"was Found", Color::red}});
}

TEST(RichText, TagsNestAndCloseInAnyOrder) {
    // Closing the inner colour brings back red, not the base colour. The last two hex digits are
    // alpha: 80 is 128, so 128 / 255.
    ExpectSpans(RichText::Parse("a<color=red>b<color=#0000FF80>c</color>d</color>e", kWhite),
                {{"a", kWhite},
                 {"b", Color::red},
                 {"c", Color{0, 0, 1, 128 / 255.0f}},
                 {"d", Color::red},
                 {"e", kWhite}});
    // Closing bold while the later italic is open ends only bold, so z stays italic.
    ExpectSpans(RichText::Parse("<b>x<i>y</b>z</i>", kWhite),
                {{"x", kWhite, true}, {"y", kWhite, true, true}, {"z", kWhite, false, true}});
    ExpectSpans(RichText::Parse("<size=40><color=\"orange\">Big</color></size>!", Color::black),
                {{"Big", Color{1, 165 / 255.0f, 0}, false, false, 40}, {"!", Color::black}});
    // Tag names and colour names ignore case.
    ExpectSpans(RichText::Parse("<COLOR=Lime>ok</color>", kWhite), {{"ok", Color{0, 1, 0}}});
}

TEST(RichText, WhatIsNotMarkupStaysInTheText) {
    struct Case {
        const char* markup;
        const char* plain;
        std::size_t problems;
    };
    // Unknown tags stay as text without counting as problems. A known tag with a bad value also
    // stays, and its closing tag then has nothing to close, which makes two. An opening tag never
    // closed still takes effect and is removed, for one problem.
    const Case cases[] = {
        {"3 < 5 and 7 > 2", "3 < 5 and 7 > 2", 0},
        {"<3 love", "<3 love", 0},
        {"x <unknown>tag</unknown>", "x <unknown>tag</unknown>", 0},
        {"<color=#GG0000>bad</color>", "<color=#GG0000>bad</color>", 2},  // bad value, then a stray close
        {"<color=#FFF>short</color>", "<color=#FFF>short</color>", 2},
        {"no open</color>", "no open</color>", 1},
        {"<color=red>never closed", "never closed", 1},
        {"<size=-3>s</size>", "<size=-3>s</size>", 2},
        {"<b=1>x", "<b=1>x", 0},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        const auto p = RichText::Parse(c.markup, kWhite);
        EXPECT_EQ(p.plain, c.plain);
        EXPECT_EQ(p.problems.size(), c.problems);
        // Where the next run must begin. Runs have to be non-empty and follow each other without
        // gap or overlap: "never closed" is covered from 0 to 12, and the empty string by no runs
        // at all.
        std::size_t covered = 0;
        for (const auto& r : p.runs) {
            EXPECT_EQ(r.begin, covered);
            EXPECT_GT(r.length, 0u);
            covered += r.length;
        }
        EXPECT_EQ(covered, p.plain.size());
    }
    // With rich text off, tags are plain text.
    EXPECT_EQ(RichText::Parse("<b>x</b>", kWhite, false).plain, "<b>x</b>");
    EXPECT_EQ(RichText::Strip("<color=#FF0000>was Found</color>"), "was Found");
}

TEST(RichText, ALabelLogsItsBadMarkupOnceAndNamesItself) {
    TestWorld world;
    auto& label = GameObject::Create("PlayerCaughtText").AddComponent<Text>();
    label.color = Color::black;
    label.SetText("<color=#FFFF00>Bot</color> <color=#FF0000>was Found</color>");
    EXPECT_EQ(label.plainText(), "Bot was Found");
    EXPECT_TRUE(Debug::Captured().empty());
    // Run 1 is the untagged space between the two coloured parts, so it shows the label's own
    // colour.
    EXPECT_TRUE(ColorsClose(label.parsed().runs[1].color, Color::black));
    label.color = Color::white;  // the cached parse follows the colour
    EXPECT_TRUE(ColorsClose(label.parsed().runs[1].color, Color::white));

    // Two problems, the bad value and the stray close; the log line below quotes the first and
    // counts the other.
    label.SetText("<color=#12>oops</color>");
    label.SetText("<color=#12>oops</color>");  // unchanged text: no second line
    EXPECT_EQ(Debug::CountLogged("Text 'PlayerCaughtText': rich text shown as written (bad colour in "
                                 "<color=#12>, and 1 more)"),
              1);
    label.supportRichText = false;
    EXPECT_EQ(label.plainText(), "<color=#12>oops</color>");
}

TEST(Color, HtmlFormsRoundTrip) {
    EXPECT_EQ(Color::FromHtml("#FF0000"), Color::red);
    // 33 is 51 / 255 = 0.2 and CC is 204 / 255 = 0.8.
    EXPECT_TRUE(ColorsClose(*Color::FromHtml("#336699CC"), Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_FALSE(Color::FromHtml("FF0000").has_value());
    // Four digits are neither the six of a colour nor the eight of a colour with alpha.
    EXPECT_FALSE(Color::FromHtml("#FF00").has_value());
    EXPECT_FALSE(Color::FromHtml("#FF00ZZ").has_value());
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((Color{0.2f, 0.4f, 0.6f, 0.8f}.ToHtml(true)), "#336699CC");
    EXPECT_EQ(Color::yellow.ToHtml(), "#FFFF00");
    // A factor of 2 is clamped to 1 and does not overshoot white.
    EXPECT_TRUE(ColorsClose(Color::Lerp(Color::black, Color::white, 2), Color::white));
    EXPECT_FALSE(Color::FromName("notacolour").has_value());
}
