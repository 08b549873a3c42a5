// The press in the shape drawing modes and in the point-adding mode.

#include <algorithm>
#include <cfloat>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/LineHelpers.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternBlock.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/Point.h"
#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

namespace {

constexpr float kPickPixels = 6.0f;
constexpr float kSnapPixels = 10.0f;
// Tolerances never shrink below this at high zoom.
constexpr float kMinTolerance = 0.55f;
// The pattern under a press: its lines or its inside.
constexpr unsigned int kOnOrInside = Shape2D::kPickLines | Shape2D::kPickInside;
constexpr unsigned int kPointOrLine = Shape2D::kPickPoints | Shape2D::kPickLines;
// Ghost point kinds: a corner, a point of a free curve, a curve handle.
constexpr int32_t kCorner = 0;
constexpr int32_t kFreeCurvePoint = 2;
constexpr int32_t kCurveHandle = 3;

namespace Cursor {
constexpr int kPolygon = 14;
constexpr int kInnerPolygon = 15;
constexpr int kRectangle = 16;
constexpr int kInnerRectangle = 17;
constexpr int kAddPoint = 18;
constexpr int kCircle = 27;
constexpr int kInnerCircle = 28;
} // namespace Cursor

// Converts screen pixels to millimetres with a floor: pixels worth 0.3 mm give 0.55, pixels worth
// 2 mm give 2.
float AtLeastMinimum(float pixels)
{
    return std::max(Editor2D::PixelsToMillimetres(pixels), kMinTolerance);
}

// FLT_MAX in both coordinates means no snap. Callers preset it, because FindDrawingSnapPoint
// leaves the point untouched when no corner is near.
bool IsSnapFound(const vec2& point)
{
    return point.x != FLT_MAX || point.y != FLT_MAX;
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("PatternEditor", text);
}

} // namespace

// The sewing reset also clears the ghost points and their kinds, so anything still needed from the
// drawing must be read before this call.
void PatternEditor::ResetPressTool()
{
    ResetSewingTool();
    SetDrawingInProgress(false);
}

// Measures from pressPoint, not from the incoming value of point, so pressPoint must be set before
// the call.
void PatternEditor::FindDrawingSnapPoint(vec2& point) const
{
    float best = AtLeastMinimum(kSnapPixels);
    for (const Shape2D* pattern : const_cast<PatternEditor*>(this)->GetPatterns()) {
        if (!pattern)
            continue;
        const mat3 toWorld = pattern->GetWorldMatrix();
        for (const Point* corner : pattern->GetPointList()) {
            const vec2 world = LineDetail::Map2D(toWorld, corner->GetPosition2D());
            const float distance = Vec2Distance(world, pressPoint);
            // The radius shrinks to each hit, so the nearest corner wins; on equal distances the
            // later one does. Corners are mapped to world space first because pressPoint is in it.
            if (distance <= best) {
                best = distance;
                point = world;
            }
        }
    }
}

void PatternEditor::PressDrawShape(int16_t mode, const vec2& position, int& cursor)
{
    // The base press stores the snapped position so; the polygon helpers
    // read it from there.
    pressPoint = position;
    switch (mode) {
    case 0: PressPolygonPattern(position, cursor); break;
    case 3: {
        cursor = Cursor::kInnerPolygon;
        vec2 snap(FLT_MAX, FLT_MAX);
        FindDrawingSnapPoint(snap);
        AddPolygonPoint(position);
        std::vector<vec2>& ghost = GetGhostPoints();
        const std::vector<int32_t>& kinds = GetGhostPointTypes();
        // Only a corner is pulled onto the snap target; if the last point is of another kind, it
        // stays where it was placed.
        if (IsSnapFound(snap) && !ghost.empty() && !kinds.empty() && kinds.back() == kCorner)
            ghost.back() = snap;
        break;
    }
    case 1:
    case 2:
    case 4:
    case 14:
    case 17:
    case 18: PressCornerShape(mode, position, cursor); break;
    default: break;
    }
}

// One click either starts the outline, extends it, closes it, or is ignored as a repeat. The ghost
// lists are live references, so tests on them must come before the points are added.
void PatternEditor::PressPolygonPattern(const vec2& position, int& cursor)
{
    cursor = Cursor::kPolygon;
    const float tolerance = AtLeastMinimum(kPickPixels);
    const std::vector<vec2>& ghost = GetGhostPoints();
    const std::vector<int32_t>& kinds = GetGhostPointTypes();
    if (ghost.empty()) {
        SetDrawingInProgress(true);
    } else if ((kinds.empty() || kinds.back() != kCurveHandle) && Vec2Distance(ghost.back(), position) < tolerance) {
        // A second click on the last corner adds nothing.
        return;
    }
    vec2 snap(FLT_MAX, FLT_MAX);
    FindDrawingSnapPoint(snap);
    // Closing needs three stored points. With two, a click on the first falls through and is added
    // as another point. The raw position is tested here, not the snapped one.
    if (ghost.size() >= 3 && Vec2Distance(ghost.front(), position) <= tolerance) {
        ClosePolygonPattern();
        return;
    }
    if (ghost.empty())
        penCornerMarks.push_back(0);
    // An empty kind list counts as following a handle, so the first point is a corner even in
    // curve drawing.
    const bool afterHandle = kinds.empty() || kinds.back() == kCurveHandle;
    AddGhostPointType(!afterHandle && IsCurveDrawing() ? kFreeCurvePoint : kCorner);
    AddGhostPoint(IsSnapFound(snap) ? snap : position);
}

void PatternEditor::ClosePolygonPattern()
{
    const std::vector<int32_t>& types = GetGhostPointTypes();
    const std::vector<int> kinds(types.begin(), types.end());
    const std::vector<unsigned int> curveStarts(penCurveStarts.begin(), penCurveStarts.end());
    const std::vector<unsigned int> corners(penCornerMarks.begin(), penCornerMarks.end());
    // The pattern is built from the ghost points before ResetPressTool clears them. The unique_ptr
    // frees a rejected pattern, and release hands an accepted one to AddPattern.
    auto pattern = std::make_unique<Pattern>(GetGhostPoints(), kinds, curveStarts, corners);
    // A crossed outline is dropped without a word: the drawing simply ends.
    if (pattern->IsOutlineValid(true, true))
        AddPattern(pattern.release(), true, nullptr);
    ResetPressTool();
}

// Modes 2, 4 and 18 must start on or inside a pattern; a miss shows the message, resets the tool
// and leaves no ghost points.
void PatternEditor::PressCornerShape(int16_t mode, const vec2& position, int& cursor)
{
    const bool onPattern = mode == 2 || mode == 4 || mode == 18;
    if (onPattern &&
        !Pick(position, PixelsToMillimetres(kPickPixels), false, kOnOrInside, GetActive2DCamera(), false)) {
        ShowMessageBox(Tr("Please click within a Pattern."));
        ResetPressTool();
        return;
    }
    // Four copies suit the rectangles and also hold for mode 14, which reaches the default case
    // and leaves the cursor as it was.
    int copies = 4;
    switch (mode) {
    case 1: cursor = Cursor::kRectangle; break;
    case 4: cursor = Cursor::kInnerRectangle; break;
    case 17:
        cursor = Cursor::kCircle;
        copies = 1;
        break;
    case 18:
        cursor = Cursor::kInnerCircle;
        copies = 1;
        break;
    case 2: copies = 2; break;
    default: break;
    }
    // The move handler drags the copies apart: the rectangle's corners, the
    // circle's centre, the dart's two ends.
    ClearGhostPoints();
    // All copies start at the press position, so the shape has no extent until the pointer moves.
    for (int i = 0; i < copies; ++i)
        AddGhostPoint(position);
}

void PatternEditor::PressAddPoint(const vec2& position, int& cursor)
{
    cursor = Cursor::kAddPoint;
    pickedShape = Pick(position, AtLeastMinimum(kPickPixels), false, kPointOrLine, GetActive2DCamera(), false);
    // The message needs a picked line on a shape that is not a PatternBlock; other failed presses
    // end the tool silently.
    if (!AddPointOnPickedSegment() && pickedShape && pickedShape->GetPickedLine() &&
        !dynamic_cast<PatternBlock*>(pickedShape))
        ShowMessageBox(Tr("The segment is too short. Please place the points further away from each other."));
    ResetPressTool();
}

bool PatternEditor::AddPointOnPickedSegment()
{
    return false;
}

} // namespace Quilvane
