// Least forms of the stitch upkeep that the group readers call, until the
// stitch pairs of a group are built.

#include "Source/PatternEditor/SeamLinePairGroup.h"

namespace Quilvane {

void SeamLinePairGroup::RefreshStitchPairs(bool /*alsoTwin*/, bool /*reattach*/)
{
    for (SeamLineStitchPair* pair : stitchPairs) {
        if (pair)
            pair->SetOwnerGroup(this);
    }
}

void SeamLinePairGroup::RefreshPuckeringPairs(bool /*alsoTwin*/, bool /*reattach*/)
{
    for (SeamLineStitchPair* pair : puckeringPairs) {
        if (pair)
            pair->SetOwnerGroup(this);
    }
}

} // namespace Quilvane
