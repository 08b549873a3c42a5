/*
 * Finds the first segment whose range on the line's shape contains the point at a given fraction
 * of that line.
 */
#include "Source/PatternEditor/ParametricLine.h"
#include "Source/PatternEditor/Segment.h"

namespace Quilvane {

int SegmentList::FindSegmentOfLine(const ParametricLine& line, float fraction) const
{
    if (!line.GetShape())
        return -1;
    // A fraction that is not a number fails the first test and becomes 0.
    const float f = fraction >= 0.0f ? (fraction > 1.0f ? 1.0f : fraction) : 0.0f;
    const float u = line.GetOutlineParameterAtFraction(f, false);
    for (size_t i = 0; i < size(); ++i) {
        const Segment* segment = (*this)[i];
        // Both ends count, so at a shared boundary the earlier segment wins.
        if (segment && segment->GetShape() == line.GetShape() && u >= segment->GetStart(false) &&
            u <= segment->GetEnd(false))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace Quilvane
