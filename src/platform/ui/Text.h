#pragma once
// A text label. Rich-text colour, bold, italic and size tags are honoured when supportRichText is on;
// the renderer draws parsed() run by run.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    std::string font;  // a name containing "Bold" draws DejaVu Sans Bold; anything else (or empty) DejaVu Sans
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    // Layout for the renderer: lines wrap at the rect's width; best fit picks the largest size between
    // the bounds at which the text fits the rect.
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    float lineSpacing = 1;

    const std::string& text() const { return text_; }
    // Malformed markup is kept as written and logged once per new text, naming the label.
    void SetText(std::string value);

    // Parsed form for the current text, colour and rich-text switch (cached).
    const ParsedText& parsed() const;
    // What the player reads: the text without the tags.
    const std::string& plainText() const { return parsed().plain; }

  private:
    std::string text_;
    mutable ParsedText parsed_;
    mutable bool parsedValid_ = false;
    mutable std::string parsedFor_;
    mutable Color parsedColor_;
    mutable bool parsedRich_ = true;
};

}  // namespace platform
