/*
 * Converts between a focal length in millimetres and a horizontal field of view in degrees across
 * the film width, and stores the aspect settings together.
 */
#include "Source/Fbx/Sdk/FbxCamera.h"

#include <cmath>
#include <numbers>

FBX_OBJECT_IMPLEMENT_CREATE(FbxCamera)

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

} // namespace

double FbxCamera::ComputeFieldOfView(double focalLength) const
{
    // Written as a negated test so that NaN gives 0 too, like zero and negative lengths.
    if (!(focalLength > 0.0))
        return 0.0;
    return 2.0 * std::atan(GetApertureWidth() * kMillimetresPerInch / (2.0 * focalLength)) * kDegreesPerRadian;
}

double FbxCamera::ComputeFocalLength(double angleOfView) const
{
    const double t = std::tan(angleOfView / kDegreesPerRadian / 2.0);
    // An angle of 0 gives a tangent of 0, which must not reach the division.
    if (!(t > 0.0))
        return 0.0;
    return GetApertureWidth() * kMillimetresPerInch / (2.0 * t);
}

void FbxCamera::SetAspect(EAspectRatioMode mode, double width, double height)
{
    AspectRatioMode.Set(mode);
    AspectWidth.Set(width);
    AspectHeight.Set(height);
}
