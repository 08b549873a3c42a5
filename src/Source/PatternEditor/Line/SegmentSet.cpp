/*
 * Keeps together the segments that are sewn to one another, so that they get the same number of
 * mesh vertices and are cut at matching spots. Merging joins two groups and aligns their
 * directions. Splitting cuts each member at one ratio, puts the new piece beside the old segment
 * in its shape's list and gathers the pieces in a new set. In place mode a cut also divides the
 * boundary places, so the members' place counts must agree before and after. The list class looks
 * up sets by segment and tests whether seams have a set in common.
 */
#include "Source/PatternEditor/Line/SegmentSet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/SegmentSet";
// Below this vertex spacing (mm) a seam's shortest segment gets fewer vertices.
constexpr float kMinSpacing = 0.8f;

bool IsPipingSegment(const Segment* segment)
{
    const auto* pattern = dynamic_cast<const Pattern*>(segment->GetOwnerPattern());
    return pattern && pattern->IsPipingPattern();
}

// Truncated toward zero; a value that does not fit an unsigned count gives 0.
uint32_t TruncatedCount(double value)
{
    const double count = std::trunc(value);
    return count >= 0.0 && count < 4294967295.0 ? static_cast<uint32_t>(count) : 0;
}

} // namespace

// The segment's back pointer is set together with the membership; a null segment gives an empty
// set.
SegmentSet::SegmentSet(Segment* segment)
{
    if (!segment)
        return;
    setSegment.insert(segment);
    segment->SetSegmentSet(this);
}

void SegmentSet::EqualiseMeshPointCounts()
{
    kqAssert(!setSegment.empty(), kSource, __LINE__);
    if (setSegment.empty())
        return;
    // Piping segments are left out of the measurement when the set has others, so a piping piece
    // does not decide the vertex count. A set made of piping alone is measured as it is.
    const bool hasOrdinary =
        std::any_of(setSegment.begin(), setSegment.end(), [](const Segment* s) { return !IsPipingSegment(s); });
    uint32_t largest = 0;
    float shortest = std::numeric_limits<float>::max();
    for (const Segment* segment : setSegment) {
        if (hasOrdinary && IsPipingSegment(segment))
            continue;
        largest = std::max(largest, segment->GetMeshPointCount());
        shortest = std::min(shortest, segment->GetLength());
    }
    uint32_t count = largest;
    // A shortest segment of 5 mm with 9 interior points would have a spacing of 0.5 mm, below the
    // limit, so the count becomes 5 / 0.8 truncated, which is 6.
    if (shortest / (static_cast<float>(largest) + 1.0f) < kMinSpacing)
        count = TruncatedCount(static_cast<double>(shortest / kMinSpacing));
    // Piping segments get the count too: all members need the same number.
    for (Segment* segment : setSegment)
        segment->SetMeshPointCount(count);
}

void SegmentSet::Merge(SegmentSet* from, bool bSameDirection)
{
    kqAssert(from != this, kSource, __LINE__);
    if (!from || from == this)
        return;
    SegmentSet* target = this;
    // The incoming segments get the set pointer that this set's first member carries, which need
    // not be this object; this set is the fallback when there is none.
    if (!setSegment.empty() && (*setSegment.begin())->GetSegmentSet())
        target = (*setSegment.begin())->GetSegmentSet();
    for (Segment* segment : from->setSegment) {
        segment->SetSegmentSet(target);
        setSegment.insert(segment);
        // Directions are relative to the set they came from, so when the two sets run against each
        // other each incoming segment is flipped.
        if (!bSameDirection)
            segment->SetDirection(!segment->GetDirection());
    }
    // Both sets hold the full union from here on, while the segments point to the one target.
    from->setSegment = setSegment;
    const Segment* previous = nullptr;
    for (const Segment* segment : setSegment) {
        kqAssert(!previous || previous->GetPlaces().size() == segment->GetPlaces().size(), kSource, __LINE__);
        previous = segment;
    }
}

bool SegmentSet::HasPatternSegmentOf(const Shape2D* pattern) const
{
    return std::any_of(setSegment.begin(), setSegment.end(), [pattern](const Segment* s) {
        // The owner alone is not enough: a segment on a shape of another kind owned by the same
        // pattern does not count.
        return s->GetOwnerPattern() == pattern && s->GetShape() && s->GetShape()->IsPatternKind();
    });
}

bool SegmentSet::HasSegmentOnShape(const Shape2D* shape) const
{
    return std::any_of(setSegment.begin(), setSegment.end(),
                       [shape](const Segment* s) { return s->GetShape() == shape; });
}

namespace {

// The index k at which a place-mode cut lies among the segment's places
// (see SegmentSet::Split); false for a programming error in the arguments.
bool FindCutIndex(const Segment& segment, float seamRatio, bool bInsertPoint, bool reversed,
                  const std::vector<float>& seamRatios, size_t& k)
{
    const size_t count = segment.GetPlaces().size();
    if (!bInsertPoint) {
        const auto it = std::find(seamRatios.begin(), seamRatios.end(), seamRatio);
        kqAssert(it != seamRatios.end(), kSource, __LINE__);
        if (it == seamRatios.end())
            return false;
        // Without an insertion the cut falls on an existing place, found by exact equality, so
        // seamRatio must be a value taken from seamRatios. With 5 places, index 1 becomes 3 on a
        // reversed segment.
        k = static_cast<size_t>(it - seamRatios.begin());
        if (reversed)
            k = count - k - 1;
        kqAssert(k != 0 && k + 1 < count, kSource, __LINE__);
        // A cut at the first or last place would leave one piece without extent, so only inner
        // places pass.
        return k != 0 && k + 1 < count;
    }
    k = 0;
    for (size_t i = 0; i + 1 < seamRatios.size(); ++i) {
        const float a = seamRatios[i];
        const float b = seamRatios[i + 1];
        // The ratios must keep rising or keep falling, as the first pair does; otherwise more than
        // one interval could hold the seam ratio.
        const bool monotonic = seamRatios[1] > seamRatios[0] ? b > a : b < a;
        kqAssert(monotonic, kSource, __LINE__);
        if (!monotonic)
            return false;
        // The bounds are exclusive, so a ratio equal to an existing one is refused here instead of
        // producing a second place at the same spot.
        if (std::min(a, b) < seamRatio && seamRatio < std::max(a, b))
            k = i + 1;
    }
    // A seam ratio that no open interval holds leaves k at 0.
    kqAssert(k != 0, kSource, __LINE__);
    if (k == 0)
        return false;
    // k is the position before which the new place goes. For ratios 0, 0.3, 0.6, 1 and a seam
    // ratio of 0.2, k is 1, or 4 - 1 = 3 on a reversed segment.
    if (reversed)
        k = count - k;
    // After the insertion the cut must lie inside: 0 < k < count.
    kqAssert(k != 0 && k < count, kSource, __LINE__);
    return k != 0 && k < count;
}

} // namespace

SegmentSet* SegmentSet::Split(float ratio, float seamRatio, bool bForward, bool bUsePlaces, bool bInsertPoint,
                              bool bReferenceDirection, const std::vector<float>& seamRatios, UBP* joinPoint)
{
    // The join point must not be placed on the shape it already belongs to, so the split is
    // refused before anything has been changed.
    if (bUsePlaces && bInsertPoint && joinPoint && joinPoint->IsOnPatternShape()) {
        for (const Segment* segment : setSegment) {
            if (segment->GetShape() == joinPoint->GetShape())
                return nullptr;
        }
    }
    if (bUsePlaces) {
        kqAssert(seamRatios.size() >= 2, kSource, __LINE__);
        if (seamRatios.size() < 2)
            return nullptr;
    }

    auto* result = new SegmentSet();
    // Segments of one pattern share the point at the cut.
    std::map<const Shape2D*, UBP*> pointOfPattern;
    if (joinPoint && joinPoint->GetShape())
        pointOfPattern[joinPoint->GetShape()->GetOwnerPattern()] = joinPoint;
    // Place mode guarantees at least two ratios by now; in outline mode the vector may be empty,
    // and the short circuit keeps it from being read.
    const bool ratiosRise = bUsePlaces && seamRatios[1] > seamRatios[0];

    const Segment* previous = nullptr;
    for (Segment* s : setSegment) {
        // ratio is measured in the direction of travel, and the existing segment keeps the part
        // before the cut. On 0.2 to 0.6 with ratio 0.25 the cut is at 0.3 and the piece is 0.3 to
        // 0.6; going backward the cut is at 0.5 and the piece is 0.2 to 0.5.
        const bool forward = s->GetDirection() == bForward;
        const float lo = s->GetStart(bUsePlaces);
        const float hi = s->GetEnd(bUsePlaces);
        const float m = lo + (hi - lo) * (forward ? ratio : 1.0f - ratio);
        const float length = s->GetLength();
        // Taken before the range shrinks, so both parts inherit the old vertex density. A zero
        // length gives density 0 instead of a division by zero.
        const float density = length > 0.0f ? static_cast<float>(s->GetMeshPointCount()) / length : 0.0f;
        Segment* piece = forward ? new Segment(m, hi, s->GetDirection(), s->GetOwnerPattern(), s->GetShape(),
                                               bUsePlaces, s->IsMarked(), density)
                                 : new Segment(lo, m, s->GetDirection(), s->GetOwnerPattern(), s->GetShape(),
                                               bUsePlaces, s->IsMarked(), density);

        if (bUsePlaces) {
            // The constructor looked the line up from the middle of the piece; the old segment's
            // line replaces it.
            piece->SetLine(s->GetLine());
            UBPOnSegmentList& places = s->GetPlaces();
            const bool reversed = s->GetDirection() != bReferenceDirection;
            size_t k = 0;
            // A segment without a usable cut index is skipped: its places and range stay as they
            // were, and the result has no piece for it.
            if (!FindCutIndex(*s, seamRatio, bInsertPoint, reversed, seamRatios, k)) {
                delete piece;
                continue;
            }
            if (bInsertPoint) {
                const vec2 position = s->EvaluatePlacesAt(m);
                const Shape2D* owner = s->GetOwnerPattern();
                UBP* point = nullptr;
                // Points are shared through the map only when a join point was given. Without one,
                // each segment gets a new point of its own.
                if (joinPoint) {
                    const auto it = pointOfPattern.find(owner);
                    point = it != pointOfPattern.end() ? it->second : nullptr;
                }
                if (!point) {
                    auto* pattern = dynamic_cast<Pattern*>(s->GetOwnerPattern());
                    kqAssert(pattern != nullptr, kSource, __LINE__);
                    if (!pattern) {
                        delete piece;
                        continue;
                    }
                    if (!pattern->listUBP)
                        pattern->listUBP = new UBPList();
                    point = pattern->listUBP->AddPoint(position, s->GetShape());
                    if (joinPoint)
                        pointOfPattern[owner] = point;
                }
                // A shared point passes here once for each segment that uses it, so the marker and
                // boundary flag of the last one remain.
                point->SetFixed(true);
                point->SetMarked(s->IsMarked());
                auto* place = new UBPOnSegment(point, true);
                place->SetOutlineParam(m);
                place->SetSeamRatio(seamRatio);
                places.insert(places.begin() + static_cast<std::ptrdiff_t>(k), place);
                kqAssert(k != 0 && k + 1 < places.size(), kSource, __LINE__);
                // The new point lies on the pattern boundary only if the places on both sides of
                // it do.
                const UBP* before = places[k - 1]->GetUBP();
                const UBP* after = k + 1 < places.size() ? places[k + 1]->GetUBP() : nullptr;
                point->SetOnPatternBoundary(before && after && before->IsOnPatternBoundary() &&
                                            after->IsOnPatternBoundary());
            }
            places.Renumber();
            // Place k goes into both pieces.
            const bool pieceTakesTail = ratiosRise == !reversed;
            // This list is only a carrier: its pointers move into places below, so it must not
            // delete them when it goes out of scope.
            UBPOnSegmentList kept(false);
            for (size_t i = 0; i < places.size(); ++i) {
                const bool inTail = i >= k;
                const bool inHead = i <= k;
                if (pieceTakesTail ? inTail : inHead)
                    piece->GetPlaces().push_back(new UBPOnSegment(*places[i]));
                if (pieceTakesTail ? inHead : inTail)
                    kept.push_back(new UBPOnSegment(*places[i]));
            }
            // Both halves must have been copied by now, as they are made from the elements removed
            // here. Pointers to the old place objects must not be used afterwards.
            places.Clear(true);
            places.insert(places.end(), kept.begin(), kept.end());
        }

        result->setSegment.insert(piece);
        SegmentList& list = s->GetShape()->GetSegmentList();
        const unsigned int at = list.IndexOf(s);
        kqAssert(at != static_cast<unsigned int>(-1), kSource, __LINE__);
        if (at != static_cast<unsigned int>(-1)) {
            // Inserting after or before the old segment keeps the shape's list in outline order.
            // In place mode SetEnd and SetStart have no effect, and the places divided above
            // define the ranges.
            if (forward) {
                list.insert(list.begin() + at + 1, piece);
                s->SetEnd(m, bUsePlaces);
            } else {
                list.insert(list.begin() + at, piece);
                s->SetStart(m, bUsePlaces);
            }
        }
        // GetLength now sees the shortened range. A segment of 100 mm with 9 points cut in half
        // gives 4 points on each side, and the cut itself takes the place of the ninth.
        if (!bUsePlaces)
            s->SetMeshPointCount(TruncatedCount(static_cast<double>(s->GetLength() * density)));
        kqAssert(!previous || previous->GetPlaces().size() == s->GetPlaces().size(), kSource, __LINE__);
        previous = s;
    }
    return result;
}

Segment* SegmentSet::FindSegmentOnLine(const ParametricLine& line, bool bUsePlaces) const
{
    for (Segment* segment : setSegment) {
        // The middle is tested because a segment's ends may also lie on the adjoining line.
        const float middle = 0.5f * (segment->GetStart(bUsePlaces) + segment->GetEnd(bUsePlaces));
        if (segment->GetShape() == line.GetShape() && line.ContainsOutlineParameter(middle, true, bUsePlaces))
            return segment;
    }
    kqAssert(false, kSource, __LINE__);
    return nullptr;
}

bool SegmentSet::GetDirectionOnLine(const ParametricLine& line, bool bUsePlaces) const
{
    const Segment* segment = FindSegmentOnLine(line, bUsePlaces);
    // True is the default when no segment of the set lies on the line.
    return segment ? segment->GetDirection() : true;
}

SegmentSet* SegmentSetList::FindSetContaining(const Segment* segment) const
{
    for (SegmentSet* set : *this) {
        // The cast only matches the container's key type; the segment is not modified.
        if (set && set->GetSegments().count(const_cast<Segment*>(segment)))
            return set;
    }
    return nullptr;
}

bool SegmentSetList::SharesSetWithSeams(const SegmentSetList& other, const std::vector<SeamLine*>& seamLines,
                                        bool bUsePlaces) const
{
    // Position 0 stands for the given list other, and seamLines[0] is not read. An empty seamLines
    // therefore gives false whatever other holds, and a null entry further on contributes no sets.
    for (size_t i = 0; i < seamLines.size(); ++i) {
        SegmentSetList sets(false);
        if (i == 0)
            sets.assign(other.begin(), other.end());
        else if (seamLines[i])
            seamLines[i]->CollectSegmentSets(sets, bUsePlaces);
        if (SharesSetWith(sets))
            return true;
    }
    return false;
}

bool SegmentSetList::SharesSetWith(const SegmentSetList& other) const
{
    // Sets are compared by address, so two different sets holding the same segments do not count
    // as shared.
    return std::any_of(begin(), end(), [&](const SegmentSet* set) {
        return std::find(other.begin(), other.end(), set) != other.end();
    });
}

} // namespace Quilvane
