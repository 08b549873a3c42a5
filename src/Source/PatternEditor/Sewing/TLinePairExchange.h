#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/Sewing/SeamLineStitch.h"

namespace Quilvane {

class SeamLinePairGroup;

// The T-line pairs of one family (thick-line types 3 and 5: the stitch pairs,
// 7 and 8: the puckering pairs) that a set of seam groups shows in the state
// the document does not show now. Exchanging swaps them with the groups'
// own, so one call undoes and the next redoes. The lists name pairs the
// groups own; they never own one. Groups are named by ID; a gone group is
// skipped.
class TLinePairExchange {
public:
    // other[j] is group j's list of the family before the change.
    TLinePairExchange(int thickLineType, const std::vector<SeamLinePairGroup*>& groups,
                      std::vector<SeamLineStitchPairList> other);

    void Exchange();
    // The shape of every line on both sides of each group is marked for the
    // level.
    void MarkShapes(int level) const;
    // Marks the shape of every line on both sides of the group.
    static void MarkGroupShapes(const SeamLinePairGroup& group, int level);

    int GetThickLineType() const { return thickLineType; }
    // The groups that still exist, in record order (null for a gone one).
    std::vector<SeamLinePairGroup*> GetGroups() const;
    const SeamLineStitchPairList& GetOtherState(size_t index) const { return other[index]; }

private:
    int thickLineType;
    std::vector<uint32_t> groupIds;
    std::vector<SeamLineStitchPairList> other;
};

} // namespace Quilvane
