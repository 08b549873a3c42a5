// The snap targets of a drag: segments and points of nearby shapes.

#include "Source/PatternEditor/PatternEditor.h"

namespace Quilvane {

void PatternEditor::BuildSnapTargets(Shape2D*) {}

void PatternEditor::BuildSnapTargetsOfOthers() {}

void PatternEditor::CollectOwnSnapPoints(Shape2D*) {}

} // namespace Quilvane
