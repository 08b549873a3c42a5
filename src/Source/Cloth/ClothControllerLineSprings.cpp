// The solver's spring and wing tables as the outline lines and seams see
// them, and the lines' rubber-band and taping settings carried into the
// springs along them.

#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Taped lines hold their springs at their natural length, very stiffly.
constexpr float kTapedRatio = 1.0f;
constexpr float kTapedStiffness = 10000000.0f;

// Every line of the pattern and of its inner shapes.
template <typename F>
void ForEachPatternLine(Pattern& pattern, F&& f)
{
    for (Line* line : pattern.GetLineList()) {
        if (line)
            f(*line);
    }
    for (Shape2D* shape : pattern.listInnerShape) {
        if (!shape)
            continue;
        for (Line* line : shape->GetLineList()) {
            if (line)
                f(*line);
        }
    }
}

} // namespace

std::vector<DeforQuilvaneSpring>* ClothController::GetSpringTable()
{
    return HasSimulationMesh() ? &arrSpring : nullptr;
}

std::vector<BendingWing>* ClothController::GetBendingWingTable()
{
    return HasSimulationMesh() ? &arrBendingWing : nullptr;
}

vec3 ClothController::GetLineForce(int patternIndex, int lineIndex) const
{
    // Newton-millimetre units of the solver to kilogram-force.
    constexpr float kToKilogramForce = 0.00010197162f;
    const Pattern* pattern = GetPatternAt(patternIndex);
    if (!pattern || lineIndex < 0 || static_cast<size_t>(lineIndex) >= pattern->GetLineList().size())
        return vec3(0.0f, 0.0f, 0.0f);
    const Line* line = pattern->GetLineList()[static_cast<size_t>(lineIndex)];
    vec3 sum(0.0f, 0.0f, 0.0f);
    if (!line)
        return sum;
    for (uint32_t point : line->GetMeshPointIndices()) {
        const int s = listPattern.FindVertexIndex({patternIndex, static_cast<int>(point)});
        // A point the solver does not hold (an inactive pattern, no step
        // taken yet) carries no force.
        if (s >= 0 && static_cast<size_t>(s) < arrRhs.size())
            sum = sum + arrRhs[static_cast<size_t>(s)];
    }
    return sum * kToKilogramForce;
}

void ClothController::ReapplyLineSettings(bool alsoLines)
{
    if (!HasSimulationMesh())
        return;
    for (DeforQuilvaneSpring& spring : arrSpring)
        spring.bOverride0 = false;
    // The lines list their springs anew (with their plain rest lengths).
    if (alsoLines)
        ApplyLineRestLengths();
    // A spring runs its own stiffness and rest ratio only while marked: the
    // membrane carries the cloth everywhere else. A spring two lines share
    // keeps the shorter of their lengths.
    std::vector<bool> marked(arrSpring.size(), false);
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern || !(pattern->IsActive() || pattern->IsFrozen()))
            continue;
        ForEachPatternLine(*pattern, [&](Line& line) {
            const bool taped = line.IsSeamTaping();
            if (!taped && !line.IsRubberBand())
                return;
            const float ratio = taped ? kTapedRatio : line.GetRubberBandRatio();
            const float stiffness = taped ? kTapedStiffness : line.GetRubberBandK();
            const std::vector<uint32_t>& springs = line.GetSpringIndices();
            const std::vector<uint32_t>& points = line.GetMeshPointIndices();
            for (size_t k = 0; k < springs.size() && k + 1 < points.size(); ++k) {
                // The list belongs to the last build; the outline may have
                // changed since.
                if (springs[k] >= arrSpring.size() || points[k] >= pattern->baRest.size() ||
                    points[k + 1] >= pattern->baRest.size())
                    continue;
                DeforQuilvaneSpring& spring = arrSpring[springs[k]];
                const float segment = Vec2Distance(pattern->GetMesh2DPosition(static_cast<int>(points[k])),
                                                   pattern->GetMesh2DPosition(static_cast<int>(points[k + 1])));
                if (marked[springs[k]] && spring.fRestLength * spring.fOverrideRestRatio < segment * ratio)
                    continue;
                marked[springs[k]] = true;
                spring.bOverride0 = true;
                spring.fRestLength = segment;
                spring.fOverrideRestRatio = ratio;
                spring.fOverrideStiffness = stiffness;
            }
        });
    }
}

} // namespace Quilvane
