// The fabric emulator's property computations: simulated stretch and bending
// tests on strip swatches of the emulator fabric.
#include <map>
#include <vector>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/StretchCurve.h"

namespace Quilvane {

bool PatternEditor::ComputeStretchCurves(StretchCurve& /*weft*/, StretchCurve& /*warp*/, StretchCurve& /*bias*/,
                                         const std::vector<std::map<float, float>>& /*forceToLength*/,
                                         float /*swatchLength*/)
{
    return false;
}

bool PatternEditor::RefineStretchProperty(StretchCurve& /*weft*/, StretchCurve& /*warp*/, StretchCurve& /*bias*/)
{
    return false;
}

bool PatternEditor::ComputeBendingProperty(float /*swatchLength*/, float /*weftLength*/, float /*warpLength*/,
                                           float /*weftContact*/, float /*warpContact*/, float /*angle1*/,
                                           float /*angle2*/)
{
    return false;
}

} // namespace Quilvane
