// The 2D editor's view of the running tool: the tool itself, its ghost
// polyline, and the predicates that group the edit-mode numbers into tool
// families or test the state of the selection.
#include <algorithm>
#include <initializer_list>

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/PatternWindowAction.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

constexpr char kSource[] = "Source/PatternEditor/Editor2DModes";

// Compares the mode with each listed number in turn; an empty list matches nothing.
bool IsOneOf(int16_t mode, std::initializer_list<int16_t> modes)
{
    for (int16_t m : modes) {
        if (mode == m)
            return true;
    }
    return false;
}

// Without a ghost tool the accessors work on an empty stand-in, so that a
// caller outside a drawing tool reads nothing and changes nothing that
// lasts.
PatternWindowGhostBase& GhostOrScratch()
{
    if (PatternWindowGhostBase* tool = Editor2D::GetGhostTool())
        return *tool;
    // One static object serves all callers. It is wiped at each request, so a reference from an
    // earlier call stays valid but loses its contents at the next accessor call.
    static PatternWindowGhostBase scratch;
    scratch.ClearPoints();
    scratch.SetCurrentPoint(vec2(0.0f, 0.0f));
    return scratch;
}

Shape2D* DeepestSelectedShape(Transformer* root)
{
    return dynamic_cast<Shape2D*>(Transformer::FindDeepestSelected(root));
}

} // namespace

// Asks the view afresh each time, so no tool pointer is kept here that could outlive a tool
// change. Null without a 2D view or a running tool.
PatternWindowAction* Editor2D::GetCurrentTool()
{
    PatternWindowHost* view = Library::GetInstance()->GetView2D();
    return view ? view->GetCurrentTool() : nullptr;
}

// Having no tool is allowed and gives null; a tool that is no ghost tool trips the assertion.
// Callers still have to test the result.
PatternWindowGhostBase* Editor2D::GetGhostTool()
{
    PatternWindowAction* tool = GetCurrentTool();
    if (!tool)
        return nullptr;
    auto* ghost = dynamic_cast<PatternWindowGhostBase*>(tool);
    kqAssert(ghost != nullptr, kSource, __LINE__);
    return ghost;
}

// Unlike GetGhostTool this asserts nothing: a tool without snapping is an ordinary case and gives
// null, as does having no tool.
PatternWindowSnappingBase* Editor2D::GetSnappingTool()
{
    return dynamic_cast<PatternWindowSnappingBase*>(GetCurrentTool());
}

Camera* Editor2D::GetActive2DCamera()
{
    PatternWindowHost* view = Library::GetInstance()->GetView2D();
    return view ? view->GetActive2DCamera() : nullptr;
}

// Converts through the camera's current scale, so a pixel tolerance covers the same distance on
// screen at any zoom. Without a camera the result is 0.
float Editor2D::PixelsToMillimetres(float pixels)
{
    Camera* camera = GetActive2DCamera();
    return camera ? camera->PixelsToWorld(pixels) : 0.0f;
}

// The lower bound also covers the missing camera, where the plain conversion would give 0.
float Editor2D::PixelsToMillimetresAtLeast(float pixels)
{
    return std::max(PixelsToMillimetres(pixels), kLeastPickMillimetres);
}

// One matching bit is enough: asked for two modifiers together, this is true when either is held.
bool Editor2D::IsModifierHeld(int bits)
{
    return (Library::GetInstance()->GetHeldKeyBits() & bits) != 0;
}

// --- Ghost accessors. ---

std::vector<vec2>& Editor2D::GetGhostPoints() const
{
    return GhostOrScratch().GetGhostPoints();
}

// Types are matched to points by index, but the accessors change each vector on its own. A caller
// that adds, removes or clears a point must do the same to its type.
std::vector<int32_t>& Editor2D::GetGhostPointTypes() const
{
    return GhostOrScratch().GetGhostPointTypes();
}

void Editor2D::AddGhostPoint(vec2 point) const
{
    // Taken by value: a point of the vector itself stays valid while the
    // vector grows.
    GetGhostPoints().push_back(point);
}

void Editor2D::AddGhostPointType(int32_t type) const
{
    GetGhostPointTypes().push_back(type);
}

// An index past the end is ignored and the vector does not grow; new points go through
// AddGhostPoint.
void Editor2D::SetGhostPoint(size_t index, const vec2& point) const
{
    std::vector<vec2>& points = GetGhostPoints();
    if (index < points.size())
        points[index] = point;
}

void Editor2D::SetGhostPointType(size_t index, int32_t type) const
{
    std::vector<int32_t>& types = GetGhostPointTypes();
    if (index < types.size())
        types[index] = type;
}

// Replaces the points as a whole and leaves the types alone, so SetGhostPointTypes has to follow
// when their number changes.
void Editor2D::SetGhostPoints(const std::vector<vec2>& points) const
{
    GetGhostPoints() = points;
}

void Editor2D::SetGhostPointTypes(const std::vector<int32_t>& types) const
{
    GetGhostPointTypes() = types;
}

// Returns the emptied vector so that a caller can refill it directly.
std::vector<vec2>& Editor2D::ClearGhostPoints() const
{
    std::vector<vec2>& points = GetGhostPoints();
    points.clear();
    return points;
}

std::vector<int32_t>& Editor2D::ClearGhostPointTypes() const
{
    std::vector<int32_t>& types = GetGhostPointTypes();
    types.clear();
    return types;
}

void Editor2D::PopGhostPoint() const
{
    // Calling pop_back on an empty vector is undefined, hence the test; popping with nothing left
    // does nothing.
    std::vector<vec2>& points = GetGhostPoints();
    if (!points.empty())
        points.pop_back();
}

void Editor2D::PopGhostPointType() const
{
    std::vector<int32_t>& types = GetGhostPointTypes();
    if (!types.empty())
        types.pop_back();
}

// Reads (0, 0) when no ghost tool is running, which cannot be told from a real point at the
// origin.
vec2 Editor2D::GetGhostCurrentPoint() const
{
    return GhostOrScratch().GetCurrentPoint();
}

void Editor2D::SetGhostCurrentPoint(const vec2& point) const
{
    if (PatternWindowGhostBase* tool = GetGhostTool())
        tool->SetCurrentPoint(point);
}

// --- Edit-mode predicates. ---

bool Editor2D::IsPolygonDrawMode() const
{
    return IsOneOf(GetEditMode(), {EditModePolygon, EditModeInternalPolygon, EditModePolygonContinue});
}

// Differs from IsPolygonDrawMode by adding the two point-edit modes and leaving out
// EditModePolygonContinue.
bool Editor2D::IsPolygonOrPointEditMode() const
{
    return IsOneOf(GetEditMode(),
                   {EditModePolygon, EditModeInternalPolygon, EditModeEditPattern, EditModeEditCurvePoint});
}

// The curve-point mode counts here too, though it also belongs to the point-edit modes.
bool Editor2D::IsShapeCreationMode() const
{
    return IsOneOf(GetEditMode(),
                   {EditModePolygon, EditModeRectangle, EditModeDart, EditModeInternalPolygon,
                    EditModeInternalRectangle, EditModeEditCurvePoint, EditModeEllipse, EditModeInternalEllipse});
}

bool Editor2D::IsPointAddMode() const
{
    return GetEditMode() == EditModePointAdd;
}

bool Editor2D::IsGrainOrTextureMode() const
{
    return IsOneOf(GetEditMode(), {EditModePlaceGraphic, EditModeEditGrainLine, EditModeTransformGraphic});
}

bool Editor2D::IsPlacingCopyMode() const
{
    return IsOneOf(GetEditMode(),
                   {EditModePaste, EditModeLayerCloneOver, EditModeLayerCloneUnder, EditModeTracePattern});
}

bool Editor2D::IsAnnotationPlacingMode() const
{
    return IsOneOf(GetEditMode(),
                   {EditModeAddAnnotation, EditModeTransformAnnotation, EditModeAddSymbol, EditModeAddInstructionLine});
}

// In these modes PreprocessPress picks for the context menu with PickNearest and a wider
// tolerance.
bool Editor2D::IsSewingMode() const
{
    return IsOneOf(GetEditMode(), {EditModeSegmentSewing, EditModeSegmentSewingMN, EditModeFreeSewing,
                                   EditModeFreeSewingMN, EditModeSeamModify});
}

// This family has its own context menu, so PreprocessPress returns false for it after the pick.
bool Editor2D::IsTopstitchMode() const
{
    return IsOneOf(GetEditMode(), {EditModeSegmentTopstitch, EditModeFreeTopstitch, EditModeEditTopstitch, 32,
                                   EditModeSeamLineTopstitch});
}

bool Editor2D::IsSubLayerMode() const
{
    return GetEditMode() == EditModeSetSubLayer;
}

bool Editor2D::IsBoxOrLassoSelectionMode() const
{
    return IsBoxOrLassoSelectionModeNumber(GetEditMode());
}

// The static form takes the number as an argument, for callers that hold a mode which need not be
// the current one.
bool Editor2D::IsBoxOrLassoSelectionModeNumber(int16_t mode)
{
    return IsOneOf(mode, {EditModeBoxSelection, EditModeLassoSelection});
}

bool Editor2D::IsBoxOrLassoPinningMode() const
{
    return IsBoxOrLassoPinningModeNumber(GetEditMode());
}

bool Editor2D::IsBoxOrLassoPinningModeNumber(int16_t mode)
{
    return IsOneOf(mode, {EditModeBoxPinning, EditModeLassoPinning});
}

bool Editor2D::IsButtonMode() const
{
    return IsButtonModeNumber(GetEditMode());
}

// KeyPress uses this to keep arrow keys from moving the transform selection in the button modes,
// and PreprocessRelease skips its menu and drag-mode steps for them.
bool Editor2D::IsButtonModeNumber(int16_t mode)
{
    return IsOneOf(mode, {EditModeCreateButton, EditModeCreateButtonHole, EditModeEditButton, EditModeButtonLock,
                          EditModePlaceButtons});
}

bool Editor2D::IsRoundCornerMode() const
{
    return GetEditMode() == EditModeRoundCorner;
}

bool Editor2D::IsUVGuideMode() const
{
    return GetEditMode() == EditModeEditUVGuide;
}

bool Editor2D::IsPleatsFoldMode() const
{
    return GetEditMode() == EditModePleatsFold;
}

bool Editor2D::IsPleatsSewingMode() const
{
    return GetEditMode() == EditModePleatsSewing;
}

bool Editor2D::IsPuckeringMode() const
{
    return IsOneOf(GetEditMode(), {EditModeEditPuckering, 54, EditModeSeamLinePuckering});
}

bool Editor2D::IsBrushMode() const
{
    return IsOneOf(GetEditMode(), {EditModeSteam, EditModeRemoveSteam});
}

bool Editor2D::IsTackMode() const
{
    return IsTackModeNumber(GetEditMode());
}

bool Editor2D::IsTackModeNumber(int16_t mode)
{
    return IsOneOf(mode, {EditModeEditTack, EditModeCreateTack});
}

bool Editor2D::IsOuterSeamAllowanceMode() const
{
    return GetEditMode() == EditModeEditOuterSeamAllowance;
}

bool Editor2D::IsNotchMode() const
{
    return GetEditMode() == EditModeEditNotch;
}

bool Editor2D::IsMode75Or76Number(int16_t mode)
{
    return IsOneOf(mode, {EditModeDrawLineTack, EditModeEditLineTack});
}

// --- Predicates on the editor's state. ---

bool Editor2D::IsEditModeWithoutSelection() const
{
    return IsOneOf(GetEditMode(), {EditModeEditPattern, EditModeChangeToCurve, EditModeEditCurvePoint}) &&
           transformSelection.empty();
}

// Gate for the Shift and Control handling in KeyPress and KeyRelease, which dereference
// currentShape without a test of their own and so rely on the null check here. The shape must be
// selected only in part; a wholly selected one belongs to CanMoveWholeShape.
bool Editor2D::CanMoveSelectedPoints() const
{
    return IsOneOf(GetEditMode(), {EditModeEditPattern, EditModeChangeToCurve, EditModeEditCurvePoint}) &&
           currentShape && GetHoveredTransformKind() == 0 && !transformSelection.empty() &&
           !currentShape->IsWhollySelected(true);
}

// The counterpart of CanMoveSelectedPoints: the opposite answer from IsWhollySelected means the
// two cannot both hold for the same state. This one also accepts EditModeTransformPattern.
bool Editor2D::CanMoveWholeShape() const
{
    return IsOneOf(GetEditMode(),
                   {EditModeEditPattern, EditModeChangeToCurve, EditModeEditCurvePoint, EditModeTransformPattern}) &&
           currentShape && GetHoveredTransformKind() == 0 && !transformSelection.empty() &&
           currentShape->IsWhollySelected(true);
}

bool Editor2D::IsHoveringShapeRotation() const
{
    return IsOneOf(GetEditMode(), {EditModeEditPattern, EditModeTransformPattern}) && currentShape &&
           GetHoveredTransformKind() == 1 && !transformSelection.empty() && currentShape->IsWhollySelected(true);
}

// Needs a selection but, unlike IsHoveringShapeRotation, does not ask for the shape to be wholly
// selected.
bool Editor2D::IsHoveringPivotRotation() const
{
    return IsOneOf(GetEditMode(), {EditModeEditPattern, EditModeTransformPattern}) && currentShape &&
           GetHoveredTransformKind() == 12 && !transformSelection.empty();
}

// False as soon as the selection holds a corner point other than the picked one. Selected lines
// and points of other kinds do not matter, and the picked point itself need not be in the
// selection.
bool Editor2D::IsOnlyPickedCornerPointSelected() const
{
    if (!currentShape || currentShape->GetType() != 15)
        return false;
    const Point* picked = currentShape->GetPickedPoint();
    if (!picked || picked->GetKind() != 0)
        return false;
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    for (const SelectedElement& entry : selection) {
        const auto* point = dynamic_cast<const Point*>(entry.GetElement());
        if (point && point != picked && point->GetKind() == 0)
            return false;
    }
    return true;
}

// One refused element is enough for false; an empty selection gives true.
bool Editor2D::AreSelectedElementsEditable() const
{
    const int16_t mode = GetEditMode();
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    for (const SelectedElement& entry : selection) {
        Element* element = entry.GetElement();
        if (const auto* shape = dynamic_cast<const Shape2D*>(element)) {
            const LineList& lines = shape->GetLineList();
            // Only an open outline has free ends, and a selected one makes the answer false. The
            // empty test must come first because front and back are undefined on an empty list.
            if (!lines.empty() && !lines.IsClosed()) {
                const Point* first = lines.front()->GetStartPoint();
                const Point* last = lines.back()->GetEndPoint();
                if ((first && first->IsSelected()) || (last && last->IsSelected()))
                    return false;
            }
        } else if (const auto* point = dynamic_cast<const Point*>(element)) {
            // The curve-point mode refuses points of any kind but 0, the pattern mode refuses kind
            // 3 alone. A point of kind 1 therefore passes in the second and not in the first;
            // other modes accept all points.
            if (mode == EditModeEditCurvePoint && point->GetKind() != 0)
                return false;
            if (mode == EditModeEditPattern && point->GetKind() == 3)
                return false;
        }
    }
    return true;
}

bool Editor2D::IsPickedPointOfOtherKind() const
{
    // FindDeepestSelected takes a non-const root, so the const has to be cast away for the lookup.
    Shape2D* shape = DeepestSelectedShape(const_cast<Editor2D*>(this));
    const Point* picked = shape ? shape->GetPickedPoint() : nullptr;
    return picked && picked->GetKind() != 0 && picked->GetKind() != 3;
}

bool Editor2D::IsPickedShapeKind15() const
{
    Shape2D* shape = DeepestSelectedShape(const_cast<Editor2D*>(this));
    return shape && shape->GetType() == 15 && shape->IsPatternKind();
}

// Looks for a counterexample, so an empty selection counts as whole. NudgeSelection refuses a
// flagged arrow key when this is true.
bool Editor2D::AreSelectedTransformersWhole()
{
    std::vector<Transformer*> selected;
    CollectSelectedTransformers(selected);
    for (Transformer* transformer : selected) {
        auto* shape = dynamic_cast<Shape2D*>(transformer);
        // Entries that are no Shape2D only have to be selected themselves, and null entries are
        // passed over.
        if (!shape) {
            if (transformer && !transformer->IsSelected())
                return false;
            continue;
        }
        if (!shape->IsWhollySelected(true))
            return false;
        // A shape of type 17 counts only together with its linked shape: without a link, or with
        // the linked shape unselected, the answer is false even if the shape itself is wholly
        // selected.
        if (shape->GetType() == 17) {
            Shape2D* linked = shape->GetLinkedShape();
            if (!linked || !linked->IsSelected())
                return false;
        }
    }
    return true;
}

} // namespace Quilvane
