// Every ease is checked against the curve it is named after: exact ends, no jump near the ends, known
// points in between, and the overshoot (or its absence) that gives a family its character.
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using platform::Ease;
namespace Easing = platform::Easing;

namespace {

bool Overshoots(Ease e) {
    switch (e) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return true;
        default:
            return false;
    }
}

bool Swings(Ease e) {
    return e == Ease::Flash || e == Ease::InFlash || e == Ease::OutFlash || e == Ease::InOutFlash ||
           e == Ease::InBounce || e == Ease::OutBounce || e == Ease::InOutBounce;
}

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndDoesNotJumpAtTheEnds) {
    ASSERT_EQ(Easing::All().size(), 35u);
    for (Ease e : Easing::All()) {
        SCOPED_TRACE(std::string(Easing::Name(e)));
        EXPECT_EQ(Easing::Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1), 1.0f);
        // Out of range times clamp to the ends.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 2.0f), 1.0f);
        // Circ curves are vertical at their ends, hence the very small step.
        EXPECT_NEAR(Easing::Evaluate(e, 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(Easing::Evaluate(e, 1 - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(Ease, KnownValuesInside) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(3.14159265f / 4)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        // Three flashes by default: up, down, up.
        {Ease::Flash, 1.0f / 3, 1.0f},
        {Ease::Flash, 2.0f / 3, 0.0f},
        {Ease::Flash, 1.0f / 6, 0.5f},
        {Ease::InOutFlash, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(Ease, OnlyBackAndElasticLeaveTheRangeAndTheSmoothOnesNeverTurnBack) {
    for (Ease e : Easing::All()) {
        SCOPED_TRACE(std::string(Easing::Name(e)));
        float lo = 0, hi = 1, previous = 0;
        bool monotonic = true;
        for (int i = 0; i <= 1000; ++i) {
            const float v = Easing::Evaluate(e, i / 1000.0f);
            lo = std::fmin(lo, v);
            hi = std::fmax(hi, v);
            if (v < previous - 1e-6f) monotonic = false;
            previous = v;
        }
        if (Overshoots(e)) {
            EXPECT_TRUE(lo < -0.01f || hi > 1.01f);
        } else {
            EXPECT_GE(lo, 0.0f);
            EXPECT_LE(hi, 1.0f);
        }
        if (!Overshoots(e) && !Swings(e)) {
            EXPECT_TRUE(monotonic);
        }
    }
    // The "in" side of Back dips below the start, the "out" side passes the end.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(Ease, ParametersShapeBackElasticAndFlash) {
    // A larger overshoot dips further.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f, 3.0f, 0), Easing::Evaluate(Ease::InBack, 0.2f));
    // Zero overshoot makes InBack a plain cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f, 0), 0.125f, 1e-6f);
    // A larger elastic amplitude swings further past the end.
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.07f, 2.0f, 0.3f),
              Easing::Evaluate(Ease::OutElastic, 0.07f));
    // One flash is the matching quad curve; an even count is raised to the next odd one.
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        EXPECT_NEAR(Easing::Evaluate(Ease::Flash, t, 1, 0), t, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(Ease::InFlash, t, 1, 0), Easing::Evaluate(Ease::InQuad, t), 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(Ease::OutFlash, t, 1, 0), Easing::Evaluate(Ease::OutQuad, t), 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(Ease::InOutFlash, t, 1, 0), Easing::Evaluate(Ease::InOutQuad, t), 1e-6f);
        EXPECT_EQ(Easing::Evaluate(Ease::Flash, t, 2, 0), Easing::Evaluate(Ease::Flash, t, 3, 0));
    }
    EXPECT_EQ(Easing::Evaluate(Ease::Flash, 1.0f, 4, 0), 1.0f);
}

TEST(Ease, NamesRoundTripAndTheDefaultIsOutQuad) {
    for (Ease e : Easing::All()) EXPECT_EQ(Easing::Parse(Easing::Name(e)), e);
    EXPECT_EQ(Easing::Parse("InOutFlash"), Ease::InOutFlash);
    EXPECT_EQ(Easing::Parse("OutBounce"), Ease::OutBounce);
    EXPECT_EQ(Easing::Parse("InOutCubic"), Ease::InOutCubic);
    EXPECT_FALSE(Easing::Parse("outbounce").has_value());
    EXPECT_FALSE(Easing::Parse("").has_value());
    EXPECT_EQ(Easing::kDefault, Ease::OutQuad);
}
