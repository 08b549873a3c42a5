#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/PointList.h"

namespace Quilvane {

class Shape2D;

// What a point-moving edit needs to put the points back: the points and lines
// concerned, the points' positions at capture and the matrices of the shape's
// linked copies. The lists never own their items.
//
// An entry of a finished transform also carries the transform itself: the
// world offset of a move (offset), and the value of a turn or a scaling
// (transformValue: the angle in degrees in x, or the factors in x and y)
// with its world pivot.
//
// The snapshots of a single point's move (Shape2D::SnapshotPointMove and
// SnapshotPointMoveWithMode) hold no entries: the shape has no point-move
// collection.
class ShapePointLine {
public:
    ShapePointLine(Shape2D* shape, const PointList& first, const PointList& third, const PointList& second,
                   const PointList& fourth, const LineList& lines, const std::vector<uint64_t>& creatorData,
                   const vec2& offset, void* reference, int32_t value);
    ShapePointLine(Shape2D* shape, const PointList& first, const PointList& third, int32_t value);
    ShapePointLine(Shape2D* shape, int32_t value);
    ShapePointLine(const ShapePointLine&) = default;
    ShapePointLine& operator=(const ShapePointLine&) = default;
    virtual ~ShapePointLine() = default;

    // The linked transforms and both position lists anew from the document.
    void CaptureState();

    // Moves the points of both lists (with their instanced copies and their
    // symmetric twins) to the stored positions and keeps the positions they had, then rebuilds the
    // shape; a whole-shape snapshot exchanges its matrices instead. A print
    // keeps its points.
    void SwapPositions();
    // Exchanges the stored matrices of the shape and its linked copies with
    // the shape's; the patterns among them carry their flat meshes along.
    void SwapState();
    // Moves by the stored offset (negated with invert): the whole shape when
    // it was captured wholly selected, else the points of both lists.
    void Apply(bool invert);

    // Moves the whole shape by a world offset: its instanced copies by the
    // same offset, its symmetric twin's ring by the offset mirrored in x; a
    // pattern moves alone. Patterns carry their flat meshes along.
    static void MoveWholeShape(Shape2D* shape, const vec2& offset);
    // Turns the shape and its instanced copies by degrees about a world
    // pivot, and its symmetric twin's ring the other way about the mirrored
    // pivot; each copy turns about the point that stands for the pivot in its
    // own frame.
    static void TurnWholeShape(Shape2D* shape, float degrees, const vec2& pivot);
    // Moves the points (with their instanced copies) by a world offset, then
    // rebuilds the shape.
    static void MovePoints(Shape2D* shape, const std::vector<Point*>& points, const vec2& offset, bool update);
    // The shape's selected outline points, the points of its selected lines
    // and its selected control points, each once, in outline order.
    static std::vector<Point*> CollectSelectedPoints(const Shape2D* shape);
    // Runs the change; the flat mesh of every pattern among the shape and its
    // linked copies (kept in world coordinates) follows the change of that
    // pattern's world matrix.
    static void CarryingMeshes(Shape2D* shape, const std::function<void()>& change);

    Shape2D* shape = nullptr;
    PointList firstList{false};
    PointList secondList{false};
    PointList thirdList{false};
    PointList fourthList{false};
    LineList lines{false};
    std::map<const Shape2D*, mat3> linkedTransforms;
    std::vector<vec2> firstPositions;
    std::vector<vec2> secondPositions;
    std::vector<uint64_t> creatorData{0};
    vec2 offset{0.0f, 0.0f};
    vec3 transformValue{0.0f, 0.0f, 0.0f};
    vec2 pivot{0.0f, 0.0f};
    void* reference = nullptr;
    int32_t value = 0;
    bool entirelySelected = false;
    bool spare = false;

private:
    void CaptureWithSelection();
};

} // namespace Quilvane
