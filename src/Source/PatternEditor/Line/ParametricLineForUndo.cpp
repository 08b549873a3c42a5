/*
 * Copies the attachment of a parametric line's two ends at construction and writes it back in one
 * call to Set.
 */
#include "Source/PatternEditor/Line/ParametricLineForUndo.h"

#include "Source/PatternEditor/Line/ParametricLine.h"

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

void ParametricLineForUndo::Restore() const
{
    // The saved pointers are used as they stand, so the lines must still exist by now.
    if (parametricLine)
        parametricLine->Set(parametricLine->GetShape(), startLine, endLine, startRatio, endRatio,
                            parametricLine->GetDirection(), false);
}

} // namespace Quilvane
