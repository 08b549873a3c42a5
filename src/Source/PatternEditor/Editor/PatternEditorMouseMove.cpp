// The mouse move over the 2D window, by edit mode: the box and the hover,
// the previews of the drawing tools, the drag of the edit modes and the
// moves that the mode's own tool takes.

#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr float kHoverPixels = 6.0f;
constexpr float kSewingHoverPixels = 18.0f;
// The polygon drawing snaps onto points, lines and insides.
constexpr unsigned int kPolygonSnapPick = 29;
// The split line hovers points and lines.
constexpr unsigned int kSplitLinePick = 5;

bool IsOneOf(int16_t mode, std::initializer_list<int16_t> modes)
{
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// The cursor of the modes whose move changes nothing but the cursor, and of
// those that hand the move to their tool; -1 leaves it to the handler.
int ModeCursor(int16_t mode)
{
    switch (mode) {
    case EditModeEllipse: return 27;
    case EditModeInternalEllipse: return 28;
    case EditModePlaceGraphic: return 29;
    case EditModeCreateButton: return 70;
    case EditModeCreateButtonHole: return 71;
    case EditModeButtonLock: return 72;
    case EditModeEditButton:
    case EditModePlaceButtons: return 69;
    case EditModeSetSubLayer: return 122;
    case EditModeRoundCorner: return 123;
    case EditModePleatsFold: return 125;
    case EditModePleatsSewing: return 126;
    case EditModeAddAnnotation: return 137;
    case EditModeAddSymbol: return 141;
    case EditModeAddInstructionLine: return 143;
    case EditModeTransformAnnotation: return 136;
    case EditModeEditOuterSeamAllowance: return 139;
    case EditModeEditNotch: return 140;
    case EditModeBackground: return 12;
    case EditModeFoldDart: return 13;
    default: return -1;
    }
}

} // namespace

bool PatternEditor::MouseMove(const vec2& viewPoint, vec2& modelPoint, const vec2& modelDelta, bool buttonDown,
                              int& cursor, Shape2D* /*hoverSource*/, bool externalFlag, MouseMoveViewState& viewState)
{
    const PointerHandlerGuard busy(*this);
    if (!busy)
        return false;

    Library* library = Library::GetInstance();
    const uint32_t held = static_cast<uint32_t>(library->GetHeldKeyBits());
    const bool shift = (held & PatternWindowAction::kShiftHeld) != 0;
    const bool ctrl = (held & PatternWindowAction::kCtrlHeld) != 0;
    SetShiftHeld(shift);

    bool firstDrag = false;
    int dragPointMode = 0;
    vec2 ghostDelta(0.0f, 0.0f);
    // Panning and zooming redraw the view and reach no tool.
    if (PreprocessMove(viewPoint, modelPoint, modelDelta, buttonDown, cursor, firstDrag, dragPointMode, ghostDelta))
        return true;

    // The program has no placement-on-fabric and UV-editor tools to take the
    // move in their play modes.
    if (library->IsPlacementOrUVEditorMode())
        return false;

    const int16_t mode = GetEditMode();
    if (IsTopstitchMode() || IsPuckeringMode()) {
        if (IsRubberBandActive()) {
            SetRubberBandEnd(modelPoint);
            return true;
        }
        if (mode == EditModeEditTopstitch || mode == EditModeEditPuckering || !IsLassoActive())
            return MoveModeTool(modelPoint, buttonDown, cursor, viewState);
        return false;
    }

    const int fixedCursor = ModeCursor(mode);
    if (fixedCursor >= 0)
        cursor = fixedCursor;

    switch (mode) {
    case EditModeEditPattern:
    case EditModeChangeToCurve:
    case EditModeEditCurvePoint:
    case EditModeTransformPattern:
        DragEdit(mode, modelPoint, cursor, 0, shift, ctrl, externalFlag, firstDrag);
        return true;
    case EditModeTrace:
    case EditModeEditSeamTaping:
    case EditModeRotateToCustomAxis:
    case EditModeRotateToAxis:
        if (!IsLassoActive())
            UpdateHover(modelPoint, cursor, shift);
        if (IsRubberBandActive())
            SetRubberBandEnd(modelPoint);
        if (mode == EditModeEditSeamTaping || mode == EditModeTrace)
            cursor = mode == EditModeEditSeamTaping ? 44 : 35;
        // Mode 63 shows no rotation preview along the hovered line: the axis
        // rotation makes no preview copies.
        return true;
    case EditModePolygon:
    case EditModeInternalPolygon:
    case EditModePolygonContinue:
        MovePolygonGhost(mode, modelPoint, shift);
        cursor = mode == EditModePolygon ? 14 : 15;
        return true;
    case EditModePointAdd:
        HoverSplitLine(modelPoint);
        cursor = 18;
        return true;
    case EditModeSegmentSewing:
    case EditModeSegmentSewingMN:
        HoverSegmentSewing(modelPoint);
        cursor = mode == EditModeSegmentSewing ? 20 : 133;
        return true;
    case EditModeFreeSewing:
    case EditModeFreeSewingMN:
        HoverFreeSewing(modelPoint);
        cursor = mode == EditModeFreeSewing ? 21 : 134;
        return true;
    case EditModeSeamModify:
        HoverSeamSegment(modelPoint, PixelsToMillimetres(kHoverPixels));
        MoveEditedSeamEnd(modelPoint);
        cursor = 22;
        return true;
    case EditModeEditTexture:
    case EditModeEditGrainLine:
    case EditModeTransformGraphic:
        cursor = mode == EditModeTransformGraphic ? 135 : 23;
        if (IsRubberBandActive()) {
            SetRubberBandEnd(modelPoint);
            return true;
        }
        // The grain-line, texture and print handles under the mouse wait
        // for the texture-edit gizmo.
        return false;
    case EditModeRectangle:
    case EditModeInternalRectangle:
    case EditModeTextureRectangle:
        MoveRectangleGhost(modelPoint, shift && mode != EditModeTextureRectangle);
        if (mode != EditModeTextureRectangle)
            cursor = mode == EditModeRectangle ? 16 : 17;
        return true;
    case EditModeDart:
        MoveDartGhost(modelPoint);
        cursor = 25;
        return true;
    case EditModePaste:
    case EditModeLayerCloneOver:
    case EditModeLayerCloneUnder:
    case EditModeTracePattern: MovePlacedCopy(modelPoint, shift, ctrl); return true;
    case EditModeAddInstructionLine:
        DragEdit(mode, modelPoint, cursor, 0, shift, ctrl, externalFlag, firstDrag);
        return MoveModeTool(modelPoint, buttonDown, cursor, viewState);
    case EditModePlaceGraphic:
    case EditModeEllipse:
    case EditModeInternalEllipse:
    case EditModeCreateButton:
    case EditModeCreateButtonHole:
    case EditModeEditButton:
    case EditModeButtonLock:
    case EditModePlaceButtons: return false;
    default: break;
    }

    if (IsOneOf(mode, {EditModeAddAnnotation,
                       EditModeSetSubLayer,
                       EditModeBoxSelection,
                       EditModeLassoSelection,
                       EditModeBoxPinning,
                       EditModeLassoPinning,
                       EditModeRoundCorner,
                       EditModeEditUVGuide,
                       EditModePleatsFold,
                       EditModePleatsSewing,
                       EditModeSteam,
                       EditModeRemoveSteam,
                       EditModeSlashAndSpread,
                       EditModeTransformAnnotation,
                       EditModeEditTack,
                       EditModeCreateTack,
                       EditModeEditOuterSeamAllowance,
                       EditModeEditNotch,
                       EditModeAddSymbol,
                       EditModeGradingEdit,
                       EditModeBackground,
                       EditModeFoldDart}))
        return MoveModeTool(modelPoint, buttonDown, cursor, viewState);
    return false;
}

Shape2D* PatternEditor::GetPolygonSnapShape()
{
    return polygonSnapShapeId ? dynamic_cast<Shape2D*>(FindByID(polygonSnapShapeId)) : nullptr;
}

bool PatternEditor::MoveModeTool(const vec2& point, bool buttonDown, int& cursor, MouseMoveViewState& viewState)
{
    PatternWindowAction* tool = GetCompanionTool();
    if (!tool)
        return false;
    const uint32_t held = static_cast<uint32_t>(Library::GetInstance()->GetHeldKeyBits());
    bool redraw3D = false;
    // The tool reads the drag flag as it stands on every move.
    if (!tool->MouseMove(point, buttonDown, held, cursor, &dragStarted, redraw3D))
        return false;
    // What the tool changed may show in the 3D view too.
    viewState.refresh3D = true;
    Refresh3DView();
    return true;
}

void PatternEditor::MovePolygonGhost(int16_t mode, const vec2& point, bool shift)
{
    if (mode != EditModePolygonContinue && GetSnapClickToShape()) {
        auto* hit = dynamic_cast<Shape2D*>(
            Pick(point, PixelsToMillimetres(kHoverPixels), true, kPolygonSnapPick, GetActive2DCamera(), false));
        Shape2D* owner = hit ? hit->GetOwnerPattern() : nullptr;
        if (owner && owner == GetPolygonSnapShape()) {
            vec2 snapped = point;
            PickShapeAt(hit, point, snapped, true);
            SetGhostCurrentPoint(snapped);
        } else if (owner) {
            // Gathering a pattern's targets is slow: once, when the mouse
            // comes over it.
            BuildSnapTargets(owner);
            polygonSnapShapeId = owner->GetID();
        }
    }
    UpdatePolygonHover(shift);
}

void PatternEditor::MoveRectangleGhost(const vec2& point, bool square)
{
    std::vector<vec2>& ghost = GetGhostPoints();
    if (ghost.size() != 4)
        return;
    const vec2 origin = ghost[0];
    vec2 corner = point;
    if (square) {
        const float dx = point.x - origin.x;
        const float dy = point.y - origin.y;
        const float side = std::max(std::fabs(dx), std::fabs(dy));
        corner = vec2(origin.x + std::copysign(side, dx), origin.y + std::copysign(side, dy));
    }
    SetGhostPoint(1, vec2(corner.x, origin.y));
    SetGhostPoint(2, corner);
    SetGhostPoint(3, vec2(origin.x, corner.y));
}

void PatternEditor::MoveDartGhost(const vec2& point)
{
    // The press seeds the dart's two ends; the drag turns them into the
    // diamond of the four midpoints, so the ghost may hold either.
    if (!IsToolButtonDown() || GetGhostPoints().empty())
        return;
    const vec2 origin = GetPressPoint();
    const vec2 middle = (origin + point) * 0.5f;
    ClearGhostPoints();
    AddGhostPoint(vec2(middle.x, origin.y));
    AddGhostPoint(vec2(point.x, middle.y));
    AddGhostPoint(vec2(middle.x, point.y));
    AddGhostPoint(vec2(origin.x, middle.y));
}

void PatternEditor::MovePlacedCopy(const vec2& point, bool shift, bool ctrl)
{
    const vec2 reference = GetPasteCentre();
    vec2 offset = point - reference;
    if (shift) {
        ConstrainToAxisDirections(offset, reference);
        SetGhostCurrentPoint(reference + offset);
    } else if (ctrl && copiedPatterns.empty() && copiedShapes.size() == 1 && copiedShapes.front() &&
               !copiedShapes.front()->GetLineList().IsClosed()) {
        // An open piece keeps to its own line and its normal.
        Shape2D* piece = copiedShapes.front();
        ConstrainToShapeLine(offset, piece);
        const vec2 middle = LineDetail::Map2D(piece->GetWorldMatrix(), piece->GetLineList().EvaluateAt(0.5f));
        SetGhostCurrentPoint(middle + offset);
    }
    // The offset takes no correction: the program has no smart guides.
    SetPasteOffset(offset);
}

void PatternEditor::HoverSplitLine(const vec2& point)
{
    RefreshShapesAndClearHighlights();
    hoverState.shape = nullptr;
    const float tolerance = PixelsToMillimetresAtLeast(kHoverPixels);
    auto* shape = dynamic_cast<Shape2D*>(Pick(point, tolerance, false, kSplitLinePick, GetActive2DCamera(), false));
    Line* line = shape ? shape->GetPickedLine() : nullptr;
    // A split this close to an end would leave a line too short to keep.
    if (!line || line->IsParameterNearEndPoint(shape->GetWorldMatrix(), shape->GetPickedLineParam()))
        return;
    hoverState.shape = shape;
    line->SetSelecting();
}

void PatternEditor::HoverSegmentSewing(const vec2& point)
{
    SeamLinePairGroup& group = GetSewingGroup();
    const unsigned stage = std::min(GetSewingStage(), 1u);
    auto* shape = dynamic_cast<Shape2D*>(
        Pick(point, PixelsToMillimetres(kSewingHoverPixels), false, Shape2D::kPickLines, GetActive2DCamera(), false));
    Line* line = shape ? shape->GetPickedLine() : nullptr;
    // The press takes the hovered segment: it must know the shape, and the
    // side it starts (the second one too) needs a line to fit.
    hoverState.shape = line && !shape->IsTrimKind() ? shape : nullptr;
    ThickParametricLineList& side = group.GetSideLines(static_cast<int>(stage));
    if (side.empty() && hoverState.shape)
        group.AddSideLine(new ThickParametricLine(), static_cast<int>(stage), false);
    ThickParametricLine* drawn = side.empty() ? nullptr : side.back();
    if (!drawn)
        return;
    if (!hoverState.shape) {
        drawn->Reset();
        return;
    }
    // The sewing runs from the end of the segment nearer the mouse; run
    // backwards it starts at the line's end, else the span would be the
    // rest of the outline.
    const bool forwards = shape->GetPickedLineParam() <= 0.5f;
    drawn->Set(shape, line, line, forwards ? 0.0f : 1.0f, forwards ? 1.0f : 0.0f, forwards, false);
}

void PatternEditor::HoverFreeSewing(const vec2& point)
{
    SeamLinePairGroup& group = GetSewingGroup();
    ThickParametricLineList& side = group.GetSideLines(std::min(GetSewingStage(), 1u));
    ThickParametricLine* drawn = side.empty() ? nullptr : side.back();
    const float tolerance = PixelsToMillimetresAtLeast(ColorAndStyle::GetInstance()->PixelSizeForSeamLineSnapping);
    auto* shape =
        dynamic_cast<Shape2D*>(Pick(point, tolerance, false, Shape2D::kPickLines, GetActive2DCamera(), false));
    Line* line = shape ? shape->GetPickedLine() : nullptr;
    // Once the start is placed, the end follows the mouse along the start's
    // outline.
    const bool startPlaced = GetGhostPoints().size() % 2 == 1;
    if (drawn && startPlaced && line && drawn->GetShape() == shape)
        drawn->SetEndPoint(false, line, shape->GetPickedLineParam());
}

void PatternEditor::MoveEditedSeamEnd(const vec2& point)
{
    ThickParametricLine* line = editedSewingLine;
    // The line stays edited after its release until the next press.
    if (!IsToolButtonDown() || !line || !line->GetShape() || (draggedEnd != 1 && draggedEnd != 2))
        return;
    Shape2D* shape = line->GetShape();
    const float tolerance = PixelsToMillimetres(kSewingHoverPixels);
    if (!shape->Pick(point, tolerance, false, Shape2D::kPickLines, GetActive2DCamera(), false) ||
        !shape->GetPickedLine())
        return;
    line->SetEndPoint(draggedEnd == 1, shape->GetPickedLine(), shape->GetPickedLineParam());
}

} // namespace Quilvane
