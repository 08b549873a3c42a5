/*
 * Empties or thins a seam line's list of covered segments. The drop flags match it by index;
 * segments beyond the flags are kept.
 */
#include <vector>

#include "Source/PatternEditor/SeamLine.h"

namespace Quilvane {

void SeamLine::ClearCoveredSegments()
{
    arrCoveredSegment.clear();
}

void SeamLine::DropCoveredSegments(const std::vector<bool>& drop)
{
    std::vector<Segment*> kept;
    for (size_t k = 0; k < arrCoveredSegment.size(); ++k) {
        if (k >= drop.size() || !drop[k])
            kept.push_back(arrCoveredSegment[k]);
    }
    arrCoveredSegment.swap(kept);
}

} // namespace Quilvane
