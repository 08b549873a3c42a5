#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

class Shape2D;

// The preview part of 2D tools: the outline being drawn, as placed points
// (millimetres, in drawing order) with one type each as the shape builder
// reads them (0 a corner or segment point, 3 a curve control point), and the
// pointer's current point. The view tool's preview is the shared store of
// the outline that the shape-creation modes draw point by point.
class PatternWindowGhostBase {
public:
    static constexpr int32_t kCornerPoint = 0;
    static constexpr int32_t kControlPoint = 3;
    // Closer than this to the last placed point, the pointer adds no segment.
    static constexpr float kSamePointDistance = 0.55f;

    virtual ~PatternWindowGhostBase();

    // Callers keep the two lists the same length.
    void AddPoint(const vec2& point) { points.push_back(point); }
    void AddPointType(int32_t type) { pointTypes.push_back(type); }
    std::vector<vec2>& GetPoints() { return points; }
    const std::vector<vec2>& GetPoints() const { return points; }
    std::vector<int32_t>& GetPointTypes() { return pointTypes; }
    const std::vector<int32_t>& GetPointTypes() const { return pointTypes; }
    // An index at or past the end is a programming error: reported, nothing
    // written.
    void SetPoint(size_t index, const vec2& point);
    void SetPointType(size_t index, int32_t type);
    void SetPoints(const std::vector<vec2>& list) { points = list; }
    void SetPointTypes(const std::vector<int32_t>& list) { pointTypes = list; }
    // Empties both lists; the current point stays.
    void ClearPoints()
    {
        points.clear();
        pointTypes.clear();
    }
    const vec2& GetCurrentPoint() const { return currentPoint; }
    void SetCurrentPoint(const vec2& point) { currentPoint = point; }
    // While set (the polygon-length dialog is open) the preview leaves the
    // pointer out and labels the last placed segment with its length.
    bool IsShowSegmentLength() const { return showSegmentLength; }
    void SetShowSegmentLength(bool on) { showSegmentLength = on; }

    // The polyline the preview shows: the placed points with the pointer
    // added as the drawing would place it (a curve's second handle, a new
    // segment) unless it lies on the last point or the segment length is
    // shown. Types come out one per point, padded with corners.
    void BuildPreview(std::vector<vec2>& outPoints, std::vector<int32_t>& outTypes) const;
    // The same on lists of the caller's; an empty list takes the pointer.
    static void ExtendPreview(std::vector<vec2>& list, std::vector<int32_t>& types, const vec2& current,
                              bool showSegmentLength);
    // Draws the preview in the colour (RGB) in pattern coordinates; only for
    // a part of a 2D tool, whose mode chooses the outline's style.
    void DrawGhost(const vec3& colour) const;
    // A throw-away open or closed shape through preview points; control
    // points keep their kind, every other type is a corner.
    static std::unique_ptr<Shape2D> MakePreviewShape(const std::vector<vec2>& list, const std::vector<int32_t>& types,
                                                     bool closed);
    // The shape's outline lines in one colour with the display flags, under
    // its world matrix.
    static void DrawOutline(const Shape2D& shape, const vec3& colour, unsigned int flags);

    // The 2D editor's names for the same state.
    std::vector<vec2>& GetGhostPoints() { return points; }
    const std::vector<vec2>& GetGhostPoints() const { return points; }
    std::vector<int32_t>& GetGhostPointTypes() { return pointTypes; }
    const std::vector<int32_t>& GetGhostPointTypes() const { return pointTypes; }
    bool GetLastPointFollowsPointer() const { return showSegmentLength; }
    void SetLastPointFollowsPointer(bool on) { showSegmentLength = on; }

private:
    std::vector<vec2> points;
    std::vector<int32_t> pointTypes;
    bool showSegmentLength = false;
    vec2 currentPoint{0.0f, 0.0f};
};

} // namespace Quilvane
