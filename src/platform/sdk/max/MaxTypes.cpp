/*
 * Turns ad values into text for display: a banner position into its enumerator's name, an error
 * into one line.
 */
#include "platform/sdk/max/MaxTypes.h"

#include <fmt/format.h>

namespace platform::sdk::max {

const char* PositionName(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return "TopLeft";
        case BannerPosition::TopCenter:
            return "TopCenter";
        case BannerPosition::TopRight:
            return "TopRight";
        case BannerPosition::Centered:
            return "Centered";
        case BannerPosition::CenterLeft:
            return "CenterLeft";
        case BannerPosition::CenterRight:
            return "CenterRight";
        case BannerPosition::BottomLeft:
            return "BottomLeft";
        case BannerPosition::BottomCenter:
            return "BottomCenter";
        case BannerPosition::BottomRight:
            return "BottomRight";
    }
    // A number cast to the enum without a matching enumerator ends here; it gives an empty string
    // rather than null.
    return "";
}

std::string ErrorInfo::ToString() const {
    // With NoFill and "none" the text is "(code: 204, message: none)"; the mediated network's
    // fields are left out.
    return fmt::format("(code: {}, message: {})", static_cast<int>(Code), Message);
}

}  // namespace platform::sdk::max
