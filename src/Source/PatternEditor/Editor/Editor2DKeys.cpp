// Keys of the 2D editors: Shift and Control hold a running point drag on
// directions, Control marks a polygon corner, the arrow keys nudge the
// transform selection, Return and Enter finish a trace.
#include <cmath>

#include <QSettings>
#include <QtCore/qnamespace.h>

#include "Source/Common/LengthUnit.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The step's bounds: the property page offers no more, and a step from the
// settings outside them (or not a number) would make a nudge useless.
constexpr double kMinimumArrowKeyMovement = static_cast<double>(0.1f);
constexpr double kMaximumArrowKeyMovement = 100000.0;

bool IsArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

// Moves the shape's selected points, the points of its selected lines and
// its selected control points by a world offset.
void MoveSelectedPointsAndLines(Shape2D& shape, const vec2& offset)
{
    ShapePointLine::MovePoints(&shape, ShapePointLine::CollectSelectedPoints(&shape), offset, true);
}

} // namespace

void Editor2D::MoveTransformSelection(const vec2& offset)
{
    for (Shape2D* shape : transformSelection) {
        if (!shape)
            continue;
        if (shape->IsWhollySelected(true))
            ShapePointLine::MoveWholeShape(shape, offset);
        else if (shape->IsSelected())
            MoveSelectedPointsAndLines(*shape, offset);
    }
}

bool Editor2D::GetPickedWorldPosition(const Shape2D& shape, vec2& out)
{
    vec2 local;
    if (const Point* point = shape.GetPickedPoint())
        local = point->GetPosition2D();
    else if (const Line* line = shape.GetPickedLine())
        local = line->EvaluateAt(shape.GetPickedLineParam());
    else
        return false;
    out = LineDetail::Map2D(shape.GetWorldMatrix(), local);
    return true;
}

void Editor2D::KeyPress(int key, int flag, QKeyEvent* /*event*/)
{
    const int16_t mode = GetEditMode();
    if (key == Qt::Key_Shift) {
        if (CanMoveSelectedPoints() && mode != EditModeChangeToCurve) {
            vec2 reference(1.0f, 0.0f);
            GetPickedWorldPosition(*currentShape, reference);
            vec2 offset(0.0f, 0.0f);
            ConstrainToAxisDirections(offset, reference);
            RestoreLinkedTransforms(0);
            MoveTransformSelection(offset);
        }
        return;
    }
    if (key == Qt::Key_Control) {
        if (IsPolygonDrawMode()) {
            controlHeld = true;
        } else if (CanMoveSelectedPoints()) {
            vec2 offset(0.0f, 0.0f);
            ConstrainToPickedElement(offset);
            RestoreLinkedTransforms(0);
            MoveTransformSelection(offset);
        }
        return;
    }
    if (IsArrowKey(key)) {
        vec2 delta(0.0f, 0.0f);
        const vec2 before = nudging ? nudgePosition - nudgeOrigin : vec2(0.0f, 0.0f);
        NudgeSelection(key, delta, flag != 0);
        if (!IsButtonModeNumber(mode) && mode != EditModeGradingEdit) {
            RestoreLinkedTransforms(0);
            const vec2 total = nudgePosition - nudgeOrigin;
            for (Shape2D* shape : transformSelection) {
                if (!shape)
                    continue;
                if (shape->IsWhollySelected(true)) {
                    // A preview copy starts again from its linked shape and
                    // takes the whole nudge; a shape without one keeps the
                    // steps it took already and takes this one.
                    ShapePointLine::MoveWholeShape(shape, shape->GetLinkedShape() ? total : total - before);
                } else if (shape->IsSelected()) {
                    MoveSelectedPointsAndLines(*shape, delta);
                }
            }
        }
        nudging = true;
        return;
    }
    if (mode == EditModeTrace && (key == Qt::Key_Return || key == Qt::Key_Enter))
        TraceInternalShape(0, 0, 0, nullptr);
}

void Editor2D::KeyRelease(int key)
{
    // The lookup asserts that a present tool keeps a ghost.
    if (!GetGhostTool() || (key != Qt::Key_Shift && key != Qt::Key_Control))
        return;
    const int16_t mode = GetEditMode();
    if (key == Qt::Key_Shift) {
        if (CanMoveSelectedPoints()) {
            RestoreLinkedTransforms(0);
            MoveTransformSelection(GetGhostCurrentPoint() - pressPoint);
        } else {
            const bool drawingPolygon = IsPolygonDrawMode() && !GetGhostPoints().empty();
            if (!drawingPolygon && mode != EditModeEditCurvePoint && mode != EditModeTransformPattern &&
                mode != EditModeEditPattern)
                return;
        }
    } else {
        if (IsPolygonDrawMode()) {
            controlHeld = false;
            return;
        }
        if (!CanMoveSelectedPoints())
            return;
        vec2 picked(0.0f, 0.0f);
        GetPickedWorldPosition(*currentShape, picked);
        RestoreLinkedTransforms(0);
        MoveTransformSelection(GetGhostCurrentPoint() - picked);
    }
    guidePoints.clear();
}

void Editor2D::NudgeSelection(int key, vec2& delta, bool flag)
{
    auto* shape = dynamic_cast<Shape2D*>(Transformer::FindDeepestSelected(this));
    if (!shape)
        return;
    if (shape->GetMarkFlag() != 0) {
        nudgeOrigin = nudgePosition = shape->GetBoundingBoxCenter();
        return;
    }
    if (flag && (AreSelectedTransformersWhole() || GetEditMode() != EditModeEditPattern))
        return;
    if (!nudging) {
        nudgeOrigin = nudgePosition = shape->GetBoundingBoxCenter();
        RebuildTransformSelection();
        currentShape = shape;
    }
    const double step = arrowKeyMovement;
    switch (key) {
    case Qt::Key_Up:
        nudgePosition.y = static_cast<float>(nudgePosition.y + step);
        delta.y = static_cast<float>(step);
        break;
    case Qt::Key_Right:
        nudgePosition.x = static_cast<float>(nudgePosition.x + step);
        delta.x = static_cast<float>(step);
        break;
    case Qt::Key_Left:
        nudgePosition.x = static_cast<float>(nudgePosition.x - step);
        delta.x = static_cast<float>(-step);
        break;
    case Qt::Key_Down:
        nudgePosition.y = static_cast<float>(nudgePosition.y - step);
        delta.y = static_cast<float>(-step);
        break;
    default: break;
    }
}

double Editor2D::DefaultArrowKeyMovement()
{
    const bool inches = Library::GetInstance()->GetCurrentUnitRef() == kUnitInch;
    return static_cast<double>(inches ? 6.35f : 10.0f);
}

void Editor2D::SetArrowKeyMovement(double millimetres)
{
    // A value the settings file or a caller made non-finite is no step at
    // all: take the unit's default rather than let it through the bounds.
    if (!std::isfinite(millimetres))
        millimetres = DefaultArrowKeyMovement();
    if (millimetres < kMinimumArrowKeyMovement)
        millimetres = kMinimumArrowKeyMovement;
    if (millimetres > kMaximumArrowKeyMovement)
        millimetres = kMaximumArrowKeyMovement;
    arrowKeyMovement = millimetres;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Property"));
    settings.beginGroup(QStringLiteral("ArrowKey"));
    settings.setValue(QStringLiteral("2D_ArrowKeyMovement"), arrowKeyMovement);
    settings.endGroup();
    settings.endGroup();
}

void Editor2D::SetArrowKeyMovementDisplay(double value)
{
    SetArrowKeyMovement(static_cast<double>(Library::GetInstance()->FromDisplayUnit(static_cast<float>(value))));
}

double Editor2D::GetArrowKeyMovementDisplay() const
{
    return static_cast<double>(Library::GetInstance()->ToDisplayUnit(static_cast<float>(arrowKeyMovement)));
}

} // namespace Quilvane
