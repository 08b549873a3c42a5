// The mouse release of the 2D window and the auto-pan.
//
// A release either completes what the press began (the normal path) or,
// on the popup-menu binding, picks what lies under the cursor and answers
// the code of the context menu that the 2D view opens for it.

#include <cmath>
#include <vector>

#include <QCoreApplication>
#include <QPoint>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

constexpr float kPickPixels = 6.0f;
constexpr float kSewingPickPixels = 18.0f;
constexpr float kUVGuideEdgePixels = 20.0f;
constexpr float kUVGuideMargin = 15.0f;
constexpr float kLeastTextureDrag = 1.0f;
constexpr float kLeastGizmoDrag = 0.01f;
constexpr float kAutoPanScale = 0.0001f;
constexpr int kLeftButton = 1;
constexpr int kPatternType = 15;
constexpr int kInnerShapeType = 17;
constexpr int kGraphicType = 24;

// Context-menu codes the 2D view maps to its menus.
constexpr int kMenuGeneral = 1;
constexpr int kMenuPattern = 15;
constexpr int kMenuPoint = 18;
constexpr int kMenuLine = 19;
constexpr int kMenuSegment = 26;
constexpr int kMenuTraceLine = 32;
constexpr int kMenuTapingLine = 33;
constexpr int kMenuUVGuidePattern = 56;
constexpr int kMenuUVGuideBox = 57;
constexpr int kMenuSeamLine = 58;

bool IsGizmoMode(int16_t mode)
{
    return mode == EditModeEditTexture || mode == EditModeEditGrainLine || mode == EditModeTransformGraphic;
}

// Modes whose own tool takes the release, besides those of a mode family.
bool IsOtherToolMode(int16_t mode)
{
    for (int16_t m : {58, 20, 70, 71, 65, 72, 77}) {
        if (m == mode)
            return true;
    }
    return false;
}

bool IsShapeDrawMode(int16_t mode)
{
    return mode == EditModeRectangle || mode == EditModeInternalRectangle || mode == EditModeEllipse ||
           mode == EditModeInternalEllipse || mode == EditModeDart;
}

// The picked point, else the picked line, else the shape itself.
Element* PickedElement(Shape2D* shape)
{
    if (Point* point = shape->GetPickedPoint())
        return point;
    if (Line* line = shape->GetPickedLine())
        return line;
    return shape;
}

// A press on what is already selected keeps the selection, so that the
// menu acts on all of it; anything else becomes the only selection.
void SelectPickedElement(Shape2D* shape)
{
    Element* pick = PickedElement(shape);
    if (!pick->IsSelected()) {
        Library::GetInstance()->ClearSelection();
        pick->Select();
    }
}

// Within the pixel distance of an edge from a to b, its projection strictly
// inside the edge.
bool IsNearEdge(const vec2& point, const vec2& a, const vec2& b, float tolerance)
{
    const vec2 edge = b - a;
    const float lengthSquared = edge.x * edge.x + edge.y * edge.y;
    if (lengthSquared <= 0.0f)
        return false;
    const float t = ((point.x - a.x) * edge.x + (point.y - a.y) * edge.y) / lengthSquared;
    if (t <= 0.0f || t >= 1.0f)
        return false;
    const vec2 foot = a + edge * t;
    return std::hypot(point.x - foot.x, point.y - foot.y) <= tolerance;
}

bool IsNearUVGuideBox(const BoundingRectangle& box, const vec2& point)
{
    const vec2 lo = box.GetMin() - vec2(kUVGuideMargin, kUVGuideMargin);
    const vec2 hi = box.GetMax() + vec2(kUVGuideMargin, kUVGuideMargin);
    const float tolerance = Editor2D::PixelsToMillimetres(kUVGuideEdgePixels);
    const vec2 corners[4] = {lo, vec2(hi.x, lo.y), hi, vec2(lo.x, hi.y)};
    for (int i = 0; i < 4; ++i) {
        if (IsNearEdge(point, corners[i], corners[(i + 1) % 4], tolerance))
            return true;
    }
    return false;
}

} // namespace

int PatternEditor::OnMouseRelease(const vec2& modelPoint, Shape2D* /*restrictShape*/, bool flag, const vec2& viewPoint,
                                  int& cursor, bool rightButton)
{
    const PointerHandlerGuard busy(*this);
    if (!busy)
        return 0;

    const int16_t mode = GetEditMode();
    int dragPointMode = 0;
    vec2 delta(0.0f, 0.0f);
    // A release the base consumed ends here in every mode, 39 and 40
    // included: their running gizmo drag is committed by the popup path
    // only while the left button is still held, which a consumed release
    // never is.
    if (PreprocessRelease(cursor, dragPointMode, delta)) {
        // Play modes 3 and 8 have no placement tool to tell.
        return 0;
    }

    const bool popup = IsPopupMenuInput() && !IsSnapReady() && !IsButtonMode() && mode != EditModeSlashAndSpread &&
                       mode != EditModeTransformAnnotation;
    if (popup)
        return PopupRelease(mode, modelPoint, viewPoint, delta, rightButton);
    NormalRelease(mode, modelPoint, viewPoint, delta, dragPointMode, cursor, flag);
    return 0;
}

int PatternEditor::PopupRelease(int16_t mode, const vec2& modelPoint, const vec2& viewPoint, const vec2& delta,
                                bool /*rightButton*/)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);

    // Mode 66 shows no tack menu: it has no tack tool (PatternWindowTackAction).
    if (library->IsPlacementOrUVEditorMode()) {
        // No placement tool takes the release.
        return kMenuGeneral;
    }
    if (IsBrushMode()) {
        ReleaseToModeTool(modelPoint, delta);
        return kMenuGeneral;
    }
    // Mode 49 has no round-corner tool to refuse the release, which goes on
    // to the general menu.
    if (IsPlacingCopyMode() || mode == EditModeFoldDart)
        return 0;
    if (IsTopstitchMode() || IsPuckeringMode() || mode == EditModeAddInstructionLine) {
        // The creation modes' tool names the menu; the editing modes and the
        // instruction lines have no tool that would.
        const int code = companionTool ? companionTool->PopupMenuCodeAt(modelPoint) : -1;
        return code >= 0 ? code : 0;
    }
    if (mode == EditModeEditUVGuide && uvGuideBox.IsValid() && IsNearUVGuideBox(uvGuideBox, modelPoint))
        return kMenuUVGuideBox;
    if (mode == EditModeGradingEdit) {
        ReleaseToModeTool(modelPoint, delta);
        return 0;
    }

    bool recordSelection = true;
    const int code = PopupPickCode(mode, modelPoint, viewPoint, recordSelection);
    if (recordSelection)
        RecordRegionSelection(before, true);
    return code;
}

int PatternEditor::PopupPickCode(int16_t mode, const vec2& modelPoint, const vec2& viewPoint, bool& recordSelection)
{
    Library* library = Library::GetInstance();
    Camera* camera = GetActive2DCamera();
    const float tolerance = PixelsToMillimetres(kPickPixels);
    const auto pick = [&](unsigned int mask, float pickTolerance) {
        return Pick(modelPoint, pickTolerance, false, mask, camera, false);
    };
    const bool subMode16 = GetDragModeOverride() == EditModeEditCurvePoint;

    Shape2D* shape = nullptr;
    if (mode == EditModeEditPattern && !subMode16)
        shape = pick(7, tolerance);
    else if (mode == EditModeTransformPattern || mode == EditModeEditUVGuide)
        shape = pick(29, tolerance);
    else if (mode == EditModeChangeToCurve || mode == EditModeEditSeamTaping)
        shape = pick(Shape2D::kPickLines, tolerance);
    else if (mode == EditModeEditCurvePoint || subMode16)
        shape = pick(3, tolerance);
    else if (IsGizmoMode(mode)) {
        if (library->GetHeldMouseButtons() & kLeftButton) {
            // No gizmo drag runs to commit: the program has no texture gizmo
            // (TextureEdit).
            shape = GetCurrentPatternIfValid();
        } else {
            shape = pick(20, tolerance);
            if (mode == EditModeTransformGraphic && shape && shape->GetType() == kPatternType)
                shape = nullptr;
        }
    } else if (mode == EditModeSeamModify) {
        shape = pick(Shape2D::kPickLines, tolerance);
        if (!shape)
            shape = pick(29, tolerance);
    } else if (mode == EditModeTrace) {
        shape = PickLineAt(modelPoint, false);
    }

    if (!shape) {
        library->ClearSelection();
        return kMenuGeneral;
    }

    if (mode == EditModeEditPattern || mode == EditModeTransformPattern || mode == EditModeEditUVGuide) {
        SelectPickedElement(shape);
        if (!shape->IsSelected())
            return 0;
        pickedShape = shape;
        const int type = shape->GetType();
        if (mode == EditModeEditUVGuide)
            sewingInProgress.reset();
        if (type != kPatternType && type != kInnerShapeType)
            return type;
        if (shape->IsWhollySelected(false)) {
            const Shape2D* owner = shape->GetOwnerPattern();
            if (owner && owner->IsWhollySelected(false))
                return mode == EditModeEditUVGuide ? kMenuUVGuidePattern : kMenuPattern;
            return type;
        }
        if (shape->GetPickedPoint())
            return kMenuPoint;
        if (shape->GetPickedLine())
            return kMenuLine;
        return type;
    }
    if (mode == EditModeSeamModify)
        return PopupSewingCode(shape, modelPoint, viewPoint);
    if (mode == EditModeEditCurvePoint || subMode16) {
        library->ClearSelection();
        Point* point = shape->GetPickedPoint();
        if (point)
            point->Select();
        return point && point->IsSelected() ? kMenuPoint : 0;
    }
    if (mode == EditModeTrace || mode == EditModeEditSeamTaping) {
        SelectPickedElement(shape);
        return mode == EditModeTrace ? kMenuTraceLine : kMenuTapingLine;
    }
    if (IsGizmoMode(mode)) {
        SelectPickedElement(shape);
        pickedShape = shape;
        if (!shape->IsSelected())
            return 0;
        if (shape->GetType() == kGraphicType)
            return kGraphicType;
        Shape2D* pattern = shape->GetOwnerPattern() ? shape->GetOwnerPattern() : shape;
        if (!pattern->IsSelected())
            pattern->Select();
        // No grain gizmo comes on at the release: the program has no texture
        // gizmo (TextureEdit).
        return kMenuPattern;
    }
    recordSelection = mode != EditModeEditTopstitch && mode != EditModeEditPuckering;
    // Modes 31 and 53 show no stitch and puckering edit menus: the program
    // has no PatternWindowTopstitchPuckeringAction.
    return 0;
}

int PatternEditor::PopupSewingCode(Shape2D* shape, const vec2& modelPoint, const vec2& viewPoint)
{
    Library* library = Library::GetInstance();
    const SeamLinePairGroupList& groups = GetSeamLinePairGroups();
    const auto selectedGroups = std::count_if(
        groups.begin(), groups.end(), [](const SeamLinePairGroup* group) { return group && group->IsSelected(); });
    const PatternList& patterns = GetPatterns();
    const bool patternSelected = std::any_of(patterns.begin(), patterns.end(),
                                             [](const Shape2D* pattern) { return pattern && pattern->IsSelected(); });
    if (selectedGroups <= 1 && !patternSelected)
        library->ClearSelection();

    // In the modular design the block seams come before the garment's own.
    const bool modular = library->GetPlayMode() == PlayModeModularDesign;
    const auto findSeamLine = [&](Shape2D* candidate) {
        if (!candidate || !candidate->GetPickedLine())
            return false;
        if (modular &&
            GetPatternBlocks().PickBlockSeamGroup(modelPoint, PixelsToMillimetres(kPickPixels), GetActive2DCamera()) &&
            GetPickedSeamPair()) {
            GetPickedSeamPair()->GetSide(GetPickedSeamSide()).Select();
            return true;
        }
        if (!PickSeamPair(GetSeamLinePairGroups(), candidate, modelPoint, PixelsToMillimetres(kPickPixels), viewPoint,
                          false))
            return false;
        GetPickedSeamPair()->GetSide(GetPickedSeamSide()).Select();
        return true;
    };
    if (findSeamLine(shape))
        return kMenuSeamLine;
    if (shape->GetType() == kInnerShapeType) {
        Shape2D* again = Pick(modelPoint, PixelsToMillimetres(kSewingPickPixels), false, Shape2D::kPickLines,
                              GetActive2DCamera(), false);
        if (!again)
            return 0;
        if (findSeamLine(again))
            return kMenuSeamLine;
        shape = again;
    }
    pickedShape = shape;
    return kMenuSegment;
}

void PatternEditor::NormalRelease(int16_t mode, const vec2& modelPoint, const vec2& viewPoint, vec2 delta,
                                  int dragPointMode, int& cursor, bool flag)
{
    Library* library = Library::GetInstance();
    const bool shift = IsModifierHeld(PatternWindowAction::kShiftHeld);
    const bool ctrl = IsModifierHeld(PatternWindowAction::kCtrlHeld);
    const bool suppressed = IsRubberBandSuppressed();

    if (library->IsPlacementOrUVEditorMode()) {
        // No placement tool takes its release.
        return;
    }
    if (mode == EditModeEditPattern || mode == EditModeTransformPattern || mode == EditModeEditCurvePoint ||
        mode == EditModeChangeToCurve) {
        ReleaseEdit(mode, modelPoint, delta, dragPointMode != 0, cursor, flag, shift, ctrl);
        if (printGridRebuildPending)
            UpdatePrintLayoutGrid();
    } else if (mode == EditModeEditSeamTaping) {
        ReleaseLineSelection(modelPoint, shift, flag);
        SetSeamTapingOnSelection(true);
        if (!suppressed)
            Reset();
    } else if (mode == EditModeTrace) {
        const bool band = IsRubberBandActive();
        ReleaseLineSelection(modelPoint, shift, flag);
        if (band)
            Reset();
    } else if (IsShapeDrawMode(mode)) {
        // The 2D view makes the shape itself; a release that drew nothing
        // ends the gesture.
        if (GetGhostPoints().empty())
            Reset();
    } else if (mode == EditModeTextureRectangle) {
        ReleaseTextureRectangle(delta);
    } else if (mode == EditModeSeamModify) {
        if (!FinishEditSewing(delta))
            ReleaseLineSelection(modelPoint, shift, flag);
        sewingInProgress.reset();
        if (!suppressed)
            Reset();
    } else if (IsGizmoMode(mode)) {
        ReleaseGizmo(mode, modelPoint, delta, shift);
    } else if (mode == EditModePaste || mode == EditModeTracePattern) {
        PasteAt(GetGhostCurrentPoint(), GetPasteOffset(), nullptr);
        if (mode == EditModeTracePattern)
            ClearCopyBuffer();
    } else if (mode == EditModeLayerCloneOver || mode == EditModeLayerCloneUnder) {
        LayerClone(mode == EditModeLayerCloneOver);
    } else if (mode == EditModeEditUVGuide) {
        // No UV-guide box takes the release (no PatternWindowUVGuideAction).
    } else if (IsTopstitchMode() || IsPuckeringMode() || IsBoxOrLassoSelectionMode() || IsBoxOrLassoPinningMode() ||
               IsButtonMode() || IsRoundCornerMode() || IsPleatsFoldMode() || IsPleatsSewingMode() || IsBrushMode() ||
               IsTackMode() || IsOuterSeamAllowanceMode() || IsNotchMode() || IsOtherToolMode(mode)) {
        ReleaseToModeTool(modelPoint, delta);
    }
    (void)viewPoint;
    // A paste of buttons ends when the 3D button tool has nothing left to
    // place.
    if (mode == EditModePlaceButtons) {
        PatternWindowAction* tool = GetCurrentTool();
        if (tool != nullptr && tool->IsFinished() && IsEditButtonToolCurrent() &&
            !AskEditButtonTool(EditButtonToolCall::HasCopies))
            SetEditMode(GetReturnModeAfterPlacing(), true, false);
    }
}

void PatternEditor::ReleaseLineSelection(const vec2& modelPoint, bool shift, bool flag)
{
    if (IsRubberBandActive())
        SelectByRubberBand(shift, true);
    else if (IsRubberBandSuppressed())
        SelectAtDoubleClick(modelPoint, shift, flag);
}

void PatternEditor::ReleaseToModeTool(const vec2& modelPoint, const vec2& delta)
{
    if (PatternWindowAction* tool = GetCompanionTool())
        tool->MouseRelease(modelPoint, delta);
}

void PatternEditor::ReleaseTextureRectangle(const vec2& delta)
{
    const std::vector<vec2>& ghost = GetGhostPoints();
    if (!ghost.empty() && std::fabs(delta.x) > kLeastTextureDrag && std::fabs(delta.y) > kLeastTextureDrag) {
        Shape2D* hit = Pick(ghost.front(), PixelsToMillimetres(kPickPixels), false, 20, GetActive2DCamera(), false);
        if (!hit || !hit->GetOwnerPattern()) {
            ShowMessageBox(QCoreApplication::translate("PatternEditor", "Please click within a Pattern."));
        }
        // The ghost points make no texture shape: the program has no
        // texture-shape adder (AddTextureShape).
    }
    Reset();
}

void PatternEditor::ReleaseGizmo(int16_t mode, const vec2& modelPoint, const vec2& delta, bool shift)
{
    const bool suppressed = IsRubberBandSuppressed();
    if (IsRubberBandActive()) {
        if (suppressed)
            SelectAtDoubleClick(modelPoint, shift, false);
        else if (mode == EditModeTransformGraphic)
            SelectGraphicsInBox(shift);
        else
            SelectWholePatterns(true, shift);
    } else if (!suppressed && GetCurrentPatternIfValid() && std::hypot(delta.x, delta.y) > kLeastGizmoDrag) {
        // No gizmo drag is committed (grain, texture or print transform
        // records): the program has no texture gizmo (TextureEdit).
    } else {
        SelectAtDoubleClick(modelPoint, shift, false);
        std::vector<Pattern*> selected;
        GetSelectedPatterns(selected);
        if (!selected.empty()) {
            pickedShape = selected.front();
            SetCurrentShape(selected.front());
        }
        // No grain or fabric-texture gizmo comes on over the first pattern:
        // the program has no texture gizmo (TextureEdit).
    }
    SetBoxSelecting(false);
}

void PatternEditor::SelectAtDoubleClick(const vec2& position, bool additive, bool /*flag*/)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);

    const int16_t mode = GetEditMode();
    Shape2D* shape = nullptr;
    if (mode == EditModeTrace) {
        shape = PickLineAt(position, false);
    } else {
        const unsigned int mask = IsGizmoMode(mode) ? 20 : Shape2D::kPickLines;
        shape = Pick(position, PixelsToMillimetres(kPickPixels), false, mask, GetActive2DCamera(), false);
    }
    if (!additive)
        library->ClearSelection();
    if (shape) {
        pickedShape = shape;
        if (mode == EditModeTrace) {
            SelectConnectedLines(shape);
        } else {
            Element* pick = PickedElement(shape);
            if (additive && pick->IsSelected())
                pick->Deselect();
            else
                pick->Select();
        }
    }
    RecordRegionSelection(before, true);
}

void PatternEditor::AutoPan(const vec2& referencePoint)
{
    const PointerHandlerGuard busy(*this);
    if (!busy)
        return;
    Camera* camera = GetActive2DCamera();
    MainFrameBase* frame = GetMainFrame() ? GetMainFrame() : Library::GetInstance()->GetMainFrame();
    if (!camera || !frame)
        return;
    const QPoint cursor = frame->Get2DViewCursorPosition();
    // Screen y grows downwards, model y upwards.
    const vec2 d(static_cast<float>(cursor.x()) - referencePoint.x, referencePoint.y - static_cast<float>(cursor.y()));
    const float length = std::hypot(d.x, d.y);
    const vec2 direction = length >= 0.00001f ? d * (1.0f / length) : vec2(1.0f, 0.0f);
    const float speed = static_cast<float>(autoPanSpeed) * camera->GetHalfHeight() * kAutoPanScale;
    camera->Translate(vec3(direction.x * speed, direction.y * speed, 0.0f));
}

} // namespace Quilvane
