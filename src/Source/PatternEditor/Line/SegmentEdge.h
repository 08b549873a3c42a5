#pragma once

#include <cstdint>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Line/Edge.h"

namespace Quilvane {

class Segment;
class UBP;
class UBPOnSegment;

// One piece of an outline segment between two of its places. Its ends are
// the places' current positions, so they follow merges of boundary points.
class SegmentEdge : public Edge {
public:
    // The stored ends and points are those of the two places now.
    SegmentEdge(UBPOnSegment* start, UBPOnSegment* end, Segment* onSegment, int32_t id, int32_t previousId,
                int32_t nextId, bool outline);
    SegmentEdge(const SegmentEdge&) = default;
    SegmentEdge& operator=(const SegmentEdge&) = default;

    vec2 GetStart() const override;
    vec2 GetEnd() const override;

    // A place of the edge's range (its places included) refers to the
    // point's representative; renumbers the segment's places.
    bool ContainsPoint(const UBP* point) const;
    // Unless contained, an anchored place for the point goes into the
    // segment where the edge's range lies nearest.
    void InsertPoint(UBP* point);
    bool SharesPointWith(const SegmentEdge& other) const;
    // Over all places of the segment: the representative of the nearest
    // place within tolerance (mm); null for none.
    UBP* FindNearestPoint(const vec2& position, float tolerance) const;
    // This edge's start point's position when the other edge has that point
    // at an end, else its end point's.
    vec2 GetSharedEndPosition(const SegmentEdge& other) const;

    Segment* segment = nullptr;
    UBPOnSegment* startPlace = nullptr;
    UBPOnSegment* endPlace = nullptr;
    UBP* startPoint = nullptr;
    UBP* endPoint = nullptr;
    // −1 at the ends of an open outline.
    int32_t iPrevId = -1;
    int32_t iNextId = -1;

private:
    // The representatives of the places from startPlace to endPlace.
    bool RangeHolds(const UBP* representative) const;
};

} // namespace Quilvane
