// Segments of a pattern and its inner shapes that run between the same two
// points along the same course (an internal line laid on the outline, two
// internal lines over one stretch) must carry the same points, or the mesh
// would hold two different edges in one place. They are sewn to each other
// by temporary seams for the matching on the laid points.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Line/UBPOnSegmentList.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr float kChordTolerance = 0.1f;
const vec3 kCoincidentSeamColor(0.5f, 0.5f, 0.5f);

// The foot point is clamped to the chord, so beyond an end the distance to that end counts: for a
// chord from (0, 0) to (10, 0), the point (12, 0) gives t 1.2, clamped to 1, and distance 2. A
// chord of zero length gives the distance to a.
float DistanceToChord(const vec2& p, const vec2& a, const vec2& b)
{
    const vec2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    float t = lengthSquared > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared : 0.0f;
    t = std::fmin(std::fmax(t, 0.0f), 1.0f);
    const vec2 d = p - (a + ab * t);
    return std::hypot(d.x, d.y);
}

bool IsPatternOrHole(const Shape2D* shape)
{
    return shape && (shape->IsPatternKind() || shape->IsHole());
}

// The seam line's end at the place: the segment's outline line at the
// place's position, the stored end at the place's own parameter, so that
// both readings of the line find the segments it was made over.
struct SeamEnd {
    Line* line = nullptr;
    float t = 0.0f;
    float outline = 0.0f;
};

// On failure out stays untouched. The laid point is held in world coordinates and the line in the
// shape's own, hence the inverse matrix before the nearest parameter is sought.
bool FindSeamEnd(const Shape2D* shape, const UBPOnSegment* place, const Segment* segment, SeamEnd& out)
{
    if (!place || !segment || !segment->GetLine() || !place->GetUBP())
        return false;
    out.line = segment->GetLine();
    vec2 nearest(0.0f, 0.0f);
    out.line->GetNearestPoint(LineDetail::Map2D(shape->GetInverseWorldMatrix(), place->GetUBP()->GetPosition()),
                              nearest, out.t);
    out.outline = place->GetOutlineParam();
    return true;
}

// Setup takes parameters on the two lines, while the outline ratios are set separately from the
// places. The seam is used only if it is valid in both readings.
bool SetupSeam(SeamLine& seam, Shape2D* shape, const SeamEnd& from, const SeamEnd& to, bool direction)
{
    seam.Setup(shape, kCoincidentSeamColor, from.line, to.line, from.t, to.t, direction);
    seam.SetStartOutlineRatio(from.outline);
    seam.SetEndOutlineRatio(to.outline);
    return seam.IsValid(false) && seam.IsValid(true);
}

// The spot of a seam between two shapes, either way round.
using SeamKey = std::tuple<const Shape2D*, const Shape2D*, const UBP*, const UBP*>;

// Finding a seam again from the other side swaps its two shapes and may swap its ends. Sorting
// both pairs of pointers gives the same key for either finding.
SeamKey KeyOf(const SeamLinePair& pair)
{
    const SeamLine& a = pair.GetSide1();
    const SeamLine& b = pair.GetSide2();
    const Shape2D* s0 = std::min(a.GetShape(), b.GetShape());
    const Shape2D* s1 = std::max(a.GetShape(), b.GetShape());
    const UBP* p0 = std::min(a.GetFirstPoint(), a.GetLastPoint());
    const UBP* p1 = std::max(a.GetFirstPoint(), a.GetLastPoint());
    return {s0, s1, p0, p1};
}

} // namespace

// Tells whether the stretch under the seam runs along the straight chord between this point and
// other, by checking each point laid on the segments it covers. The line argument is the opposite
// side of the seam and serves only to switch on the guard for patterns and holes.
bool UBP::CoversSegmentPoints(const UBP* other, const ParametricLine& line, SeamLine& seam) const
{
    // The covered segments are read below, so they have to be collected first.
    if (!other || !seam.CollectSegments(true))
        return false;
    const UBP* a = GetRepresentative();
    const UBP* b = other->GetRepresentative();
    const bool guarded = IsPatternOrHole(line.GetShape());
    for (const Segment* segment : seam.GetCoveredSegments()) {
        for (const UBPOnSegment* place : segment->GetPlaces()) {
            const UBP* point = place->GetUBP();
            if (!point)
                return false;
            // When the opposite side belongs to a pattern or hole, a point between the two ends
            // that itself belongs to a pattern or hole rules the seam out, even if it lies on the
            // chord.
            if (guarded && point != a && point != b && IsPatternOrHole(point->GetShape()))
                return false;
            if (DistanceToChord(point->GetPosition(), a->GetPosition(), b->GetPosition()) > kChordTolerance)
                return false;
        }
    }
    return true;
}

// Picks the way round the other outline whose length is closer to this stretch. For a stretch of
// 20 against a closed outline of length 100 running from 0.2 to 0.4, forward measures 20 and
// backward 80, so forward wins. A tie also goes forward, as does a missing other shape.
bool Shape2D::IsForwardSeamDirection(float start, float end, const Shape2D* other, float otherStart,
                                     float otherEnd) const
{
    if (!other)
        return true;
    const float length = std::fabs(end - start) * GetLineList().GetLength();
    const float otherLength = other->GetLineList().GetLength();
    // On an open outline only the way that does not wrap exists.
    const bool closed = other->GetLineList().IsClosed();
    // The value -1 marks a way that does not exist. At least one way remains even on an open
    // outline, because one of the two parameter comparisons holds.
    const float forward = closed || otherEnd >= otherStart
                              ? ParametricLine::GetCyclicSpan(otherStart, otherEnd, true) * otherLength
                              : -1.0f;
    const float backward = closed || otherStart >= otherEnd
                               ? ParametricLine::GetCyclicSpan(otherStart, otherEnd, false) * otherLength
                               : -1.0f;
    if (forward < 0.0f)
        return false;
    if (backward < 0.0f)
        return true;
    return std::fabs(forward - length) <= std::fabs(backward - length);
}

// For each segment of this shape with just its two end points, looks up the other uses of those
// points and sews the segment to a stretch of one shape that joins them. The maps uses and owners
// must already cover the shapes to be matched, and the new groups are appended to out.
void Shape2D::SewCoincidentSegments(const std::map<UBP*, std::vector<UBPOnSegment*>>& uses,
                                    const std::map<UBPOnSegment*, Segment*>& owners, SeamLinePairGroupList& out)
{
    const size_t n = segmentList.size();
    const bool closed = listLine.IsClosed();
    const auto placesOf = [&uses](UBP* point) {
        const auto it = uses.find(point);
        return it == uses.end() ? std::vector<UBPOnSegment*>() : it->second;
    };
    const auto ownerOf = [&owners](UBPOnSegment* place) -> Segment* {
        const auto it = owners.find(place);
        return it == owners.end() ? nullptr : it->second;
    };
    for (size_t i = 0; i < n; ++i) {
        Segment* segment = segmentList[i];
        const UBPOnSegmentList& places = segment->GetPlaces();
        // A segment with points inside is meshed from its own points.
        if (places.size() < 2 || places.size() >= 3)
            continue;
        UBPOnSegment* first = places.front();
        UBPOnSegment* last = places.back();
        // On a closed outline the neighbours wrap round: with four segments, segment 0 has 3
        // before it and 1 after it. A single segment has no neighbour.
        const Segment* previous = i > 0 ? segmentList[i - 1] : (closed && n > 1 ? segmentList[n - 1] : nullptr);
        const Segment* next = i + 1 < n ? segmentList[i + 1] : (closed && n > 1 ? segmentList[0] : nullptr);
        // The neighbouring segments use the same corner points as this one. Their places are
        // remembered so that a mere continuation of the outline is not taken for a coincident
        // stretch.
        const UBPOnSegment* before =
            previous && !previous->GetPlaces().empty() ? previous->GetPlaces().back() : nullptr;
        const UBPOnSegment* after = next && !next->GetPlaces().empty() ? next->GetPlaces().front() : nullptr;
        SeamEnd from;
        SeamEnd to;
        if (!FindSeamEnd(this, first, segment, from) || !FindSeamEnd(this, last, segment, to))
            continue;

        // Holds the points already sewn to this segment, so that one place is not paired with
        // several partners. It starts empty for each segment.
        std::set<const UBP*> used;
        for (UBPOnSegment* m : placesOf(first->GetUBP())) {
            if (m == before || m == first || used.count(m->GetRawUBP()))
                continue;
            for (UBPOnSegment* c : placesOf(last->GetUBP())) {
                // The point of m is tested again here because a seam made earlier in this inner
                // loop may have used it.
                if (c == after || c == last || used.count(c->GetRawUBP()) || used.count(m->GetRawUBP()))
                    continue;
                // Both places must lie on one shape, but not necessarily on one segment, so the
                // partner may be a stretch of several segments. It may also be another part of
                // this same shape.
                Segment* segmentM = ownerOf(m);
                Segment* segmentC = ownerOf(c);
                if (!segmentM || !segmentC || segmentM->GetShape() != segmentC->GetShape())
                    continue;
                Shape2D* other = segmentM->GetShape();
                SeamEnd otherFrom;
                SeamEnd otherTo;
                if (!FindSeamEnd(other, m, segmentM, otherFrom) || !FindSeamEnd(other, c, segmentC, otherTo))
                    continue;
                const bool direction =
                    IsForwardSeamDirection(from.outline, to.outline, other, otherFrom.outline, otherTo.outline);
                SeamLine side0;
                SeamLine side1;
                if (!SetupSeam(side0, this, from, to, true) || !SetupSeam(side1, other, otherFrom, otherTo, direction))
                    continue;
                const UBP* a = first->GetUBP();
                const UBP* b = last->GetUBP();
                // The test runs both ways, since either side may hold points off the chord that
                // the other side does not show.
                if (!a->CoversSegmentPoints(b, side0, side1) || !a->CoversSegmentPoints(b, side1, side0))
                    continue;
                // The group is handed over through out; CollectSharedPointSeams passes it on or
                // deletes it.
                SeamLinePairGroup* group =
                    SeamLinePairGroup::ConstructFromPair(new SeamLinePair(side0, side1), false, false);
                group->SetPairSeamLineFlags(true);
                out.push_back(group);
                used.insert(m->GetRawUBP());
                used.insert(c->GetRawUBP());
            }
        }
    }
}

// The uses and owners of this shape and its inner shapes are gathered in full before the first
// seam is sought, because a segment's partner may lie on a shape that comes later in the list.
void Shape2D::CollectSharedPointSeams(SeamLinePairGroupList& out)
{
    std::vector<Shape2D*> shapes{this};
    CollectInnerShapes(shapes);
    std::map<UBP*, std::vector<UBPOnSegment*>> uses;
    std::map<UBPOnSegment*, Segment*> owners;
    for (const Shape2D* shape : shapes)
        shape->CollectBoundaryPointUses(uses, owners);

    // Two single segments between the same points find each other from
    // both sides: the second finding is the first seam again.
    std::set<SeamKey> sewn;
    for (Shape2D* shape : shapes) {
        SeamLinePairGroupList found(false);
        shape->SewCoincidentSegments(uses, owners, found);
        for (SeamLinePairGroup* group : found) {
            const SeamLinePairList& pairs = group->GetSeamLinePairs();
            // The insert fails when the key is already there, which means the seam was found
            // before, and the new group is freed. A group without a pair has no key and is kept.
            if (!pairs.empty() && pairs.front() && !sewn.insert(KeyOf(*pairs.front())).second) {
                delete group;
                continue;
            }
            out.push_back(group);
        }
    }
}

} // namespace Quilvane
