// The mouse press and double click of the 2D window, by edit mode.

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <Qt>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/BusyGuard.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReAddCubicControlPoint.h"
#include "Source/PatternEditor/UnRe/UnReBezierCurveBind.h"
#include "Source/PatternEditor/UnRe/UnReChangeSymmetricEditStatus.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UndoLine.h"

namespace Quilvane {

namespace {

// Turns a mouse press or double click in the 2D window into the action of the current edit mode.
// OnMousePress takes a re-entry guard, lets the shared preprocessing consume the press, then runs
// one if/else chain over the mode and its drag override to reach a handler or the mode's own tool.
// The selecting handlers note the old selection, pick under the pointer, change selection or
// geometry, and record the difference for undo. They share pickedShape, pressAdditive and
// rubberBandSuppressed; OnMousePress must settle the last two before it dispatches.
constexpr float kPickPixels = 6.0f;
constexpr unsigned int kPickPointsAndHandles = Shape2D::kPickPoints | Shape2D::kPickControlPoints;
constexpr unsigned int kPickInsideOrLine = Shape2D::kPickInside | Shape2D::kPickLines;
constexpr int kStraightLine = 0;
constexpr int kFreeCurve = 2;
constexpr int kCubicLine = 3;
constexpr int kCurvePointKind = 2;
// The transform-box handle that stands for the shape itself.
constexpr int kBodyHandle = 10;
// Edit-pattern and curve-point modes take a press as their own only while the override holds this
// value.
constexpr int kNoSubMode = -1;
// IsSnapInput uses the mask twice: to reject a stored setting with other bits, and to strip other
// bits from the held keys before comparing.
constexpr uint32_t kModifierMask = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
constexpr int kLeftButton = 1;

bool IsOneOf(int16_t mode, std::initializer_list<int16_t> modes)
{
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

vec2 WorldPoint(const Shape2D* shape, const Point* point)
{
    return LineDetail::Map2D(shape->GetWorldMatrix(), point->GetPosition2D());
}

// Converted on each call rather than cached, so the result follows the scale that the conversion
// uses at that moment.
float PickTolerance()
{
    return Editor2D::PixelsToMillimetres(kPickPixels);
}

// The size positions of a point put at position between two points of a
// line: each size moves it by the blend of the two points' moves from where
// they are shown, by its distance from each. A neighbour without one
// position per size does not move it.
std::vector<vec2> GradedInsertPositions(const Point* before, const Point* after, const vec2& position,
                                        unsigned int sizeCount)
{
    // Gives offsets from the shown position, not absolute positions, so they can be added to the
    // new point. An empty list means the neighbour is null or has another number of sizes, and the
    // loop below tests for just that.
    const auto moves = [sizeCount](const Point* point) {
        std::vector<vec2> out;
        if (point && point->GetSizeCount() == sizeCount) {
            for (const vec2& sized : point->GetSizePositions())
                out.push_back(sized - point->GetPosition2D());
        }
        return out;
    };
    const std::vector<vec2> fromBefore = moves(before);
    const std::vector<vec2> fromAfter = moves(after);
    const float toBefore = before ? Vec2Distance(position, before->GetPosition2D()) : 0.0f;
    const float toAfter = after ? Vec2Distance(position, after->GetPosition2D()) : 0.0f;
    // Share of the way from before to after. At 30 mm from before and 10 mm from after it is 30 /
    // 40 = 0.75, so moves of (4, 0) and (8, 0) blend to 1 + 6 = (7, 0). When both distances are
    // zero, 0.5 avoids dividing by zero. With a null neighbour the weight goes unused, because
    // that neighbour's list is empty.
    const float weight = toBefore + toAfter > 0.0f ? toBefore / (toBefore + toAfter) : 0.5f;

    std::vector<vec2> positions(sizeCount, position);
    for (unsigned int k = 0; k < sizeCount; ++k) {
        vec2 move(0.0f, 0.0f);
        if (!fromBefore.empty() && !fromAfter.empty())
            move = fromBefore[k] * (1.0f - weight) + fromAfter[k] * weight;
        else if (!fromBefore.empty())
            move = fromBefore[k];
        else if (!fromAfter.empty())
            move = fromAfter[k];
        positions[k] = position + move;
    }
    return positions;
}

// The modes whose presses belong to their own tool alone: topstitch,
// puckering, pinning, box and lasso, buttons, round corner, pleats, brushes,
// UV guide, slash and spread, annotations, symbols, tacks, outer seam
// allowance, notches, grading and dart folding.
bool IsToolOnlyMode(int16_t mode)
{
    // The two range tests rely on the numeric order of the mode constants: a mode numbered between
    // the ends of a range is handed to the tool without being named here.
    return (mode >= EditModeSegmentTopstitch && mode <= EditModeSeamLineTopstitch) ||
           (mode >= EditModeEditPuckering && mode <= EditModeSeamLinePuckering) ||
           Editor2D::IsBoxOrLassoPinningModeNumber(mode) || Editor2D::IsBoxOrLassoSelectionModeNumber(mode) ||
           Editor2D::IsButtonModeNumber(mode) || Editor2D::IsTackModeNumber(mode) ||
           IsOneOf(mode, {EditModeRoundCorner, EditModePleatsFold, EditModePleatsSewing, EditModeSteam,
                          EditModeRemoveSteam, EditModeEditUVGuide, EditModeSlashAndSpread, EditModeAddAnnotation,
                          EditModeAddSymbol, EditModeTransformAnnotation, EditModeEditOuterSeamAllowance,
                          EditModeEditNotch, EditModeGradingEdit, EditModeFoldDart});
}

} // namespace

// The guard is refused, with a null owner, when this editor is already in a pointer handler or a
// BusyGuard is held elsewhere. The busy test has to come before programBusy is made, or the guard
// would find itself. Callers must test the guard and leave when it is refused.
PatternEditor::PointerHandlerGuard::PointerHandlerGuard(PatternEditor& editor)
    : owner(editor.pointerHandlerBusy || BusyGuard::IsBusy() ? nullptr : &editor)
{
    if (!owner)
        return;
    owner->pointerHandlerBusy = true;
    // Keys, undo and commands that a nested event loop lets through wait too.
    programBusy = std::make_unique<BusyGuard>();
}

PatternEditor::PointerHandlerGuard::~PointerHandlerGuard()
{
    // The reset does nothing for a refused guard. The owner test then keeps a refused inner guard
    // from clearing the flag that the outer handler still relies on.
    programBusy.reset();
    if (owner)
        owner->pointerHandlerBusy = false;
}

void PatternEditor::OnMousePress(const vec2& viewPoint, vec2& modelPoint, int& cursor, bool doubleClick,
                                 const vec2& screenPoint)
{
    // Being a named local, the guard covers the whole press, dispatch included. A press that
    // arrives during another one is dropped, not queued.
    const PointerHandlerGuard busy(*this);
    if (!busy)
        return;
    Library* library = Library::GetInstance();

    SetTransformBoxResetPending(true);
    if (PreprocessPress(viewPoint, modelPoint, cursor, doubleClick))
        return;
    if (library->IsPlacementOrUVEditorMode()) {
        // no placement tool takes the placement and UV editor modes
        return;
    }
    // Shift is read once, so all steps of this press agree even if the key is let go meanwhile. A
    // double click leaves rubberBandSuppressed as it was; once set by a double click on empty
    // space, it lasts until a single press gets this far.
    pressAdditive = IsModifierHeld(Qt::ShiftModifier);
    if (!doubleClick)
        rubberBandSuppressed = false;

    // The order of the chain decides which test wins. Edit-pattern mode with the curve-point
    // override fails the first test and lands in PressCurvePointEdit, while transform mode ignores
    // the override altogether. The two override tests stand above the later modes and so take
    // precedence over them.
    const int16_t mode = GetEditMode();
    const int16_t sub = GetDragModeOverride();
    if ((mode == EditModeEditPattern && sub == kNoSubMode) || mode == EditModeTransformPattern)
        SelectAt(static_cast<uint16_t>(mode), modelPoint, screenPoint, nullptr, cursor, pressAdditive, doubleClick);
    else if ((mode == EditModeEditCurvePoint && sub == kNoSubMode) || sub == EditModeEditCurvePoint)
        PressCurvePointEdit(modelPoint, cursor);
    else if (mode == EditModeChangeToCurve || sub == EditModeChangeToCurve)
        PressCurveConversion(modelPoint, doubleClick, cursor);
    else if (mode == EditModeTrace)
        PressTraceLinePick(modelPoint, doubleClick, cursor);
    else if (mode == EditModeRotateToCustomAxis || mode == EditModeRotateToAxis)
        PressRotateToAxis(modelPoint, mode == EditModeRotateToCustomAxis);
    else if (IsOneOf(mode, {EditModePolygon, EditModeInternalPolygon, EditModeRectangle, EditModeInternalRectangle,
                            EditModeEllipse, EditModeInternalEllipse, EditModeTextureRectangle, EditModeDart}))
        PressDrawShape(mode, modelPoint, cursor);
    else if (mode == EditModePointAdd)
        PressAddPoint(modelPoint, cursor);
    else if (mode == EditModeSegmentSewing || mode == EditModeSegmentSewingMN)
        PressSegmentSewing(mode, cursor);
    else if (mode == EditModeFreeSewing || mode == EditModeFreeSewingMN)
        PressFreeSewing(mode, modelPoint, cursor);
    else if (mode == EditModeSeamModify)
        PressEditSewing(modelPoint, screenPoint, cursor);
    else if (IsOneOf(mode, {EditModeEditTexture, EditModeEditGrainLine, EditModeTransformGraphic}))
        PressTextureGizmo(mode, modelPoint, doubleClick, cursor);
    else if (mode == EditModePlaceGraphic)
        cursor = 23;
    else if (IsOneOf(mode, {EditModePaste, EditModeLayerCloneOver, EditModeLayerCloneUnder, EditModeTracePattern}))
        cursor = 13;
    else if (mode == EditModeSetSubLayer) {
        HandPressToModeTool(modelPoint, doubleClick, cursor);
        // Set after the tool has run, so this cursor replaces whatever the tool chose.
        cursor = 122;
    } else if (mode == EditModeEditSeamTaping)
        PressSeamTaping(modelPoint, doubleClick, cursor);
    else if (IsToolOnlyMode(mode)) {
        // modes 50 and 58 have no tool (PatternWindowUVGuideAction, PatternWindowSlashAndSpread) to tell
        HandPressToModeTool(modelPoint, doubleClick, cursor);
    } else if (mode == EditModeAddInstructionLine)
        PressInstructionLine(modelPoint, screenPoint, doubleClick, cursor);
    else if (mode == EditModeBackground && GetCompanionTool()) {
        // Set before the tool runs, so here the number is only a default that the tool may
        // replace.
        cursor = 12;
        HandPressToModeTool(modelPoint, doubleClick, cursor);
    }
}

// Keys and buttons are merged into one word. That works only while their bits stay apart: the left
// button is 1, and Qt's modifier bits begin at 0x02000000.
uint32_t PatternEditor::GetPressInputFlags()
{
    const Library* library = Library::GetInstance();
    return static_cast<uint32_t>(library->GetHeldKeyBits()) | static_cast<uint32_t>(library->GetHeldMouseButtons());
}

void PatternEditor::HandPressToModeTool(const vec2& point, bool doubleClick, int& cursor)
{
    // The mode switch makes the tool; a missing one (no window layer) drops
    // the press rather than the program.
    if (PatternWindowAction* tool = GetCompanionTool())
        tool->MousePress(point, doubleClick, GetPressInputFlags(), cursor);
}

// Returns true only if a record was made; false means either that the selection could not be
// collected or that it did not change. On true, before has been moved into the record and the
// caller must not read it again. The record goes to the group if there is one, otherwise straight
// to the undo stack.
bool PatternEditor::RecordPressSelection(std::vector<SelectedElement>& before, UnReMultipleOperations* group,
                                         bool followFirst)
{
    std::vector<SelectedElement> after;
    if (!CollectCheckedSelection(before, after))
        return false;
    if (!IsSameSelection(before, after)) {
        auto record = std::make_unique<UnReSelection>(this, std::move(before), std::move(after));
        if (group)
            group->Add(std::move(record));
        else
            AddUndo(std::move(record));
        return true;
    }
    // Reached only when the selection is unchanged, for example on a second press on the same
    // line; the object browser is then still brought to the first selected element.
    if (followFirst && !after.empty() && GetMainFrame())
        GetMainFrame()->SyncObjectBrowser(after.front().GetElement());
    return false;
}

// Copies the status and both snapshots first, because the update or the clearing changes those
// members in place. The copies become the old side of the record and the members its new side;
// equal states add nothing to the group.
void PatternEditor::RecordSymmetricEditChange(UnReMultipleOperations& group, int kind, bool update, bool additive)
{
    const int32_t status = symmetricEditStatus;
    std::vector<ShapePointLine> first = symmetricEditSnapshots[0];
    std::vector<ShapePointLine> second = symmetricEditSnapshots[1];
    if (update)
        UpdateSymmetricEditState(kind, additive);
    else
        ClearModeTemporaries();
    if (IsSameSymmetricEditState(status, first, second))
        return;
    group.Add(std::make_unique<UnReChangeSymmetricEditStatus>(this, status, std::move(first), std::move(second),
                                                              symmetricEditStatus, symmetricEditSnapshots[0],
                                                              symmetricEditSnapshots[1]));
}

// Without Shift, a press on empty space clears the selection. A double click also ends box
// selecting and sets the suppression, so the test below starts no band for it.
void PatternEditor::StartPressRubberBand(const vec2& point, bool doubleClick)
{
    if (!pressAdditive)
        Library::GetInstance()->ClearSelection();
    if (doubleClick) {
        SetBoxSelecting(false);
        rubberBandSuppressed = true;
    }
    if (!rubberBandSuppressed)
        StartRubberBand(point);
}

void PatternEditor::PressCurvePointEdit(const vec2& point, int& cursor)
{
    Library* library = Library::GetInstance();
    auto group = std::make_unique<UnReMultipleOperations>(this, QString());
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();

    Camera* camera = GetActive2DCamera();
    // Points and handles are tried before lines, so a press on an existing point that lies on a
    // line takes hold of that point instead of inserting another beside it.
    pickedShape = Pick(point, PickTolerance(), false, kPickPointsAndHandles, camera, false);
    if (pickedShape) {
        Point* picked = pickedShape->GetPickedPoint();
        if (picked) {
            picked->Select();
            pickedShape->SetPickedLine(nullptr);
            pickedShape->SelectBoundHandlesAtPoint(picked);
        }
        if (GetSnapToGrid() && picked && GetSelectionBox().GetActiveHandle() < 0) {
            // A grid-snapped drag is measured from the point itself.
            pressPoint = WorldPoint(pickedShape, picked);
            // The press, last and ghost points all get the same position, so the drag starts from
            // a zero offset instead of the gap between pointer and point.
            lastPoint = pressPoint;
            SetGhostCurrentPoint(pressPoint);
        }
        GetPickCursor(pickedShape, cursor);
        RecordPressSelection(before, group.get(), false);
        // no smart guides capture the editor here
    } else {
        cursor = 26;
        Shape2D* shape = Pick(point, PickTolerance(), false, Shape2D::kPickLines, camera, false);
        Line* line = shape ? shape->GetPickedLine() : nullptr;
        if (line && shape->IsEditableShape()) {
            pickedShape = shape;
            shape->RenumberOutline();
            std::vector<std::unique_ptr<UndoLine>> snapshots;
            // The snapshot has to be taken before the insertion, which may change the line's type
            // as well as its points. If nothing is inserted, it is simply discarded.
            snapshots.push_back(std::make_unique<UndoLine>(line, shape));
            if (Point* added = InsertCurvePointOnPickedLine(shape)) {
                added->Select();
                hoverState.shape = pickedShape;
                // The line owns the new point, so the record is handed
                // none to delete: it may outlive the line.
                const PointList points(false);
                // Collected after the new point is selected, so the record's later selection
                // includes it.
                std::vector<SelectedElement> after;
                library->CollectSelectedElements(after);
                group->Add(std::make_unique<UnReAddCubicControlPoint>(this, points, std::move(snapshots),
                                                                      std::move(before), std::move(after)));
            }
        }
    }
    RecordSymmetricEditChange(*group, 2, symmetricEditOn, pressAdditive);
    // An empty group is dropped, so a press that changed nothing leaves no undo step. Otherwise
    // selection, geometry and symmetric edit status form a single step.
    if (group->Count() > 0)
        AddUndo(std::move(group));
}

// Inserts a free-curve point where the picked line was hit and returns it, or returns null with
// nothing changed if there is no picked line or it is cubic. A straight line is first turned into
// a free curve. The caller must have picked a line on this shape and taken its undo snapshot.
Point* PatternEditor::InsertCurvePointOnPickedLine(Shape2D* shape)
{
    Line* line = shape->GetPickedLine();
    if (!line || line->GetType() == kCubicLine)
        return nullptr;
    // Evaluated while the line still has the type it was picked with, since the picked parameter
    // belongs to that shape of the line.
    const vec2 position = line->EvaluateAt(shape->GetPickedLineParam());
    // Stays 0 for a line that was straight, which puts the new point first.
    unsigned int index = 0;
    if (line->GetType() == kFreeCurve)
        line->FindControlPointSpan(position, index);
    else
        line->SetTypeOnLinkedLines(kFreeCurve, true);
    auto* point = new Point(position, false);
    point->SetKind(kCurvePointKind);
    PointList points(false);
    points.assign(line->GetControlPoints().begin(), line->GetControlPoints().end());
    // Keeps the insertion in range and the neighbour lookup below valid. With control points A and
    // B, index 0 lies between the start point and A, 1 between A and B, and 2 between B and the
    // end point.
    index = std::min<unsigned int>(index, static_cast<unsigned int>(points.size()));

    // A graded pattern gives the point a position in every size, moved as
    // its neighbours on the line move; the curve points already there keep
    // their own, which the insertion would spread evenly between the ends.
    const auto* owner = dynamic_cast<const Pattern*>(shape->GetOwnerPattern());
    // A shape whose owner is not a Pattern counts as having one size, which skips all the grading
    // work.
    const unsigned int sizeCount = owner ? owner->GetSizeCount() : 1;
    std::vector<vec2> sizePositions;
    std::vector<std::pair<Point*, std::vector<vec2>>> kept;
    // Must run before the insertion: the neighbours are found by their old indices, and the
    // existing points' size positions have to be copied while they are still intact.
    if (sizeCount > 1) {
        const Point* before = index == 0 ? line->GetStartPoint() : points[index - 1];
        const Point* after = index == points.size() ? line->GetEndPoint() : points[index];
        sizePositions = GradedInsertPositions(before, after, position, sizeCount);
        for (Point* existing : points)
            kept.emplace_back(existing, existing->GetSizePositions());
    }

    points.insert(points.begin() + index, point);
    line->SetControlPointsLinked(points, true);
    // The line's store keeps the new point, so that the line alone owns every
    // point it showed, as a retyped line does.
    line->AdoptControlPoints();
    // Written back only after the line has taken the new list, because that step is what would
    // overwrite these positions.
    if (sizeCount > 1) {
        for (auto& [existing, positions] : kept)
            existing->SetSizePositions(positions);
        point->SetSizePositions(sizePositions);
    }
    shape->RebuildGeometryWithTwins(true, true);
    return point;
}

// The result depends on the line's type. A straight line is converted, a cubic line has its bound
// handles released, and a free curve is only selected. A press on nothing starts the rubber band.
void PatternEditor::PressCurveConversion(const vec2& point, bool doubleClick, int& cursor)
{
    Library* library = Library::GetInstance();
    cursor = 19;
    auto group = std::make_unique<UnReMultipleOperations>(this, QString());
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();

    pickedShape = Pick(point, PickTolerance(), false, Shape2D::kPickLines, GetActive2DCamera(), false);
    Line* line = pickedShape ? pickedShape->GetPickedLine() : nullptr;
    if (line && line->GetType() == kStraightLine) {
        // The conversion works on the current shape and records its own
        // selection change.
        SetCurrentShape(pickedShape);
        // Leaves without RecordPressSelection, because the conversion has already recorded the
        // selection change and a second record would repeat it.
        ConvertLineToBezier(line, group.get());
        if (group->Count() > 0)
            AddUndo(std::move(group));
        return;
    }
    if (pickedShape) {
        if (line && line->GetType() == kCubicLine) {
            for (Point* handle : line->GetControlPoints()) {
                // Handles that are already unbound are passed over and get no undo record.
                if (handle && handle->IsHandleBinded()) {
                    Point::SetHandleBindedLinked(handle, false);
                    group->Add(std::make_unique<UnReBezierCurveBind>(this, handle));
                }
            }
        }
        // A picked point takes precedence over the line it was picked with.
        if (Point* picked = pickedShape->GetPickedPoint())
            picked->Select();
        else if (line)
            line->Select();
        SetBoxSelecting(false);
    } else {
        StartPressRubberBand(point, doubleClick);
    }
    RecordPressSelection(before, group.get(), true);
    RecordSymmetricEditChange(*group, 1, symmetricEditOn, pressAdditive);
    if (group->Count() > 0)
        AddUndo(std::move(group));
}

// Searches in fixed order: the editor's own dummy shapes, the general pick, then each pattern's
// dummy shapes and inner shapes. The first hit wins. Only the general pick writes pickedShape: a
// hit before it leaves the old value, and a hit after it leaves null. Callers must therefore use
// the returned shape.
Shape2D* PatternEditor::PickLineAt(const vec2& position, bool include)
{
    Camera* camera = GetActive2DCamera();
    const float tolerance = PickTolerance();
    for (DummyShape2D* dummy : editorDummyShapes) {
        if (dummy && dummy->PickLine(position, tolerance, false, camera))
            return dummy;
    }
    pickedShape = Pick(position, tolerance, false, Shape2D::kPickLines, camera, include);
    if (pickedShape)
        return pickedShape;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (DummyShape2D* line : pattern->listDummyShape) {
            if (line && line->PickLine(position, tolerance, false, camera))
                return line;
        }
        for (Shape2D* inner : pattern->listInnerShape) {
            if (!inner)
                continue;
            // The cast also turns a null pick, or one that is not a Shape2D, into no hit, and the
            // search goes on.
            if (auto* hit = dynamic_cast<Shape2D*>(
                    inner->Pick(position, tolerance, false, Shape2D::kPickLines, camera, include)))
                return hit;
        }
    }
    return nullptr;
}

void PatternEditor::PressTraceLinePick(const vec2& point, bool doubleClick, int& cursor)
{
    Library* library = Library::GetInstance();
    cursor = 35;
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    // The suppression can be set here only on a double click, as OnMousePress clears it for a
    // single press. Such a double click skips the pick and goes to the empty-space branch.
    Shape2D* hit = rubberBandSuppressed ? nullptr : PickLineAt(point, false);
    Line* line = hit ? hit->GetPickedLine() : nullptr;
    if (line) {
        // A double click adds the connected lines without clearing the selection first. Shift only
        // adds here; it does not toggle a selected line off as it does in PressSeamTaping.
        if (doubleClick) {
            SelectConnectedLines(hit);
        } else if (pressAdditive) {
            line->Select();
        } else {
            library->ClearSelection();
            line->Select();
        }
        SetBoxSelecting(false);
    } else {
        StartPressRubberBand(point, doubleClick);
    }
    RecordPressSelection(before, nullptr, true);
}

void PatternEditor::SetCustomAxis(Shape2D* shape)
{
    SetRotationAxisFromPickedLine(shape);
}

// True if the shape is itself an entry, a child of one, or in the inner or dummy list of an entry
// that is a pattern.
bool PatternEditor::IsInTransformEntries(const Shape2D* shape) const
{
    if (!shape)
        return false;
    for (const ShapePointLine& entry : rotationSnapshots) {
        // Needed for more than the cast below: a shape without a parent would otherwise match a
        // null entry, as both pointers are null.
        if (!entry.shape)
            continue;
        if (entry.shape == shape || shape->GetParent() == entry.shape)
            return true;
        if (const auto* pattern = dynamic_cast<const Pattern*>(entry.shape)) {
            const auto& inner = pattern->listInnerShape;
            const auto& lines = pattern->listDummyShape;
            if (std::find(inner.begin(), inner.end(), shape) != inner.end() ||
                std::find(lines.begin(), lines.end(), shape) != lines.end())
                return true;
        }
    }
    return false;
}

// With chooseAxis the press names the axis, otherwise the line to turn. Clearing the selection
// first does no harm to the choice, because the lines to turn are judged by rotationSnapshots and
// not by the live selection.
void PatternEditor::PressRotateToAxis(const vec2& point, bool chooseAxis)
{
    Library::GetInstance()->ClearSelection();
    Shape2D* hit = PickLineAt(point, true);
    Line* line = hit ? hit->GetPickedLine() : nullptr;
    if (!line || !line->GetStartPoint() || !line->GetEndPoint())
        return;
    if (chooseAxis) {
        SetCustomAxis(hit);
        // the 2D view has no cursor label to show "Select a Rotation Line"
        const bool oneLine = rotationSnapshots.size() == 1 && rotationSnapshots.front().lines.size() == 1;
        if (!oneLine) {
            // The next press picks the line to turn.
            SetToolMode(63);
            return;
        }
        // The one selected line is the line to turn.
        Shape2D* owner = rotationSnapshots.front().shape;
        line = rotationSnapshots.front().lines.front();
        hit = owner;
        if (!owner || !line || !line->GetStartPoint() || !line->GetEndPoint())
            return;
    } else if (!IsInTransformEntries(hit)) {
        return;
    }
    // Both ends are mapped to world space, so lines from differently placed shapes can be compared
    // with the axis. The turn is about the midpoint: ends (0, 0) and (10, 4) give centre (5, 2),
    // which keeps the line's middle in place.
    const vec2 start = WorldPoint(hit, line->GetStartPoint());
    vec2 direction = WorldPoint(hit, line->GetEndPoint()) - start;
    const vec2 centre = start + 0.5f * direction;
    // Read only now, after SetCustomAxis may have replaced it in this same press.
    vec2 axis = GetRotationAxis();
    RotateSelection(SignedAxisAngle(axis, direction), centre, false);
    if (!chooseAxis && GetEditModeWindowHooks().hideCursorMessage)
        GetEditModeWindowHooks().hideCursorMessage();
}

void PatternEditor::PressTextureGizmo(int16_t mode, const vec2& point, bool doubleClick, int& cursor)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    if (mode == EditModeTransformGraphic) {
        // no 3D grain tool (AvatarWindowEditGrainLineAction) has an interaction to end here
        cursor = 135;
        std::vector<Element*> selected;
        CollectSelectedElements(selected);
        // A single selected shape that is not a print is enough to clear everything: two prints
        // and a pattern lose their selection together. Elements that are not shapes do not count.
        const bool otherThanPrint = std::any_of(selected.begin(), selected.end(), [](Element* element) {
            return dynamic_cast<Shape2D*>(element) && !dynamic_cast<PrintTexture*>(element);
        });
        if (otherThanPrint)
            library->ClearSelection();
    } else {
        cursor = 23;
    }
    Shape2D* hit = nullptr;
    if (!rubberBandSuppressed)
        hit = Pick(point, PickTolerance(), true, kPickInsideOrLine, GetActive2DCamera(), false);
    // without a texture gizmo (TextureEdit) no press lands on a gizmo handle
    if (!hit || hit != pickedShape) {
        pickedShape = hit;
        SetCurrentShape(hit);
    }

    // The target depends on the mode. Graphics accept only a print as current shape, grain line
    // editing moves from a print to its owner pattern, and texture editing takes the current
    // pattern as it is.
    Shape2D* target = GetCurrentPatternIfValid();
    if (mode == EditModeTransformGraphic)
        target = dynamic_cast<PrintTexture*>(GetCurrentShape());
    else if (mode == EditModeEditGrainLine && dynamic_cast<PrintTexture*>(target))
        target = target->GetOwnerPattern();
    if (target) {
        SetBoxSelecting(false);
        // A plain press on a selected target keeps the whole selection, while Shift removes that
        // target and forgets it as picked and current shape.
        if (!target->IsSelected()) {
            if (!pressAdditive)
                library->ClearSelection();
            target->Select();
            // Done after Select, so the grain line ends up deselected whatever selecting the
            // pattern did to it.
            if (auto* pattern = dynamic_cast<Pattern*>(target); pattern && mode == EditModeEditGrainLine)
                pattern->grainLine.Deselect();
        } else if (pressAdditive) {
            target->Deselect();
            pickedShape = nullptr;
            SetCurrentShape(nullptr);
        }
    } else {
        StartPressRubberBand(point, doubleClick);
    }
    // without a texture gizmo (TextureEdit) nothing activates a gizmo or its guides
    RecordPressSelection(before, nullptr, true);
    if (GetMainFrame())
        GetMainFrame()->RefreshFabricList();
}

void PatternEditor::PressSeamTaping(const vec2& point, bool doubleClick, int& cursor)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    Shape2D* hit = nullptr;
    if (!rubberBandSuppressed)
        hit = Pick(point, PickTolerance(), false, Shape2D::kPickLines, GetActive2DCamera(), false);
    pickedShape = hit;
    if (hit) {
        const int handle = GetSelectionBox().GetActiveHandle();
        Line* line = hit->GetPickedLine();
        // The line reacts only if no transform-box handle is active or the active one is the body
        // handle; a press on another handle leaves the selection alone.
        if (line && (handle < 0 || handle == kBodyHandle)) {
            if (pressAdditive) {
                if (line->IsSelected())
                    line->Deselect();
                else
                    line->Select();
            } else if (!line->IsSelected() || doubleClick) {
                library->ClearSelection();
                line->Select();
            }
        }
        GetPickCursor(hit, cursor);
    } else {
        StartPressRubberBand(point, doubleClick);
        cursor = 44;
    }
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    if (after.empty())
        library->ClearSelection();
    RecordPressSelection(before, nullptr, true);
}

void PatternEditor::PressInstructionLine(const vec2& point, const vec2& screenPoint, bool doubleClick, int& cursor)
{
    if (!GetCompanionTool())
        return;
    // Shift reverses the order. A plain press selects first, so the tool acts on the new
    // selection. With Shift the tool goes first, and the general selection follows only if no
    // instruction line ends up selected.
    if (!pressAdditive) {
        SelectAt(71, point, screenPoint, nullptr, cursor, false, doubleClick);
        HandPressToModeTool(point, doubleClick, cursor);
        return;
    }
    HandPressToModeTool(point, doubleClick, cursor);
    const bool instructionLineSelected =
        std::any_of(GetPatterns().begin(), GetPatterns().end(),
                    [](const Shape2D* shape) { return shape && shape->HasSelectedInstructionLine(); });
    if (!instructionLineSelected)
        SelectAt(71, point, screenPoint, nullptr, cursor, true, doubleClick);
}

bool PatternEditor::IsSnapInput() const
{
    const Library* library = Library::GetInstance();
    const QVariant stored = ReadSettingValue(QStringLiteral("preference"), QStringLiteral("Etc/SnapModifier"));
    bool ok = false;
    // Covers a missing or unreadable setting as well as a wrong one. A stored 5, for instance, has
    // bits outside the mask and falls back to Alt.
    uint32_t modifier = stored.toUInt(&ok);
    // Only a modifier combination counts; anything else keeps the default.
    if (!ok || modifier == 0 || (modifier & ~kModifierMask) != 0)
        modifier = Qt::AltModifier;
    const uint32_t held = static_cast<uint32_t>(library->GetHeldKeyBits()) & kModifierMask;
    // Both tests ask for equality, not inclusion: with Alt as the modifier, Alt+Shift does not
    // snap, nor does holding another button along with the left one.
    return library->GetHeldMouseButtons() == kLeftButton && held == modifier;
}

// Needs a shape left in pickedShape by the press. OnMouseRelease also asks this, so that a
// snapping drag is completed normally even when its input matches the popup-menu binding.
bool PatternEditor::IsSnapReady() const
{
    const int16_t mode = GetEditMode();
    return (mode == EditModeEditPattern || mode == EditModeEditCurvePoint) && pickedShape != nullptr && IsSnapInput();
}

} // namespace Quilvane
