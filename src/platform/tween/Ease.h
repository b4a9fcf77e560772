#pragma once
// Ease curves: the usual Penner set plus the Flash family. Every curve maps 0 to 0 and 1 to 1;
// Back and Elastic overshoot in between.
//   Back: overshootOrAmplitude is the overshoot (default 1.70158).
//   Elastic: overshootOrAmplitude is the amplitude (at least 1), period the wave length in units of
//     the duration (default 0.3; 0.45 for InOutElastic).
//   Flash family: overshootOrAmplitude is the number of flashes (default 3; rounded to an odd count so
//     the curve still ends at 1). Flash swings between 0 and 1; InFlash's swings grow from nothing,
//     OutFlash's die down, InOutFlash's grow then die down. With one flash they reduce to Linear,
//     InQuad, OutQuad and InOutQuad.
#include <optional>
#include <span>
#include <string_view>

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

namespace Easing {

inline constexpr Ease kDefault = Ease::OutQuad;

// t is clamped to [0, 1]. NaN parameters take the curve's defaults.
float Evaluate(Ease ease, float t);
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);

std::string_view Name(Ease ease);
// By its name as written above ("OutBounce"); nothing for an unknown name.
std::optional<Ease> Parse(std::string_view name);
std::span<const Ease> All();

}  // namespace Easing

}  // namespace platform
