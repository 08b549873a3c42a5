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
    if (std::isnan(s))
        return 1.0f;
    return s < 0.1f ? 0.1f : (s > 10.0f ? 10.0f : s);
}

} // namespace Quilvane
