#pragma once

#include <gtest/gtest.h>

#include "Simulation/Base/MathTypes.h"

namespace QuilvanixTest {

// Each coordinate of v within the tolerance of the expected one.
inline void ExpectNear(const Quilvane::vec3& v, const Quilvane::vec3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(v.x, expected.x, tolerance);
    EXPECT_NEAR(v.y, expected.y, tolerance);
    EXPECT_NEAR(v.z, expected.z, tolerance);
}

} // namespace QuilvanixTest
