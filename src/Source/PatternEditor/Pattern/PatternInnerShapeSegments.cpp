// Inner shapes may reach beyond their pattern or into its holes; the pieces
// there are no cloth. Their segments are marked, which leaves them and their
// points out of the mesh and out of the seams that run over them.

#include <set>
#include <vector>

#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Line/UBPOnSegmentList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

void SetPointMarks(Segment* segment, bool mark)
{
    for (UBPOnSegment* place : segment->GetPlaces()) {
        if (UBP* point = place->GetUBP())
            point->SetMarked(mark);
    }
}

} // namespace

bool Shape2D::IsSegmentOutside(const Segment* segment) const
{
    if (!segment)
        return true;
    const UBPOnSegmentList& places = segment->GetPlaces();
    if (places.size() < 2)
        return true;
    const mat3 toLocal = GetInverseWorldMatrix();
    const auto inside = [this, &toLocal](const vec2& world) {
        return IsPointInside(LineDetail::Map2D(toLocal, world));
    };
    // A point on this outline is inside and outside alike: the ends that
    // lie there say nothing.
    for (const UBPOnSegment* end : {places.front(), places.back()}) {
        const UBP* point = end->GetUBP();
        if (!point)
            return true;
        const vec2 local = LineDetail::Map2D(toLocal, point->GetPosition());
        if (!point->IsOnPatternBoundary() && !IsPointOnOutline(local))
            return !IsPointInside(local);
    }
    const size_t k = (places.size() - 1) / 2;
    return !inside((places[k]->GetPosition() + places[k + 1]->GetPosition()) * 0.5f);
}

void Pattern::UpdateInternalShapeSegments()
{
    const std::vector<Shape2D*> shapes = GetOutlineAndInnerShapes();
    std::vector<Shape2D*> holes;
    std::vector<Shape2D*> lines;
    for (size_t i = 1; i < shapes.size(); ++i)
        (shapes[i]->IsHole() ? holes : lines).push_back(shapes[i]);
    // The marks the matching left on the inner shapes' points are spent:
    // there a mark now means left out of the mesh. The outline's and the
    // holes' points stay in the mesh whatever their mark.
    for (Shape2D* shape : lines) {
        for (Segment* segment : shape->GetSegmentList()) {
            segment->SetMarked(false);
            SetPointMarks(segment, false);
        }
    }
    std::set<UBP*> marked;
    for (Shape2D* shape : lines) {
        for (Segment* segment : shape->GetSegmentList()) {
            bool outside = IsSegmentOutside(segment);
            for (size_t h = 0; !outside && h < holes.size(); ++h)
                outside = !holes[h]->IsSegmentOutside(segment);
            if (!outside)
                continue;
            segment->SetMarked(true);
            for (UBPOnSegment* place : segment->GetPlaces()) {
                if (UBP* point = place->GetUBP()) {
                    point->SetMarked(true);
                    marked.insert(point);
                }
            }
        }
    }
    // Where a marked piece meets the outline or a hole, the point stays.
    std::vector<Shape2D*> rims{this};
    rims.insert(rims.end(), holes.begin(), holes.end());
    for (Shape2D* rim : rims) {
        for (Segment* segment : rim->GetSegmentList()) {
            for (UBPOnSegment* place : segment->GetPlaces()) {
                UBP* point = place->GetUBP();
                if (point && marked.count(point))
                    point->SetMarked(false);
            }
        }
    }
}

} // namespace Quilvane
