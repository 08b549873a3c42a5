// Dragging the selection in the pattern edit modes.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QString>

#include "Simulation/Base/VectorMath.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/UnRe/UnReBezierCurveBind.h"
#include "Source/PatternEditor/UnRe/UnReBezierCurveLink.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

constexpr int kCornerKind = 0;
constexpr int kHandleKind = 3;
constexpr int kMoveKind = 0;
constexpr int kRotateKind = 1;
constexpr int kPivotKind = 11;
constexpr int kPointRotateKind = 12;
constexpr int kLineCursor = 26;
constexpr int kPivotCursor = 11;
constexpr float kMergeDistance = 0.55f;
// A snapped move shorter than this counts as no snap at all.
constexpr float kLeastSnappedMove = 0.1f;
constexpr float kDegreesPerRadian = 57.29577951308232f;
// A Shift rotation snaps onto a multiple of 45 degrees closer than this;
// the margin keeps an angle of exactly 8 degrees off (37, 53) where it is
// when the directions' rounding brings it a hair closer.
constexpr float kAngleSnapDegrees = 8.0f;
constexpr float kAngleSnapMargin = 1e-3f;

float DirectionDegrees(const vec2& v)
{
    return std::atan2(v.y, v.x) * kDegreesPerRadian;
}

} // namespace

float PatternEditor::SnapAngleTo45(float degrees)
{
    const float nearest = std::round(degrees / 45.0f) * 45.0f;
    return std::fabs(degrees - nearest) < kAngleSnapDegrees - kAngleSnapMargin ? nearest : degrees;
}

bool PatternEditor::IsDragSnappingOn() const
{
    const PatternWindowSnappingBase* snapping = GetSnappingTool();
    return shapeSnappingOn || (snapping != nullptr && snapping->IsSmartGuideSnappingOn());
}

vec2 PatternEditor::ComputeConstrainedDragDelta(int16_t mode, bool shift, bool ctrl)
{
    vec2 delta = GetGhostCurrentPoint() - dragOrigin;
    // A curve drag bends the line under the pointer: neither constraint
    // has a direction to hold it on.
    if (mode == EditModeChangeToCurve || dragModeOverride == EditModeChangeToCurve)
        return delta;
    // The base's constraints work on its current shape: during a drag that
    // is the picked one.
    currentShape = pickedShape;
    if (shift) {
        vec2 reference = dragOrigin;
        if (pickedShape)
            GetPickedWorldPosition(*pickedShape, reference);
        ConstrainToAxisDirections(delta, reference);
    }
    const Point* picked = pickedShape ? pickedShape->GetPickedPoint() : nullptr;
    const bool alongLines =
        mode == EditModeEditPattern || (mode == EditModeEditCurvePoint && picked &&
                                        (picked->GetKind() == kCornerKind || picked->GetKind() == kHandleKind));
    if (ctrl && alongLines)
        ConstrainToPickedElement(delta);
    return delta;
}

vec2 PatternEditor::ComputeDragMoveDelta(int16_t mode, bool shift, bool ctrl)
{
    const vec2 constrained = ComputeConstrainedDragDelta(mode, shift, ctrl);
    // The drag remembered its snapped move; the release repeats it exactly.
    return IsDragSnappingOn() ? snappedDelta : constrained;
}

float PatternEditor::ComputeDragRotation(bool shift) const
{
    const vec2& pivot = GetSelectionBox().GetPointB();
    float degrees = DirectionDegrees(GetGhostCurrentPoint() - pivot) - DirectionDegrees(dragOrigin - pivot);
    // Across the negative x axis the difference of two directions jumps by
    // a whole turn.
    if (degrees > 180.0f)
        degrees -= 360.0f;
    else if (degrees < -180.0f)
        degrees += 360.0f;
    return shift ? SnapAngleTo45(degrees) : degrees;
}

namespace {

bool IsScaleKind(int kind)
{
    return kind >= 2 && kind <= 10;
}

// The point of the copy at the place of the source's point: an outline
// point by its index, a control point by its line's and its own.
Point* CounterpartPoint(const Shape2D& source, const Shape2D& copy, const Point* point)
{
    const auto indexIn = [&](const PointList& list) {
        return static_cast<size_t>(std::find(list.begin(), list.end(), point) - list.begin());
    };
    const size_t outline = indexIn(source.GetPointList());
    if (outline < source.GetPointList().size())
        return outline < copy.GetPointList().size() ? copy.GetPointList()[outline] : nullptr;
    const LineList& from = source.GetLineList();
    const LineList& to = copy.GetLineList();
    for (size_t i = 0; point && i < from.size() && i < to.size(); ++i) {
        const size_t control = indexIn(from[i]->GetControlPoints());
        if (control < from[i]->GetControlPoints().size())
            return control < to[i]->GetControlPoints().size() ? to[i]->GetControlPoints()[control] : nullptr;
    }
    return nullptr;
}

// Fresh copies each time: the transform always starts from the drag's
// start, and no copy's earlier geometry is left behind.
void ApplyLiveTransform(PatternEditor& editor, int kind, int pointMode, const vec3& value)
{
    editor.PrepareGhostCopiesOfSelection();
    editor.ApplyTransformToShapes(kind, pointMode, editor.GetTransformSelection(), value,
                                  editor.GetSelectionBox().GetPointB(), true);
}

} // namespace

vec3 PatternEditor::ComputeDragScale(int kind) const
{
    // The release commits the same factors.
    const vec2 factors = ComputeDragScale(kind, GetGhostCurrentPoint() - dragOrigin);
    return vec3(factors.x, factors.y, 0.0f);
}

void PatternEditor::PrepareGhostCopiesOfSelection()
{
    ClearSelectionLists();
    workingShapes.clear();
    workingPatterns.clear();
    std::vector<Transformer*> selected;
    CollectSelectedTransformers(selected);
    std::vector<Shape2D*> sources;
    for (Transformer* transformer : selected) {
        if (auto* shape = dynamic_cast<Shape2D*>(transformer)) {
            sources.push_back(shape);
            CopyShapeToWorkingPattern(shape);
        }
    }
    // Only the copies of the selected shapes are dragged; the copies of
    // their twins follow through the twin links of the transform.
    for (Shape2D* copy : workingShapes) {
        Shape2D* source = copy ? copy->GetLinkedShape() : nullptr;
        if (!source || std::find(sources.begin(), sources.end(), source) == sources.end())
            continue;
        copy->CopySelectionFrom(source, true);
        if (source == pickedShape) {
            activeSelectionIndex = static_cast<int32_t>(transformSelection.size());
            // The picked point of the copy is the one at the source's place,
            // so that the handle snap finds it.
            copy->SetPickedPoint(CounterpartPoint(*source, *copy, source->GetPickedPoint()));
        }
        transformSelection.push_back(copy);
    }
}

void PatternEditor::HoverInDragModes(int16_t mode, const vec2& point, int& cursor)
{
    BoundingRectangle& box = GetSelectionBox();
    // The picks of the hover test the box's handles too; the handle the
    // press picked stays.
    const BoundingRectangle pressed = box;
    bool pivotHovered = false;
    if (IsTransformBoxActive()) {
        BoundingRectangle probe = box;
        pivotHovered = probe.PickHandle(point, PixelsToMillimetres(1.0f)) == BoundingRectangle::kPivotHandle;
    }
    if (mode == EditModeAddInstructionLine && IsRubberBandActive())
        SetRubberBandEnd(point);
    if (!IsLassoActive())
        UpdateHover(point, cursor, false);
    const int hoverHandle = box.GetHoverHandle();
    box = pressed;
    box.SetHoverHandle(hoverHandle);
    box.SetPivotHovered(pivotHovered);
    if (pivotHovered)
        cursor = kPivotCursor;
    if (mode != EditModeEditCurvePoint && dragModeOverride != EditModeEditCurvePoint)
        return;
    // Near one of the line's own points the point is meant, not the line.
    Shape2D* hovered = hoverState.shape;
    Line* line = hovered ? hovered->GetPickedLine() : nullptr;
    if (!line)
        return;
    const vec2 at = line->EvaluateAt(hovered->GetPickedLineParam());
    std::vector<const Point*> points{line->GetStartPoint(), line->GetEndPoint()};
    for (const Point* control : line->GetControlPoints())
        points.push_back(control);
    const bool nearPoint = std::any_of(points.begin(), points.end(), [&](const Point* p) {
        return p && Vec2Distance(p->GetPosition2D(), at) < kMergeDistance;
    });
    if (nearPoint) {
        hovered->SetPickedLine(nullptr);
        cursor = kLineCursor;
    }
}

void PatternEditor::DragPivot()
{
    if (!pivotGrabbed)
        return;
    const vec2 ghost = GetGhostCurrentPoint();
    if (Vec2Distance(ghost, dragOrigin) <= PixelsToMillimetres(2.0f))
        return;
    BoundingRectangle& box = GetSelectionBox();
    if (box.IsNearCentre(PixelsToMillimetres(1.0f), ghost)) {
        box.SetPointA(box.GetCenter());
        box.SetPointB(box.GetCenter());
        pivotAtCentre = true;
        return;
    }
    pivotAtCentre = false;
    customPivotOn = true;
    vec2 target = ghost;
    constexpr unsigned int kPointsLinesInsides = 21;
    // The pick also tests the box's handles: the grabbed one must stay.
    const BoundingRectangle kept = box;
    auto* under = dynamic_cast<Shape2D*>(
        Pick(ghost, PixelsToMillimetres(6.0f), true, kPointsLinesInsides, GetActive2DCamera(), false));
    box = kept;
    if (Shape2D* owner = under ? under->GetOwnerPattern() : nullptr) {
        if (owner == GetCurrentSnapShape()) {
            target = SnapPointToTargets(ghost);
        } else {
            BuildSnapTargets(owner);
            SetCurrentSnapShape(owner);
        }
    }
    box.SetPointA(target);
    box.SetPointB(target);
}

void PatternEditor::PullHandlesAtPickedPoint(UnReMultipleOperations& group)
{
    Shape2D* shape = pickedShape;
    Point* point = shape ? shape->GetPickedPoint() : nullptr;
    if (!point)
        return;
    if (point->GetKind() == kHandleKind) {
        // A handle dragged with the gesture leaves its partner behind.
        handlePullPending = false;
        Point* anchor = nullptr;
        float distance = 0.0f;
        if (shape->GetNeighbourPoint(point, anchor, distance) && anchor && anchor->IsHandleShared()) {
            Point::SetHandleSharedLinked(anchor, false);
            group.Add(std::make_unique<UnReBezierCurveLink>(this, anchor));
        }
        return;
    }
    const vec2 drag = GetGhostCurrentPoint() - dragOrigin;
    if (point->GetKind() != kCornerKind || shape->GetPointList().size() < 2 ||
        Vec2Length(drag) <= PixelsToMillimetres(4.0f))
        return;
    handlePullPending = false;

    // The drag direction in the shape's own frame.
    vec2 u = ShapeDetail::MapDirection(shape->GetInverseWorldMatrix(), drag);
    Vec2Normalize(u);
    if (shape->GetPointList().size() == 2) {
        const Point* other = shape->GetPointList()[0] == point ? shape->GetPointList()[1] : shape->GetPointList()[0];
        vec2 towards = other->GetPosition2D() - point->GetPosition2D();
        Vec2Normalize(towards);
        // Pulled straight along the only line, the handles would lie on it.
        if (Vec2Distance(towards, u) < 1e-6f)
            u = vec2(-u.y, u.x);
    }

    LineList& lines = shape->GetLineList();
    Line* ending = lines.FindLineEndingAt(point);
    Line* starting = lines.FindLineStartingAt(point);
    // The handle of a curve line next to the point.
    const auto handleAt = [&](Line* line) -> Point* {
        if (!line || line->GetType() != 3 || line->GetControlPoints().empty())
            return nullptr;
        return line == ending ? line->GetControlPoints().back() : line->GetControlPoints().front();
    };
    for (Line* line : {ending, starting}) {
        if (!line || line->GetType() == 3)
            continue;
        if (!ConvertLineToBezier(line, &group))
            continue;
        if (Point* handle = handleAt(line)) {
            Point::SetHandleBindedLinked(handle, true);
            group.Add(std::make_unique<UnReBezierCurveBind>(this, handle));
        }
    }
    Point* endingHandle = handleAt(ending);
    Point* startingHandle = handleAt(starting);
    if (endingHandle && startingHandle && !point->IsHandleShared()) {
        Point::SetHandleSharedLinked(point, true);
        group.Add(std::make_unique<UnReBezierCurveLink>(this, point));
    }
    for (Point* handle : {endingHandle, startingHandle}) {
        if (handle && handle->IsHandleBinded()) {
            Point::SetHandleBindedLinked(handle, false);
            group.Add(std::make_unique<UnReBezierCurveBind>(this, handle));
        }
    }
    Point* dragged = startingHandle ? startingHandle : endingHandle;
    if (!dragged)
        return;

    // Handles still on the point are set just off it along the drag.
    const float near = PixelsToMillimetres(4.0f);
    std::vector<Point*> moved;
    std::vector<vec2> targets;
    for (Point* handle : {endingHandle, startingHandle}) {
        if (!handle || Vec2Distance(handle->GetPosition2D(), point->GetPosition2D()) > near)
            continue;
        const float side = handle == endingHandle && startingHandle ? 1.0f : -1.0f;
        moved.push_back(handle);
        targets.push_back(point->GetPosition2D() + u * (side * kMergeDistance));
    }
    if (!moved.empty())
        MovePointsWithUndo(dynamic_cast<Pattern*>(shape->GetOwnerPattern()), moved, targets, &group, false);

    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    dragged->Select();
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    group.Add(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
    shape->SetPickedPoint(dragged);
    shape->SetPickedLine(nullptr);
    dragModeOverride = EditModeEditCurvePoint;
    // The pattern is not marked as one with pulled handles: it has no such
    // flag.
}

void PatternEditor::UnlinkPickedCornerHandles(UnReMultipleOperations& group)
{
    Point* point = pickedShape ? pickedShape->GetPickedPoint() : nullptr;
    if (!point || point->GetKind() != kCornerKind || !point->IsHandleShared())
        return;
    const LineList& lines = pickedShape->GetLineList();
    const Line* ending = lines.FindLineEndingAt(point);
    const Line* starting = lines.FindLineStartingAt(point);
    if (!ending || !starting || ending->GetType() != 3 || starting->GetType() != 3)
        return;
    Point::SetHandleSharedLinked(point, false);
    group.Add(std::make_unique<UnReBezierCurveLink>(this, point));
}

void PatternEditor::DragEdit(int16_t mode, const vec2& point, int& cursor, int /*reserved*/, bool shift, bool ctrl,
                             bool /*externalFlag*/, bool dragStart)
{
    shiftHeld = shift;
    const bool pointModes = mode == EditModeEditPattern || mode == EditModeEditCurvePoint;
    const bool curveEdit = pointModes && IsSnapInput() && (pickedShape || hoverState.shape);
    const bool buttonDrag = IsToolClickInput() || curveEdit;
    if (mode == EditModeAddInstructionLine || !buttonDrag)
        HoverInDragModes(mode, point, cursor);
    if (!buttonDrag)
        return;

    const int kind = pickedShape ? GetHandleTransformKind() : kMoveKind;
    if (pickedShape && kind == kPivotKind) {
        DragPivot();
        return;
    }

    if (pickedShape && dragStart) {
        // The line conversions of a handle pull record the current shape.
        currentShape = pickedShape;
        auto group = std::make_unique<UnReMultipleOperations>(this, QString());
        handlePullPending = curveEdit;
        if (!curveEdit && mode == EditModeEditCurvePoint)
            UnlinkPickedCornerHandles(*group);
        if (handlePullPending)
            PullHandlesAtPickedPoint(*group);
        if (group->Count() > 0)
            AddUndo(group.release());
        PrepareGhostCopiesOfSelection();
    } else if (pickedShape && handlePullPending) {
        // A corner gets its handles only once the drag is long enough to
        // give them a direction.
        auto group = std::make_unique<UnReMultipleOperations>(this, QString());
        PullHandlesAtPickedPoint(*group);
        if (group->Count() > 0) {
            AddUndo(group.release());
            PrepareGhostCopiesOfSelection();
        }
    }

    if (HasTransformSelection() && pickedShape)
        DragSelection(mode, GetDragPointMode() != 0, shift, ctrl);
    else if (IsRubberBandActive())
        SetRubberBandEnd(point);
}

void PatternEditor::DragSelection(int16_t mode, bool axisFlag, bool shift, bool ctrl)
{
    const int kind = GetHandleTransformKind();
    if (kind == kPivotKind)
        return;
    const int pointMode = axisFlag ? GetDragPointMode() : 0;
    vec3 value(0.0f, 0.0f, 0.0f);
    if (kind == kMoveKind) {
        vec2 delta = ComputeConstrainedDragDelta(mode, shift, ctrl);
        if (IsDragSnappingOn()) {
            vec2 corrected = delta;
            if (shapeSnappingOn) {
                // The targets and the correction are measured on the moved
                // copies.
                ApplyLiveTransform(*this, kMoveKind, pointMode, vec3(delta.x, delta.y, 0.0f));
                BuildSnapTargetsOfOthers();
                CollectOwnSnapPoints(pickedShape);
                corrected = corrected + ComputeSnapCorrection();
            }
            // Without smart guides the snapping part offers no correction.
            if (const PatternWindowSnappingBase* snapping = GetSnappingTool();
                snapping && snapping->IsSmartGuideSnappingOn()) {
                const vec2 ghost = GetGhostCurrentPoint();
                corrected = corrected + (snapping->SnapToSmartGuide(ghost) - ghost);
            }
            snappedDelta = Vec2Length(corrected) < kLeastSnappedMove ? delta : corrected;
            delta = snappedDelta;
        }
        // A handle dragged close to the point it steers lands on it.
        ApplyLiveTransform(*this, kMoveKind, pointMode, vec3(delta.x, delta.y, 0.0f));
        vec2 toAnchor(0.0f, 0.0f);
        handleSnappedToAnchor = SnapPickedPointToNeighbour(toAnchor);
        if (handleSnappedToAnchor)
            delta = delta + toAnchor;
        value = vec3(delta.x, delta.y, 0.0f);
    } else if (kind == kRotateKind || kind == kPointRotateKind) {
        value.x = ComputeDragRotation(shift);
    } else if (IsScaleKind(kind)) {
        value = ComputeDragScale(kind);
    }
    ApplyLiveTransform(*this, kind, pointMode, value);
    // The 3D view shows no live preview of the dragged copies, and the seam
    // lines do not follow the live transform: they have no display-flag
    // refresh.
}

} // namespace Quilvane
