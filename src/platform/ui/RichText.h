#pragma once
// Rich-text markup of labels: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (also quoted),
// <b>, <i>, <size=N> and their closing tags, nested in any order. Tags that are not understood, and
// malformed ones, stay in the text as written (what the player sees is then the raw markup, never a
// lost character); the parse reports them so the label can log them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"

namespace platform {

struct TextRun {
    std::size_t begin = 0;   // byte offset in the plain text
    std::size_t length = 0;  // bytes
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0;  // 0: the label's own size
};

struct ParsedText {
    std::string plain;
    std::vector<TextRun> runs;          // cover the plain text in order, no empty runs
    std::vector<std::string> problems;  // malformed or unbalanced tags, in order of appearance
};

class RichText {
  public:
    // Runs outside any colour tag take baseColor. With richText false the markup is plain text.
    static ParsedText Parse(std::string_view markup, const Color& baseColor = Color::white,
                            bool richText = true);
    // The text without the tags it understands.
    static std::string Strip(std::string_view markup);
};

}  // namespace platform
