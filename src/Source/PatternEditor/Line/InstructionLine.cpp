#include "Source/PatternEditor/Line/InstructionLine.h"

#include <cmath>

namespace Quilvane {

InstructionLine::InstructionLine()
{
    SetThickLineType(14);
}

InstructionLine::InstructionLine(Shape2D* shape, Line* startLine, Line* endLine, float startRatio, float endRatio,
                                 int type)
    : ThickParametricLine(shape, startLine, endLine, startRatio, endRatio, 14)
    , enInstructionType(type)
{
}

float InstructionLine::GetSymbolScale() const
{
    const float s = fScale / 100.0f;
    // A scale read from a file may be anything; what is not a number takes
    // the smallest, as the band's width does.
    if (!std::isfinite(s))
        return 0.1f;
    return s < 0.1f ? 0.1f : (s > 10.0f ? 10.0f : s);
}

} // namespace Quilvane
