/*
 * Translates keys between three forms: the enum value, its text name and the SDL key code. Both
 * name lookups share one table indexed by enum value, while SDL codes go through range arithmetic
 * first and a switch for the rest. Nothing here keeps state, and unknown input comes back as None,
 * "None" or an empty optional instead of an error.
 */
#include "platform/input/KeyCode.h"

#include <SDL_keycode.h>

#include <array>

namespace platform {

namespace {

// Each string sits at the index equal to its enumerator's value, so Alpha0 (7) is kNames[7];
// insert new keys at the same place in both lists. A surplus string fails to compile, but a
// missing one only leaves an empty name at the end.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",       "Backspace",   "Tab",
    "Return",     "Escape",      "Space",
    "Delete",     "Alpha0",      "Alpha1",
    "Alpha2",     "Alpha3",      "Alpha4",
    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",     "Alpha9",      "A",
    "B",          "C",           "D",
    "E",          "F",           "G",
    "H",          "I",           "J",
    "K",          "L",           "M",
    "N",          "O",           "P",
    "Q",          "R",           "S",
    "T",          "U",           "V",
    "W",          "X",           "Y",
    "Z",          "UpArrow",     "DownArrow",
    "RightArrow", "LeftArrow",   "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",
};

// Needs enumerators that run without gaps and does no range check, so callers test first: for
// SDLK_d, by is 3 and A (17) becomes D (20).
KeyCode Offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

// Exact, case-sensitive match. The name "None" yields KeyCode::None, so only an unknown name gives
// an empty optional.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

KeyCode KeyCodeFromSdl(std::int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z) return Offset(KeyCode::A, k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return Offset(KeyCode::Alpha0, k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return Offset(KeyCode::F1, k - SDLK_F1);
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        // Keypad Enter is folded into Return, so callers can't tell the two apart.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace platform
