// Drawing a polygon point by point on the current tool's ghost polyline:
// clicks add corners, drags pull curve handles out of them, a click on the
// first point closes the outline and one on the last point ends it open.
// The ghost's drawing is in GL/Editor2DDraw.cpp.

#include <algorithm>

#include <QCoreApplication>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/Editor2DPolygon.cpp";

// Ghost point types.
constexpr int32_t kCorner = 0;
constexpr int32_t kControlCorner = 2;
constexpr int32_t kControlPoint = 3;
// Pick flags of the shape under a polygon click: lines and insides.
constexpr unsigned int kPolygonPickFlags = 20;
constexpr float kPickPixels = 6.0f;
// Below this distance (mm) the pointer sits on the last ghost point.
constexpr float kRubberBandMinimum = 0.55f;

float ClickTolerance()
{
    return std::max(Editor2D::PixelsToMillimetres(kPickPixels), kRubberBandMinimum);
}

// How far a drag must leave its corner before it pulls out a handle.
float HandleThreshold()
{
    return std::max(Editor2D::PixelsToMillimetres(kPickPixels), 1.65f) * 2.3f;
}

bool IsNear(const vec2& a, const vec2& b, float tolerance)
{
    return Vec2Distance(a, b) <= tolerance;
}

vec2 Reflect(const vec2& point, const vec2& through)
{
    return through * 2.0f - point;
}

// The index of the last corner, scanning back from `from`; −1 when none.
int FindLastCorner(const std::vector<int32_t>& types, int from)
{
    for (int i = from; i >= 0; --i) {
        if (types[static_cast<size_t>(i)] == kCorner)
            return i;
    }
    return -1;
}

void EraseFirst(std::vector<int32_t>& values, int32_t value)
{
    const auto it = std::find(values.begin(), values.end(), value);
    if (it != values.end())
        values.erase(it);
}

bool Contains(const std::vector<int32_t>& values, int32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

void Editor2D::AddPolygonPoint(const vec2& point)
{
    const std::vector<vec2>& ghost = GetGhostPoints();
    const std::vector<int32_t>& types = GetGhostPointTypes();
    const float tolerance = ClickTolerance();
    // A second click on the only point adds nothing.
    if (ghost.size() == 1 && IsNear(ghost.front(), pressPoint, tolerance))
        return;

    const int16_t mode = GetEditMode();
    Shape2D* shape = nullptr;
    if (mode != EditModePleatsFold) {
        shape = dynamic_cast<Shape2D*>(
            Pick(pressPoint, PixelsToMillimetres(kPickPixels), false, kPolygonPickFlags, GetActive2DCamera(), false));
        PickShapeAt(shape, point, pressPoint, snapClickToShape);
        lastPoint = pressPoint;
        SetGhostCurrentPoint(pressPoint);
        if (mode == EditModeInternalPolygon && ghost.empty()) {
            if (shape == nullptr) {
                ShowMessageBox(QCoreApplication::translate("Editor2D", "Please click within a Pattern."));
                Reset();
                return;
            }
            SetSmartPanningActive(true);
        }
    }

    if (ghost.size() > 2 && IsNear(ghost.front(), pressPoint, tolerance)) {
        FinishPolygon(shape, true);
        Reset();
        return;
    }
    if (ghost.size() > 1 && !types.empty() && types.back() != kControlPoint &&
        IsNear(ghost.back(), pressPoint, tolerance)) {
        FinishPolygon(shape, false);
        Reset();
        return;
    }
    const bool controlCorner =
        controlHeld && !types.empty() && mode != EditModePleatsFold && types.back() != kControlPoint;
    AddGhostPoint(pressPoint);
    AddGhostPointType(controlCorner ? kControlCorner : kCorner);
}

void Editor2D::AddCurveHandleClick(vec2& point)
{
    std::vector<vec2>& ghost = GetGhostPoints();
    std::vector<int32_t>& types = GetGhostPointTypes();
    if (types.empty() || types.back() != kControlPoint || ghost.size() != types.size())
        return;
    const int corner = FindLastCorner(types, static_cast<int>(types.size()) - 1);
    kqAssert(corner >= 0, kSource, __LINE__);
    if (corner < 0)
        return;
    const float tolerance = ClickTolerance();

    if (ghost.size() > 3 && IsNear(ghost.front(), pressPoint, tolerance)) {
        // The handle of the segment that closes the outline.
        AddGhostPoint(ghost.front());
        AddGhostPointType(kControlPoint);
        penCurveStarts.push_back(static_cast<int32_t>(ghost.size()) - 1);
    } else if (IsNear(ghost[static_cast<size_t>(corner)], pressPoint, tolerance)) {
        // Back onto the last corner: the handles after it are dropped.
        point = ghost[static_cast<size_t>(corner)];
        ghost.erase(ghost.begin() + corner, ghost.end());
        types.erase(types.begin() + corner, types.end());
        penCornerMarks.push_back(static_cast<int32_t>(ghost.size()));
    } else {
        AddGhostPoint(pressPoint);
        AddGhostPointType(kControlPoint);
        penCurveStarts.push_back(static_cast<int32_t>(ghost.size()) - 1);
    }
}

void Editor2D::DragPolygonHandle()
{
    if (!IsToolClickInput())
        return;
    std::vector<vec2>& ghost = GetGhostPoints();
    std::vector<int32_t>& types = GetGhostPointTypes();
    if (types.empty() || types.back() == kControlCorner || ghost.size() != types.size())
        return;
    const int n = static_cast<int>(types.size());
    const int last = n - 1;
    const float threshold = HandleThreshold();
    const vec2 p = GetGhostCurrentPoint();
    auto at = [&](int i) -> vec2& { return ghost[static_cast<size_t>(i)]; };
    auto typeAt = [&](int i) { return types[static_cast<size_t>(i)]; };

    if (typeAt(last) == kCorner) {
        if (Vec2Distance(p, at(last)) <= threshold)
            return;
        // The drag leaves a fresh corner.
        if (n >= 2 && typeAt(n - 2) == kCorner && Vec2Distance(at(last), at(n - 2)) > threshold) {
            // The straight segment into the corner becomes a curve.
            const vec2 cornerPoint = at(last);
            const vec2 previous = at(n - 2);
            ghost.insert(ghost.begin() + last, previous);
            types.insert(types.begin() + last, kControlPoint);
            penCurveStarts.push_back(last);
            ghost.insert(ghost.begin() + last + 1, Reflect(p, cornerPoint));
            types.insert(types.begin() + last + 1, kControlPoint);
        } else if (n >= 2 && typeAt(n - 2) == kControlPoint) {
            EraseFirst(penCurveStarts, n - 2);
            EraseFirst(penCornerMarks, n - 1);
        }
        AddGhostPoint(p);
        AddGhostPointType(kControlPoint);
        // The incoming handle mirrors the outgoing one.
        const int handle = static_cast<int>(ghost.size()) - 1;
        if (handle >= 3 && typeAt(handle - 1) == kCorner && typeAt(handle - 2) == kControlPoint)
            at(handle - 2) = Reflect(p, at(handle - 1));
        return;
    }

    if (typeAt(last) != kControlPoint || last < 1)
        return;
    int j = FindLastCorner(types, n - 2);
    if (j < 1)
        j = 0;
    if (Vec2Distance(p, at(j)) >= threshold) {
        at(last) = p;
        if (n - 3 >= 1 && typeAt(n - 3) == kControlPoint && typeAt(n - 2) == kCorner)
            at(n - 3) = Reflect(p, at(n - 2));
        return;
    }

    // The handle came back to its corner: the drag is undone.
    if (j < 2 || typeAt(j - 1) == kControlCorner) {
        PopGhostPoint();
        PopGhostPointType();
    } else if (typeAt(j - 1) != kControlPoint) {
        return;
    } else if (Contains(penCurveStarts, j - 2)) {
        // The curve collapses back into a corner.
        PopGhostPoint();
        const vec2 kept = ghost.back();
        ghost.resize(ghost.size() - 3);
        types.resize(types.size() - 4);
        AddGhostPoint(kept);
        AddGhostPointType(kCorner);
        EraseFirst(penCurveStarts, j - 2);
    } else {
        if (!Contains(penCurveStarts, j - 1))
            penCurveStarts.push_back(j - 1);
        PopGhostPointType();
        PopGhostPoint();
        const vec2 kept = ghost.back();
        ghost.resize(ghost.size() - 2);
        AddGhostPoint(kept);
        AddGhostPoint(kept);
    }
}

bool Editor2D::UpdatePolygonHover(bool shift)
{
    const std::vector<vec2>& ghost = GetGhostPoints();
    const std::vector<int32_t>& types = GetGhostPointTypes();
    const bool drawing = !ghost.empty() && ghost.size() == types.size();
    if (drawing) {
        if (shift) {
            const vec2 previous = ghost.back();
            vec2 offset(0.0f, 0.0f);
            ConstrainToAxisDirections(offset, previous);
            SetGhostCurrentPoint(previous + offset);
        }
        // The pointer is drawn to the first point, the last corner or the
        // corner before the handle being placed.
        const float magnet = PixelsToMillimetres(kPickPixels);
        vec2 current = GetGhostCurrentPoint();
        if (IsNear(ghost.front(), current, magnet)) {
            current = ghost.front();
        } else if (types.back() != kControlPoint) {
            if (IsNear(ghost.back(), current, magnet))
                current = ghost.back();
        } else {
            const int corner = FindLastCorner(types, static_cast<int>(types.size()) - 1);
            kqAssert(corner >= 0, kSource, __LINE__);
            if (corner > 0 && IsNear(ghost[static_cast<size_t>(corner)], current, magnet))
                current = ghost[static_cast<size_t>(corner)];
        }
        SetGhostCurrentPoint(current);
    }
    PatternWindowSnappingBase* snapping = GetSnappingTool();
    if (snapping != nullptr && snapping->IsSmartGuideSnappingOn())
        SetGhostCurrentPoint(snapping->SnapToSmartGuide(GetGhostCurrentPoint()));
    return drawing;
}

void Editor2D::BuildGhostDrawList(PatternWindowGhostBase* tool, std::vector<vec2>& points,
                                  std::vector<int32_t>& types) const
{
    points.clear();
    types.clear();
    if (tool == nullptr)
        return;
    if (tool->GetPoints().empty()) {
        if (ghostSource != nullptr)
            points = *ghostSource;
    } else {
        points = tool->GetPoints();
        types = tool->GetPointTypes();
    }
    PatternWindowGhostBase::ExtendPreview(points, types, tool->GetCurrentPoint(), tool->IsShowSegmentLength());
}

} // namespace Quilvane
