/*
 * Converts view, timing, snapshot and angle measures between units through independent functions
 * without shared state, cutting values that do not fit an int to a limit instead of letting the
 * conversion overflow.
 */
#include "Source/Ingredient/Material/ColorAndStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Source/Common/SaturatingCast.h"

namespace Quilvane {

float WholePixelsToPatternUnits(float pixels, float visibleWidth, int viewportWidth)
{
    if (viewportWidth <= 0)
        return 0.0f;
    return static_cast<float>(SaturatingCast<int>(pixels)) * visibleWidth / static_cast<float>(viewportWidth);
}

int CustomResolutionIntervalMs(float seconds)
{
    return std::max(0, SaturatingCast<int>(static_cast<double>(seconds) * 1000.0));
}

int ColorwaySnapShotPixels(float size, int ratioPercent, double scale)
{
    constexpr int64_t kLargest = 16384;
    const int64_t ratio = ratioPercent <= 0 ? 1 : ratioPercent;
    // Widened to 64 bits so that size times ratio cannot overflow. Size 333 at 50 percent gives
    // 166, which a scale of 2 turns into 332.
    const int64_t atRatio = static_cast<int64_t>(SaturatingCast<int>(size)) * ratio / 100;
    const int64_t scaled = SaturatingCast<int64_t>(static_cast<double>(atRatio) * scale);
    return static_cast<int>(std::clamp<int64_t>(scaled, 0, kLargest));
}

int SlashArcSegmentCount(float sweepDegrees, float arcLength, float stepDegrees)
{
    // Written so that NaN fails each test.
    if (!(arcLength >= 5.0f) || !(stepDegrees > 0.0f))
        return 0;
    const double count = std::ceil(static_cast<double>(sweepDegrees) / static_cast<double>(stepDegrees));
    return std::clamp(SaturatingCast<int>(count), 0, kMaxSlashArcSegments);
}

int FoldAngleDegrees(float foldValue)
{
    // The value is taken as the sine of half the angle: 0.5 gives 60 degrees, 1 gives 180. NaN
    // counts as 0.
    const double v = std::isnan(foldValue) ? 0.0 : std::clamp(static_cast<double>(foldValue), -1.0, 1.0);
    const double degrees = 2.0 * std::asin(v) * 180.0 / 3.14159265358979323846;
    return SaturatingCast<int>(std::floor(degrees + 0.5));
}

} // namespace Quilvane
