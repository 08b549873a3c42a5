/*
 * Searches and edits a shape's list of segments, which is kept in outline order and treated as a
 * closed ring where neighbours matter. Lookups go from a position on a parametric line to a
 * segment index, and other queries compare segments by line, by end point or by adjacency. Erasing
 * also repairs the neighbouring range and the line's links, so that the outline stays covered.
 */
#include <algorithm>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

int SegmentList::FindSegmentOfLine(const ParametricLine& line, float fraction) const
{
    if (!line.GetShape())
        return -1;
    // A fraction that is not a number fails the first comparison and is treated as 0.
    const float f = fraction >= 0.0f ? (fraction > 1.0f ? 1.0f : fraction) : 0.0f;
    const float u = line.GetOutlineParameterAtFraction(f, false);
    for (size_t i = 0; i < size(); ++i) {
        const Segment* segment = (*this)[i];
        // Both ends are inclusive, so a parameter exactly on a break goes to the segment that
        // comes first in the list.
        if (segment && segment->GetShape() == line.GetShape() && u >= segment->GetStart(false) &&
            u <= segment->GetEnd(false))
            return static_cast<int>(i);
    }
    return -1;
}

size_t SegmentList::Erase(size_t position, bool bUsePlaces)
{
    if (position >= size())
        return position;
    // The start has to be read before EraseAt, as the following segment inherits it.
    const float start = (*this)[position]->GetStart(bUsePlaces);
    // The line stops listing the segment before it is deleted.
    if (Line* line = (*this)[position]->GetLine()) {
        std::vector<Segment*>& links = line->GetSegmentLinks();
        links.erase(std::remove(links.begin(), links.end(), (*this)[position]), links.end());
    }
    EraseAt(position);
    // With ranges 0 to 0.3, 0.3 to 0.6 and 0.6 to 1, erasing the second makes the third 0.3 to 1,
    // while erasing the third stretches the second to 1.
    if (!bUsePlaces && !empty()) {
        if (position == size())
            back()->SetEnd(1.0f, false);
        else
            (*this)[position]->SetStart(start, false);
    }
    return position;
}

int SegmentList::FindSegmentAtLineRatio(const ParametricLine& line, float ratio) const
{
    for (size_t i = 0; i < size(); ++i) {
        float start = 0.0f;
        float end = 0.0f;
        if ((*this)[i] && (*this)[i]->FindLineRange(line, ratio, start, end))
            return static_cast<int>(i);
    }
    return -1;
}

unsigned int SegmentList::CountRunOnLine(size_t index) const
{
    const size_t n = size();
    if (index >= n)
        return 0;
    const Segment* first = (*this)[index];
    unsigned int count = 1;
    // At most n - 1 steps are taken, so a run covering the whole ring ends before it counts the
    // first segment twice. For lines A, A, B, A and index 3, the walk wraps to positions 0 and 1,
    // stops at B and gives 3.
    for (size_t i = index + 1; i < index + n; ++i) {
        const Segment* segment = (*this)[i % n];
        if (segment == (*this)[(i - 1) % n] || segment->GetLine() != first->GetLine())
            break;
        const Shape2D* shape = segment->GetShape();
        if (shape && shape->GetLineList().IsClosed() && shape->GetLineList().size() == 1)
            break;
        ++count;
    }
    return count;
}

bool SegmentList::SharesEndPointWith(const Segment* segment, const UBP* point) const
{
    if (!segment || std::find(begin(), end(), segment) != end())
        return false;
    const UBPOnSegmentList& theirs = segment->GetPlaces();
    if (theirs.empty())
        return false;
    const UBP* ends[2] = {theirs.front()->GetUBP(), theirs.back()->GetUBP()};
    // The places report representatives, so the given point must be mapped to its own before the
    // comparison.
    const UBP* target = point ? point->GetRepresentative() : nullptr;
    for (const Segment* own : *this) {
        const UBPOnSegmentList& places = own->GetPlaces();
        if (places.empty())
            continue;
        for (const UBP* mine : {places.front()->GetUBP(), places.back()->GetUBP()}) {
            if ((mine == ends[0] || mine == ends[1]) && mine == target)
                return true;
        }
    }
    return false;
}

bool SegmentList::HasSegmentOnLine(const Line* outlineLine) const
{
    return std::any_of(begin(), end(), [&](const Segment* s) { return s && s->GetLine() == outlineLine; });
}

bool SegmentList::AreNeighbours(const Segment* a, const Segment* b) const
{
    const auto i = std::find(begin(), end(), a);
    const auto j = std::find(begin(), end(), b);
    if (i == end() || j == end() || i == j)
        return false;
    const auto n = static_cast<long>(size());
    const long k = i - begin();
    const long l = j - begin();
    // The modulo makes the last and first positions adjacent. A list of one segment has no
    // neighbours, because equal positions were turned away above.
    return (k + 1) % n == l || (l + 1) % n == k;
}

int SegmentList::FindListHolding(const std::vector<const SegmentList*>& lists, const Segment* segment)
{
    for (size_t k = 0; k < lists.size(); ++k) {
        if (lists[k] && std::find(lists[k]->begin(), lists[k]->end(), segment) != lists[k]->end())
            return static_cast<int>(k);
    }
    return -1;
}
} // namespace Quilvane
