/*
 * Copies a parametric line's start and end lines and ratios at construction; from a null line
 * nothing is read.
 */
#include "Source/PatternEditor/ParametricLineForUndo.h"

#include "Source/PatternEditor/ParametricLine.h"

namespace Quilvane {

ParametricLineForUndo::ParametricLineForUndo(ParametricLine* line) : parametricLine(line)
{
    if (!line)
        return;
    startLine = line->GetStartLine();
    endLine = line->GetEndLine();
    startRatio = line->GetStartRatio();
    endRatio = line->GetEndRatio();
}

} // namespace Quilvane
