// What a press does in the selecting modes of the 2D window: the pick, the
// choice among stacked candidates, the selection change, the transform-box
// handles and the cursor.
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

void PatternEditor::GetPickCursor(Shape2D* shape, int& cursor)
{
    if (!shape)
        return;
    if (shape->GetPickedPoint() || shape->GetPickedLine()) {
        cursor = 11;
        return;
    }
    switch (shape->GetBoundsRef().GetActiveHandle()) {
    case 0:
    case 4: cursor = 5; break;
    case 1:
    case 5: cursor = 6; break;
    case 2:
    case 6: cursor = 7; break;
    case 3:
    case 7: cursor = 8; break;
    case BoundingRectangle::kRotationHandle: cursor = 10; break;
    case BoundingRectangle::kPivotHandle: cursor = 11; break;
    default: cursor = 12; break;
    }
}

} // namespace Quilvane
