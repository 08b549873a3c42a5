#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// The rubber-band region of the cloth-point selection tools: a rectangle
// spanned by the press point and the current point, or a free-hand lasso.
// Points are in the caller's drawing space (window pixels in 3D, model
// millimetres in the 2D window). It holds no document data.
class SelectingTool3D {
public:
    static constexpr int32_t kRectangle = 0;
    static constexpr int32_t kLasso = 1;

    virtual ~SelectingTool3D() = default;

    void SetMode(int32_t value) { mode = value; }
    int32_t GetMode() const { return mode; }
    void AddPoint(const vec2& point) { points.push_back(point); }
    // The points go; the mode and the current point stay.
    void Clear() { points.clear(); }
    bool IsEmpty() const { return points.empty(); }
    // There must be one.
    const vec2& GetLastPoint() const;
    void SetCurrentPoint(const vec2& point) { currentPoint = point; }
    const vec2& GetCurrentPoint() const { return currentPoint; }
    const std::vector<vec2>& GetPoints() const { return points; }
    // The box of every point and of the current point.
    void GetBounds(vec2& min, vec2& max) const;
    // In rectangle mode the points become the four corners spanned by the
    // first point and the current point; a lasso stays as drawn.
    void MakeRectanglePolygon();
    // Even-odd test against the closed polygon of the points; false with
    // fewer than three.
    bool IsInside(const vec2& point) const;
    // (i, j) of every position j of list i inside the region, after closing
    // a rectangle.
    void SelectPoints(const std::vector<std::vector<vec2>>& positions, std::set<std::pair<int32_t, int32_t>>& out);

    // The outline in the current colour and line state: a rectangle (at
    // most its press point held) as four segments, a lasso as a loop.
    void DrawOutline() const;
    // The outline dashed, alternating the two colours.
    void Draw(const vec3& colourA, const vec3& colourB) const;

private:
    int32_t mode = kRectangle;
    std::vector<vec2> points;
    vec2 currentPoint{0.0f, 0.0f};
};

} // namespace Quilvane
