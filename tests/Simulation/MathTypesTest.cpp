/*
 * Checks that mat4 indexing writes through to its array and vec3 has no padding.
 */
#include <gtest/gtest.h>

#include "Simulation/MathTypes.h"

TEST(MathTypes, LayoutIsPackedFloats)
{
    Quilvane::mat4 m{};
    m[12] = 5.0f;
    EXPECT_EQ(m.m[12], 5.0f);
    EXPECT_EQ(sizeof(Quilvane::vec3), 3 * sizeof(float));
}
