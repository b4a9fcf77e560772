#pragma once
// A one-line (or multi-line) text entry. A press on it focuses it; typed text goes to the focused
// field; a press elsewhere, Enter on a single-line field, or losing the control ends the edit and
// reports onEndEdit. characterLimit counts characters (UTF-8 code points), 0 = no limit.
#include <string>
#include <string_view>

#include "platform/core/Notifier.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
enum class InputLineType { SingleLine, MultiLine };

class InputField : public Selectable {
  public:
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    InputLineType lineType = InputLineType::SingleLine;
    Ref<Text> textComponent;  // shows the text (as plain text: typed markup is not interpreted)
    Ref<Text> placeholder;    // shown while the text is empty
    Notifier<std::string> onValueChanged;
    Notifier<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; notifies when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();    // focus (when interactable)
    void DeactivateInputField();  // end the edit: onEndEdit with the text

    // Typing into the field, for the keyboard feed and tests: focuses the field first. '\b' deletes the
    // last character; '\n' or '\r' ends the edit of a single-line field. Characters the content type
    // does not allow, and bytes that are not UTF-8, are dropped.
    void Type(std::string_view utf8);
    void Backspace();

    void Start() override;
    void OnPointerDown() override { ActivateInputField(); }
    void OnDeselect() override;

  private:
    bool Accepts(char32_t c) const;
    void Refresh();

    std::string text_;
    bool focused_ = false;
};

}  // namespace platform
