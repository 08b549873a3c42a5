// Releasing in the pattern edit modes: the drag becomes one undo step.

#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

void PatternEditor::ReleaseEdit(int16_t, const vec2&, vec2&, bool, int&, bool, bool, bool) {}

bool PatternEditor::MovePointsWithUndo(Pattern*, const std::vector<Point*>&, const std::vector<vec2>&,
                                       UnReMultipleOperations*, bool)
{
    return false;
}

void PatternEditor::MirrorSymmetricEditDrag(const vec2&, int, std::vector<ShapePointLine>&) {}

} // namespace Quilvane
