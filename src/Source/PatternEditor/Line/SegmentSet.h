#pragma once

#include <set>
#include <vector>

#include "Source/Ingredient/Element/SuperVector.h"

namespace Quilvane {

class ParametricLine;
class SeamLine;
class Segment;
class Shape2D;
class UBP;

// Outline segments (of any patterns and inner shapes) that are sewn together
// and so must be meshed alike: equal interior vertex counts and boundary
// points merged pairwise. After merges several sets may hold the same
// segments; the set named by a segment's own link is the one that counts.
// The set does not own its segments (their shapes do).
class SegmentSet {
public:
    SegmentSet() = default;
    // The set of one segment, which now links to it.
    explicit SegmentSet(Segment* segment);
    SegmentSet(const SegmentSet&) = delete;
    SegmentSet& operator=(const SegmentSet&) = delete;
    virtual ~SegmentSet() = default;

    // Ordered by address: the target of a merge and the order of splits
    // follow it.
    const std::set<Segment*>& GetSegments() const { return setSegment; }
    bool IsEmpty() const { return setSegment.empty(); }

    // Gives every segment the same interior count: the largest count of the
    // segments considered (those not on piping patterns, unless all are),
    // lowered so that the shortest of them keeps a spacing of at least
    // 0.8 mm. The set must not be empty.
    void EqualiseMeshPointCounts();
    // Takes from's segments (turned round when bSameDirection is false) and
    // links them to this set's canonical set; both objects then hold the
    // union. from must be another set.
    void Merge(SegmentSet* from, bool bSameDirection);
    bool HasPatternSegmentOf(const Shape2D* pattern) const;
    bool HasSegmentOnShape(const Shape2D* shape) const;
    // The segment of the set that the line runs over (same shape, the line
    // holds the segment's middle), and that segment's direction. A set
    // without one is a programming error (null, and true).
    Segment* FindSegmentOnLine(const ParametricLine& line, bool bUsePlaces) const;
    bool GetDirectionOnLine(const ParametricLine& line, bool bUsePlaces) const;

    // Cuts every segment at the same relative position (ratio for segments
    // whose direction equals bForward, 1 − ratio for the others) and returns
    // a new set of the pieces, which still link to no set; null, with
    // nothing changed, when a join point on a pattern-kind shape of the set
    // would have to be inserted. In place mode (bUsePlaces) the cut lies at
    // the boundary point with seam ratio seamRatio (bInsertPoint false) or
    // at a new point inserted there (true); seamRatios are the seam ratios
    // of the facing side's points in seam order (strictly monotonic).
    // joinPoint, when given, is reused at the cut for the segments of its
    // own pattern. The caller merges and deletes the returned set.
    SegmentSet* Split(float ratio, float seamRatio, bool bForward, bool bUsePlaces, bool bInsertPoint,
                      bool bReferenceDirection, const std::vector<float>& seamRatios, UBP* joinPoint);

private:
    std::set<Segment*> setSegment;
};

// The garment's sewn segment sets (owning), or a temporary view of the sets
// under a seam line (not owning).
class SegmentSetList : public SuperVector<SegmentSet*> {
public:
    explicit SegmentSetList(bool ownsItems = true) : SuperVector<SegmentSet*>(ownsItems) {}

    // The first set in list order that holds the segment (not necessarily
    // its canonical set); null when none does.
    SegmentSet* FindSetContaining(const Segment* segment) const;
    // Some set of this list is also in other (false for an empty list).
    bool SharesSetWith(const SegmentSetList& other) const;
    // Whether a set of this list (the sets under one seam line) occurs among
    // other (seamLines[0]'s sets, which the caller already holds) or the sets
    // under seamLines[1…]: the seam would sew a piece of outline twice.
    bool SharesSetWithSeams(const SegmentSetList& other, const std::vector<SeamLine*>& seamLines,
                            bool bUsePlaces) const;
};

} // namespace Quilvane
