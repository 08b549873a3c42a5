/*
 * Evaluates a fitted stretch curve: StressAt turns a strain into a length ratio, looks up the
 * stiffness ratio and multiplies.
 */
#include "Source/PatternEditor/Fabric/StretchCurve.h"

namespace Quilvane {

void StretchCurve::Clear()
{
    std::vector<Point>().swap(points);
    std::vector<NonlinearStiffness>().swap(curve);
    stiffness = 0.0f;
    gaugeLength = 0.0f;
    width = 0.0f;
}

namespace {

// The stiffness ratio the solver takes at a length ratio of 1 or more.
float RatioAt(const std::vector<NonlinearStiffness>& curve, float r)
{
    if (curve.empty())
        return 1.0f;
    for (size_t i = 1; i < curve.size(); ++i) {
        const NonlinearStiffness& a = curve[i - 1];
        const NonlinearStiffness& b = curve[i];
        if (r < b.fLengthRatio) {
            const float span = b.fLengthRatio - a.fLengthRatio;
            if (!(span > 0.0f))
                return b.fStiffnessRatio;
            // Between (1.0, 1) and (1.2, 3), r = 1.1 gives g = 0.5 and ratio 2; with stiffness
            // 100, strain 0.1 yields stress 20.
            const float g = (r - a.fLengthRatio) / span;
            return g * b.fStiffnessRatio + (1.0f - g) * a.fStiffnessRatio;
        }
    }
    // Past the last point its ratio is held.
    return curve.back().fStiffnessRatio;
}

} // namespace

float StretchCurve::StressAt(float strain) const
{
    // The negated test also turns NaN into zero.
    if (!(strain > 0.0f))
        return 0.0f;
    return stiffness * RatioAt(curve, 1.0f + strain) * strain;
}

} // namespace Quilvane
