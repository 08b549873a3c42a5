#include "Source/PatternEditor/ShapePointLine.h"

#include "Source/PatternEditor/Point.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

ShapePointLine::ShapePointLine(Shape2D* shape, const PointList& first, const PointList& third, const PointList& second,
                               const PointList& fourth, const LineList& lines, const std::vector<uint64_t>& creatorData,
                               const vec2& offset, void* reference, int32_t value)
    : shape(shape)
    , firstList(first)
    , secondList(second)
    , thirdList(third)
    , fourthList(fourth)
    , lines(lines)
    , creatorData(creatorData)
    , offset(offset)
    , reference(reference)
    , value(value)
{
    CaptureWithSelection();
}

ShapePointLine::ShapePointLine(Shape2D* shape, const PointList& first, const PointList& third, int32_t value)
    : shape(shape)
    , firstList(first)
    , thirdList(third)
    , value(value)
{
    CaptureWithSelection();
}

ShapePointLine::ShapePointLine(Shape2D* shape, int32_t value) : shape(shape), value(value)
{
    CaptureWithSelection();
}

void ShapePointLine::CaptureWithSelection()
{
    CaptureState();
    entirelySelected = shape && shape->IsWhollySelected(true);
}

void ShapePointLine::CaptureState()
{
    if (shape)
        Shape2D::CollectTransforms(shape, linkedTransforms);
    auto positions = [](const PointList& points) {
        std::vector<vec2> out;
        out.reserve(points.size());
        for (const Point* point : points)
            out.push_back(point->GetPosition2D());
        return out;
    };
    firstPositions = positions(firstList);
    secondPositions = positions(secondList);
}

} // namespace Quilvane
