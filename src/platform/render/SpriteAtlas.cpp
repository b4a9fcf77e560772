/*
 * Draws a built-in set of interface sprites into one RGBA atlas at construction and maps free-form
 * sprite names onto them. Each Add call runs a shading function over one square cell; those
 * functions combine signed distances, turn them into coverage with Cover and stack coloured layers
 * with Over. The results land in rgba_, while sprites_ keeps the metadata in slot order and index_
 * maps names to slots. Resolve guesses a built-in from words in a name and remembers the answer,
 * and TintFor builds on it to choose a default colour.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = Mathf::PI;

// Signed distances in cell pixels (negative inside), centre of the cell at 0.
float RoundBox(Vector2 p, Vector2 half, float r) {
    const Vector2 q = glm::abs(p) - half + Vector2(r);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Circle(Vector2 p, float r) {
    return glm::length(p) - r;
}
// A stroke with round ends, 2r wide. The clamped h is how far along a to b the nearest point lies,
// so points past an end measure to that end. The points a and b must differ, or the division is 0
// by 0.
float Segment(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// A convex or star polygon by winding: distance to its edges, negative inside.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    // The sign starts positive for outside and flips at each edge crossed by a horizontal line
    // going right from p. An odd number of crossings leaves it negative, so the order of the
    // points, clockwise or not, makes no difference.
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One end is tested with >= and the other with <, so a corner shared by two edges is not
        // counted twice when p is level with it.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    // Squared distances are compared in the loop, so one square root at the end is enough.
    return s * std::sqrt(d);
}
// Alternates outer and inner corners, starting with an outer one straight up. Five points give ten
// corners, 36 degrees apart.
std::vector<Vector2> Star(float outer, float inner, int points) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi / 2 + kPi * i / points;
        const float r = (i % 2) ? inner : outer;
        v.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return v;
}
// Turns a distance into opacity: -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more gives 0. The
// distance must be in pixels, or the soft edge gets the wrong width.
float Cover(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);  // one pixel of anti-aliasing
}
// Colours are weighted by their own alpha and divided by the result, so the output is straight
// alpha again. White at 0.25 over opaque grey 0.68 gives 0.25 + 0.68 * 0.75 = 0.76, still opaque.
// Two transparent inputs return early, which avoids dividing by zero.
Vector4 Over(Vector4 below, Vector3 rgb, float a) {
    // Straight-alpha "over".
    const float outA = a + below.w * (1 - a);
    if (outA <= 0) return Vector4(0);
    const Vector3 c = (rgb * a + Vector3(below) * below.w * (1 - a)) / outA;
    return {c, outA};
}

}  // namespace

// The order of the Add calls decides which cell each sprite gets. In the shapes below, union is
// std::min of two distances, cutting one shape out of another is std::max with the negated
// distance, and adding to a coordinate moves the shape the opposite way.
SpriteAtlas::SpriteAtlas() : rgba_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
    const Vector3 white{1, 1, 1};
    // Half a cell, the reach from centre to edge. Shapes mix fractions of h with fixed pixel
    // margins and strokes, so a change to kCell rescales the first and leaves the second alone.
    const float h = kCell / 2.0f;
    Add("white", 0, [](float, float) { return Vector4(1); });
    // A grey rim with a lighter inside that starts 5 pixels further in. The shade runs from about
    // 1.0 at the top to 0.88 at the bottom. The border of 40 takes in the whole corner, which ends
    // at 2 + 34 = 36.
    Add("panel", 40, [&](float x, float y) {
        const float d = RoundBox({x, y}, {h - 2, h - 2}, 34);
        const float shade = 0.94f + 0.06f * (y / h);
        Vector4 c = Over(Vector4(0), Vector3(0.78f), Cover(d));
        return Over(c, Vector3(shade), Cover(d + 5));
    });
    Add("button", 44, [&](float x, float y) {
        const float body = RoundBox({x, y}, {h - 2, h - 2}, 40);
        // The face is centred 7 higher with half height h - 11, so it spans from -(h - 18) to h -
        // 4 inside a body of plus or minus h - 2. That leaves a lip 16 pixels deep below and 2
        // above.
        const float face = RoundBox({x, y - 7}, {h - 6, h - 11}, 36);  // the darker edge shows below
        Vector4 c = Over(Vector4(0), Vector3(0.68f), Cover(body));
        c = Over(c, Vector3(0.98f + 0.02f * y / h), Cover(face));
        // A soft highlight across the upper part, laid on at a quarter strength.
        const float gloss = RoundBox({x, y - h * 0.45f}, {h - 20, h * 0.22f}, 16);
        return Over(c, white, Cover(gloss) * 0.25f);
    });
    // Stretched by nine-slicing into a bar with round ends.
    Add("pill", 63, [&](float x, float y) { return Vector4(white, Cover(Circle({x, y}, h - 1))); });
    Add("circle", 0, [&](float x, float y) { return Vector4(white, Cover(Circle({x, y}, h - 2))); });
    // Outer disc minus inner disc, which leaves a band 12 pixels wide.
    Add("ring", 0, [&](float x, float y) {
        return Vector4(white, Cover(std::max(Circle({x, y}, h - 2), -Circle({x, y}, h - 14))));
    });
    // Squaring t makes the light fall off quickly: halfway to the edge the alpha is 0.25, and at
    // the edge it reaches 0 without a visible rim.
    Add("glow", 0, [&](float x, float y) {
        const float t = std::clamp(1 - glm::length(Vector2(x, y)) / h, 0.0f, 1.0f);
        return Vector4(white, t * t);
    });
    // Layers go from back to front: dark rim, face, engraved ring, star and a glint at the upper
    // left. The y + 3 lowers the face, so more of the dark rim shows above it than below.
    Add("coin", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), {0.8f, 0.5f, 0.05f}, Cover(Circle({x, y}, h - 2)));
        c = Over(c, {1.0f, 0.78f, 0.15f}, Cover(Circle({x, y + 3}, h - 9)));
        c = Over(c, {0.92f, 0.62f, 0.08f},
                 Cover(std::max(Circle({x, y + 3}, h - 20), -Circle({x, y + 3}, h - 26))));
        c = Over(c, {1.0f, 0.9f, 0.45f}, Cover(Polygon({x, y + 3}, Star(h * 0.45f, h * 0.2f, 5))));
        return Over(c, white, Cover(Circle({x + h * 0.35f, y - h * 0.4f}, 8)) * 0.7f);
    });
    // Outline first, then a lighter top and a middle facet. Their coverage is multiplied by c.w,
    // which is 0 outside the outline, so facets cannot paint there.
    Add("gem", 0, [&](float x, float y) {
        const std::vector<Vector2> outline{{-h * 0.9f, h * 0.25f},
                                           {-h * 0.5f, h * 0.75f},
                                           {h * 0.5f, h * 0.75f},
                                           {h * 0.9f, h * 0.25f},
                                           {0, -h * 0.9f}};
        Vector4 c = Over(Vector4(0), {0.15f, 0.35f, 0.85f}, Cover(Polygon({x, y}, outline)));
        const std::vector<Vector2> top{
            {-h * 0.5f, h * 0.25f}, {-h * 0.3f, h * 0.7f}, {h * 0.3f, h * 0.7f}, {h * 0.5f, h * 0.25f}};
        c = Over(c, {0.45f, 0.75f, 1.0f}, Cover(Polygon({x, y}, top)) * c.w);
        const std::vector<Vector2> facet{{-h * 0.5f, h * 0.25f}, {h * 0.5f, h * 0.25f}, {0, -h * 0.8f}};
        c = Over(c, {0.25f, 0.55f, 1.0f}, Cover(Polygon({x, y}, facet)) * c.w);
        return c;
    });
    // A darker star with a smaller bright one on the same centre, leaving a rim. Both sit 4 pixels
    // low in the cell.
    Add("star", 0, [&](float x, float y) {
        const auto s = Star(h - 3, h * 0.42f, 5);
        Vector4 c = Over(Vector4(0), {0.9f, 0.55f, 0.05f}, Cover(Polygon({x, y + 4}, s)));
        return Over(c, {1.0f, 0.85f, 0.2f}, Cover(Polygon({x, y + 4}, Star(h - 12, h * 0.36f, 5))));
    });
    Add("heart", 0, [&](float x, float y) {
        // Works in units of h instead of pixels. Taking the absolute x mirrors the shape, so one
        // circle and one triangle are enough for both halves.
        const Vector2 p(std::fabs(x) / h, (y + h * 0.1f) / h);
        const float d = std::min(Circle(p - Vector2(0.42f, 0.3f), 0.42f),
                                 Polygon(p, {{0, -0.85f}, {0.8f, 0.1f}, {0.0f, 0.5f}}));
        // Multiplying by h brings the distance back to pixels, which Cover needs; without it the
        // edge would blur over a large part of the cell.
        return Vector4(0.95f, 0.2f, 0.3f, Cover(d * h));
    });
    Add("close", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), {0.85f, 0.2f, 0.2f}, Cover(Circle({x, y}, h - 2)));
        // Both strokes reach k from the centre along the diagonals and are 18 pixels wide.
        const float k = h * 0.38f;
        const float cross =
            std::min(Segment({x, y}, {-k, -k}, {k, k}, 9), Segment({x, y}, {-k, k}, {k, -k}, 9));
        return Over(c, white, Cover(cross));
    });
    Add("check", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), {0.2f, 0.7f, 0.3f}, Cover(Circle({x, y}, h - 2)));
        // The two strokes share the point (-0.12h, -0.35h), and their round ends merge there into
        // a smooth corner.
        const float tick = std::min(Segment({x, y}, {-h * 0.45f, 0}, {-h * 0.12f, -h * 0.35f}, 9),
                                    Segment({x, y}, {-h * 0.12f, -h * 0.35f}, {h * 0.45f, h * 0.35f}, 9));
        return Over(c, white, Cover(tick));
    });
    Add("lock", 0, [&](float x, float y) {
        // The shackle is a ring cut off hard at y = 0. The body drawn next reaches up to -0.35h +
        // 0.45h = 0.1h, so it hides the cut.
        Vector4 c = Over(
            Vector4(0), Vector3(0.55f),
            Cover(std::max(Circle({x, y - h * 0.05f}, h * 0.45f), -Circle({x, y - h * 0.05f}, h * 0.3f))) *
                (y > 0 ? 1.0f : 0.0f));
        c = Over(c, {0.95f, 0.75f, 0.2f}, Cover(RoundBox({x, y + h * 0.35f}, {h * 0.65f, h * 0.45f}, 10)));
        // The keyhole, a short upright stroke on the body.
        return Over(c, Vector3(0.4f, 0.25f, 0.05f),
                    Cover(Segment({x, y}, {0, -h * 0.25f}, {0, -h * 0.5f}, 6)));
    });
    Add("play", 0, [&](float x, float y) {
        return Vector4(
            white, Cover(Polygon({x, y}, {{-h * 0.5f, -h * 0.7f}, {h * 0.75f, 0}, {-h * 0.5f, h * 0.7f}})));
    });
    Add("pause", 0, [&](float x, float y) {
        // Two upright bars placed evenly on either side of the centre.
        return Vector4(white, Cover(std::min(RoundBox({x + h * 0.35f, y}, {h * 0.17f, h * 0.7f}, 6),
                                             RoundBox({x - h * 0.35f, y}, {h * 0.17f, h * 0.7f}, 6))));
    });
    Add("gear", 0, [&](float x, float y) {
        const float a = std::atan2(y, x);
        // The outer radius changes with the angle: cos(a * 8) gives eight teeth, and scaling by 3
        // before clamping flattens their tops and the gaps between them. The radius moves between
        // 0.56h and 0.88h.
        const float teeth = h * (0.72f + 0.16f * std::clamp(std::cos(a * 8) * 3.0f, -1.0f, 1.0f));
        return Vector4(white,
                       Cover(std::max(glm::length(Vector2(x, y)) - teeth, -Circle({x, y}, h * 0.28f))));
    });
    Add("arrow", 0, [&](float x, float y) {
        // The shaft ends at 0.25h, past the base of the head at 0.1h, so the two overlap and no
        // gap shows.
        const float shaft = RoundBox({x + h * 0.2f, y}, {h * 0.45f, h * 0.17f}, 4);
        const float head = Polygon({x, y}, {{h * 0.1f, -h * 0.6f}, {h * 0.85f, 0}, {h * 0.1f, h * 0.6f}});
        return Vector4(white, Cover(std::min(shaft, head)));
    });
    // A pointing hand, the index finger up and to the left: placed below and right of what it points at.
    Add("hand", 0, [&](float x, float y) {
        // Used to turn the axes by 45 degrees. The point (-10, 10), up and to the left, becomes
        // about (0, 14.1), so the finger can be described as a plain upright stroke.
        const float s = std::sqrt(0.5f);
        const Vector2 p(x * s + y * s, -x * s + y * s);  // (across the hand, along the finger)
        const float palm = RoundBox({p.x - h * 0.04f, p.y + h * 0.22f}, {h * 0.3f, h * 0.26f}, h * 0.14f);
        const float finger = Segment(p, {-h * 0.14f, -h * 0.05f}, {-h * 0.14f, h * 0.66f}, h * 0.11f);
        const float knuckles =
            std::min(Segment(p, {h * 0.02f, 0}, {h * 0.02f, h * 0.12f}, h * 0.1f),
                     Segment(p, {h * 0.18f, -h * 0.02f}, {h * 0.18f, h * 0.08f}, h * 0.09f));
        const float thumb = Segment(p, {-h * 0.3f, -h * 0.3f}, {-h * 0.42f, -h * 0.08f}, h * 0.09f);
        // Fingers, palm and thumb are joined into one distance first, so the outlines below follow
        // the whole hand and not each part.
        const float skin = std::min(std::min(palm, finger), std::min(knuckles, thumb));
        const float cuff = RoundBox({p.x - h * 0.04f, p.y + h * 0.6f}, {h * 0.33f, h * 0.11f}, 4);
        const float all = std::min(skin, cuff);
        // Taking a number off a distance grows the shape by that many pixels. The white layer
        // reaches 5 out and the dark one 2.5, which leaves a dark outline with a white one around
        // it; cuff and skin then cover the middle.
        Vector4 c = Over(Vector4(0), white, Cover(all - 5));
        c = Over(c, {0.3f, 0.18f, 0.12f}, Cover(all - 2.5f));
        c = Over(c, {0.2f, 0.45f, 0.85f}, Cover(cuff));
        return Over(c, {1.0f, 0.84f, 0.68f}, Cover(skin));
    });
    Add("clock", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), Vector3(0.25f), Cover(Circle({x, y}, h - 2)));
        c = Over(c, white, Cover(Circle({x, y}, h - 12)));
        // The long hand points up and the short one right, so the clock reads three.
        return Over(c, Vector3(0.2f),
                    Cover(std::min(Segment({x, y}, {0, 0}, {0, h * 0.55f}, 5),
                                   Segment({x, y}, {0, 0}, {h * 0.4f, 0}, 5))));
    });
    Add("gift", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), {0.85f, 0.25f, 0.35f},
                         Cover(RoundBox({x, y + h * 0.15f}, {h * 0.75f, h * 0.65f}, 8)));
        // The upright ribbon has the same centre and half height as the box, so it ends where the
        // box ends.
        c = Over(c, {0.95f, 0.8f, 0.2f},
                 Cover(std::min(RoundBox({x, y + h * 0.15f}, {h * 0.12f, h * 0.65f}, 2),
                                RoundBox({x, y - h * 0.15f}, {h * 0.75f, h * 0.1f}, 2))));
        // Two circles side by side on top make the bow.
        return Over(c, {0.95f, 0.8f, 0.2f},
                    Cover(std::min(Circle({x - h * 0.22f, y - h * 0.62f}, h * 0.2f),
                                   Circle({x + h * 0.22f, y - h * 0.62f}, h * 0.2f))));
    });
    Add("home", 0, [&](float x, float y) {
        const float roof = Polygon({x, y}, {{-h * 0.85f, h * 0.05f}, {0, h * 0.85f}, {h * 0.85f, h * 0.05f}});
        const float body = RoundBox({x, y + h * 0.35f}, {h * 0.55f, h * 0.45f}, 4);
        const float door = RoundBox({x, y + h * 0.55f}, {h * 0.15f, h * 0.28f}, 3);
        // Roof and walls are joined before the door is cut out; the door is a transparent hole,
        // not a painted shape.
        return Vector4(white, Cover(std::max(std::min(roof, body), -door)));
    });
    Add("sound", 0, [&](float x, float y) {
        // A speaker facing right with two sound waves.
        const float box = RoundBox({x + h * 0.5f, y}, {h * 0.2f, h * 0.25f}, 3);
        const float cone = Polygon({x, y}, {{-h * 0.35f, -h * 0.25f},
                                            {h * 0.15f, -h * 0.65f},
                                            {h * 0.15f, h * 0.65f},
                                            {-h * 0.35f, h * 0.25f}});
        // Starts as a huge distance, which Cover turns into 0, so nothing is drawn until an arc
        // comes closer.
        float waves = 1e9f;
        for (float r : {0.45f, 0.75f})
            waves = std::min(waves, std::fabs(Circle({x - h * 0.1f, y}, h * r)) - h * 0.06f);
        // Keeps the arcs to a wedge on the right, about 48 degrees above and below the axis, and
        // clear of the cone.
        if (x < h * 0.3f || std::fabs(y) > (x - h * 0.1f) * 1.1f) waves = 1e9f;
        return Vector4(white, Cover(std::min(std::min(box, cone), waves)));
    });
    Add("can", 0, [&](float x, float y) {
        Vector4 c =
            Over(Vector4(0), {0.85f, 0.1f, 0.15f}, Cover(RoundBox({x, y}, {h * 0.45f, h * 0.85f}, 14)));
        // The label is as wide as the can, and the factor c.w keeps it from painting outside the
        // can's silhouette.
        c = Over(c, white, Cover(RoundBox({x, y + h * 0.05f}, {h * 0.45f, h * 0.18f}, 2)) * c.w);
        return Over(c, Vector3(0.75f), Cover(RoundBox({x, y - h * 0.85f}, {h * 0.35f, h * 0.08f}, 4)));
    });
    Add("face", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), {1.0f, 0.82f, 0.65f}, Cover(Circle({x, y}, h - 3)));
        c = Over(c, Vector3(0.15f),
                 Cover(std::min(Circle({x - h * 0.3f, y - h * 0.15f}, h * 0.1f),
                                Circle({x + h * 0.3f, y - h * 0.15f}, h * 0.1f))));
        // A ring limited to y below -0.15h, which leaves its lower arc as the mouth.
        const float smile =
            std::max(std::max(Circle({x, y + h * 0.05f}, h * 0.5f), -Circle({x, y + h * 0.05f}, h * 0.38f)),
                     y + h * 0.15f);
        return Over(c, Vector3(0.6f, 0.15f, 0.15f), Cover(smile));
    });
    // The same face, sad: a frown and a tear under each eye.
    Add("cry", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), {1.0f, 0.82f, 0.65f}, Cover(Circle({x, y}, h - 3)));
        c = Over(c, Vector3(0.15f),
                 Cover(std::min(Circle({x - h * 0.3f, y - h * 0.15f}, h * 0.1f),
                                Circle({x + h * 0.3f, y - h * 0.15f}, h * 0.1f))));
        // Here the ring is centred low, at -0.75h, and the part above -0.55h is kept, so the arc
        // bends the other way.
        const float frown =
            std::max(std::max(Circle({x, y + h * 0.75f}, h * 0.5f), -Circle({x, y + h * 0.75f}, h * 0.4f)),
                     -(y + h * 0.55f));
        c = Over(c, Vector3(0.6f, 0.15f, 0.15f), Cover(frown));
        const float tears = std::min(Circle({x - h * 0.3f, y + h * 0.12f}, h * 0.09f),
                                     Circle({x + h * 0.3f, y + h * 0.12f}, h * 0.09f));
        return Over(c, {0.3f, 0.6f, 1.0f}, Cover(tears));
    });
    // A faint disc at 35 percent with a 6 pixel rim at 90 percent, so what lies behind stays
    // visible.
    Add("joystick", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), white, Cover(Circle({x, y}, h - 2)) * 0.35f);
        return Over(c, white, Cover(std::max(Circle({x, y}, h - 2), -Circle({x, y}, h - 8))) * 0.9f);
    });
    Add("knob", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), Vector3(0.75f), Cover(Circle({x, y}, h - 2)));
        // The bright top is moved up and to the right, leaving more of the grey edge at the lower
        // left.
        return Over(c, white, Cover(Circle({x - h * 0.1f, y - h * 0.1f}, h - 16)));
    });
    Add("slice", 0, [&](float x, float y) {
        // A wedge of a wheel: 45 degrees opening upwards from the bottom centre.
        const Vector2 p(x, y + h - 2);
        // Passing x before y measures the angle from straight up instead of from the right, so 0
        // is the middle of the wedge.
        const float a = std::atan2(p.x, p.y);
        // Allows 22.5 degrees to each side, so eight wedges fill a wheel. The tip sits 2 pixels
        // above the bottom and the radius 2h - 4 brings the arc to 2 pixels below the top.
        const float inside = std::fabs(a) < kPi / 8 ? Circle(p, 2 * h - 4) : 1e9f;
        return Vector4(white, Cover(inside));
    });
    // Fully transparent, for names that ask for nothing to be drawn.
    Add("clear", 0, [](float, float) { return Vector4(0); });
    Add("plus", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), {0.25f, 0.7f, 0.3f}, Cover(Circle({x, y}, h - 2)));
        const float k = h * 0.45f;
        return Over(
            c, white,
            Cover(std::min(Segment({x, y}, {-k, 0}, {k, 0}, 9), Segment({x, y}, {0, -k}, {0, k}, 9))));
    });
    Add("wifi", 0, [&](float x, float y) {
        // A dot and three arcs opening upwards.
        const Vector2 p(x, y + h * 0.55f);
        // As in the wedge, the angle is 0 straight up.
        const float a = std::atan2(p.x, p.y);
        float d = Circle(p, h * 0.12f);
        for (float r : {0.45f, 0.8f, 1.15f}) {
            // A band 0.14h thick around radius r * h. It counts only within 0.8 radians, about 46
            // degrees, on either side of up.
            const float arc = std::fabs(glm::length(p) - r * h) - h * 0.07f;
            if (std::fabs(a) < 0.8f) d = std::min(d, arc);
        }
        return Vector4(white, Cover(d));
    });
    Add("logo", 0, [&](float x, float y) {
        // The game's badge: a sunny disc with a grin and a star.
        Vector4 c = Over(Vector4(0), {0.95f, 0.55f, 0.1f}, Cover(Circle({x, y}, h - 2)));
        c = Over(c, {1.0f, 0.78f, 0.2f}, Cover(Circle({x, y + 3}, h - 10)));
        c = Over(c, Vector3(0.25f, 0.12f, 0.05f),
                 Cover(std::min(Circle({x - h * 0.28f, y - h * 0.12f}, h * 0.09f),
                                Circle({x + h * 0.28f, y - h * 0.12f}, h * 0.09f))));
        // Built like the smile above: a ring with its upper part cut away.
        const float grin =
            std::max(std::max(Circle({x, y + h * 0.02f}, h * 0.5f), -Circle({x, y + h * 0.02f}, h * 0.38f)),
                     y + h * 0.15f);
        c = Over(c, Vector3(0.55f, 0.15f, 0.1f), Cover(grin));
        return Over(c, white, Cover(Polygon({x - h * 0.55f, y + h * 0.55f}, Star(h * 0.22f, h * 0.1f, 5))));
    });
    // Opaque sky colours that depend on height alone, from (0.42, 0.66, 0.95) at the top to (0.75,
    // 0.90, 1.0) at the bottom.
    Add("backdrop", 0, [&](float, float y) {
        const float t = 0.5f - y / kCell;  // 0 at the top, 1 at the bottom (y runs down here)
        return Vector4(0.42f + 0.33f * t, 0.66f + 0.24f * t, 0.95f + 0.05f * t, 1);
    });
    Add("jump", 0, [&](float x, float yUp) {
        const float y = -yUp;  // drawn with y down
        Vector4 c = Over(Vector4(0), {0.15f, 0.45f, 0.85f}, Cover(Circle({x, y}, h - 2)));
        c = Over(c, {0.3f, 0.62f, 1.0f}, Cover(Circle({x, y - 3}, h - 9)));
        // With y down, the negative values are the upper ones, so the two strokes meet in a tip at
        // the top; the stem is joined to them below.
        const float chevron = std::min(Segment({x, y}, {-h * 0.38f, h * 0.12f}, {0, -h * 0.28f}, 10),
                                       Segment({x, y}, {0, -h * 0.28f}, {h * 0.38f, h * 0.12f}, 10));
        return Over(c, white, Cover(std::min(chevron, Segment({x, y}, {0, -h * 0.2f}, {0, h * 0.45f}, 9))));
    });
    Add("shape", 0, [&](float x, float yUp) {
        const float y = -yUp;  // drawn with y down
        // A box seen from a corner: the disguise button.
        Vector4 c = Over(Vector4(0), {0.5f, 0.3f, 0.8f}, Cover(Circle({x, y}, h - 2)));
        c = Over(c, {0.65f, 0.45f, 0.95f}, Cover(Circle({x, y - 3}, h - 9)));
        // The three faces meet at the centre point and share their edges. Top, left and right get
        // the shades 1.0, 0.85 and 0.7, which makes the flat drawing read as a solid box.
        const float k = h * 0.42f;
        const std::vector<Vector2> top{{0, -k}, {k, -k * 0.5f}, {0, 0}, {-k, -k * 0.5f}};
        const std::vector<Vector2> left{{-k, -k * 0.5f}, {0, 0}, {0, k}, {-k, k * 0.5f}};
        const std::vector<Vector2> right{{0, 0}, {k, -k * 0.5f}, {k, k * 0.5f}, {0, k}};
        c = Over(c, Vector3(1.0f), Cover(Polygon({x, y}, top)));
        c = Over(c, Vector3(0.85f), Cover(Polygon({x, y}, left)));
        return Over(c, Vector3(0.7f), Cover(Polygon({x, y}, right)));
    });
    Add("shadow", 40, [&](float x, float y) {
        const float d = RoundBox({x, y}, {h - 16, h - 16}, 30);
        // Bypasses Cover for a wide fade: alpha is 0.45 up to 12 pixels inside the edge, 0.225 at
        // 4 inside, and 0 from 4 pixels outside.
        return Vector4(0, 0, 0, 0.45f * std::clamp(1 - (d + 12) / 16.0f, 0.0f, 1.0f));
    });
    // The booster buttons: a lightning bolt on orange, a horseshoe magnet on red.
    Add("bolt", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), {0.85f, 0.45f, 0.05f}, Cover(Circle({x, y}, h - 2)));
        c = Over(c, {1.0f, 0.62f, 0.15f}, Cover(Circle({x, y + 3}, h - 9)));
        const float k = h * 0.66f;
        const std::vector<Vector2> bolt{{k * 0.3f, k},   {-k * 0.5f, -k * 0.1f}, {-k * 0.02f, -k * 0.1f},
                                        {-k * 0.3f, -k}, {k * 0.5f, k * 0.18f},  {k * 0.04f, k * 0.18f}};
        const float d = Polygon({x, y}, bolt);
        // The bolt grown by 3 pixels forms a dark outline under the bright one.
        c = Over(c, {0.6f, 0.28f, 0.0f}, Cover(d - 3) * 0.8f);
        return Over(c, {1.0f, 0.96f, 0.6f}, Cover(d));
    });
    Add("magnet", 0, [&](float x, float y) {
        Vector4 c = Over(Vector4(0), {0.7f, 0.12f, 0.15f}, Cover(Circle({x, y}, h - 2)));
        c = Over(c, {0.92f, 0.25f, 0.25f}, Cover(Circle({x, y + 3}, h - 9)));
        // A U open at the top: a half ring below, two arms up, silver tips.
        const Vector2 p(x, y + h * 0.1f);
        // Outer and inner radius of the bend and the height of the arms, measured from p, whose
        // origin lies 0.1h below the cell's centre.
        const float ro = h * 0.5f, ri = h * 0.22f, top = h * 0.55f;
        const float ring = std::max(Circle(p, ro), -Circle(p, ri));
        // Above the origin the ring is replaced by a large distance, so the bend is a lower half
        // only and the straight arms carry on from there.
        const float bowl = p.y <= 0 ? ring : 1e3f;
        // The absolute x mirrors one arm into two. Each is centred at 0.36h and 0.28h wide, the
        // same as the ring's band, so arms and bend line up.
        const float arms = std::min(
            RoundBox({std::fabs(p.x) - (ro + ri) / 2, p.y - top / 2}, {(ro - ri) / 2, top / 2}, 0), bowl);
        c = Over(c, {0.45f, 0.05f, 0.08f}, Cover(arms - 3));
        c = Over(c, white, Cover(arms));
        // Red covers the white magnet up to 55 percent of the arm height; what stays white above
        // it forms the tips.
        c = Over(c, {0.95f, 0.2f, 0.2f},
                 Cover(std::max(arms, p.y - top * 0.55f)) * (p.y < top * 0.55f ? 1.0f : 0.0f));
        return c;
    });
}

// Renders one sprite into the next free cell and registers it under its name. Cells fill row by
// row, so the atlas must have at least as many cells as there are Add calls, or the writes would
// run past the end of rgba_.
void SpriteAtlas::Add(const std::string& name, float border,
                      const std::function<Vector4(float, float)>& shade) {
    const int perRow = kSize / kCell;
    const int slot = static_cast<int>(sprites_.size());
    // With eight cells per row, for instance, slot 10 would land in column 2 of row 1.
    const int ox = (slot % perRow) * kCell, oy = (slot / perRow) * kCell;
    const float h = kCell / 2.0f;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Shapes are written with y up from the cell's centre; the atlas rows go up too.
            const Vector4 c = shade(x + 0.5f - h, h - (y + 0.5f));
            // Loop row 0 is the top of the shape, with y at h - 0.5, and goes to the cell's
            // highest row; the last loop row goes to its lowest. The shape therefore stays upright
            // in an atlas whose rows go up.
            const std::size_t i = (static_cast<std::size_t>(oy + (kCell - 1 - y)) * kSize + ox + x) * 4;
            const float a = std::clamp(c.w, 0.0f, 1.0f);
            // Colour is clamped before the conversion because a shade may leave the 0 to 1 range,
            // and adding 0.5 rounds to the nearest value: 0.5 becomes 128.
            for (int k = 0; k < 3; ++k)
                rgba_[i + k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255 + 0.5f);
            rgba_[i + 3] = static_cast<std::uint8_t>(a * 255 + 0.5f);
        }
    // A half-texel inset keeps bilinear filtering inside the cell.
    const float inset = 0.5f / kSize;
    SpriteInfo info{
        name,
        {static_cast<float>(ox) / kSize + inset, static_cast<float>(oy) / kSize + inset,
         static_cast<float>(ox + kCell) / kSize - inset, static_cast<float>(oy + kCell) / kSize - inset},
        border,
        static_cast<float>(kCell)};
    // Icons keep their shape in any rect; plain shapes, glows, wedges and sliced sprites stretch.
    static const char* stretch[] = {"white",  "clear", "glow", "shadow",  "slice",
                                    "circle", "ring",  "pill", "backdrop"};
    // A border above 0 already rules out keeping the aspect, so "button" stretches without being
    // listed. "coin" has no border and is not listed, so it keeps its shape.
    info.keepAspect = border == 0 && std::none_of(std::begin(stretch), std::end(stretch),
                                                  [&](const char* n) { return name == n; });
    // Taken before the push, the size equals the position the new entry is about to get.
    index_[name] = sprites_.size();
    sprites_.push_back(std::move(info));
}

// Takes exact built-in names and does no guessing. An unknown name gives the panel, which the
// constructor registers. The reference points into sprites_ and would be invalidated by adding
// more sprites.
const SpriteInfo& SpriteAtlas::Get(std::string_view builtinName) const {
    auto it = index_.find(std::string(builtinName));
    return sprites_[it == index_.end() ? index_.at("panel") : it->second];
}

// Picks a default colour in two steps: a colour word in the name wins, otherwise the sprite that
// Resolve chooses decides. So "btn_red_disabled" is red, while "btn_disabled" gets the grey for
// inactive buttons.
Color SpriteAtlas::TintFor(std::string_view spriteName) const {
    std::string low;
    for (char c : spriteName) low.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Matches anywhere in the lower-cased name, not just whole words.
    auto has = [&](const char* w) { return low.find(w) != std::string::npos; };
    // Checked in this order, so a name with two colour words takes the one listed first. Both
    // spellings of grey share one colour.
    static const std::pair<const char*, Color> words[] = {{"green", {0.3f, 0.78f, 0.35f, 1}},
                                                          {"red", {0.9f, 0.27f, 0.25f, 1}},
                                                          {"blue", {0.25f, 0.55f, 0.95f, 1}},
                                                          {"yellow", {1.0f, 0.85f, 0.2f, 1}},
                                                          {"orange", {1.0f, 0.6f, 0.15f, 1}},
                                                          {"purple", {0.6f, 0.35f, 0.85f, 1}},
                                                          {"pink", {0.95f, 0.45f, 0.7f, 1}},
                                                          {"grey", {0.6f, 0.62f, 0.66f, 1}},
                                                          {"gray", {0.6f, 0.62f, 0.66f, 1}},
                                                          {"black", {0.1f, 0.1f, 0.12f, 1}},
                                                          {"white", {1, 1, 1, 1}}};
    for (const auto& [word, colour] : words)
        if (has(word)) return colour;
    const std::string& sprite = Resolve(spriteName).name;
    if (sprite == "button")
        return has("soon") || has("disabled") ? Color{0.6f, 0.62f, 0.66f, 1} : Color{1.0f, 0.62f, 0.18f, 1};
    // Names that Resolve does not recognise also end up here, since they fall back to the panel.
    if (sprite == "panel") return {0.17f, 0.23f, 0.4f, 1};
    // Separates the moving part of a bar from its track: "progress_fill" is green, "progress_bg"
    // dark and partly see-through.
    if (sprite == "pill")
        return has("fill") ? Color{0.35f, 0.85f, 0.4f, 1} : Color{0.1f, 0.12f, 0.18f, 0.75f};
    // Icons with colours of their own get white, as do the remaining plain shapes.
    return Color::white;
}

// Lists the names in slot order, the order in which the constructor added them.
std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (const auto& s : sprites_) out.push_back(s.name);
    return out;
}

// Maps a free-form name to a built-in sprite. An empty name gives "white", while a name without a
// known word gives "panel". Although const, the method writes to resolved_, so calls from several
// threads need outside locking.
const SpriteInfo& SpriteAtlas::Resolve(std::string_view spriteName) const {
    if (spriteName.empty()) return Get("white");
    const std::string key(spriteName);
    // The cache is keyed by the name as given, before lower-casing, so two spellings of one name
    // take two entries with the same result.
    if (auto it = resolved_.find(key); it != resolved_.end()) return sprites_[it->second];
    std::string low;
    for (char c : spriteName) low.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    auto has = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (low.find(w) != std::string::npos) return true;
        return false;
    };
    // An exact built-in name comes first, then the word groups from top to bottom, and the first
    // match wins. Order matters because words contain each other: "lightning" must reach the bolt
    // before "light" picks the glow, and "player_icon" must become a face before "play" is tried.
    // Some groups turn into a button when the name also says so, as with "daily_reward_btn". A new
    // word needs checking against the groups below it, whose names it may now catch.
    std::string pick = "panel";
    if (index_.count(low))
        pick = low;
    else if (has({"transparent", "invisible"}) || low == "empty" || low == "none" || low == "clear")
        pick = "clear";
    else if (has({"background", "backdrop"}))
        pick = "backdrop";
    else if (has({"close", "cross", "exit", "cancel"}))
        pick = "close";
    else if (has({"hud_"}))
        pick = "pill";
    else if (has({"jump"}))
        pick = "jump";
    else if (has({"speed", "boost", "bolt", "lightning"}))
        pick = "bolt";
    else if (has({"magnet"}))
        pick = "magnet";
    else if (has({"shape", "disguise", "prop"}))
        pick = "shape";
    else if (has({"spinner", "busy"}))
        pick = "ring";
    else if (has({"bar_", "_bar", "progress", "slider", "loading", "switch", "toggle"}) || low == "bar" ||
             low == "fill")
        pick = "pill";
    else if (has({"plus", "add"}))
        pick = "plus";
    else if (has({"coin", "cash", "money", "gold"}))
        pick = "coin";
    else if (has({"gem", "diamond", "crystal"}))
        pick = "gem";
    else if (has({"star"}))
        pick = "star";
    else if (has({"heart", "love", "life", "lives"}))
        pick = "heart";
    else if (has({"joystick", "stick_bg", "stickbg", "outer"}))
        pick = "joystick";
    else if (has({"check", "tick", "done"}))
        pick = "check";
    else if (has({"lock"}))
        pick = "lock";
    else if (has({"setting", "gear", "option"}))
        pick = "gear";
    else if (has({"pause"}))
        pick = "pause";
    else if (has({"sound", "music", "audio", "speaker"}))
        pick = "sound";
    else if (has({"wifi", "network", "offline", "signal"}))
        pick = "wifi";
    else if (has({"home", "menu_icon"}))
        pick = "home";
    else if (has({"gift", "reward", "chest", "present", "prize", "daily"}))
        pick = has({"btn", "button"}) ? "button" : "gift";
    else if (has({"clock", "timer", "time"}))
        pick = "clock";
    else if (has({"soda", "can", "pickup", "item"}))
        pick = "can";
    else if (has({"cry", "sad"}))
        pick = "cry";
    else if (has({"face", "avatar", "head", "character", "player", "kid", "child", "profile", "logo"}))
        pick = has({"btn", "button"}) ? "button" : has({"logo"}) ? "logo" : "face";
    else if (has({"hand"}) && !has({"handle"}))
        pick = "hand";
    else if (has({"arrow", "pointer", "btn_back", "button_back", "next"}))
        pick = "arrow";
    else if (has({"video", "play", "ad_icon", "adicon", "watch"}))
        pick = has({"btn", "button"}) ? "button" : "play";
    else if (has({"knob", "handle", "thumb", "inner"}))
        pick = "knob";
    else if (has({"slice", "segment", "wedge"}))
        pick = "slice";
    else if (has({"glow", "shine", "light", "ray"}))
        pick = "glow";
    else if (has({"shadow"}))
        pick = "shadow";
    else if (has({"circle", "dot", "round", "badge"}))
        pick = "circle";
    else if (has({"ring"}))
        pick = "ring";
    else if (has({"bar", "fill", "pill"}))
        pick = "pill";
    else if (has({"btn", "button"}))
        pick = "button";
    else if (has({"panel", "popup", "frame", "window", "board", "card", "dialog"}))
        pick = "panel";
    else if (has({"_bg", "bg_"}) || low == "bg")
        pick = "backdrop";
    else if (has({"overlay", "dim", "fade", "white", "blank", "square", "rect"}))
        pick = "white";
    // Each value that pick can take is registered by the constructor, so at() finds it. A new
    // branch needs a matching Add call, or this throws.
    const std::size_t at = index_.at(pick);
    resolved_.emplace(key, at);
    return sprites_[at];
}

}  // namespace platform
