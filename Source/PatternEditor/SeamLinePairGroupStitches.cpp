// The seam's stitch pairs and side lines.
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"

namespace Quilvane {

ThickParametricLineList& SeamLinePairGroup::GetSideLines(int side)
{
    // Both side indices are checked here; if execution passes the assertion with another index,
    // the test below falls through to the list of side 0.
    kqAssert(side == 0 || side == 1, "Source/PatternEditor/SeamLinePairGroup", __LINE__);
    return side == 1 ? side1 : side0;
}

void SeamLinePairGroup::RefreshColorway()
{
    stitchPairs.RefreshColorway();
    puckeringPairs.RefreshColorway();
    ForEachSideLine([](ThickParametricLine& line) { line.RefreshColorway(); });
}

} // namespace Quilvane
