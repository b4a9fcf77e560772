#pragma once
// Component-wise closeness of two vectors, each axis reported on its own when it is off.
#include <gtest/gtest.h>

#include "platform/math/Math.h"

namespace test_support {

inline void ExpectNear(const platform::Vector3& actual, const platform::Vector3& expected,
                       float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace test_support
