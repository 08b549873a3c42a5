/*
 * Remembers where a shape's points or matrices stood before an edit, and puts them back or repeats
 * the move. Construction captures the positions of the first two lists, the linked matrices and
 * whether the shape was wholly selected. That flag then steers both SwapPositions and Apply: a
 * wholly selected shape is handled through its matrices, any other through its points. The swaps
 * exchange stored and current state, so calling the same one again goes the other way. The static
 * helpers do the moving and turning on live shapes, and whole-shape changes run inside
 * CarryingMeshes so that pattern meshes keep up.
 */
#include "Source/PatternEditor/Line/ShapePointLine.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

namespace {

// Element type of a print; its points follow its texture, not the edit.
constexpr int kPrintTextureType = 24;

} // namespace

// The parameters run first, third, second, fourth, not in numerical order. Exchanging second and
// third would compile unnoticed, yet only first and second have their positions captured and
// moved.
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

// The selection is read here only. A later CaptureState refreshes matrices and positions but
// leaves entirelySelected, so the object stays in the mode it was built in.
void ShapePointLine::CaptureWithSelection()
{
    CaptureState();
    entirelySelected = shape && shape->IsWhollySelected(true);
}

void ShapePointLine::CaptureState()
{
    if (shape)
        Shape2D::CollectTransforms(shape, linkedTransforms);
    // Positions are stored by index, parallel to the points, so a list must not be reordered or
    // resized between capture and swap. The points are dereferenced unchecked and must not be
    // null.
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
    if (entirelySelected) {
        SwapState();
        return;
    }
    if (shape->GetType() == kPrintTextureType)
        return;
    const auto swap = [](const PointList& points, std::vector<vec2>& positions) {
        kqAssert(points.size() == positions.size(), "Shape2D", __LINE__);
        const size_t count = std::min(points.size(), positions.size());
        // The current position is read before the point moves, then stored in its place. A point
        // captured at (10, 0) and since dragged to (15, 0) returns to (10, 0) and leaves (15, 0)
        // for the next swap. Each point must occur once across both lists, or its second entry
        // would read the position just restored.
        for (size_t i = 0; i < count; ++i) {
            const vec2 previous = points[i]->GetPosition2D();
            // The symmetric twin's points moved with the edit and go back
            // with it (they keep the same local positions).
            Point::MoveLinked(points[i], positions[i], true);
            positions[i] = previous;
        }
    };
    swap(firstList, firstPositions);
    swap(secondList, secondPositions);
    shape->RebuildGeometryWithTwins(true, true);
}

// Only the matrices: a whole-shape pattern snapshot is not refreshed by its
// kind, as Shape2D has no general state map with a restore virtual.
void ShapePointLine::SwapState()
{
    kqAssert(shape != nullptr, "Shape2D", __LINE__);
    if (!shape)
        return;
    // The present matrices must be collected before the restore overwrites them; swapped in
    // afterwards, they become the state the next call returns to.
    std::map<const Shape2D*, mat3> current;
    Shape2D::CollectTransforms(shape, current);
    CarryingMeshes(shape, [&] { shape->RestoreTransforms(linkedTransforms, true); });
    linkedTransforms.swap(current);
}

void ShapePointLine::Apply(bool invert)
{
    kqAssert(shape != nullptr, "Shape2D", __LINE__);
    if (!shape)
        return;
    // The stored offset itself is not changed: with (3, -2) stored, invert moves by (-3, 2), and a
    // later call without it moves by (3, -2) again.
    const vec2 by = invert ? vec2(-offset.x, -offset.y) : offset;
    if (entirelySelected) {
        MoveWholeShape(shape, by);
        return;
    }
    std::vector<Point*> points(firstList.begin(), firstList.end());
    points.insert(points.end(), secondList.begin(), secondList.end());
    MovePoints(shape, points, by, true);
}

void ShapePointLine::MoveWholeShape(Shape2D* shape, const vec2& offset)
{
    if (shape)
        CarryingMeshes(shape, [&] { shape->TranslateWithTwins(offset); });
}

void ShapePointLine::TurnWholeShape(Shape2D* shape, float degrees, const vec2& pivot)
{
    if (!shape)
        return;
    using ShapeDetail::Map2D;
    const vec2 local = Map2D(shape->GetInverseWorldMatrix(), pivot);
    std::vector<Shape2D*> ring;
    GetInstanceTwins<Shape2D>(shape, ring);
    std::vector<Shape2D*> twinRing;
    if (Shape2D* twin = GetSymmetryTwin<Shape2D>(shape, true))
        GetInstanceTwins<Shape2D>(twin, twinRing);
    // All world matrices are read before anything turns, as each turn changes the matrix its pivot
    // is derived from. Ring members come first, then the twin's: with three in the ring, the twin
    // ring's second member uses entry 3 + 1 = 4.
    std::vector<mat3> worlds;
    for (Shape2D* member : ring)
        worlds.push_back(member->GetWorldMatrix());
    for (Shape2D* member : twinRing)
        worlds.push_back(member->GetWorldMatrix());
    for (size_t i = 0; i < ring.size(); ++i) {
        // Entry 0 is taken to be the shape itself and uses the given pivot directly. If the shape
        // is shifted by (100, 0) and the pivot is (110, 20), the local point is (10, 20), so a
        // copy shifted by (300, 0) turns about (310, 20).
        ring[i]->RotateAboutPoint(degrees, i == 0 ? pivot : Map2D(worlds[i], local));
        ring[i]->RefreshBounds(true, false);
    }
    for (size_t i = 0; i < twinRing.size(); ++i) {
        // The twin keeps the same local points in a mirrored frame: the
        // mirrored pivot is the same local point under the twin's matrix.
        twinRing[i]->RotateAboutPoint(-degrees, Map2D(worlds[ring.size() + i], local));
        twinRing[i]->RefreshBounds(true, false);
    }
}

void ShapePointLine::MovePoints(Shape2D* shape, const std::vector<Point*>& points, const vec2& offset, bool update)
{
    if (!shape || points.empty())
        return;
    // The offset is a world one; the points are in the shape's frame.
    const vec2 local = ShapeDetail::MapDirection(shape->GetInverseWorldMatrix(), offset);
    for (Point* point : points) {
        if (point)
            Point::TranslateLinked(point, local, false);
    }
    // One rebuild follows all the moves, so the geometry is derived from the final points and not
    // from a half-moved outline.
    shape->RebuildGeometryWithTwins(update, true);
}

std::vector<Point*> ShapePointLine::CollectSelectedPoints(const Shape2D* shape)
{
    std::vector<Point*> out;
    if (!shape)
        return out;
    // Neighbouring lines can share an end point, so the set filters repeats while the vector keeps
    // the order of first acceptance.
    std::set<const Point*> seen;
    const auto take = [&](Point* point, bool lineSelected) {
        // The insertion is tested last on purpose: a point refused on an unselected line is not
        // marked as seen, and a selected line that shares it can still take it.
        if (point && (lineSelected || point->IsSelected()) && seen.insert(point).second)
            out.push_back(point);
    };
    for (const Line* line : shape->GetLineList()) {
        const bool lineSelected = line->IsSelected();
        take(line->GetStartPoint(), lineSelected);
        for (Point* control : line->GetControlPoints())
            take(control, lineSelected);
        take(line->GetEndPoint(), lineSelected);
    }
    // Points that no line uses (an open outline's loose point).
    for (Point* point : shape->GetPointList())
        take(point, false);
    return out;
}

void ShapePointLine::CarryingMeshes(Shape2D* shape, const std::function<void()>& change)
{
    std::vector<Shape2D*> linked;
    if (shape)
        GetLinkedPrimitives<Shape2D>(shape, true, true, linked);
    // The old matrices are kept by value because the change overwrites them. The patterns are used
    // again after it, so the change must not delete any of them.
    std::vector<std::pair<Pattern*, mat3>> before;
    for (Shape2D* member : linked) {
        if (auto* pattern = dynamic_cast<Pattern*>(member))
            before.emplace_back(pattern, pattern->GetWorldMatrix());
    }
    // The change runs even for a null shape; there are then just no meshes to carry.
    change();
    for (const auto& [pattern, previous] : before) {
        // An unmoved pattern keeps its mesh exactly (no round trip through
        // an inverse).
        const mat3 now = pattern->GetWorldMatrix();
        if (!std::equal(std::begin(now.m), std::end(now.m), std::begin(previous.m)))
            pattern->CarryMesh2D(previous);
    }
}

} // namespace Quilvane
