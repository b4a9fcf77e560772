#pragma once
// Axis-aligned rectangle in UI units: x, y is the lower-left corner (y grows upwards).
#include "platform/math/Math.h"

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }

    // Edges included, so a point on the border of two touching rects hits both.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Strict: rects that only touch along an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    Rect Scaled(float factor) const { return {x * factor, y * factor, width * factor, height * factor}; }

    friend bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace platform
