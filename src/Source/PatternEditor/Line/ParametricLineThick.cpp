#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"

namespace Quilvane {

ThickParametricLine* ParametricLine::ToThickParametricLine() const
{
    auto* thick = new ThickParametricLine();
    // The colour stays the thick line's own.
    thick->Initialize(pShape, pStartLine, pEndLine, fRatioStart, fRatioEnd, bDirection);
    return thick;
}

} // namespace Quilvane
