/*
 * Finds what lies under the pointer in the 2D view, picks a cursor for it and sets the hover flags
 * that show it. Each hover update starts by clearing the old flags, then picks by edit mode, then
 * chooses the cursor, and last flags either the picked item or the whole selection. Seam segments
 * have a separate hover path that flags a side line together with its group. The reset for a new
 * document lives here too, and drops the picks, the sewing in progress and the previews.
 */
#include <algorithm>

#include <QtCore/qnamespace.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Kind of a point: 3 a Bezier handle.
constexpr int kCurveControlPoint = 3;
constexpr int kPreviewThickLineType = 6;
// Pick radius in screen pixels, converted to millimetres at each pick because the pick itself
// works in pattern units.
constexpr float kHoverPickPixels = 6.0f;

// Pick flags of the 2D root's pick by edit mode (mode 9 first picks with
// kModeNineFirstPick).
constexpr unsigned int kModeNineFirstPick = 15;
// As bits, 15 is 8 + 4 + 2 + 1 and 5 is 4 + 1, so the second pick asks for a subset of the first.
constexpr unsigned int kModeNineSecondPick = 5;

// Cursor codes of the 2D view.
namespace Cursor {
constexpr int kEditable = 11;
constexpr int kShape = 12;
constexpr int kCurveMode = 19;
constexpr int kTrace = 35;
constexpr int kMode44 = 44;
constexpr int kSnapshot = 120;
constexpr int kSnapshotMarked = 121;
} // namespace Cursor

// Counts linked elements as well, and accepts null, so callers can pass an anchor or neighbour
// that was not found.
bool IsSelectedOrLinked(const Element* element)
{
    return element && element->AnyLinkedSelected(true, true, true);
}

// The line of the shape that holds the point among its control points.
Line* FindLineOfControlPoint(const Shape2D& shape, const Point* point)
{
    for (Line* line : shape.GetLineList()) {
        const PointList& controls = line->GetControlPoints();
        if (std::find(controls.begin(), controls.end(), point) != controls.end())
            return line;
    }
    return nullptr;
}

// A Bezier handle under the pointer counts only while something it hangs on
// is selected: its line, itself, the outline point it hangs from, the
// neighbouring line at that point or that line's handle there.
bool IsHandleHoverable(const Shape2D& shape, Point* handle)
{
    Line* line = FindLineOfControlPoint(shape, handle);
    if (!line)
        return false;
    const PointList& controls = line->GetControlPoints();
    // With handles {a, b}, a hangs from the start point and looks at the line ending there, while
    // b hangs from the end point and looks at the line starting there. A lone handle is the front
    // one and so counts as the start handle.
    const bool atStart = !controls.empty() && controls.front() == handle;
    Point* anchor = atStart ? line->GetStartPoint() : line->GetEndPoint();
    const LineList& lines = shape.GetLineList();
    Line* neighbour = nullptr;
    Point* neighbourHandle = nullptr;
    if (anchor) {
        neighbour = atStart ? lines.FindLineEndingAt(anchor) : lines.FindLineStartingAt(anchor);
        // On an outline closed by a single line the search returns the line itself, which is no
        // neighbour.
        if (neighbour == line)
            neighbour = nullptr;
        // The neighbour's handle at the shared point is its last one when it ends there and its
        // first one when it starts there.
        if (neighbour && !neighbour->GetControlPoints().empty())
            neighbourHandle = atStart ? neighbour->GetControlPoints().back() : neighbour->GetControlPoints().front();
    }
    return IsSelectedOrLinked(line) || IsSelectedOrLinked(handle) || IsSelectedOrLinked(anchor) ||
           IsSelectedOrLinked(neighbourHandle) || line->IsOtherHandleSelected(handle) ||
           IsSelectedOrLinked(neighbour) || (neighbour && neighbour->IsOtherHandleSelected(neighbourHandle));
}

// An outline point is always editable; a Bezier handle while its line, its
// outline point or a neighbouring line is selected.
bool IsPointEditable(const Shape2D& shape, const Point* point)
{
    // Null gives false, any kind other than a Bezier handle gives true.
    if (!point || point->GetKind() != kCurveControlPoint)
        return point != nullptr;
    const Line* line = FindLineOfControlPoint(shape, point);
    if (!line)
        return false;
    const LineList& lines = shape.GetLineList();
    const Point* start = line->GetStartPoint();
    const Point* end = line->GetEndPoint();
    const Line* before = start ? lines.FindLineEndingAt(start) : nullptr;
    const Line* after = end ? lines.FindLineStartingAt(end) : nullptr;
    // This tests the element's own selection only, whereas IsHandleHoverable also counts linked
    // elements. A handle can therefore pass the hover test and still not be editable here.
    const auto selected = [](const Element* element) { return element && element->IsSelected(); };
    return selected(line) || selected(start) || selected(end) || selected(before) || selected(after);
}

// The hover flag on what the pick found: the line, or the point when it is
// a control point or no line was hit; with nothing picked the selected
// points and the ends of the selected lines.
void HighlightPicked(Shape2D& shape)
{
    Point* point = shape.GetPickedPoint();
    Line* line = shape.GetPickedLine();
    // A picked point of kind 0 gives way to the line it was hit with; a point of a higher kind
    // wins over the line.
    if (line && (!point || point->GetKind() == 0)) {
        line->SetSelecting();
        return;
    }
    if (point) {
        point->SetSelecting();
        return;
    }
    for (Point* outline : shape.GetPointList()) {
        if (outline->IsSelected())
            outline->SetSelecting();
    }
    for (Line* outlineLine : shape.GetLineList()) {
        if (!outlineLine->IsSelected())
            continue;
        if (Point* start = outlineLine->GetStartPoint())
            start->SetSelecting();
        if (Point* end = outlineLine->GetEndPoint())
            end->SetSelecting();
    }
}

// Only sets flags and never clears any, so old flags must be cleared beforehand. Child shapes are
// followed to any depth.
void MarkSelectedItems(Shape2D& shape)
{
    for (Point* point : shape.GetPointList()) {
        if (point->IsSelected())
            point->SetSelecting();
    }
    for (Line* line : shape.GetLineList()) {
        if (line->IsSelected())
            line->SetSelecting();
    }
    for (Transformer* child : shape.GetChildren()) {
        if (auto* inner = dynamic_cast<Shape2D*>(child))
            MarkSelectedItems(*inner);
    }
}

// The cursor over empty space, by edit mode.
int EmptySpaceCursor(int mode)
{
    switch (mode) {
    case EditModeEditPattern: return 13;
    case EditModeEditCurvePoint: return 26;
    case EditModeChangeToCurve: return Cursor::kCurveMode;
    case EditModeTrace: return Cursor::kTrace;
    case EditModeEditSeamTaping: return Cursor::kMode44;
    case EditModeEditUVGuide: return 124;
    default: return 30;
    }
}

// The cursor over a handle of the selection box (0 to 9, or another index).
int HandleCursor(int handle)
{
    // The index has no lower check, so callers must rule out negative handles first, as
    // UpdateHover does. Handle 2 gives 7, handle 9 gives 11, and 10 or more gives the plain shape
    // cursor.
    static constexpr int kByHandle[10] = {5, 6, 7, 8, 5, 6, 7, 8, 10, 11};
    return handle < 10 ? kByHandle[handle] : Cursor::kShape;
}

// The group whose seam line on the shape holds the outline parameter gets
// the hover flag, with that seam line; true when one was found.
bool HoverSegmentIn(SeamLinePairGroupList& groups, const Shape2D* shape, float t)
{
    // The search ends at the first match, side 0 before side 1, so one call flags at most one side
    // line and one group.
    for (SeamLinePairGroup* group : groups) {
        if (!group)
            continue;
        for (int side = 0; side < 2; ++side) {
            for (ThickParametricLine* line : group->GetSideLines(side)) {
                if (line && line->GetShape() == shape && line->ContainsOutlineParameter(t, true, false)) {
                    line->SetSelecting();
                    group->SetSelecting();
                    return true;
                }
            }
        }
    }
    return false;
}

void ClearGroupHover(SeamLinePairGroupList& groups)
{
    for (SeamLinePairGroup* group : groups) {
        if (group)
            group->ClearSelecting();
    }
}

} // namespace

// Pointers to picks, groups and pairs are dropped first, then the previews are rebuilt, and the
// shapes are refreshed last, when nothing of the old state is left to show.
void PatternEditor::Reset()
{
    Editor2D::Reset();
    SetSmartPanningActive(false);

    pickedShape = nullptr;
    // A new document starts from the default offset values and names no
    // segment of the old one.
    offsetLineSettings = {};
    offsetLinePreview.clear();
    ClearPickedSegments();
    useOppositeSegment = false;
    pickedSeamLinePairGroup = nullptr;
    currentSeamLinePairGroup = nullptr;
    currentStitchPair = nullptr;
    ClearTransformSelection();

    // A sewing in progress is dropped with its side lines.
    pendingSewingLine = nullptr;
    sewingInProgress.reset();
    sewingStage = 0;

    // New previews: whoever kept the old ones must ask again.
    ghostThickLine = std::make_unique<ThickParametricLine>();
    ghostThickLine->SetThickLineType(kPreviewThickLineType);
    ghostStitchPair = std::make_unique<SeamLineStitchPair>();
    ghostStitchPair->SetStitchType(kPreviewThickLineType);

    feedbackPoints.clear();
    EndLasso();
    editState[0] = 1;
    editState[1] = 1;

    // Also clears the hover flags of the patterns and their dummy shapes.
    RefreshShapesAndClearHighlights();
    UpdateSelectedLinesLength();
}

void PatternEditor::RefreshSelectedPoints()
{
    for (Shape2D* pattern : GetPatterns()) {
        if (pattern)
            MarkSelectedItems(*pattern);
    }
}

// The root pick goes first. If it yields no shape, each pattern is searched in list order, its
// dummy shapes before its print textures, and the first hit wins even if a later one is nearer.
// The flag affects the root pick only.
Shape2D* PatternEditor::PickGraphic(const vec2& point, bool flag)
{
    const float tolerance = PixelsToMillimetres(kHoverPickPixels);
    Camera* camera = GetActive2DCamera();
    if (auto* shape = dynamic_cast<Shape2D*>(Pick(point, tolerance, flag, 4, camera, false)))
        return shape;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (DummyShape2D* dummy : pattern->listDummyShape) {
            if (dummy && dummy->PickPointOrLine(point, tolerance, Shape2D::kPickLines | Shape2D::kPickInside, camera))
                return dummy;
        }
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (print && print->PickPointOrLine(point, tolerance, Shape2D::kPickLines | Shape2D::kPickInside, camera))
                return print;
        }
    }
    return nullptr;
}

// Compares addresses only. For each recorded shape it looks at the shape, its direct children and,
// for a pattern, its inner shape, dummy shape and print lists. Deeper descendants are not found.
bool PatternEditor::IsInShapeRecords(const Element* element) const
{
    if (!element)
        return false;
    for (const Shape2D* shape : currentShapeRecords) {
        if (!shape)
            continue;
        if (shape == element)
            return true;
        for (const Transformer* child : shape->GetChildren()) {
            if (child == element)
                return true;
        }
        const auto* pattern = dynamic_cast<const Pattern*>(shape);
        if (!pattern)
            continue;
        for (const Shape2D* inner : pattern->listInnerShape) {
            if (inner == element)
                return true;
        }
        for (const DummyShape2D* dummy : pattern->listDummyShape) {
            if (dummy == element)
                return true;
        }
        for (const PrintTexture* print : pattern->listPrintTexture) {
            if (print == element)
                return true;
        }
    }
    return false;
}

// The cursor is both input and output: some branches below leave it alone, so the caller must pass
// in a sensible value. With keepSelection set, hovering a selected item flags just what was picked
// instead of the whole selection.
void PatternEditor::UpdateHover(const vec2& point, int& cursor, bool keepSelection)
{
    RefreshShapesAndClearHighlights();
    const bool alt = IsModifierHeld(Qt::AltModifier);
    hoverState.shape = nullptr;

    const int mode = GetEditMode();
    const float tolerance = PixelsToMillimetres(kHoverPickPixels);
    Camera* camera = GetActive2DCamera();
    const auto rootPick = [&](unsigned int code, bool flag) {
        return dynamic_cast<Shape2D*>(Pick(point, tolerance, flag, code, camera, false));
    };
    Shape2D* shape = nullptr;
    switch (mode) {
    case EditModeEditPattern:
        shape = rootPick(kModeNineFirstPick, false);
        // When the first pick finds a point, its kind decides. A Bezier handle that may not be
        // hovered clears the shape, so the pointer counts as over empty space and the cursor
        // becomes 13. Any other point triggers the second pick, whose result replaces the first
        // even when it is null.
        if (shape && shape->GetPickedPoint()) {
            Point* picked = shape->GetPickedPoint();
            if (picked->GetKind() == kCurveControlPoint) {
                if (!IsHandleHoverable(*shape, picked))
                    shape = nullptr;
            } else {
                shape = rootPick(kModeNineSecondPick, false);
            }
        }
        break;
    case EditModeEditCurvePoint: shape = rootPick(7, false); break;
    case EditModeTransformPattern:
    case EditModeEditUVGuide: shape = rootPick(29, true); break;
    case EditModeTrace: shape = PickGraphic(point, false); break;
    case EditModeEditSeamTaping:
    case EditModeAddInstructionLine: shape = rootPick(4, false); break;
    case EditModeRotateToCustomAxis: shape = PickGraphic(point, true); break;
    case EditModeRotateToAxis:
        shape = PickGraphic(point, true);
        // Only shapes among the current records may be hovered in this mode; a hit on anything
        // else counts as empty space.
        if (shape && !IsInShapeRecords(shape))
            shape = nullptr;
        break;
    default: shape = rootPick(21, false); break;
    }
    hoverState.shape = shape;

    // A block is hovered as a whole.
    if (shape && dynamic_cast<PatternBlock*>(shape)) {
        // With both picks cleared, the block takes the branch for a shape without point or line
        // below, and no single part of it is flagged.
        shape->SetPickedPoint(nullptr);
        shape->SetPickedLine(nullptr);
    }

    Point* pickedPoint = shape ? shape->GetPickedPoint() : nullptr;
    Line* pickedLine = shape ? shape->GetPickedLine() : nullptr;
    const bool altLineModes = (mode == EditModeEditPattern || mode == EditModeEditCurvePoint) && alt;
    if (!shape) {
        cursor = EmptySpaceCursor(mode);
    } else if (!pickedPoint && !pickedLine) {
        // Over a shape's inside, a hovered handle of the selection box comes first, then the
        // texture snapshot, then the plain shape cursor. In EditModeChangeToCurve, without handle
        // or snapshot, the cursor keeps the caller's value.
        const int handle = selectionBox.GetHoverHandle();
        if (handle >= 0)
            cursor = HandleCursor(handle);
        else if (textureSnapshot)
            cursor = shape->GetSecondStateFlag() ? Cursor::kSnapshotMarked : Cursor::kSnapshot;
        else if (mode != EditModeChangeToCurve)
            cursor = Cursor::kShape;
    } else if (pickedPoint && !pickedLine) {
        // A handle that is not editable leaves the cursor as it was passed in.
        if (IsPointEditable(*shape, pickedPoint))
            cursor = Cursor::kEditable;
    } else if (mode == EditModeChangeToCurve || altLineModes) {
        cursor = Cursor::kCurveMode;
    } else {
        cursor = mode == EditModeTrace            ? Cursor::kTrace
                 : mode == EditModeEditSeamTaping ? Cursor::kMode44
                                                  : Cursor::kEditable;
    }

    if (!shape)
        return;
    // These two modes act on lines, so a picked point or a shape's inside gets no flag.
    if (mode == EditModeChangeToCurve || mode == EditModeTrace) {
        if (pickedLine)
            pickedLine->SetSelecting();
        return;
    }
    // Points of kind above 0 are settled here. In EditModeEditPattern only an editable Bezier
    // handle is flagged; in EditModeEditCurvePoint a point of kind 1 is flagged at once, one of
    // kind 3 only when editable. Either way nothing else lights up.
    if ((mode == EditModeEditPattern || mode == EditModeEditCurvePoint) && pickedPoint && pickedPoint->GetKind() > 0) {
        if ((mode != EditModeEditPattern || pickedPoint->GetKind() == kCurveControlPoint) &&
            IsPointEditable(*shape, pickedPoint))
            pickedPoint->SetSelecting();
        return;
    }
    // Pointing at something already selected flags the entire selection. Holding Alt, or
    // keepSelection, falls through to the single picked item.
    if ((mode == EditModeEditPattern || mode == EditModeTransformPattern || mode == EditModeEditUVGuide) &&
        !keepSelection && !alt &&
        ((shape->IsWhollySelected(true) && !pickedPoint && !pickedLine) || (pickedPoint && pickedPoint->IsSelected()) ||
         (pickedLine && pickedLine->IsSelected()))) {
        RefreshSelectedPoints();
        return;
    }
    HighlightPicked(*shape);
}

void PatternEditor::HoverSeamSegment(const vec2& point, double tolerance)
{
    auto* shape =
        dynamic_cast<Shape2D*>(Pick(point, static_cast<float>(tolerance), false, 13, GetActive2DCamera(), false));
    // Leaving here, before the clearing below, keeps the hover flags of the groups as they were
    // while the pointer is over a trim.
    if (shape && shape->IsTrimKind())
        return;
    ClearGroupHover(GetSeamLinePairGroups());
    SeamLinePairGroupList& blockGroups = GetPatternBlocks().GetBlockConnections();
    const bool modular = Library::GetInstance()->GetPlayMode() == PlayModeModularDesign;
    if (modular)
        ClearGroupHover(blockGroups);
    if (!shape || !shape->GetPickedLine())
        return;
    // Side lines cover ranges of the whole outline, so the position along the picked line is
    // converted to an outline parameter first.
    const float t = shape->GetPickedLine()->ToOutlineParameter(shape->GetPickedLineParam());
    // In modular design the block connections are tried first, and a hit there keeps the ordinary
    // seam groups unflagged.
    if (modular && HoverSegmentIn(blockGroups, shape, t))
        return;
    HoverSegmentIn(GetSeamLinePairGroups(), shape, t);
}

} // namespace Quilvane
