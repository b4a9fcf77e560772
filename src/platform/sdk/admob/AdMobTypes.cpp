/*
 * Turns ad positions and app states into fixed text; both functions return string literals, so
 * callers never free the pointers.
 */
#include "platform/sdk/admob/AdMobTypes.h"
namespace platform::sdk::admob {

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    // Reached only by a number cast to AdPosition that matches no enumerator, since all seven
    // return above.
    return "";
}

const char* AppStateName(AppState state) {
    return state == AppState::Background ? "Background" : "Foreground";
}

}  // namespace platform::sdk::admob
