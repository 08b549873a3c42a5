// Checks of a shape's sewing segments: the region their polylines bound,
// their order along the outline, whether a candidate path stays out of the
// region, and whether their places are well formed. Nothing here changes the
// shape.

#include <vector>

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

using namespace ShapeDetail;

namespace {

// Successive places closer than this would give a zero-length boundary piece.
constexpr float kPlaceSpacing = 1e-5f;

// Calls f(a, b) for each pair of successive places of every segment, both
// mapped into the shape's frame.
template <typename F>
void ForEachSegmentPiece(const SegmentList& segments, const mat3& toLocal, F f)
{
    for (const Segment* segment : segments) {
        if (!segment)
            continue;
        const UBPOnSegmentList& places = segment->GetPlaces();
        for (size_t i = 1; i < places.size(); ++i)
            f(Map2D(toLocal, places[i - 1]->GetPosition()), Map2D(toLocal, places[i]->GetPosition()));
    }
}

// Places of the segment's list, successive ones apart and on different points.
bool HasWellFormedPlaces(const Segment* segment)
{
    if (!segment)
        return false;
    const UBPOnSegmentList& places = segment->GetPlaces();
    if (places.size() < 2)
        return false;
    for (size_t i = 1; i < places.size(); ++i) {
        // Coinciding places come from outline geometry (a very short line,
        // merged points), so they refuse the segments instead of asserting.
        if (places[i - 1]->GetUBP() == places[i]->GetUBP())
            return false;
        if (Vec2Distance(places[i - 1]->GetPosition(), places[i]->GetPosition()) < kPlaceSpacing)
            return false;
    }
    return true;
}

bool JoinsSamePoints(const Segment* segment, const UBP* a, const UBP* b)
{
    if (!segment || segment->GetPlaces().size() != 2)
        return false;
    const UBP* first = segment->GetPlaces()[0]->GetUBP();
    const UBP* last = segment->GetPlaces()[1]->GetUBP();
    return (first == a && last == b) || (first == b && last == a);
}

} // namespace

bool Shape2D::IsPointInsideSegments(const vec2& p) const
{
    if (segmentList.empty())
        return false;
    const mat3 toLocal = GetInverseWorldMatrix();
    return IsInsideByRayParity(p, [&](auto&& visit) { ForEachSegmentPiece(segmentList, toLocal, visit); });
}

bool Shape2D::AreSegmentsOrdered() const
{
    const Segment* previous = nullptr;
    for (const Segment* segment : segmentList) {
        if (!segment || !(segment->GetStart(false) < segment->GetEnd(false)))
            return false;
        if (previous && !(previous->GetStart(false) < segment->GetStart(false)))
            return false;
        previous = segment;
    }
    return true;
}

bool Shape2D::IsSegmentPathOutside(const Segment* candidate) const
{
    if (!candidate || candidate->GetPlaces().size() < 2)
        return true;
    const UBPOnSegmentList& places = candidate->GetPlaces();
    const mat3 toLocal = GetInverseWorldMatrix();
    const UBPOnSegment* firstPlace = places.front();
    const UBPOnSegment* lastPlace = places.back();
    const vec2 first = Map2D(toLocal, firstPlace->GetPosition());
    const vec2 last = Map2D(toLocal, lastPlace->GetPosition());
    const bool fixedFirst = firstPlace->IsFixed();
    const bool fixedLast = lastPlace->IsFixed();

    // A fixed end lies on the region's boundary, where the parity test says
    // nothing; only free ends are judged by themselves.
    if (!(fixedFirst && fixedLast))
        return (fixedFirst || !IsPointInsideSegments(first)) && (fixedLast || !IsPointInsideSegments(last));
    if (places.size() > 2)
        return !IsPointInsideSegments(Map2D(toLocal, places[1]->GetPosition()));
    const UBP* a = firstPlace->GetUBP();
    const UBP* b = lastPlace->GetUBP();
    for (const Segment* segment : segmentList) {
        if (JoinsSamePoints(segment, a, b))
            return true;
    }
    return !IsPointInsideSegments((first + last) * 0.5f);
}

bool Shape2D::CheckSegmentPoints() const
{
    for (const Segment* segment : segmentList) {
        if (!HasWellFormedPlaces(segment))
            return false;
    }
    if (GetType() == kPatternType) {
        std::vector<Shape2D*> inner;
        CollectInnerShapes(inner);
        for (const Shape2D* shape : inner) {
            if (shape && shape != this && !shape->CheckSegmentPoints())
                return false;
        }
    }
    return true;
}

} // namespace Quilvane
