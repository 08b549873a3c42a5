#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace Quilvane {

// A floating-point value as an integer of type Int: truncated toward zero,
// clamped to Int's range, NaN as 0. Every value from files, settings and
// computations that becomes an integer passes here, so that no conversion is
// out of range.
template <class Int, class Float>
Int SaturatingCast(Float value)
{
    static_assert(std::is_integral_v<Int> && std::is_floating_point_v<Float>);
    if (std::isnan(value))
        return 0;
    if constexpr (sizeof(Int) <= 4 && sizeof(Float) <= sizeof(double)) {
        // Every limit of such an integer is exact in double: the same clamp
        // without the slow long double arithmetic.
        const double v = static_cast<double>(value);
        if (v <= static_cast<double>(std::numeric_limits<Int>::min()))
            return std::numeric_limits<Int>::min();
        if (v >= static_cast<double>(std::numeric_limits<Int>::max()))
            return std::numeric_limits<Int>::max();
        return static_cast<Int>(v);
    }
    // Compared in long double, where the limits of every integer type up to
    // 64 bits are exact enough to decide the clamp.
    const long double v = static_cast<long double>(value);
    if (v <= static_cast<long double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (v >= static_cast<long double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

} // namespace Quilvane
