/*
 * Builds a line group that owns its lines, tests whether its run closes on itself and deletes
 * single lines out of it.
 */
#include "Source/PatternEditor/Line/ParametricLineGroupElement.h"

#include "Simulation/Base/VectorMath.h"

namespace Quilvane {

ParametricLineGroupElement::ParametricLineGroupElement() : ParametricLineGroup(true) {}

bool ParametricLineGroupElement::IsClosed() const
{
    if (empty())
        return false;
    const ThickParametricLine* first = front();
    const ThickParametricLine* last = back();
    if (!first || !last || first->GetShape() != last->GetShape())
        return false;
    const vec2 gap = last->GetEndPosition() - first->GetStartPosition();
    return Vec2Length(gap) < 0.01f;
}

bool ParametricLineGroupElement::DeleteLine(ThickParametricLine* line)
{
    if (!RemoveLine(line))
        return false;
    // RemoveLine only detaches the line, so this delete is what frees it.
    delete line;
    return true;
}

} // namespace Quilvane
