// Holding the pointer on directions through a reference point, the guide
// lines that show those directions, and the 2D grid's layout and settings.
// The drawing of guides, box and grid is in GL/Editor2DDraw.cpp.

#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Guide lines reach this far on each side of their reference point (mm).
constexpr float kGuideReach = 10000.0f;
// A fine grid needs more than this many pixels a cell.
constexpr double kMinFineCellPixels = 10.0;
// The coarse grid is this many steps wide while it adjusts with the zoom.
constexpr float kCoarseGridFactor = 10.0f;

vec2 MapPoint(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

vec2 MapDirection(const mat3& m, const vec2& d)
{
    return vec2(m[0] * d.x + m[3] * d.y, m[1] * d.x + m[4] * d.y);
}

vec2 Perpendicular(const vec2& d)
{
    return vec2(-d.y, d.x);
}

// The indices of the lines k × step that cover [low, high] with one line
// of margin on each side, as whole numbers in double so that no view
// position overflows them.
void CoverRange(double low, double high, double step, double& first, double& last)
{
    first = std::trunc(low / step) - 1.0;
    last = std::trunc(high / step) + 1.0;
}

bool WithinLineCap(const Editor2D::GridLines& grid)
{
    const double cap = Editor2D::kMaxGridLinesPerFamily;
    return grid.xLast - grid.xFirst + 1.0 <= cap && grid.yLast - grid.yFirst + 1.0 <= cap;
}

} // namespace

float Editor2D::GetGridStep()
{
    const PatternWindowSnappingBase* tool = GetSnappingTool();
    if (tool == nullptr)
        return 0.0f;
    const float step = tool->GetSnapDistance();
    // A step of 0 (or NaN) would divide every grid computation by zero.
    return std::isfinite(step) && step >= kMinGridStep ? step : kMinGridStep;
}

void Editor2D::ConstrainToDirections(vec2& offset, const vec2& reference, const std::vector<vec2>& directions)
{
    const vec2 pointer = GetGhostCurrentPoint();
    float nearest = 0.0f;
    bool found = false;
    for (const vec2& direction : directions) {
        vec2 unit = direction;
        Vec2Normalize(unit);
        const vec2 fromReference = pointer - reference;
        const vec2 foot = reference + unit * (fromReference.x * unit.x + fromReference.y * unit.y);
        const float distance = Vec2Distance(pointer, foot);
        // Strictly nearer: of equal candidates the first stays.
        if (!found || distance < nearest) {
            nearest = distance;
            offset = foot - reference;
            found = true;
        }
    }

    const PatternWindowSnappingBase* snapping = GetSnappingTool();
    if (snapping != nullptr && snapping->IsGridOn()) {
        const float step = GetGridStep();
        vec2 unit = offset;
        const float length = Vec2Normalize(unit);
        // The offset's length rounded to the grid step, halves up.
        offset = unit * (step * static_cast<float>(SaturatingCast<int>((length + step / 2.0f) / step)));
    }

    guidePoints.clear();
    for (const vec2& direction : directions) {
        guidePoints.push_back(reference + direction * kGuideReach);
        guidePoints.push_back(reference - direction * kGuideReach);
    }
}

void Editor2D::ConstrainToAxisDirections(vec2& offset, const vec2& reference)
{
    // 0°, 90°, 45° and 135°; their guide lines run 10000 mm along each axis
    // and each diagonal.
    static const std::vector<vec2> kAxisDirections = {vec2(1.0f, 0.0f), vec2(0.0f, 1.0f), vec2(1.0f, 1.0f),
                                                      vec2(-1.0f, 1.0f)};
    ConstrainToDirections(offset, reference, kAxisDirections);
}

void Editor2D::ConstrainToShapeLine(vec2& offset, Shape2D* shape)
{
    if (shape == nullptr)
        return;
    const LineList& lines = shape->GetLineList();
    const mat3 world = shape->GetWorldMatrix();
    const vec2 reference = MapPoint(world, lines.EvaluateAt(0.5f));
    // The list's normal is its direction turned by +90°.
    const vec2 normal = lines.EvaluateNormalAt(0.5f);
    vec2 tangent = MapDirection(world, vec2(normal.y, -normal.x));
    Vec2Normalize(tangent);
    ConstrainToDirections(offset, reference, {tangent, Perpendicular(tangent)});
}

void Editor2D::ConstrainToPickedElement(vec2& offset)
{
    const Point* point = currentShape != nullptr ? currentShape->GetPickedPoint() : nullptr;
    const Line* line = currentShape != nullptr ? currentShape->GetPickedLine() : nullptr;
    if (point == nullptr && line == nullptr) {
        offset = vec2(1.0f, 0.0f);
        return;
    }
    const mat3 world = currentShape->GetWorldMatrix();
    std::vector<vec2> directions;
    auto addTangent = [&](const Line& along, float t) {
        vec2 tangent = MapDirection(world, along.GetTangentAt(t));
        Vec2Normalize(tangent);
        directions.push_back(tangent);
        directions.push_back(Perpendicular(tangent));
    };
    vec2 local;
    if (point != nullptr) {
        // The directions of the outline lines that meet at the point; a
        // point on no line (a control point) takes the axes.
        local = point->GetPosition2D();
        const LineList& lines = currentShape->GetLineList();
        if (const Line* ending = lines.FindLineEndingAt(point))
            addTangent(*ending, 1.0f);
        if (const Line* starting = lines.FindLineStartingAt(point))
            addTangent(*starting, 0.0f);
        if (directions.empty())
            directions = {MapDirection(world, vec2(1.0f, 0.0f)), MapDirection(world, vec2(0.0f, 1.0f))};
    } else {
        local = line->EvaluateAt(currentShape->GetPickedLineParam());
        addTangent(*line, currentShape->GetPickedLineParam());
    }
    ConstrainToDirections(offset, MapPoint(world, local), directions);
}

bool Editor2D::ComputeGrid(int viewportWidth, GridLines& fine, GridLines& coarse) const
{
    fine = GridLines();
    coarse = GridLines();
    // The grid's switches are shared by every 2D tool: it shows whichever
    // tool is current, the transform tool as much as a drawing one.
    const Camera* camera = GetActive2DCamera();
    if (camera == nullptr || !PatternWindowSnappingBase::IsGridShown())
        return false;
    const double step = GetGridStep();
    const vec3 centre = camera->GetPosition();
    const double halfWidth = camera->GetHalfWidth();
    const double halfHeight = camera->GetHalfHeight();
    auto layout = [&](GridLines& grid, double gridStep) {
        grid.step = static_cast<float>(gridStep);
        CoverRange(centre.x - halfWidth, centre.x + halfWidth, gridStep, grid.xFirst, grid.xLast);
        CoverRange(centre.y - halfHeight, centre.y + halfHeight, gridStep, grid.yFirst, grid.yLast);
        grid.drawn = WithinLineCap(grid);
    };

    layout(fine, step);
    // Whole cells across the view; none (a step wider than the view) means
    // the cells cannot be counted and there is no fine grid.
    const double cells = std::trunc(2.0 * halfWidth / step);
    fine.drawn = fine.drawn && cells >= 1.0 && viewportWidth / cells > kMinFineCellPixels;

    layout(coarse, gridAutoAdjust ? step * kCoarseGridFactor : step);
    return true;
}

bool Editor2D::GetShowGrid() const
{
    return PatternWindowSnappingBase::IsGridShown();
}

void Editor2D::SetShowGrid(bool on)
{
    PatternWindowSnappingBase::SetGridShown(on);
}

bool Editor2D::GetSnapToGrid() const
{
    return PatternWindowSnappingBase::IsGridOn();
}

void Editor2D::SetSnapToGrid(bool on)
{
    PatternWindowSnappingBase::SetGridOn(on);
}

double Editor2D::GetGridDistanceDisplay() const
{
    const PatternWindowSnappingBase* tool = GetSnappingTool();
    if (tool == nullptr)
        return 0.0;
    return Library::GetInstance()->ToDisplayUnit(tool->GetSnapDistance());
}

void Editor2D::SetGridDistanceDisplay(double value)
{
    PatternWindowSnappingBase* tool = GetSnappingTool();
    if (tool == nullptr || !std::isfinite(value))
        return;
    const float millimetres = Library::GetInstance()->FromDisplayUnit(static_cast<float>(value));
    if (!std::isfinite(millimetres))
        return;
    tool->SetSnapDistance(std::max(millimetres, kMinGridStep));
}

} // namespace Quilvane
