#pragma once
// The axis-aligned box the looks use is the engine's one (center, extents; Contains, Intersects),
// plus carrying a box through a transform matrix.
#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"

namespace platform {

// The box around `box` carried by a transform matrix.
Bounds TransformBounds(const Bounds& box, const Matrix4x4& matrix);

}  // namespace platform
