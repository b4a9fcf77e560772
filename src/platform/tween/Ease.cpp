/*
 * Turns a progress fraction into an eased one by closed formulas, and maps curves to names and
 * back. Evaluate settles both ends first, then picks a formula, with helpers for the bounce,
 * elastic and flash shapes. Name, Parse and All read one constant table, so a new curve needs a
 * row there as well as a case in the switch.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <limits>

namespace platform::Easing {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDefaultOvershoot = 1.70158f;

struct Entry {
    Ease ease;
    std::string_view name;
};

// Row order is the order All() hands out. Too many rows for the count do not compile; too few
// leave spare entries that read as Linear with an empty name. A curve without a row still
// evaluates, but Name calls it Linear and Parse cannot find it.
constexpr std::array<Entry, 35> kTable{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},
    {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},
    {Ease::InOutFlash, "InOutFlash"},
}};

constexpr std::array<Ease, kTable.size()> MakeAll() {
    std::array<Ease, kTable.size()> all{};
    for (std::size_t i = 0; i < kTable.size(); ++i) all[i] = kTable[i].ease;
    return all;
}
constexpr std::array<Ease, kTable.size()> kAll = MakeAll();

// Four parabolas of equal steepness that meet at height 1. n is d squared, so the first reaches 1
// at t = 1/d. The later ones are shifted to their own centre and lifted to touch 1 again: the
// second ends 0.5/d from its centre, where 0.25 + 0.75 = 1. Changing one constant alone makes the
// curve jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase offset of an elastic wave so that it passes through the end value.
float ElasticShift(float amplitude, float period) {
    // An amplitude between 0 and 1 would push asin's argument above 1 and give NaN; at 1 both
    // branches agree. Amplitude 2 with period 0.3 gives 0.3 / 12 = 0.025.
    return amplitude <= 1 ? period / 4 : period / (2 * kPi) * std::asin(1 / amplitude);
}

// Triangle wave through `count` half-swings: 0 -> 1 -> 0 -> ... ending at 1 for an odd count.
float FlashWave(float t, int count) {
    const float p = t * static_cast<float>(count);
    const float k = std::floor(p);
    const float f = p - k;
    // Odd half-swings run backwards: with count 3, t = 0.4 gives p = 1.2, which is 0.2 into the
    // second one, so the result is 0.8.
    return (static_cast<long>(k) % 2 == 0) ? f : 1 - f;
}

int FlashCount(float parameter) {
    // Rounding comes first, then the lower limit, then the step to odd: 2.4 becomes 2 and then 3,
    // 4 becomes 5, 0 becomes 1.
    int n = std::isnan(parameter) ? 3 : static_cast<int>(std::lround(parameter));
    if (n < 1) n = 1;
    if (n % 2 == 0) ++n;
    return n;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    return Evaluate(ease, t, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::quiet_NaN());
}

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // The ends are settled before the formulas because some miss them: InExpo at 0 would give
    // 2^-10, about 0.001, and the tween would not start exactly at its start value.
    if (!(t > 0)) return 0;  // NaN reads as the start
    if (t >= 1) return 1;
    const float s = std::isnan(overshootOrAmplitude) ? kDefaultOvershoot : overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // InOut curves play the In shape at half size, then the Out shape; the halves must
            // meet at t = 0.5, here at 2 * 0.25 = 0.5.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return std::pow(t, 4.0f);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            // Reads the raw parameter and not s, whose fallback is the Back overshoot; here the
            // fallback is 1. A period of 0 takes the default too, as w divides by it.
            const float a =
                std::isnan(overshootOrAmplitude) || overshootOrAmplitude < 1 ? 1 : overshootOrAmplitude;
            const float p =
                std::isnan(period) || period <= 0 ? (ease == Ease::InOutElastic ? 0.45f : 0.3f) : period;
            const float shift = ElasticShift(a, p);
            const float w = 2 * kPi / p;
            if (ease == Ease::InElastic)
                return -(a * std::exp2(10 * (t - 1)) * std::sin((t - 1 - shift) * w));
            if (ease == Ease::OutElastic) return a * std::exp2(-10 * t) * std::sin((t - shift) * w) + 1;
            // Puts the join at u = 0, where both halves give 0.5 because a * sin(shift * w) is 1.
            const float u = 2 * t - 1;
            if (u < 0) return -0.5f * a * std::exp2(10 * u) * std::sin((u - shift) * w);
            return 0.5f * a * std::exp2(-10 * u) * std::sin((u - shift) * w) + 1;
        }
        case Ease::InBack:
            // The squared term wins early, so the curve dips below 0 first: with the default s, t
            // = 0.5 gives about 0.338 - 0.425 = -0.088.
            return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            const float c = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: {
            const float w = FlashWave(t, FlashCount(overshootOrAmplitude));
            // The wave runs between a lower and an upper envelope that meet 0 at the start and 1 at the end.
            float lo = 0, hi = 1;
            // With three flashes, w is 0.5 at t = 0.5, so InFlash gives 0.5 * 0.5 = 0.25 and
            // OutFlash 0.5 + 0.5 * 0.5 = 0.75.
            if (ease == Ease::InFlash) hi = t;
            if (ease == Ease::OutFlash) lo = t;
            if (ease == Ease::InOutFlash) lo = std::fmax(0.0f, 2 * t - 1), hi = std::fmin(1.0f, 2 * t);
            return lo + (hi - lo) * w;
        }
    }
    // Reached for a value that is no enumerator, such as a cast integer; it plays as Linear.
    return t;
}

std::string_view Name(Ease ease) {
    for (const auto& e : kTable)
        if (e.ease == ease) return e.name;
    return "Linear";
}

// The match is exact and case-sensitive, so "outbounce" finds nothing.
std::optional<Ease> Parse(std::string_view name) {
    for (const auto& e : kTable)
        if (e.name == name) return e.ease;
    return std::nullopt;
}

std::span<const Ease> All() {
    return kAll;
}

}  // namespace platform::Easing
