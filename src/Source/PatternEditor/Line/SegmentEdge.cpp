/*
 * Treats the stretch between two places of a segment as an edge whose ends are read from the
 * places at each call. Membership tests walk the segment's place list from the start place's index
 * to the end place's, so the list is renumbered first to make those indices match the current
 * order. Points are compared there through their representatives, so merged points count as one.
 */
#include "Source/PatternEditor/Line/SegmentEdge.h"

#include <cmath>

#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Line/UBPOnSegmentList.h"

namespace Quilvane {

namespace {

vec2 PlacePosition(const UBPOnSegment* place)
{
    return place ? place->GetPosition() : vec2(0.0f, 0.0f);
}

} // namespace

// The base class gets a copy of the positions at construction, whereas GetStart and GetEnd ask the
// places again. Null places give (0, 0) and null points.
SegmentEdge::SegmentEdge(UBPOnSegment* start, UBPOnSegment* end, Segment* onSegment, int32_t id, int32_t previousId,
                         int32_t nextId, bool outline)
    : Edge(PlacePosition(start), PlacePosition(end), id, outline)
    , segment(onSegment)
    , startPlace(start)
    , endPlace(end)
    , startPoint(start ? start->GetRawUBP() : nullptr)
    , endPoint(end ? end->GetRawUBP() : nullptr)
    , iPrevId(previousId)
    , iNextId(nextId)
{
}

vec2 SegmentEdge::GetStart() const
{
    return PlacePosition(startPlace);
}

vec2 SegmentEdge::GetEnd() const
{
    return PlacePosition(endPlace);
}

bool SegmentEdge::RangeHolds(const UBP* representative) const
{
    if (!segment || !startPlace || !endPlace || !representative)
        return false;
    UBPOnSegmentList& places = segment->GetPlaces();
    places.Renumber();
    const uint32_t first = startPlace->GetListIndex();
    const uint32_t last = endPlace->GetListIndex();
    // Both end places count. If the start place comes after the end place in the list, the loop
    // does not run and the answer is false.
    for (uint32_t i = first; i <= last && i < places.size(); ++i) {
        if (places[i] && places[i]->GetUBP() == representative)
            return true;
    }
    return false;
}

bool SegmentEdge::ContainsPoint(const UBP* point) const
{
    return point && RangeHolds(point->GetRepresentative());
}

void SegmentEdge::InsertPoint(UBP* point)
{
    if (!point || !segment || !startPlace || !endPlace || ContainsPoint(point))
        return;
    // ContainsPoint renumbered the places.
    segment->GetPlaces().InsertNearest(point, startPlace->GetListIndex(), endPlace->GetListIndex());
}

bool SegmentEdge::SharesPointWith(const SegmentEdge& other) const
{
    if (!segment || !startPlace || !endPlace || !other.segment || !other.startPlace || !other.endPlace)
        return false;
    UBPOnSegmentList& places = segment->GetPlaces();
    places.Renumber();
    other.segment->GetPlaces().Renumber();
    for (uint32_t i = startPlace->GetListIndex(); i <= endPlace->GetListIndex() && i < places.size(); ++i) {
        // A place without a point never matches, because RangeHolds rejects null.
        if (places[i] && other.RangeHolds(places[i]->GetUBP()))
            return true;
    }
    return false;
}

UBP* SegmentEdge::FindNearestPoint(const vec2& position, float tolerance) const
{
    if (!segment)
        return nullptr;
    const UBPOnSegment* best = nullptr;
    float bestDistance = 0.0f;
    for (const UBPOnSegment* place : segment->GetPlaces()) {
        if (!place || !place->GetUBP())
            continue;
        const vec2 p = place->GetPosition();
        const float d = std::hypot(p.x - position.x, p.y - position.y);
        // The strict comparison keeps the earlier place when two are equally near.
        if (!best || d < bestDistance) {
            best = place;
            bestDistance = d;
        }
    }
    return best && bestDistance <= tolerance ? best->GetUBP() : nullptr;
}

vec2 SegmentEdge::GetSharedEndPosition(const SegmentEdge& other) const
{
    // Here the stored raw points are compared, not the representatives. When the edges share both
    // ends, the start point is chosen.
    const UBP* shared =
        (startPoint && (startPoint == other.startPoint || startPoint == other.endPoint)) ? startPoint : endPoint;
    return shared ? shared->GetPosition() : vec2(0.0f, 0.0f);
}

} // namespace Quilvane
