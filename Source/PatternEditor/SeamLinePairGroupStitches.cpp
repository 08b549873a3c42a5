// The seam's stitch pairs and side lines.
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"

namespace Quilvane {

ThickParametricLineList& SeamLinePairGroup::GetSideLines(int side)
{
    kqAssert(side == 0 || side == 1, "Source/PatternEditor/SeamLinePairGroup", __LINE__);
    return side == 1 ? side1 : side0;
}

void SeamLinePairGroup::RefreshColorway()
{
    stitchPairs.RefreshColorway();
    puckeringPairs.RefreshColorway();
    for (ThickParametricLineList* side : {static_cast<ThickParametricLineList*>(&side0), static_cast<ThickParametricLineList*>(&side1)}) {
        for (ThickParametricLine* line : *side) {
            if (line != nullptr)
                line->RefreshColorway();
        }
    }
}

} // namespace Quilvane
