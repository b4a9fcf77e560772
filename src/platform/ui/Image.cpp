#include "platform/ui/Image.h"

#include <algorithm>

namespace platform {

void Image::SetFillAmount(float value) {
    fillAmount_ = value >= 0 ? std::min(value, 1.0f) : 0.0f;  // also catches NaN
}

}  // namespace platform
