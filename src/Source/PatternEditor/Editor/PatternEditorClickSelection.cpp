// What a press does in the selecting modes of the 2D window: the pick, the
// choice among stacked candidates, the selection change, the transform-box
// handles and the cursor.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/UnRe/UnReChangeSymmetricEditStatus.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// A distance on the screen, turned into millimetres at each use, so that the reach looks the same
// at any zoom.
constexpr float kPickPixels = 6.0f;
// A pick restricted to one shape (the UV-guide and grading tools) uses a
// fixed model tolerance, whatever the zoom.
constexpr float kRestrictedPickTolerance = 10.0f;
constexpr int kPatternBlockType = 64;
// Two lines count as parallel when the angle between them is below about 26 degrees. The test
// takes the absolute value, so lines drawn in opposite directions still match.
constexpr float kCollinearCosine = 0.9f;

// Shared by all editors, and empty until SetOverlapChooser is called; ChooseOverlapped copes with
// an empty one.
PatternEditor::OverlapChooser& Chooser()
{
    static PatternEditor::OverlapChooser chooser;
    return chooser;
}

// The pick flag and mask of a press in the mode: points, lines, the inside
// of outlines (16) and the transform-box handles (8).
void PickFlags(uint16_t mode, bool wholeGarment, bool& flag, unsigned int& mask)
{
    // The mask is a sum of bits: 29 is 16 + 8 + 4 + 1, 13 is the same without the inside of
    // outlines, and 21 is 29 without the handles.
    flag = mode == EditModeTransformPattern;
    if (mode == EditModeTransformPattern)
        mask = 29;
    else if (mode == EditModeAddInstructionLine)
        mask = 4;
    else if (mode == EditModeGradingEdit && wholeGarment)
        mask = 21;
    else
        mask = 13;
}

bool IsScaleKind(int kind)
{
    return kind >= 2 && kind <= 10;
}

// The fixed point of a scale from the handle of the kind: the opposite
// corner or edge; the centre for kind 10.
vec2 TransformAnchor(const BoundingRectangle& box, int kind)
{
    const vec2& lo = box.GetMin();
    const vec2& hi = box.GetMax();
    // For a box from (0, 0) to (10, 4), kind 2 holds (10, 4) still, kind 3 holds (0, 4), kind 4
    // holds (10, 0) and kind 5 holds (0, 0).
    switch (kind) {
    case 2:
    case 6: return hi;
    case 3:
    case 7:
    case 8: return vec2(lo.x, hi.y);
    case 4: return vec2(hi.x, lo.y);
    case 5:
    case 9: return lo;
    default: return box.GetCenter();
    }
}

float Dot(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

// Points of different shapes can be compared only after each has gone through the matrix of its
// own shape.
vec2 WorldOf(const Shape2D* shape, const Point* point)
{
    return ShapeDetail::Map2D(shape->GetWorldMatrix(), point->GetPosition2D());
}

} // namespace

void PatternEditor::SetOverlapChooser(OverlapChooser chooser)
{
    Chooser() = std::move(chooser);
}

// Targets are remembered by shape ID, not by pointer; a null shape is never a target.
bool PatternEditor::IsSnapshotTarget(const Shape2D* shape) const
{
    return shape && snapshotTargets.count(shape->GetID()) != 0;
}

void PatternEditor::SetSnapshotTarget(const Shape2D* shape, bool on)
{
    if (!shape)
        return;
    if (on)
        snapshotTargets.insert(shape->GetID());
    else
        snapshotTargets.erase(shape->GetID());
}

// A picked point or line decides the cursor before any handle does. Handles 0 to 7 share cursors
// in pairs four apart, so 1 and 5 look the same. With a null shape the cursor keeps its old value.
void PatternEditor::GetPickCursor(Shape2D* shape, int& cursor)
{
    if (!shape)
        return;
    if (shape->GetPickedPoint() || shape->GetPickedLine()) {
        cursor = 11;
        return;
    }
    switch (GetSelectionBox().GetActiveHandle()) {
    case 0:
    case 4: cursor = 5; break;
    case 1:
    case 5: cursor = 6; break;
    case 2:
    case 6: cursor = 7; break;
    case 3:
    case 7: cursor = 8; break;
    case BoundingRectangle::kRotationHandle: cursor = 10; break;
    case BoundingRectangle::kPivotHandle: cursor = 11; break;
    default: cursor = 12; break;
    }
}

// Handles one press from pick to undo record. It remembers the old selection, picks, settles
// overlaps, then either treats the press as empty space or selects the pick and prepares the drag.
// At the end it compares the selection with the remembered one and records a difference. Steps
// that may alter the selection have to stay between the two collections, or the record would miss
// them.
void PatternEditor::SelectAt(uint16_t mode, const vec2& position, const vec2& menuPosition, Shape2D* restrictShape,
                             int& cursor, bool additive, bool doubleClick)
{
    Library* library = Library::GetInstance();
    auto group =
        std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("UnReFunction", "Selection"));
    // Must come before the restricted pick below, which clears the selection.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    const bool lassoWasActive = lassoActive;

    bool flag = false;
    unsigned int mask = 0;
    Camera* camera = GetActive2DCamera();
    // A restricted pick drops the selection even with additive set. While a lasso is active and no
    // shape is given, no new pick is made and pickedShape stays as it was.
    if (restrictShape) {
        library->ClearSelection();
        PickFlags(mode, false, flag, mask);
        pickedShape =
            dynamic_cast<Shape2D*>(restrictShape->Pick(position, kRestrictedPickTolerance, flag, mask, camera, false));
    } else if (!lassoActive) {
        PickFlags(mode, true, flag, mask);
        pickedShape = Pick(position, PixelsToMillimetres(kPickPixels), flag, mask, camera, false);
    }
    // Set before the overlaps are resolved, because the line case there measures its distances
    // from dragOrigin.
    dragOrigin = position;

    // Either call may replace pickedShape or set it to null, so handle, kind and emptySpace are
    // worked out only afterwards.
    ResolveOverlappingPointsAndLines(menuPosition);
    ResolveOverlappingShapes(position, menuPosition);

    BoundingRectangle& box = GetSelectionBox();
    const int handle = pickedShape ? box.GetActiveHandle() : -1;
    const int kind = pickedShape ? GetHandleTransformKind() : 0;
    // A point or line picked on a shape of the pattern-block type counts as empty space too, so
    // the press does not select it.
    const bool emptySpace =
        !pickedShape || (pickedShape->GetType() == kPatternBlockType &&
                         (pickedShape->GetPickedPoint() != nullptr || pickedShape->GetPickedLine() != nullptr));
    if (emptySpace) {
        if (!additive)
            library->ClearSelection();
        if (doubleClick && !lassoActive)
            StartLasso(position);
        // lassoActive is read afresh here, after StartLasso may have run; a rubber band starts
        // only while no lasso is active.
        if (!lassoActive)
            StartRubberBand(position);
        cursor = mode == EditModeTransformPattern ? 30
                 : mode == EditModeEditUVGuide    ? 124
                 : mode == EditModeGradingEdit    ? 145
                                                  : 13;
    } else {
        // A press on any other handle leaves the selection as it is.
        if (handle < 0 || handle == 10) {
            Element* pick = pickedShape;
            // A double click takes the whole shape, even when a point or line was hit; a single
            // click prefers the point, then the line.
            if (!doubleClick) {
                if (Point* point = pickedShape->GetPickedPoint())
                    pick = point;
                else if (Line* line = pickedShape->GetPickedLine())
                    pick = line;
            }
            // A press on what is already selected keeps the selection, so
            // that all of it can be dragged; Shift toggles.
            if (additive) {
                if (pick->IsSelected())
                    pick->Deselect();
                else
                    pick->Select();
            } else if (!pick->IsSelected()) {
                library->ClearSelection();
                pick->Select();
            }
        }
        SetBoxSelecting(false);
        box.SetHoverHandle(handle);
        // A double click on this handle turns the custom pivot on or off. A single press grabs it
        // only when it is on, and saves where it stood before the drag.
        if (kind == 11) {
            if (doubleClick)
                customPivotOn = !customPivotOn;
            else if (customPivotOn) {
                pivotGrabbed = true;
                savedPivot = box.GetPointA();
            }
        } else if (IsScaleKind(kind)) {
            // Point B receives the fixed point of the scale: the custom pivot, kept in point A,
            // when that is on, or else the corner or centre for the handle.
            box.SetPointB(customPivotOn ? box.GetPointA() : TransformAnchor(box, kind));
        } else if (kind == 1 || kind == 12) {
            box.SetPointB(box.GetPointA());
        }
        if (GetSnapToGrid() && pickedShape->GetPickedPoint() && handle < 0) {
            // Grid snapping of the drag is measured from the point itself.
            dragOrigin = WorldOf(pickedShape, pickedShape->GetPickedPoint());
            SetGhostCurrentPoint(dragOrigin);
        }
        if (kind == 11)
            cursor = 11;
        else
            GetPickCursor(pickedShape, cursor);

        // A snapshot can deselect patterns, so it runs before the new selection is collected
        // below.
        if (GetTextureSnapshot())
            TakeSnapshotAtPick(cursor);
    }

    // Restoring comes before the collection below, so that what it selects is part of the recorded
    // change.
    if (symmetricEditOn && kind == 0)
        RestoreSymmetricEditSelection(additive);

    std::vector<SelectedElement> after;
    if (CollectCheckedSelection(before, after)) {
        // An unchanged selection needs no undo step; only the object browser is brought into line
        // with its first element.
        if (IsSameSelection(before, after)) {
            if (!after.empty() && GetMainFrame())
                GetMainFrame()->SyncObjectBrowser(after.front().GetElement());
        } else {
            // before is not needed again and is moved, while after is copied because it is still
            // read below.
            group->Add(std::make_unique<UnReSelection>(this, std::move(before), after));
            // Uses the lasso state from the start of the press. The lasso ends only when the
            // selection has really changed.
            if (lassoWasActive) {
                EndLasso();
                ClearGhostPoints();
                ClearGhostPointTypes();
            }
        }
        if (after.empty())
            library->ClearSelection();
    }

    RecordSymmetricEditChange(*group, symmetricEditOn && kind == 0, additive);
    // A press that recorded nothing drops the group, so no empty undo step appears.
    if (group->Count() > 0)
        AddUndo(std::move(group));
}

void PatternEditor::RecordSymmetricEditChange(UnReMultipleOperations& group, bool update, bool additive)
{
    RecordSymmetricEditChange(group, 0, update, additive);
}

// Works in two presses. The first, on a pattern that is not yet a target, marks all patterns with
// the same fabric object; the next press on one of them takes the snapshot, then unmarks and
// deselects them all. A pick that is not a pattern, or has no fabric, does nothing.
void PatternEditor::TakeSnapshotAtPick(int& cursor)
{
    auto* picked = dynamic_cast<Pattern*>(pickedShape);
    std::shared_ptr<Fabric> fabric = picked ? picked->GetFabric() : nullptr;
    if (!fabric)
        return;
    std::vector<Pattern*> sharing;
    for (Shape2D* shape : GetPatterns()) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape); pattern && pattern->GetFabric() == fabric)
            sharing.push_back(pattern);
    }
    if (!IsSnapshotTarget(picked)) {
        for (Pattern* pattern : sharing)
            SetSnapshotTarget(pattern, true);
        return;
    }
    fabric->TakeWebcamSnapshot(QString());
    for (Pattern* pattern : sharing) {
        SetSnapshotTarget(pattern, false);
        pattern->Deselect();
    }
    cursor = 0;
}

bool PatternEditor::ChooseOverlapped(OverlapChoice& choice)
{
    // With no chooser installed the row is -1, the same as a menu closed without a choice.
    const int row = Chooser() ? Chooser()(choice) : -1;
    if (row < 0 || row >= static_cast<int>(choice.shapes.size())) {
        // Closing the menu without a choice leaves nothing picked.
        pickedShape = nullptr;
        return false;
    }
    const size_t index = static_cast<size_t>(row);
    pickedShape = choice.shapes[index];
    // Only the list that matches the case is filled, so the size checks skip the other; when whole
    // shapes overlap both are empty and only pickedShape is set.
    if (index < choice.points.size())
        pickedShape->SetPickedPoint(choice.points[index]);
    if (index < choice.lines.size())
        pickedShape->SetPickedLine(choice.lines[index]);
    return true;
}

// Looks for other points or lines under the press in the two edit modes. A lone candidate leaves
// the pick alone, a candidate already selected takes it over, and otherwise the chooser decides.
void PatternEditor::ResolveOverlappingPointsAndLines(const vec2& menuPosition)
{
    const int16_t mode = GetEditMode();
    if ((mode != EditModeEditPattern && mode != EditModeEditCurvePoint) || !pickedShape)
        return;
    Point* pickedPoint = pickedShape->GetPickedPoint();
    Line* pickedLine = pickedShape->GetPickedLine();
    // An element already selected raises no question, since the press may be about to drag it. A
    // point goes before a line, and a line must be nearly straight for its direction to be
    // compared.
    const bool pointCase = pickedPoint && !pickedPoint->IsSelected();
    const bool lineCase = !pointCase && pickedLine && pickedLine->IsNearlyStraight() && !pickedLine->IsSelected();
    if (!pointCase && !lineCase)
        return;

    Shape2D* owner = pickedShape->GetOwnerPattern();
    std::vector<Shape2D*> candidates;
    // The owner pattern is a candidate in any case, but its inner shapes join only when the pick
    // is not the owner itself. Shapes with the mark flag set are left out.
    if (owner && !owner->GetMarkFlag())
        candidates.push_back(owner);
    if (owner && owner != pickedShape) {
        std::vector<Shape2D*> inner;
        owner->CollectInnerShapes(inner);
        for (Shape2D* shape : inner) {
            if (shape && !shape->GetMarkFlag())
                candidates.push_back(shape);
        }
    }

    const float tolerance = PixelsToMillimetres(kPickPixels);
    OverlapChoice choice;
    choice.owner = owner;
    choice.menuPosition = menuPosition;
    if (pointCase) {
        const vec2 target = WorldOf(pickedShape, pickedPoint);
        for (Shape2D* shape : candidates) {
            const LineList& lines = shape->GetLineList();
            for (size_t i = 0; i < lines.size(); ++i) {
                Line* line = lines[i];
                if (!line)
                    continue;
                // Each outline point once: the end only closes an open outline.
                std::vector<Point*> points{line->GetStartPoint()};
                points.insert(points.end(), line->GetControlPoints().begin(), line->GetControlPoints().end());
                // A closed outline of four lines yields its four start points; its last end is the
                // first start again. An open one of three lines yields three starts and the final
                // end, again four points besides the control points.
                if (i + 1 == lines.size() && !lines.IsClosed())
                    points.push_back(line->GetEndPoint());
                for (Point* point : points) {
                    if (!point)
                        continue;
                    // The picked point is listed whatever its kind, so it can be chosen again. In
                    // the pattern mode, others must have kind 0.
                    const bool hit = point == pickedPoint || ((mode != EditModeEditPattern || point->GetKind() == 0) &&
                                                              Vec2Distance(WorldOf(shape, point), target) < tolerance);
                    if (hit) {
                        choice.shapes.push_back(shape);
                        choice.points.push_back(point);
                    }
                }
            }
        }
    } else {
        // Normalized in world space, so that the dot product of two directions is the cosine of
        // their angle.
        const auto direction = [](const Shape2D* shape, const Line* line) {
            vec2 d = WorldOf(shape, line->GetEndPoint()) - WorldOf(shape, line->GetStartPoint());
            Vec2Normalize(d);
            return d;
        };
        const vec2 pickedDirection = direction(pickedShape, pickedLine);
        for (Shape2D* shape : candidates) {
            for (Line* line : shape->GetLineList()) {
                if (!line || !line->GetStartPoint() || !line->GetEndPoint())
                    continue;
                // Another line has to pass near the press and run nearly parallel to the picked
                // one, so lines that merely cross there are not offered.
                const bool hit = line == pickedLine ||
                                 (line->IsNearlyStraight() &&
                                  PointSegmentDistance2D(WorldOf(shape, line->GetStartPoint()),
                                                         WorldOf(shape, line->GetEndPoint()), dragOrigin) < tolerance &&
                                  std::fabs(Dot(direction(shape, line), pickedDirection)) > kCollinearCosine);
                if (hit) {
                    choice.shapes.push_back(shape);
                    choice.lines.push_back(line);
                }
            }
        }
    }
    if (choice.shapes.size() < 2)
        return;

    // Taking the selected candidate without asking lets a press among stacked elements go on
    // dragging what is selected.
    for (size_t i = 0; i < choice.shapes.size(); ++i) {
        Element* element = pointCase ? static_cast<Element*>(choice.points[i]) : choice.lines[i];
        if (element == pickedPoint || element == pickedLine || !element->IsSelected())
            continue;
        pickedShape = choice.shapes[i];
        if (pointCase)
            pickedShape->SetPickedPoint(choice.points[i]);
        else
            pickedShape->SetPickedLine(choice.lines[i]);
        return;
    }
    kqAssert(choice.shapes.size() == (pointCase ? choice.points.size() : choice.lines.size()), "PatternEditor",
             __LINE__);
    ChooseOverlapped(choice);
}

// The counterpart for whole inner shapes in the transform mode. Patterns themselves are passed
// over, and only shapes inside the same owner compete.
void PatternEditor::ResolveOverlappingShapes(const vec2& position, const vec2& menuPosition)
{
    if (GetEditMode() != EditModeTransformPattern || !pickedShape || pickedShape->IsPatternKind())
        return;
    Shape2D* owner = pickedShape->GetOwnerPattern();
    if (!owner)
        return;
    std::vector<Shape2D*> inner;
    owner->CollectInnerShapes(inner);
    OverlapChoice choice;
    choice.owner = owner;
    choice.menuPosition = menuPosition;
    const float tolerance = PixelsToMillimetres(kPickPixels);
    Camera* camera = GetActive2DCamera();
    for (Shape2D* shape : inner) {
        // The flag and mask repeat what PickFlags gives for the transform mode; if they differed,
        // this test could miss the very shape that was picked.
        if (shape && !shape->GetMarkFlag() && shape->Pick(position, tolerance, true, 29, camera, false))
            choice.shapes.push_back(shape);
    }
    if (choice.shapes.size() < 2)
        return;
    // As with points and lines, a shape that is already selected wins without a menu.
    for (Shape2D* shape : choice.shapes) {
        if (shape->IsSelected()) {
            pickedShape = shape;
            return;
        }
    }
    ChooseOverlapped(choice);
}

} // namespace Quilvane
