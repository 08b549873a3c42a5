/*
 * Holds SaturatingCast to one answer for a float or double and for the same value widened to long
 * double. A single table of edge values runs through several target types, with the long double
 * result as the expected value, so agreement is tested and not written-out numbers. NaN and both
 * ends of the int32_t range are then checked against fixed results, because agreement alone would
 * not notice both paths being wrong together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "Source/Common/SaturatingCast.h"

using namespace Quilvane;

namespace {

// The long double clamp, which every conversion took before the double
// shortcut for small integers; long double values still take it.
template <class Int, class Float>
Int LongDoubleCast(Float value)
{
    // Widening a float or double to long double is exact, so a difference can only come from the
    // conversion itself.
    return SaturatingCast<Int>(static_cast<long double>(value));
}

} // namespace

TEST(SaturatingCast, SmallIntegersTruncateAndClampAsInLongDouble)
{
    // One more than the int32_t maximum. A double holds half steps here exactly, so limit - 0.5
    // truncates to 2147483647 while limit itself has to clamp.
    const double limit = 2147483648.0;
    const double values[] = {0.0,
                             -0.0,
                             0.99,
                             -0.99,
                             1.5,
                             -1.5,
                             123456.7,
                             -123456.7,
                             limit - 1.0,
                             limit - 0.5,
                             limit,
                             limit + 1.0,
                             -limit,
                             -limit - 0.5,
                             -limit + 0.5,
                             1e300,
                             -1e300,
                             4294967295.5,
                             4294967296.0,
                             -1e-300,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double v : values) {
        EXPECT_EQ(SaturatingCast<int32_t>(v), LongDoubleCast<int32_t>(v)) << v;
        EXPECT_EQ(SaturatingCast<uint32_t>(v), LongDoubleCast<uint32_t>(v)) << v;
        EXPECT_EQ(SaturatingCast<int16_t>(v), LongDoubleCast<int16_t>(v)) << v;
        // Narrowing rounds first: 2147483647.0 becomes 2^31 as a float, so the float checks clamp
        // where the double checks convert exactly.
        const float f = static_cast<float>(v);
        EXPECT_EQ(SaturatingCast<int32_t>(f), LongDoubleCast<int32_t>(f)) << f;
        EXPECT_EQ(SaturatingCast<uint8_t>(f), LongDoubleCast<uint8_t>(f)) << f;
    }
    EXPECT_EQ(SaturatingCast<int32_t>(std::nanf("")), 0);
    EXPECT_EQ(SaturatingCast<int32_t>(std::nan("")), 0);
    // The float just below 2^31 converts exactly; 2^31 itself clamps.
    EXPECT_EQ(SaturatingCast<int32_t>(2147483520.0f), 2147483520);
    EXPECT_EQ(SaturatingCast<int32_t>(2147483648.0f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(SaturatingCast<int32_t>(-2147483648.0f), std::numeric_limits<int32_t>::min());
}
