/*
 * Thins out the covered segments of seam lines before their mesh indices are built from them,
 * keeping the two sides of a pair matched position by position.
 */
#include <vector>

#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"

namespace Quilvane {

void SeamLine::ClearCoveredSegments()
{
    arrCoveredSegment.clear();
}

void SeamLine::DropCoveredSegments(const std::vector<bool>& drop)
{
    std::vector<Segment*> kept;
    for (size_t k = 0; k < arrCoveredSegment.size(); ++k) {
        // Positions beyond the end of drop are kept.
        if (k >= drop.size() || !drop[k])
            kept.push_back(arrCoveredSegment[k]);
    }
    arrCoveredSegment.swap(kept);
}

bool SeamLine::DropMarkedSegmentPositions(SeamLine& a, SeamLine& b)
{
    const std::vector<Segment*>& segmentsA = a.arrCoveredSegment;
    const std::vector<Segment*>& segmentsB = b.arrCoveredSegment;
    if (segmentsA.size() != segmentsB.size())
        return false;
    // Both lists are read in full before either is changed. With five positions, a mark at 1 on a
    // and at 3 on b leaves 0, 2 and 4 on both.
    std::vector<bool> drop(segmentsA.size(), false);
    bool any = false;
    for (size_t k = 0; k < drop.size(); ++k) {
        drop[k] = segmentsA[k]->IsMarked() || segmentsB[k]->IsMarked();
        any = any || drop[k];
    }
    if (any) {
        a.DropCoveredSegments(drop);
        b.DropCoveredSegments(drop);
    }
    return true;
}

} // namespace Quilvane
