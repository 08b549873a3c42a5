// Least forms of the stitch pair's placement on a seam that its readers call.
// The stitch pair's own placement code replaces this file.

#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/SeamLineStitch.h"

namespace Quilvane {

void SeamLineStitchPair::AttachWhole(SeamLinePairGroup* group)
{
    pOwnerGroup = group;
    DeleteStitches();
    if (!group)
        return;
    for (int side = 0; side < 2; ++side) {
        for (const ThickParametricLine* line : group->GetSide(side)) {
            if (!line)
                continue;
            auto* stitch = new SeamLineStitch();
            stitch->CopyFrom(*line, false);
            stitch->SetThickLineType(GetThickLineType());
            AddStitch(side, stitch);
        }
    }
}

void SeamLineStitchPair::ApplyStitchStyle(TopStitchStyleProperty* style, bool /*rebuild*/)
{
    SetTopStitchStyle(style);
    for (int side = 0; side < 2; ++side) {
        for (SeamLineStitch* stitch : Side(side)) {
            if (stitch)
                stitch->SetTopStitchStyle(style);
        }
    }
}

} // namespace Quilvane
