#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/LineList.h"
#include "Source/PatternEditor/PointList.h"

namespace Quilvane {

class Shape2D;

// What a point-moving edit needs to put the points back: the points and lines
// concerned, the points' positions at capture and the matrices of the shape's
// linked copies. The lists never own their items.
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

    // Moves the points of both lists (and their instanced twins) to the
    // stored positions and keeps the positions they had, then rebuilds the
    // shape; a whole-shape snapshot exchanges its matrices instead. A print
    // keeps its points.
    void SwapPositions();
    // Exchanges the stored matrices of the shape and its linked copies with
    // the shape's.
    void SwapState();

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
    void* reference = nullptr;
    int32_t value = 0;
    bool entirelySelected = false;
    bool spare = false;

private:
    void CaptureWithSelection();
};

} // namespace Quilvane
