// The translate dialog's typed move with its live preview, aligning points
// to an axis, and the wheel zoom of the 2D camera.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

constexpr int kTranslation = 0;

// Which points a move of the mode drags along: Edit Curve Point moves the
// curve points, Change to Curve the curves, the other modes the points.
int AxisFlagOfMode(int mode)
{
    if (mode == EditModeEditCurvePoint)
        return 2;
    if (mode == EditModeChangeToCurve)
        return 1;
    return 0;
}

// Puts every snapshot's shape back where the snapshot found it, the last
// first, so that a shape met twice ends as the first snapshot saw it.
void RestoreSimulationTimer()
{
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RestoreSimulationTimer();
}

void RestoreSnapshots(std::vector<ShapePointLine>& snapshots)
{
    for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it) {
        if (it->shape)
            it->SwapPositions();
    }
}

} // namespace

bool PatternEditor::CollectTranslateShapes(std::vector<Shape2D*>& shapes)
{
    shapes.clear();
    if (!(CanMoveSelectedPoints() || CanMoveWholeShape() || IsGraphicTransformActive()))
        return false;
    if (activeSelectionIndex < 0 || static_cast<size_t>(activeSelectionIndex) >= transformSelection.size())
        return false;
    for (Shape2D* shape : transformSelection) {
        if (shape)
            shapes.push_back(shape);
    }
    return !shapes.empty();
}

bool PatternEditor::PreviewTranslate(const float direction[2], float distance, bool applyToShapes)
{
    std::vector<Shape2D*> shapes;
    if (!direction || !std::isfinite(distance) || !CollectTranslateShapes(shapes))
        return true;
    const vec2 move(distance * direction[0], distance * direction[1]);
    if (!std::isfinite(move.x) || !std::isfinite(move.y))
        return true;
    std::vector<ShapePointLine> before;
    TransformSelectedPatterns(kTranslation, before, move, GetEditMode(), nullptr);

    const int axis = AxisFlagOfMode(GetEditMode());
    const vec3 value(move.x, move.y, 0.0f);
    if (applyToShapes)
        ApplyTransformToShapes(kTranslation, axis, shapes, value, GetSelectionBoxPivot(), true);
    else
        ApplyTransformToSelection(kTranslation, axis, value);
    if (GetPatterns().ValidateAllOutlines(false))
        return true;
    RestoreSimulationTimer();
    RestoreSnapshots(before);
    return false;
}

bool PatternEditor::TranslateByDistance(const float direction[2], float distance)
{
    std::vector<Shape2D*> shapes;
    if (!direction || !std::isfinite(distance) || !CollectTranslateShapes(shapes))
        return false;
    const vec2 move(distance * direction[0], distance * direction[1]);
    if (!std::isfinite(move.x) || !std::isfinite(move.y))
        return false;
    std::vector<ShapePointLine> entries;
    TransformSelectedPatterns(kTranslation, entries, move, GetEditMode(), nullptr);
    if (entries.empty())
        return false;
    // The other side of a symmetric edit takes part in the trial too.
    MirrorSymmetricEditDrag(move, kTranslation, entries);
    // The entries hold the state before the move: the check runs on the
    // moved shapes, and a refused move is taken back from these copies.
    std::vector<ShapePointLine> before = entries;
    for (ShapePointLine& entry : entries) {
        if (entry.shape)
            entry.Apply(false);
    }
    const bool valid = GetPatterns().ValidateAllOutlines(true);
    RestoreSnapshots(before);
    if (!valid) {
        RestoreSimulationTimer();
        Reset();
        return false;
    }
    // The record makes the move itself, from where the shapes were.
    auto step = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Translate"));
    TransformShapesWithUndo(kTranslation, entries, false, step.get());
    if (step->Count() > 0)
        AddUndo(step.release());
    return true;
}

void PatternEditor::AlignPointsToAxis(bool alongY, const mat3& worldMatrix, const PointList& points,
                                      const float target[2], vec2* offsetsOut, unsigned* countInOut)
{
    if (!target || !offsetsOut || !countInOut)
        return;
    const mat3 inverse = Mat3Inverse(worldMatrix);
    for (Point* point : points) {
        if (!point)
            continue;
        const vec2 local = point->GetPosition2D();
        const vec2 world = ShapeDetail::Map2D(worldMatrix, local);
        const vec2 worldOffset = alongY ? vec2(0.0f, target[1] - world.y) : vec2(target[0] - world.x, 0.0f);
        const vec2 offset = ShapeDetail::MapDirection(inverse, worldOffset);
        offsetsOut[(*countInOut)++] = offset;
        Point::MoveLinked(point, vec2(local.x + offset.x, local.y + offset.y), true);
    }
}

void PatternEditor::ZoomByWheel(short wheelDelta, const float point[2])
{
    Camera* camera = GetActive2DCamera();
    if (!camera || !point)
        return;
    camera->ZoomOrthoAtCursor(PatternWindowAction::WheelZoomSteps(static_cast<float>(wheelDelta)),
                              vec2(point[0], point[1]));
}

} // namespace Quilvane
