#include "platform/gfx/Bounds.h"

#include <cmath>

namespace platform {

Bounds TransformBounds(const Bounds& box, const Matrix4x4& m) {
    // The half extents of the carried box are the absolute matrix applied to the extents.
    Bounds out;
    out.center = Vector3(m * Vector4(box.center, 1.0f));
    out.extents = Vector3(0);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out.extents[row] += std::fabs(m[col][row]) * box.extents[col];
    return out;
}

}  // namespace platform
