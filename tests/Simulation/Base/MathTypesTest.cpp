#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/Quaternion.h"

using namespace Quilvane;

namespace {

// The value map stores these types as raw float runs and the hot loops rely
// on construction doing no work, so layout and triviality are contracts.
template <typename T>
class MathTypeLayout : public ::testing::Test {
};

} // namespace

using AllMathTypes = ::testing::Types<vec2, vec3, vec4, mat2, mat3, mat4, quat>;
TYPED_TEST_SUITE(MathTypeLayout, AllMathTypes);

TYPED_TEST(MathTypeLayout, IsPlainTriviallyConstructedFloats)
{
    EXPECT_TRUE(std::is_trivially_default_constructible_v<TypeParam>);
    EXPECT_TRUE(std::is_trivially_copyable_v<TypeParam>);
    EXPECT_TRUE(std::is_standard_layout_v<TypeParam>);
    EXPECT_EQ(sizeof(TypeParam) % sizeof(float), 0u);
    EXPECT_EQ(alignof(TypeParam), alignof(float));
}

TEST(MathTypes, ComponentsAreConsecutiveInDeclaredOrder)
{
    EXPECT_EQ(offsetof(vec3, y), sizeof(float));
    EXPECT_EQ(offsetof(vec3, z), 2 * sizeof(float));
    EXPECT_EQ(offsetof(vec4, w), 3 * sizeof(float));
    EXPECT_EQ(offsetof(quat, w), 3 * sizeof(float));
    EXPECT_EQ(sizeof(mat2), 4 * sizeof(float));
    EXPECT_EQ(sizeof(mat4), 16 * sizeof(float));
}
