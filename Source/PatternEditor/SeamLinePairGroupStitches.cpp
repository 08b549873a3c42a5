// The seam's stitch pairs and side lines.
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"

namespace Quilvane {

ThickParametricLineList& SeamLinePairGroup::GetSideLines(int side)
{
    kqAssert(side == 0 || side == 1, "Source/PatternEditor/SeamLinePairGroup", __LINE__);
    return side == 1 ? sideLines1 : sideLines0;
}

void SeamLinePairGroup::RefreshColorway()
{
    stitchPairs.RefreshColorway();
    puckeringPairs.RefreshColorway();
    for (ThickParametricLineList* side : {&sideLines0, &sideLines1}) {
        for (ThickParametricLine* line : *side) {
            if (line != nullptr)
                line->RefreshColorway();
        }
    }
}

} // namespace Quilvane
