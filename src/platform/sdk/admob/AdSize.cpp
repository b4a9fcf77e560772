#include "platform/sdk/admob/AdSize.h"

#include <algorithm>
#include <cmath>

#include "platform/sdk/detail/SdkRuntime.h"

namespace platform::sdk::admob {

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    int w = width;
    if (w == FullWidth || w <= 0) {
        const auto* rt = detail::SdkRuntime::Find();
        w = rt ? rt->settings.screenWidthDp : 360;
    }
    // The service picks roughly a sixth of the width, within the 50..90 band of anchored banners.
    const int h = std::clamp(static_cast<int>(std::lround(w / 6.4)), 50, 90);
    AdSize size(w, h);
    size.adaptive_ = true;
    return size;
}

}  // namespace platform::sdk::admob
