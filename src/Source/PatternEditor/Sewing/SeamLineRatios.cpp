// The seam line's share of preparing a garment for meshing: the segment
// sets, flags and ratios under the line, the seam ratios of its places, the
// merging of the two sides' boundary points, and the chain of one shape's
// seam lines.

#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/SeamLine";

// A segment keeps its places in outline order, so a seam line that runs against the outline meets
// the back one first. A segment without places gives nullptr.
UBPOnSegment* SeamFirstPlace(const Segment* segment, bool direction)
{
    const UBPOnSegmentList& places = segment->GetPlaces();
    if (places.empty())
        return nullptr;
    return direction ? places.front() : places.back();
}

// Mirror of SeamFirstPlace: the front place ends the segment when the line runs against the
// outline. With a single place both functions give the same one.
UBPOnSegment* SeamLastPlace(const Segment* segment, bool direction)
{
    const UBPOnSegmentList& places = segment->GetPlaces();
    if (places.empty())
        return nullptr;
    return direction ? places.back() : places.front();
}

// The segment's places in seam direction.
std::vector<UBPOnSegment*> SeamOrder(const Segment* segment, bool direction)
{
    // A copy is reversed, so the segment's own list stays in outline order for the code that walks
    // it directly.
    std::vector<UBPOnSegment*> places(segment->GetPlaces().begin(), segment->GetPlaces().end());
    if (!direction)
        std::reverse(places.begin(), places.end());
    return places;
}

// Cumulative 2D lengths of the polyline through the positions.
template <typename Item, typename Position>
std::vector<float> CumulativeLengths(const std::vector<Item>& items, Position position)
{
    // The result has one entry per item and starts at 0: three points with steps of 3 and 4
    // between them give 0, 3, 7. An empty input gives an empty result, so callers must not take
    // back() of it unchecked.
    std::vector<float> lengths(items.size(), 0.0f);
    for (size_t i = 1; i < items.size(); ++i)
        lengths[i] = lengths[i - 1] + Vec2Distance(position(items[i - 1]), position(items[i]));
    return lengths;
}

vec2 PointPosition(const UBP* point)
{
    return point->GetPosition();
}

// Empties a list of sets without deleting them, even when the list owns.
void EmptyWithoutDeleting(SegmentSetList& sets)
{
    // The cast selects std::vector's own clear(), which drops the pointers and leaves the sets
    // alive for the segments that hand them out.
    static_cast<std::vector<SegmentSet*>&>(sets).clear();
}

} // namespace

// A junction between two segments appears twice, as the last place of one and the first of the
// next. Segments with places a b c and c d e give a b c c d e. InterpolateAnchorRatios relies on
// this and copes with the zero distance between the two.
std::vector<UBPOnSegment*> SeamLine::PlacesInSeamOrder() const
{
    std::vector<UBPOnSegment*> result;
    for (const Segment* segment : arrCoveredSegment) {
        const std::vector<UBPOnSegment*> places = SeamOrder(segment, GetDirection());
        result.insert(result.end(), places.begin(), places.end());
    }
    return result;
}

// Takes the point where each covered segment begins in seam order. The point that ends the line is
// left out, so the result has one entry per segment that has places.
std::vector<UBP*> SeamLine::BoundaryPointsInSeamOrder() const
{
    std::vector<UBP*> result;
    for (const Segment* segment : arrCoveredSegment) {
        if (const UBPOnSegment* first = SeamFirstPlace(segment, GetDirection()))
            result.push_back(first->GetUBP());
    }
    return result;
}

// Unlike PlacesInSeamOrder this lists a junction once: each segment leaves out its last point, and
// the final segment's last point is added after the loop. Segments a b c and c d e give a b c d e.
std::vector<UBP*> SeamLine::PointsInSeamOrder() const
{
    std::vector<UBP*> result;
    for (const Segment* segment : arrCoveredSegment) {
        const std::vector<UBPOnSegment*> places = SeamOrder(segment, GetDirection());
        for (size_t i = 0; i + 1 < places.size(); ++i)
            result.push_back(places[i]->GetUBP());
    }
    if (!arrCoveredSegment.empty()) {
        if (const UBPOnSegment* last = SeamLastPlace(arrCoveredSegment.back(), GetDirection()))
            result.push_back(last->GetUBP());
    }
    return result;
}

void SeamLine::CollectSegmentSets(SegmentSetList& sets, bool bUsePlaces)
{
    // The list is refilled with sets that the segments hand out, so an owning list must not delete
    // what it held before.
    EmptyWithoutDeleting(sets);
    std::vector<Segment*> covered;
    WalkCoveredSegments(bUsePlaces, covered);
    for (const Segment* segment : covered) {
        // A segment without a set is reported and left out, which makes the list shorter than the
        // walk. Segments that share a set add it once each.
        kqAssert(segment->GetSegmentSet() != nullptr, kSource, __LINE__);
        if (segment->GetSegmentSet())
            sets.push_back(segment->GetSegmentSet());
    }
    kqAssert(!sets.empty() || bSegmentMismatch, kSource, __LINE__);
}

// Reads both flags from the place where each segment begins in seam order. The two vectors are
// filled in step, so index k in both speaks of the same segment; a segment without places adds to
// neither.
void SeamLine::CollectSegmentFlags(std::vector<bool>& fixed, std::vector<bool>& anchor, bool bUsePlaces)
{
    fixed.clear();
    anchor.clear();
    std::vector<Segment*> covered;
    WalkCoveredSegments(bUsePlaces, covered);
    for (const Segment* segment : covered) {
        const UBPOnSegment* place = SeamFirstPlace(segment, GetDirection());
        kqAssert(place != nullptr, kSource, __LINE__);
        if (!place)
            continue;
        anchor.push_back(place->IsAnchor());
        fixed.push_back(place->IsFixed());
    }
    kqAssert(!anchor.empty() || bSegmentMismatch, kSource, __LINE__);
}

// Gives the ratio along the seam at which each covered segment begins. With bUsePlaces the ratios
// already stored on the places are read, so they must have been assigned before; otherwise they
// are worked out from outline parameters.
void SeamLine::CollectSegmentRatios(std::vector<float>& ratios, bool bUsePlaces)
{
    ratios.clear();
    const bool direction = GetDirection();
    if (bUsePlaces) {
        for (const Segment* segment : arrCoveredSegment) {
            if (const UBPOnSegment* place = SeamFirstPlace(segment, direction))
                ratios.push_back(place->GetSeamRatio());
        }
        kqAssert(!ratios.empty(), kSource, __LINE__);
        return;
    }
    std::vector<Segment*> covered;
    WalkCoveredSegments(false, covered);
    // The fraction is the divisor below, so a line that covers nothing returns with an empty list.
    const float fraction = GetCoveredFraction(false);
    if (fraction <= 0.0f)
        return;
    // This is the line's lower end on the outline in both directions, so the spans below can all
    // be measured forward from it.
    const float c = direction ? GetStartOutlineParameter(false) : GetEndOutlineParameter(false);
    // The walk already gives seam order: against the outline each value is
    // measured from the line's end and turned round.
    for (const Segment* segment : covered) {
        if (direction) {
            ratios.push_back(GetCyclicSpan(c, segment->GetStart(false), true) / fraction);
        } else {
            // For a line running from 0.6 down to 0.2, c is 0.2 and the fraction 0.4. The first
            // segment ends at 0.6 on the outline, so e is 1 and the ratio 0; one ending at 0.3 has
            // e = 0.25 and ratio 0.75. On a closed loop the first segment's end coincides with c,
            // so e is 0 and must stay 0 instead of turning into 1.
            const float e = GetCyclicSpan(c, segment->GetEnd(false), true) / fraction;
            ratios.push_back(e == 0.0f ? 0.0f : 1.0f - e);
        }
    }
    kqAssert(!ratios.empty() || bSegmentMismatch, kSource, __LINE__);
}

// Sets each place's ratio to its distance from the line's start, measured in the line's direction,
// over the covered fraction. Without includeAnchors the anchors keep their old ratio, and
// InterpolateAnchorRatios can fill them in afterwards from the places set here.
void SeamLine::AssignRatiosFromOutline(bool includeAnchors)
{
    kqAssert(!arrCoveredSegment.empty(), kSource, __LINE__);
    const float fraction = GetCoveredFraction(true);
    if (arrCoveredSegment.empty() || fraction <= 0.0f)
        return;
    const bool direction = GetDirection();
    const float s = GetStartOutlineParameter(true);
    for (const Segment* segment : arrCoveredSegment) {
        const UBPOnSegment* seamFirst = SeamFirstPlace(segment, direction);
        const UBPOnSegment* seamLast = SeamLastPlace(segment, direction);
        float previous = -1.0f;
        bool hasPrevious = false;
        for (UBPOnSegment* place : segment->GetPlaces()) {
            if (place->IsAnchor() && !includeAnchors)
                continue;
            // With a start of 0.6, a fraction of 0.4 and a line against the outline, a place at
            // 0.5 lies 0.1 along it and gets 0.25.
            float e = GetCyclicSpan(s, place->GetOutlineParam(), direction) / fraction;
            if (e == 0.0f && place != seamFirst) {
                // Where a closed loop returns to its start.
                kqAssert(place == seamLast, kSource, __LINE__);
                e = 1.0f;
            }
            place->SetSeamRatio(e);
            // The loop follows the outline, not the seam, so the ratios must fall from place to
            // place when the line runs the other way. hasPrevious keeps the first place from being
            // compared with the starting -1.
            if (hasPrevious)
                kqAssert(direction ? e > previous : e < previous, kSource, __LINE__);
            previous = e;
            hasPrevious = true;
        }
    }
}

// Gives each anchor a ratio by its 2D distance between the nearest places on either side that are
// not anchors. Those must already hold their ratios, for instance from AssignRatiosFromOutline.
void SeamLine::InterpolateAnchorRatios()
{
    const std::vector<UBPOnSegment*> places = PlacesInSeamOrder();
    if (places.empty())
        return;
    const std::vector<float> lengths =
        CumulativeLengths(places, [](const UBPOnSegment* place) { return place->GetPosition(); });
    int before = -1;
    for (size_t i = 0; i < places.size(); ++i) {
        UBPOnSegment* place = places[i];
        if (!place->IsAnchor()) {
            before = static_cast<int>(i);
            continue;
        }
        // The search passes over neighbouring anchors, and before stays at the last free place, so
        // a whole run of anchors is interpolated between the same two places.
        size_t after = i + 1;
        while (after < places.size() && places[after]->IsAnchor())
            ++after;
        kqAssert(before >= 0 && after < places.size(), kSource, __LINE__);
        // An anchor with no free place on one side has nothing to interpolate from and keeps the
        // ratio it had.
        if (before < 0 || after >= places.size())
            continue;
        const float s = lengths[i] - lengths[static_cast<size_t>(before)];
        const float t = lengths[after] - lengths[i];
        // Coinciding places (a junction listed twice) take the ratio before.
        const float r = s + t > 0.0f ? s / (s + t) : 0.0f;
        // Distances of 1 back and 3 ahead give r = 0.25; between ratios 0.2 and 0.6 the anchor
        // gets 0.75 * 0.2 + 0.25 * 0.6 = 0.3.
        const float ratio =
            (1.0f - r) * places[static_cast<size_t>(before)]->GetSeamRatio() + r * places[after]->GetSeamRatio();
        place->SetSeamRatio(ratio);
        kqAssert(i == 0 || ratio >= places[i - 1]->GetSeamRatio(), kSource, __LINE__);
    }
    kqAssert(SeamFirstPlace(arrCoveredSegment.front(), GetDirection())->GetSeamRatio() == 0.0f, kSource, __LINE__);
    kqAssert(SeamLastPlace(arrCoveredSegment.back(), GetDirection())->GetSeamRatio() == 1.0f, kSource, __LINE__);
}

// Pairs the free places of the two lines by their position in seam order and copies the ratios
// across. Anchors take no part, so the lines may differ in anchors but must agree in the number of
// free places; if they don't, nothing is written.
void SeamLine::CopyRatiosTo(SeamLine& other) const
{
    auto listFree = [](const SeamLine& line) {
        std::vector<UBPOnSegment*> result;
        for (const Segment* segment : line.arrCoveredSegment) {
            const std::vector<UBPOnSegment*> places = SeamOrder(segment, line.GetDirection());
            // The last place of each segment is left out so that a junction counts once. Those
            // places get their ratios in the second half of the method.
            for (size_t i = 0; i + 1 < places.size(); ++i) {
                if (!places[i]->IsAnchor())
                    result.push_back(places[i]);
            }
        }
        return result;
    };
    const std::vector<UBPOnSegment*> mine = listFree(*this);
    const std::vector<UBPOnSegment*> theirs = listFree(other);
    kqAssert(mine.size() == theirs.size(), kSource, __LINE__);
    if (mine.size() != theirs.size())
        return;
    for (size_t k = 0; k < mine.size(); ++k)
        theirs[k]->SetSeamRatio(mine[k]->GetSeamRatio());
    kqAssert(mine.empty() || (mine[0]->GetSeamRatio() == 0.0f && theirs[0]->GetSeamRatio() == 0.0f), kSource, __LINE__);

    const std::vector<Segment*>& covered = other.arrCoveredSegment;
    if (covered.empty())
        return;
    const bool direction = other.GetDirection();
    for (size_t i = 0; i + 1 < covered.size(); ++i) {
        // The end of segment i in seam order meets the start of segment i + 1.
        UBPOnSegment* end = SeamLastPlace(covered[i], direction);
        const UBPOnSegment* next = SeamFirstPlace(covered[i + 1], direction);
        // Only an end still at -1, the unset mark, is filled, and only from a neighbour that has a
        // ratio. The exact comparison works because -1 is stored as such and not computed.
        if (end && next && end->GetSeamRatio() == -1.0f && next->GetSeamRatio() >= 0.0f)
            end->SetSeamRatio(next->GetSeamRatio());
    }
    // No segment follows the last one, so its end is set to 1, the end of the seam.
    if (UBPOnSegment* last = SeamLastPlace(covered.back(), direction))
        last->SetSeamRatio(1.0f);
}

// Clears the ratios on the points, not those on the places. AssignArcLengthRatios takes -1 on the
// other line's points to mean unset, so a value left from an earlier run would be treated there as
// a fixed ratio.
void SeamLine::ResetPointRatios()
{
    for (const Segment* segment : arrCoveredSegment) {
        for (const UBPOnSegment* place : segment->GetPlaces()) {
            if (UBP* point = place->GetUBP())
                point->SetSeamRatio(-1.0f);
        }
    }
}

// Spreads ratios along this line by arc length and carries them to the other line through the
// points both share. Points found only on the other line are then interpolated between the shared
// ones. The two lines must already begin and end at the same UBP objects; otherwise all four lists
// come back empty.
void SeamLine::AssignArcLengthRatios(SeamLine& other, std::vector<bool>& flagsA, std::vector<bool>& flagsB,
                                     std::vector<float>& ratiosA, std::vector<float>& ratiosB)
{
    flagsA.clear();
    flagsB.clear();
    ratiosA.clear();
    ratiosB.clear();
    const std::vector<UBP*> pa = PointsInSeamOrder();
    const std::vector<UBP*> pb = other.PointsInSeamOrder();
    const bool sharedEnds = !pa.empty() && !pb.empty() && pa.front() == pb.front() && pa.back() == pb.back();
    kqAssert(sharedEnds, kSource, __LINE__);
    if (!sharedEnds)
        return;

    const std::vector<float> la = CumulativeLengths(pa, PointPosition);
    const float total = la.back();
    // Cumulative lengths of 0, 2 and 8 give 0, 0.25 and 1. If the points all coincide the interior
    // ones get 0, which avoids dividing by zero.
    for (size_t i = 1; i < pa.size(); ++i)
        pa[i]->SetSeamRatio(total > 0.0f ? la[i] / total : 0.0f);
    pa.front()->SetSeamRatio(0.0f);
    pa.back()->SetSeamRatio(1.0f);

    // Runs of unset points on the other line, by arc length along it.
    const std::vector<float> lb = CumulativeLengths(pb, PointPosition);
    // The start can be skipped because pb[0] is shared and was set above, so a run of unset points
    // has a set one before it.
    size_t i = 1;
    while (i < pb.size()) {
        if (pb[i]->GetSeamRatio() != -1.0f) {
            ++i;
            continue;
        }
        const size_t before = i - 1;
        size_t after = i;
        while (after < pb.size() && pb[after]->GetSeamRatio() == -1.0f)
            ++after;
        if (after >= pb.size())
            break;
        const float t = lb[after] - lb[before];
        for (size_t k = i; k < after; ++k) {
            // A point halfway between neighbours with ratios 0 and 0.25 gets 0.125. Coinciding
            // neighbours give f = 0, hence the ratio before.
            const float f = t > 0.0f ? (lb[k] - lb[before]) / t : 0.0f;
            pb[k]->SetSeamRatio((1.0f - f) * pb[before]->GetSeamRatio() + f * pb[after]->GetSeamRatio());
        }
        // Continues at the set point that closed the run, so each run is handled once.
        i = after;
    }

    // The matching walks the lines segment by segment, so it gets one entry
    // per covered segment: the ratio of the point where the segment begins
    // in seam order, and whether the other line has no boundary there (its
    // side must then be cut at that ratio).
    const std::vector<UBP*> ba = BoundaryPointsInSeamOrder();
    const std::vector<UBP*> bb = other.BoundaryPointsInSeamOrder();
    auto list = [](const std::vector<UBP*>& boundaries, const std::vector<UBP*>& against, std::vector<bool>& flags,
                   std::vector<float>& ratios) {
        for (UBP* point : boundaries) {
            flags.push_back(std::find(against.begin(), against.end(), point) == against.end());
            ratios.push_back(point->GetSeamRatio());
        }
    };
    // If this line has boundaries p q and the other p r, both flag lists read false, true: p is
    // common, while q and r each lack a partner. Points are matched by pointer.
    list(ba, bb, flagsA, ratiosA);
    list(bb, ba, flagsB, ratiosB);
}

// Merges the points of the two lines pair by pair in seam order. Lines with different point counts
// are refused before anything is merged.
bool SeamLine::MergePointsWith(SeamLine& other)
{
    const std::vector<UBP*> pa = PointsInSeamOrder();
    const std::vector<UBP*> pb = other.PointsInSeamOrder();
    kqAssert(pa.size() == pb.size(), kSource, __LINE__);
    if (pa.empty() || pa.size() != pb.size())
        return false;
    bool first = false;
    bool last = false;
    for (size_t i = 0; i < pa.size(); ++i) {
        // A pair that fails to merge does not stop the loop. The result depends on the two end
        // pairs alone, so true does not mean that the interior points were merged.
        const bool merged = pa[i]->TryMerge(pb[i]);
        if (i == 0)
            first = merged;
        if (i + 1 == pa.size())
            last = merged;
    }
    return first && last;
}

// Goes by seam order. The first covered segment and one that is not covered give nullptr, and a
// closed loop does not wrap round to its last segment.
Segment* SeamLine::GetPreviousSegment(const Segment* segment) const
{
    for (size_t i = 1; i < arrCoveredSegment.size(); ++i) {
        if (arrCoveredSegment[i] == segment)
            return arrCoveredSegment[i - 1];
    }
    return nullptr;
}

// Tells whether some segment of the shape begins exactly at the line's lower outline end. The
// floats are compared without tolerance, so the end should hold a segment's own value, as
// SnapEndsToSegments stores it.
bool SeamLine::HasStartSegment() const
{
    const Shape2D* shape = GetShape();
    if (!shape)
        return false;
    const float start = GetDirection() ? GetStartOutlineParameter(true) : GetEndOutlineParameter(true);
    const SegmentList& segments = shape->GetSegmentList();
    return std::any_of(segments.begin(), segments.end(),
                       [start](const Segment* segment) { return segment->GetStart(true) == start; });
}

void SeamLine::SnapEndsToSegments()
{
    kqAssert(!arrCoveredSegment.empty(), kSource, __LINE__);
    if (arrCoveredSegment.empty())
        return;
    const Segment* first = arrCoveredSegment.front();
    const Segment* last = arrCoveredSegment.back();
    // Against the outline the line begins at the outline end of its first segment. If it covers
    // 0.3 to 0.5 and then 0.2 to 0.3, its start becomes 0.5 and its end 0.2.
    if (GetDirection()) {
        SetStartOutlineRatio(first->GetStart(true));
        SetEndOutlineRatio(last->GetEnd(true));
    } else {
        SetStartOutlineRatio(first->GetEnd(true));
        SetEndOutlineRatio(last->GetStart(true));
    }
    kqAssert(HasStartSegment(), kSource, __LINE__);
}

UBP* SeamLine::GetFirstPoint() const
{
    if (arrCoveredSegment.empty())
        return nullptr;
    const UBPOnSegment* place = SeamFirstPlace(arrCoveredSegment.front(), GetDirection());
    return place ? place->GetUBP() : nullptr;
}

UBP* SeamLine::GetLastPoint() const
{
    if (arrCoveredSegment.empty())
        return nullptr;
    const UBPOnSegment* place = SeamLastPlace(arrCoveredSegment.back(), GetDirection());
    return place ? place->GetUBP() : nullptr;
}

// Collects the covered segments anew, then makes anchors of the places strictly inside each one;
// its two end places are not touched. The return value counts segments, not places.
size_t SeamLine::AnchorInteriorPlaces()
{
    CollectSegments(false);
    for (const Segment* segment : arrCoveredSegment) {
        const UBPOnSegmentList& places = segment->GetPlaces();
        for (size_t i = 1; i + 1 < places.size(); ++i)
            places[i]->SetAnchor(true);
    }
    return arrCoveredSegment.size();
}

// Checks the places in seam order except the line's very first and the last of each segment. The
// first place of a later segment is checked too, so a junction that is no anchor there gives
// false. A line with no covered segments gives true.
bool SeamLine::AreInteriorPlacesAnchored()
{
    CollectSegments(true);
    bool first = true;
    for (const Segment* segment : arrCoveredSegment) {
        const std::vector<UBPOnSegment*> places = SeamOrder(segment, GetDirection());
        for (size_t i = 0; i + 1 < places.size(); ++i) {
            if (!first && !places[i]->IsAnchor())
                return false;
            first = false;
        }
    }
    return true;
}

// Orders the lines of one shape along the outline and rotates the list so that it begins where an
// unbroken chain begins. Returns the chain's ends through start and end; end may exceed 1 when the
// chain crosses the outline's origin. False means an empty list, a null or whole-loop line, a gap
// or a closed ring. Apart from the early exits, the list has been sorted even then.
bool SeamLineList::SortIntoChain(float& start, float& end)
{
    start = 0.0f;
    end = 0.0f;
    const size_t n = size();
    if (n == 0)
        return false;
    std::vector<float> lo(n);
    std::vector<float> hi(n);
    for (size_t i = 0; i < n; ++i) {
        const ThickParametricLine* line = (*this)[i];
        if (!line || line->IsWholeLoop(false))
            return false;
        const float s = line->GetStartOutlineParameter(false);
        const float e = line->GetEndOutlineParameter(false);
        lo[i] = line->GetDirection() ? s : e;
        hi[i] = line->GetDirection() ? e : s;
        // A line across the origin is unrolled: 0.9 to 0.1 becomes 0.9 to 1.1, so that hi is not
        // below lo.
        if (hi[i] < lo[i])
            hi[i] += 1.0f;
    }
    // Selection sort: the first of equal minima comes first.
    for (size_t i = 0; i < n; ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < n; ++j) {
            if (lo[j] < lo[best])
                best = j;
        }
        // The two arrays are swapped along with the lines, because index i must mean the same line
        // in all three.
        std::swap(lo[i], lo[best]);
        std::swap(hi[i], hi[best]);
        std::swap((*this)[i], (*this)[best]);
    }
    // Gaps up to this (outline parameter) still chain.
    constexpr float kGap = 0.001f;
    constexpr float kClosed = 0.00001f;
    for (size_t j = 0; j < n; ++j) {
        float b = hi[j];
        bool gap = false;
        for (size_t step = 1; step < n && !gap; ++step) {
            const size_t k = (j + step) % n;
            const float next = lo[k] + (lo[k] < lo[j] ? 1.0f : 0.0f);
            if (next > b + kGap)
                gap = true;
            else
                b = hi[k] + (hi[k] < lo[j] ? 1.0f : 0.0f);
        }
        if (gap)
            continue;
        // A chain that ends one full turn after its head closes on itself, so it has no start or
        // end to report.
        if (std::fabs(b - (lo[j] + 1.0f)) <= kClosed)
            return false;
        start = lo[j];
        end = b;
        std::rotate(begin(), begin() + static_cast<std::ptrdiff_t>(j), this->end());
        return true;
    }
    return false;
}

} // namespace Quilvane
