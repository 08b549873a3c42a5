// Dragging the selection in the pattern edit modes.

#include <cmath>

#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/Point.h"
#include "Source/PatternEditor/Shape2D.h"
#include "Source/PatternEditor/Shape2DHelpers.h"

namespace Quilvane {

namespace {

constexpr int kCornerKind = 0;
constexpr int kHandleKind = 3;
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

bool PatternEditor::GetPickedWorldPosition(const Shape2D& shape, vec2& out)
{
    vec2 local;
    if (const Point* point = shape.GetPickedPoint())
        local = point->GetPosition2D();
    else if (const Line* line = shape.GetPickedLine())
        local = line->EvaluateAt(shape.GetPickedLineParam());
    else
        return false;
    out = ShapeDetail::Map2D(shape.GetWorldMatrix(), local);
    return true;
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
    if (mode == 12 || dragModeOverride == 12)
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
        mode == 9 || (mode == 16 && picked && (picked->GetKind() == kCornerKind || picked->GetKind() == kHandleKind));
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

void PatternEditor::DragEdit(int16_t, const vec2&, int&, int, bool, bool, bool, bool) {}

void PatternEditor::DragSelection(int16_t, bool, bool, bool) {}

} // namespace Quilvane
