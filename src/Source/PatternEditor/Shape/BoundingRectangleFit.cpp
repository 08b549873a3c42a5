// The bounding-rectangle helpers of the UV editor's selection frame.

#include <limits>

#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The same finite extreme an untouched box starts with, so a frame that gathers nothing still
// reads as empty in IsValid.
constexpr float kLargest = std::numeric_limits<float>::max();

void MakeEmpty(BoundingRectangle& rectangle)
{
    // Minimum high and maximum low: the first point covered replaces both corners. Points A, B, C
    // and the handles keep their values, unlike after Reset.
    rectangle.SetCorners(vec2(kLargest, kLargest), vec2(-kLargest, -kLargest));
}

void CentrePoints(BoundingRectangle& rectangle)
{
    const vec2 centre = rectangle.GetCenter();
    rectangle.SetPointA(centre);
    rectangle.SetPointB(centre);
}

// An empty box has its corners crossed; taking them would open the frame to
// the whole plane.
void ExtendUnlessEmpty(BoundingRectangle& rectangle, const BoundingRectangle& box)
{
    // One crossed axis is enough to skip the box. The comparison is strict, so a flat box or a
    // single point, where minimum equals maximum, is still merged.
    if (box.GetMin().x > box.GetMax().x || box.GetMin().y > box.GetMax().y)
        return;
    rectangle.Extend(box);
}

// x' = m0·x + m3·y + m6, y' = m1·x + m4·y + m7.
vec2 MapPoint(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

} // namespace

int BoundingRectangle::GetHandleCode() const
{
    // Indexed by handle number: the bottom-left corner 0 gives 2, the rotation handle 8 gives 1.
    // The pivot, 9, lies past the table and gives 0, as no handle does.
    static constexpr int kCodes[9] = {2, 8, 3, 7, 5, 9, 4, 6, 1};
    return activeHandle >= 0 && activeHandle < 9 ? kCodes[activeHandle] : 0;
}

void BoundingRectangle::FitToShapes(BoundingRectangle& rectangle, const std::vector<Shape2D*>& shapes)
{
    MakeEmpty(rectangle);
    for (const Shape2D* shape : shapes) {
        if (!shape)
            continue;
        ExtendUnlessEmpty(rectangle, shape->GetBounds());
    }
    CentrePoints(rectangle);
}

void BoundingRectangle::FitShapes(BoundingRectangle& rectangle, const std::vector<Shape2D*>& shapes, bool pointAndLine)
{
    if (!pointAndLine) {
        // FitToShapes moves A and B to the new centre, so they are set aside here and put back
        // afterwards.
        const vec2 pointA = rectangle.GetPointA();
        const vec2 pointB = rectangle.GetPointB();
        FitToShapes(rectangle, shapes);
        rectangle.SetPointA(pointA);
        rectangle.SetPointB(pointB);
        return;
    }
    MakeEmpty(rectangle);
    for (const Shape2D* shape : shapes) {
        if (!shape)
            continue;
        // Made anew for each shape, so no shape's extent carries over into the next. Only the
        // first box is merged; the outline box is a required output that goes unused.
        BoundingRectangle withControls;
        BoundingRectangle outline;
        shape->ComputeBoundsInto(withControls, outline, true);
        ExtendUnlessEmpty(rectangle, withControls);
    }
}

void BoundingRectangle::FitToUVPoints(BoundingRectangle& rectangle, const std::vector<UVPointSet>& pieces)
{
    MakeEmpty(rectangle);
    for (const UVPointSet& piece : pieces) {
        for (const vec2& point : piece.points)
            rectangle.Extend(MapPoint(piece.matrix, point));
    }
    CentrePoints(rectangle);
}

} // namespace Quilvane
