#include "Source/Fbx/Sdk/FbxTime.h"

#include <cmath>

namespace {

// Frames per second of each time mode, in the enumeration's order; the
// custom mode counts as the default 30 (the scene's custom rate is the
// caller's to apply).
constexpr double kFrameRates[FbxTime::eModesCount] = {30.0,   120.0,  100.0,       60.0,        50.0, 48.0,
                                                      30.0,   30.0,   29.97002617, 29.97002617, 25.0, 24.0,
                                                      1000.0, 23.976, 30.0,        96.0,        72.0, 59.94};
// Keeps a time that lies on a frame (up to rounding of the ticks) on it.
constexpr double kFrameTolerance = 1e-6;

} // namespace

void FbxTime::SetSecondDouble(double seconds)
{
    value = std::isfinite(seconds) ? std::llround(seconds * double(kTicksPerSecond)) : 0;
}

double FbxTime::GetSecondDouble() const
{
    return double(value) / double(kTicksPerSecond);
}

double FbxTime::GetFrameRate(EMode mode)
{
    return mode >= 0 && mode < eModesCount ? kFrameRates[mode] : kFrameRates[eDefaultMode];
}

FbxTime::EMode FbxTime::ConvertFrameRateToTimeMode(double frameRate)
{
    for (int m = 1; m < eModesCount; ++m)
        if (m != eCustom && std::abs(kFrameRates[m] - frameRate) < 1e-3)
            return EMode(m);
    return eCustom;
}

int64_t FbxTime::GetFrameCount(EMode mode) const
{
    return int64_t(std::floor(double(value) * GetFrameRate(mode) / double(kTicksPerSecond) + kFrameTolerance));
}

void FbxTime::SetFrame(int64_t frame, EMode mode)
{
    SetSecondDouble(double(frame) / GetFrameRate(mode));
}
