#include "Source/Cloth/Trim/ButtonHead.h"

namespace Quilvane {

ButtonHead::ButtonHead()
{
    // The largest float: a button's mesh is its model, never re-meshed finer.
    SetEdgeLength(3.4028235e38f);
}

void ButtonHead::CollapseBoundsToAnchor()
{
    if (GetSewingAreas().empty() || GetFirstAnchorLine() == nullptr)
        return;
    const vec2 position = MakeAnchorPoint(GetSewingAreas().front()).GetPosition2D();
    GetBoundsRef().SetCorners(position, position);
}

} // namespace Quilvane
