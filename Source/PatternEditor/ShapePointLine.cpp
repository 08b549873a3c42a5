/*
 * Keeps a snapshot of a point edit and trades it with the document, so the same object can undo
 * and then redo. Construction captures the point positions, the linked transforms and whether the
 * whole shape was selected; that flag later decides whether a swap moves points or exchanges
 * matrices. Each swap leaves the replaced values in the snapshot, so a second swap brings them
 * back.
 */
#include "Source/PatternEditor/ShapePointLine.h"

#include <algorithm>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Point.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

namespace {

// Element type of a print; its points follow its texture, not the edit.
constexpr int kPrintTextureType = 24;

} // namespace

// The third list comes before the second in the parameters; only the first and second lists get
// their positions captured.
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

// Leaves entirelySelected as the constructor set it, so a recapture does not change which kind of
// swap runs. Listed points must be non-null.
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

void ShapePointLine::SwapPositions()
{
    kqAssert(shape != nullptr, "Shape2D", __LINE__);
    if (!shape)
        return;
    // Tested before the print type, so a wholly selected print still exchanges its matrices.
    if (entirelySelected) {
        SwapState();
        return;
    }
    if (shape->GetType() == kPrintTextureType)
        return;
    const auto swap = [](const PointList& points, std::vector<vec2>& positions) {
        kqAssert(points.size() == positions.size(), "Shape2D", __LINE__);
        const size_t count = std::min(points.size(), positions.size());
        for (size_t i = 0; i < count; ++i) {
            // Read before the move overwrites it: a point at 5 with 2 stored ends at 2 with 5
            // stored.
            const vec2 previous = points[i]->GetPosition2D();
            Point::MoveLinked(points[i], positions[i], false);
            positions[i] = previous;
        }
    };
    swap(firstList, firstPositions);
    swap(secondList, secondPositions);
    shape->RebuildGeometryWithTwins(true, true);
}

void ShapePointLine::SwapState()
{
    kqAssert(shape != nullptr, "Shape2D", __LINE__);
    if (!shape)
        return;
    std::map<const Shape2D*, mat3> current;
    // Must precede the restore, or the map would receive the restored matrices and the swap could
    // not be reversed.
    Shape2D::CollectTransforms(shape, current);
    shape->RestoreTransforms(linkedTransforms, true);
    linkedTransforms.swap(current);
}

} // namespace Quilvane
