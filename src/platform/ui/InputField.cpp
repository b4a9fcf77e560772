/*
 * Edits a UTF-8 string one code point at a time and keeps the label and placeholder in step with
 * it. Typed input is decoded, filtered by content type and limit, then appended; each accepted
 * character refreshes the display before listeners hear of it. Text set from code is only cut to
 * the limit, not filtered. Focus is shared with the UI service, and ending it reports the final
 * text once.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/detail/UIService.h"

namespace platform {

namespace {

// Length in bytes of the UTF-8 sequence at s[i], or 0 when it is not a valid sequence.
std::size_t SequenceLength(std::string_view s, std::size_t i, char32_t* out) {
    // char may be signed, and the range test and bit masks need the raw 0 to 255 value.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t n;
    char32_t cp;
    if (lead < 0x80) {
        *out = lead;
        return 1;
    } else if ((lead & 0xe0) == 0xc0) {
        n = 2, cp = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        n = 3, cp = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        n = 4, cp = lead & 0x07;
    } else {
        // A stray continuation byte or a lead of 0xf8 and above; out stays untouched on failure.
        return 0;
    }
    // The sequence is cut off by the end of the string.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3f);
    }
    // Smallest code point for each length, indexed by n. It rejects overlong forms such as C0 80,
    // which decodes to 0; the test below also drops surrogates and values past 0x10ffff.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    *out = cp;
    return n;
}

// Byte length of the first `limit` characters (an invalid byte counts as one character).
std::size_t PrefixBytes(std::string_view s, std::size_t limit) {
    std::size_t i = 0, count = 0;
    char32_t cp;
    while (i < s.size() && count < limit) {
        const std::size_t n = SequenceLength(s, i, &cp);
        // Stepping over a bad byte guarantees progress.
        i += n ? n : 1;
        ++count;
    }
    return i;
}

// Must count the same way as PrefixBytes, or the limit would differ between set and typed text.
std::size_t CharacterCount(std::string_view s) {
    std::size_t i = 0, count = 0;
    char32_t cp;
    while (i < s.size()) {
        const std::size_t n = SequenceLength(s, i, &cp);
        i += n ? n : 1;
        ++count;
    }
    return count;
}

}  // namespace

void InputField::Start() {
    Refresh();
}

void InputField::SetTextWithoutNotify(std::string value) {
    // The cut falls between characters: "aé€" with limit 2 keeps 1 + 2 = 3 bytes.
    if (characterLimit > 0) value.resize(PrefixBytes(value, static_cast<std::size_t>(characterLimit)));
    text_ = std::move(value);
    Refresh();
}

void InputField::SetText(std::string value) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(value));
    // Compared after the cut, so a value that shortens to the current text stays silent.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    Engine::Current().Service<detail::UIService>().Select(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, so a re-entrant call through OnDeselect returns at the guard and onEndEdit
    // fires once per edit.
    focused_ = false;
    if (auto* service = Engine::Current().FindService<detail::UIService>()) service->Forget(*this);
    onEndEdit.Invoke(text_);
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

bool InputField::Accepts(char32_t c) const {
    if (c < 0x20 && c != '\n' && c != '\t') return false;
    if (c == 0x7f) return false;
    const bool digit = c >= '0' && c <= '9';
    switch (contentType) {
        case InputContentType::Standard:
            return c != '\n' || lineType == InputLineType::MultiLine;
        case InputContentType::IntegerNumber:
            // Typing appends at the end, so a minus is valid only as the first character.
            return digit || (c == '-' && text_.empty());
        case InputContentType::DecimalNumber:
            return digit || (c == '-' && text_.empty()) || (c == '.' && text_.find('.') == std::string::npos);
        case InputContentType::Alphanumeric:
            return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

void InputField::Type(std::string_view utf8) {
    ActivateInputField();
    // Still unfocused means the field is not interactable, and nothing is typed.
    if (!focused_) return;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp;
        const std::size_t n = SequenceLength(utf8, i, &cp);
        if (n == 0) {
            ++i;  // not UTF-8: dropped
            continue;
        }
        const std::string_view piece = utf8.substr(i, n);
        i += n;
        // Handled before Accepts, which refuses control characters.
        if (cp == '\b') {
            Backspace();
            continue;
        }
        if ((cp == '\n' || cp == '\r') && lineType == InputLineType::SingleLine) {
            DeactivateInputField();
            // Input after the line break is discarded: "ab\ncd" adds only "ab".
            return;
        }
        if (cp == '\r') cp = '\n';
        if (!Accepts(cp)) continue;
        // Skips instead of stopping, since a later '\b' can make room and a line break must still
        // end the edit.
        if (characterLimit > 0 && CharacterCount(text_) >= static_cast<std::size_t>(characterLimit)) continue;
        text_.append(cp == '\n' ? std::string_view("\n") : piece);
        Refresh();
        onValueChanged.Invoke(text_);
    }
}

void InputField::Backspace() {
    if (text_.empty()) return;
    // Step back over continuation bytes to the start of the last character.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xc0) == 0x80) --end;
    // For a trailing "é" (C3 A9) both bytes go.
    text_.resize(end);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* label = textComponent.get()) {
        label->supportRichText = false;
        label->SetText(text_);
    }
    if (Text* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

}  // namespace platform
