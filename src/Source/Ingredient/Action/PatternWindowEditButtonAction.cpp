/*
 * Turns pointer and key input in the 2D pattern window into creating, moving, pasting and
 * fastening buttons and buttonholes, and draws the marks that go with it. The copies, the drag
 * offset and the chosen buttons are held by the 3D view's current tool, which is looked up again
 * on each use. A press picks or creates, a move updates the copies at the resolved placement
 * point, and a release commits through grouped undo records. The lock mode branches off early in
 * the mouse handlers. The hovered item, the grab offset and the last positions carry state from
 * one event to the next and into drawing.
 */
#include "Source/Ingredient/Action/PatternWindowEditButtonAction.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QKeyEvent>
#include <QOpenGLFunctions_2_1>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/GL/ClothControllerDrawingGL.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Action/AvatarWindowEditButtonAction.h"
#include "Source/Ingredient/Action/AvatarWindowLockAction.h"
#include "Source/Ingredient/Action/PatternWindowModeToolFactory.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Editor/ButtonItemCapture.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Line/ThickRegionGeometry.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReChangeButtonItems.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/Ingredient/Action/PatternWindowEditButtonAction";
// Dashes of the layer guides and distance guides.
constexpr int kDashFactor = 4;
// The bits alternate and each is stretched by the factor of 4, so a guide shows 4 pixels of line
// and 4 pixels of gap in turn.
constexpr unsigned short kDashPattern = 0xAAAA;
// Arrow heads of the fastening links, pixels.
constexpr float kArrowHeadPixels = 10.0f;
// This counts the vertices of the strip; the circle has one chord fewer, 49.
constexpr int kCircleSegments = 50;
// A drag offset this short or shorter draws no distance guide.
constexpr float kLeastGuideOffset = 0.1f;

void Colour(QOpenGLFunctions_2_1* gl, const vec4& colour)
{
    gl->glColor4f(colour.x, colour.y, colour.z, colour.w);
}

// Opens and closes its own glBegin block, so it must not be called between another glBegin and
// glEnd. Width and colour are whatever the caller set last.
void GlSegment(QOpenGLFunctions_2_1* gl, const vec2& a, const vec2& b)
{
    gl->glBegin(GL_LINES);
    gl->glVertex2f(a.x, a.y);
    gl->glVertex2f(b.x, b.y);
    gl->glEnd();
}

void Cross(QOpenGLFunctions_2_1* gl, const vec2& at, float half, float width, const vec4& colour)
{
    gl->glLineWidth(width);
    Colour(gl, colour);
    GlSegment(gl, at - vec2(half, 0.0f), at + vec2(half, 0.0f));
    GlSegment(gl, at - vec2(0.0f, half), at + vec2(0.0f, half));
}

void Circle(QOpenGLFunctions_2_1* gl, const vec2& at, float radius, float width, const vec4& colour)
{
    gl->glLineWidth(width);
    Colour(gl, colour);
    gl->glBegin(GL_LINE_STRIP);
    for (int i = 0; i < kCircleSegments; ++i) {
        // Dividing by 49 and not 50 puts the last vertex (i = 49) at the full turn, on top of the
        // first, which closes the line strip.
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(kCircleSegments - 1);
        gl->glVertex2f(at.x + radius * std::cos(angle), at.y + radius * std::sin(angle));
    }
    gl->glEnd();
}

// The shaft is drawn before the direction is tested, so two equal points give a shaft without
// length and no head. The head's tip lies on the end point. From (0, 0) to (30, 0) with a head of
// 10 by 10, the base is at (20, 0) and its corners are at (20, 5) and (20, -5).
void Arrow(QOpenGLFunctions_2_1* gl, const vec2& from, const vec2& to, float headLength, float headWidth)
{
    GlSegment(gl, from, to);
    vec2 direction = to - from;
    if (Vec2Normalize(direction) <= 0.0f)
        return;
    const vec2 side(-direction.y, direction.x);
    const vec2 base = to - direction * headLength;
    gl->glBegin(GL_TRIANGLES);
    gl->glVertex2f(to.x, to.y);
    gl->glVertex2f(base.x + side.x * headWidth / 2.0f, base.y + side.y * headWidth / 2.0f);
    gl->glVertex2f(base.x - side.x * headWidth / 2.0f, base.y - side.y * headWidth / 2.0f);
    gl->glEnd();
}

// Indexes the sewing areas without a check, so callers must have passed the same index through
// AnchorValid first.
vec2 AnchorPosition(const ButtonBase& item, int index)
{
    return ButtonBase::MakeAnchorPoint(item.GetSewingAreas()[static_cast<size_t>(index)]).GetPosition2D();
}

bool AnchorValid(const ButtonBase& item, int index)
{
    // The range test must come first: the anchor point is only built once the index is known to
    // lie inside the sewing areas.
    return index >= 0 && static_cast<size_t>(index) < item.GetSewingAreas().size() &&
           ButtonBase::MakeAnchorPoint(item.GetSewingAreas()[static_cast<size_t>(index)]).IsValid();
}

float HalfDiameter(const ButtonBase& item)
{
    const ButtonStyleBase* style = item.GetStyle();
    // An item without a style gets radius 0, so its circle shrinks to the anchor point and only
    // the cross is seen.
    return style != nullptr ? style->GetPlanarSize() / 2.0f : 0.0f;
}

// An open inner shape of two points: a straight internal line, as world
// points.
bool StraightInternalLine(const Shape2D& inner, vec2& a, vec2& b)
{
    // The two outputs are written only on success; on a false return the caller's points keep
    // their old values.
    if (inner.IsHole() || inner.GetLineList().IsClosed() || inner.GetPointList().size() != 2 ||
        inner.GetLineList().size() != 1)
        return false;
    const mat3 world = inner.GetWorldMatrix();
    a = LineDetail::Map2D(world, inner.GetPointList()[0]->GetPosition2D());
    b = LineDetail::Map2D(world, inner.GetPointList()[1]->GetPosition2D());
    return true;
}

// The point on the topmost garment pattern (buttons and trims left out)
// whose mesh holds the world position; reset when none does.
bool PointOnGarment(const PatternList& patterns, const vec2& position, ParametricPoint& point)
{
    // Walks from the end of the list, since the last pattern lies on top. Counting i down to 1 and
    // reading i - 1 keeps the unsigned index from wrapping below zero.
    for (size_t i = patterns.size(); i > 0; --i) {
        auto* pattern = dynamic_cast<Pattern*>(patterns[i - 1]);
        if (pattern == nullptr || !pattern->IsGarmentPattern())
            continue;
        if (PatternWindowEditButtonAction::LocatePoint(pattern, position, point))
            return true;
    }
    point.Reset();
    return false;
}

// The point on the anchor's own pattern at a world position, else on the
// garment's patterns; invalid when neither holds it.
ParametricPoint PointNear(const ButtonBase& item, int index, const vec2& position, const PatternList& patterns)
{
    // The anchor's own pattern is tried first, so where patterns overlap an anchor stays on its
    // piece and does not jump to the topmost one.
    ParametricPoint point;
    const IPatternPiece* piece = item.GetSewingAreaPattern(index);
    const Shape2D* shape = piece != nullptr ? piece->GetPatternShape() : nullptr;
    if (const auto* pattern = dynamic_cast<const Pattern*>(shape)) {
        if (PatternWindowEditButtonAction::LocatePoint(const_cast<Pattern*>(pattern), position, point))
            return point;
    }
    PointOnGarment(patterns, position, point);
    return point;
}

} // namespace

PatternWindowEditButtonAction::PatternWindowEditButtonAction(Camera* cam, int16_t editMode, PatternWindowHost* host)
    : PatternWindowAction(host)
    , camera(cam)
    , mode(editMode)
{
    // In the paste mode the 3D view must already have its button edit tool when this object is
    // built, because the copies are made in that tool straight away.
    SetMode(editMode);
    if (editMode == EditModePlaceButtons) {
        AvatarWindowEditButtonAction* tool = EditTool();
        kqAssert(tool != nullptr, kSource, __LINE__);
        if (tool != nullptr)
            // The pasted copies show where they were copied until the
            // pointer moves.
            tool->MakeCopies(vec2(0.0f, 0.0f), 1, false);
    }
}

PatternWindowEditButtonAction::~PatternWindowEditButtonAction() = default;

// Maps the world position into the pattern's local space and lets the point find its place there.
// On failure the point is reset, so callers can go by the return value or by the point's own
// validity.
bool PatternWindowEditButtonAction::LocatePoint(Pattern* pattern, const vec2& position, ParametricPoint& point)
{
    point.Reset();
    if (pattern == nullptr)
        return false;
    point.SetPattern(pattern);
    // The pattern has to be set before the position is relocated, because the local position means
    // nothing without the pattern it belongs to.
    point.SetLocalPosition(LineDetail::Map2D(pattern->GetInverseWorldMatrix(), position));
    point.Relocate();
    if (point.IsValid())
        return true;
    point.Reset();
    return false;
}

// The one list of modes served here; Register walks it, so a mode added to it also gets its maker.
const std::vector<int16_t>& PatternWindowEditButtonAction::Modes()
{
    static const std::vector<int16_t> modes = {EditModeCreateButton, EditModeCreateButtonHole, EditModeEditButton,
                                               EditModeButtonLock, EditModePlaceButtons};
    return modes;
}

void PatternWindowEditButtonAction::Register()
{
    for (int16_t each : Modes()) {
        // The lambda captures nothing: the mode comes back as an argument when a tool is made, so
        // one body serves the whole list. The editor argument is not used.
        PatternWindowModeToolFactory::Register(each, [](int16_t made, PatternEditor*, Camera* cam) {
            return std::make_unique<PatternWindowEditButtonAction>(cam, made);
        });
    }
}

// MouseMove writes this number into the caller's cursor id. Editing and pasting share the default.
int PatternWindowEditButtonAction::CursorOfMode(int editMode)
{
    switch (editMode) {
    case EditModeCreateButton: return 70;
    case EditModeCreateButtonHole: return 71;
    case EditModeButtonLock: return 72;
    default: return 69;
    }
}

// Looked up anew on each call and not kept, since the view's tool can be replaced while this
// object lives. Null without a main frame, a 3D view or a current tool.
AvatarWindowAction* PatternWindowEditButtonAction::Get3DTool() const
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    View3DBase* view = frame != nullptr ? frame->Get3DView() : nullptr;
    return view != nullptr ? view->GetCameraAction() : nullptr;
}

// Null also when the 3D view's tool is of another kind, such as the lock tool. Callers must take
// null as a normal case and do nothing.
AvatarWindowEditButtonAction* PatternWindowEditButtonAction::EditTool() const
{
    return dynamic_cast<AvatarWindowEditButtonAction*>(Get3DTool());
}

AvatarWindowLockAction* PatternWindowEditButtonAction::LockTool() const
{
    return dynamic_cast<AvatarWindowLockAction*>(Get3DTool());
}

// Converts a length on screen to world units with this tool's own camera, or else the inherited
// one. With neither, the number passes through unchanged, as if one pixel were one unit.
float PatternWindowEditButtonAction::PixelLength(float pixels) const
{
    Camera* used = camera != nullptr ? camera : GetCamera();
    return used != nullptr ? used->PixelsToWorld(pixels) : pixels;
}

// Blocks only when both hold: the cloth is simulating and the 3D view is arranging. Presses and
// keys ask this; moves and releases do not.
bool PatternWindowEditButtonAction::IsInputBlocked() const
{
    const Controller* cloth = Library::GetInstance()->GetClothController();
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    View3DBase* view = frame != nullptr ? frame->Get3DView() : nullptr;
    return cloth != nullptr && cloth->IsSimulating() && view != nullptr && view->IsArranging();
}

// Reads the key state held by the library and not the flags of the mouse event, so drawing can ask
// it too, where there is no event.
bool PatternWindowEditButtonAction::IsShiftHeld() const
{
    return (Library::GetInstance()->GetHeldKeyBits() & kShiftHeld) != 0;
}

void PatternWindowEditButtonAction::SetCursorPoint(const vec2& point) const
{
    if (auto* ghost = dynamic_cast<PatternWindowGhostBase*>(Editor2D::GetCurrentTool()))
        ghost->SetCurrentPoint(point);
}

// --- Hooks. ---

bool PatternWindowEditButtonAction::Delete()
{
    // The lock mode answers true although nothing is deleted; in the other modes the answer is the
    // 3D tool's, or false without one.
    if (mode == EditModeButtonLock)
        return true;
    if (AvatarWindowEditButtonAction* tool = EditTool())
        return tool->Delete();
    return false;
}

void PatternWindowEditButtonAction::SelectAll()
{
    if (mode != EditModeEditButton)
        return;
    if (AvatarWindowEditButtonAction* tool = EditTool())
        tool->SelectAll();
}

void PatternWindowEditButtonAction::Reset()
{
    PatternEditor* editor = GetPatternEditor();
    // An active lasso takes the reset for itself: only the editor is reset and the 3D tool keeps
    // its state, so resetting the tool takes another call.
    if (editor != nullptr && editor->IsLassoActive()) {
        editor->Reset();
        return;
    }
    if (AvatarWindowAction* tool = Get3DTool())
        tool->Reset();
}

bool PatternWindowEditButtonAction::HasPendingEdit() const
{
    const AvatarWindowAction* tool = Get3DTool();
    return tool != nullptr && tool->HasPendingEdit();
}

void PatternWindowEditButtonAction::CommitNudge()
{
    // Nudges end in the same commit as a pointer drag, so both give the same kind of undo step.
    ApplyMoveWithUndo();
}

// The grab offset was measured against the grabbed item, so it has to go together with the cached
// item; left behind, it would shift the next placement.
void PatternWindowEditButtonAction::ClearCachedItem()
{
    hoveredItem.Clear();
    grabOffset = vec2(0.0f, 0.0f);
}

// --- Placement. ---

bool PatternWindowEditButtonAction::FindInternalLineCrossing(const Shape2D& pattern, const vec2& point, vec2& crossing)
{
    // Tests the crossings of the pattern's straight internal lines and gives the first one close
    // enough to the point, in list order and not by distance. The crossing is written only on
    // success.
    const auto* owner = dynamic_cast<const Pattern*>(&pattern);
    if (owner == nullptr)
        return false;
    std::vector<std::pair<vec2, vec2>> lines;
    for (const Shape2D* inner : owner->listInnerShape) {
        vec2 a;
        vec2 b;
        if (inner != nullptr && StraightInternalLine(*inner, a, b))
            lines.emplace_back(a, b);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // Starting at i + 1 tests each pair once and no line against itself: three lines give the
        // pairs 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < lines.size(); ++j) {
            vec2 found;
            if (!ThickRegionDetail::SegmentSegmentIntersection2D(lines[i].first, lines[i].second, lines[j].first,
                                                                 lines[j].second, found))
                continue;
            if (Vec2Distance(found, point) < kCrossingSnapMillimetres) {
                crossing = found;
                return true;
            }
        }
    }
    return false;
}

// Gives the point where a button would really go. With Shift the point is bound to axis directions
// from a reference point; otherwise it is snapped to the pattern beneath it, and a crossing of
// internal lines overrides the snap. Off the garment the point comes back unchanged. Drawing calls
// this as well, so the change of snap targets below can also happen during a repaint.
vec2 PatternWindowEditButtonAction::ResolvePlacementPoint(const vec2& point)
{
    PatternEditor* editor = GetPatternEditor();
    AvatarWindowEditButtonAction* tool = EditTool();
    if (editor == nullptr || tool == nullptr)
        return vec2(0.0f, 0.0f);
    if (IsShiftHeld()) {
        vec2 anchor;
        if (!tool->GetReferencePoint(false, anchor))
            return point;
        // The constraint measures from the view's cursor point.
        SetCursorPoint(point);
        vec2 offset = point - anchor;
        editor->ConstrainToAxisDirections(offset, anchor);
        const vec2 placed = anchor + offset;
        SetCursorPoint(placed);
        return placed;
    }
    vec2 placed = point;
    ParametricPoint on;
    if (!PointOnGarment(editor->GetPatterns(), point, on))
        return placed;
    auto* pattern = dynamic_cast<Pattern*>(on.GetPattern() != nullptr ? on.GetPattern()->GetPatternShape() : nullptr);
    if (pattern == nullptr)
        return placed;
    // The snap targets are rebuilt only when the pointer comes onto another pattern, as this runs
    // for each move. The shape is stored right after, so the two stay in step.
    if (editor->GetCurrentSnapShape() != pattern) {
        editor->BuildSnapTargets(pattern);
        editor->SetCurrentSnapShape(pattern);
    }
    // Takes off the distance between pointer and anchor before snapping, so the anchor snaps and
    // not the pointer. With the anchor at (100, 48) grabbed at (103, 50), the offset is (3, 2),
    // and a pointer at (120, 60) puts the anchor at (117, 58).
    if (mode == EditModeEditButton || mode == EditModeButtonLock)
        placed = placed - grabOffset;
    placed = editor->SnapPointToTargets(placed);
    // Tested with the snapped point, so a snap can bring the point within reach of a crossing, or
    // take it out of reach.
    vec2 crossing;
    if (FindInternalLineCrossing(*pattern, placed, crossing))
        return crossing;
    return placed;
}

// --- Fastening links. ---

ButtonArbiter* PatternWindowEditButtonAction::FindArbiterNear(const std::vector<ButtonArbiter*>& arbiters,
                                                              const vec2& point, float tolerance)
{
    // Runs through the whole list without stopping, so the last link in reach wins. The overlay
    // paints links in the order of the editor's list, which makes that the one drawn on top.
    ButtonArbiter* found = nullptr;
    for (ButtonArbiter* arbiter : arbiters) {
        ButtonHead* head = arbiter != nullptr ? arbiter->GetHead() : nullptr;
        ButtonHole* hole = arbiter != nullptr ? arbiter->GetHole() : nullptr;
        if (head == nullptr || hole == nullptr || !AnchorValid(*head, 0) || !AnchorValid(*hole, 0))
            continue;
        const vec2 a = AnchorPosition(*head, 0);
        const vec2 b = AnchorPosition(*hole, 0);
        const vec2 along = b - a;
        const float lengthSquared = along.x * along.x + along.y * along.y;
        // A button lying exactly on its buttonhole gives a link without length, which would make
        // the division below a division by zero.
        if (lengthSquared <= 0.0f)
            continue;
        // Position of the point's foot along the link, 0 at the button and 1 at the buttonhole.
        // For a link from (0, 0) to (100, 0) and the point (30, 4), t is 3000 / 10000 = 0.3, the
        // foot is (30, 0) and the distance is 4.
        const float t = ((point.x - a.x) * along.x + (point.y - a.y) * along.y) / lengthSquared;
        // Beyond either end there is no hit, so a point past the button or the buttonhole does not
        // pick their link.
        if (t <= 0.0f || t >= 1.0f)
            continue;
        if (Vec2Distance(point, a + along * t) < tolerance)
            found = arbiter;
    }
    return found;
}

// Finds what lies under the pointer in the lock mode: a button or an acceptable buttonhole first,
// and a link only when there is neither. Nothing changes while the lock tool has a highlighted
// button.
void PatternWindowEditButtonAction::PickArbiter(const vec2& point)
{
    PatternEditor* editor = GetPatternEditor();
    AvatarWindowLockAction* lock = LockTool();
    if (editor == nullptr || lock == nullptr || lock->GetHighlightedButton() != nullptr)
        return;
    editor->PickButtonItem(point, hoveredItem);
    // Only the main anchor counts for fastening; a hit on a further layer anchor is dropped as if
    // nothing was hit.
    if (hoveredItem.anchor != 0)
        hoveredItem.Clear();
    lock->SetHover(nullptr);
    if (hoveredItem.IsValid()) {
        lock->SetHover(hoveredItem.item);
        // A buttonhole the lock tool refuses loses its hover again. hoveredItem still names it, so
        // the lock mode must go by the tool's hover, as the overlay does.
        auto* hole = dynamic_cast<ButtonHole*>(hoveredItem.item);
        if (hole != nullptr && !lock->AcceptsButtonHole(hole))
            lock->SetHover(nullptr);
    }
    hoveredArbiter = nullptr;
    // Links can be picked only while the lock tool is not armed; once it is, the pointer is
    // looking for a target and links are ignored.
    if (lock->GetHover() == nullptr && !lock->IsArmed())
        hoveredArbiter = FindArbiterNear(editor->GetKindItems<ButtonArbiter>(), point, PixelLength(kLinkPickPixels));
}

// Turns the finished rubber band into a list of buttons for the lock tool. Buttonholes inside the
// box stand for the button they are fastened to.
void PatternWindowEditButtonAction::SelectBoxButtons()
{
    PatternEditor* editor = GetPatternEditor();
    AvatarWindowLockAction* lock = LockTool();
    kqAssert(lock != nullptr, kSource, __LINE__);
    if (editor == nullptr || lock == nullptr)
        return;
    const vec2 a = editor->GetRubberBandStart();
    const vec2 b = editor->GetRubberBandEnd();
    // The box may be dragged in any direction, so its corners are sorted first: from (80, 10) to
    // (20, 60) gives low (20, 10) and high (80, 60). Anchors on the edge count as inside.
    const vec2 low(std::min(a.x, b.x), std::min(a.y, b.y));
    const vec2 high(std::max(a.x, b.x), std::max(a.y, b.y));
    std::vector<ButtonBase*> items;
    editor->CollectButtonItems(items, 0);
    std::vector<ButtonHead*> buttons;
    for (ButtonBase* item : items) {
        if (item == nullptr || !item->IsAnchoredOnLine())
            continue;
        const vec2 at = item->GetAnchorPosition2D();
        if (at.x < low.x || at.x > high.x || at.y < low.y || at.y > high.y)
            continue;
        auto* button = dynamic_cast<ButtonHead*>(item);
        if (button == nullptr) {
            auto* hole = dynamic_cast<ButtonHole*>(item);
            // A free buttonhole brings no button.
            button = hole != nullptr ? editor->FindButtonHeadOfHole(hole) : nullptr;
        }
        // A button and its buttonhole can both lie in the box, so the search keeps that button
        // from being listed twice.
        if (button != nullptr && std::find(buttons.begin(), buttons.end(), button) == buttons.end())
            buttons.push_back(button);
    }
    lock->ChooseButtons(buttons);
    // Hover, highlight and hovered link date from before the box. Clearing them keeps ReleaseLock
    // from adding a link's button to the box's choice.
    lock->SetHover(nullptr);
    lock->UpdateHighlight(nullptr);
    hoveredArbiter = nullptr;
    editor->SetBoxSelecting(false);
}

// --- Moves. ---

void PatternWindowEditButtonAction::UpdateLayerAnchors(UnReMultipleOperations* group)
{
    // Moves the selected layer anchors by the tool's drag offset and records the change. It must
    // run before the drag is cancelled, as both callers do, because the offset is read from the
    // tool here.
    PatternEditor* editor = GetPatternEditor();
    AvatarWindowEditButtonAction* tool = EditTool();
    if (editor == nullptr || tool == nullptr || !tool->GetCurrentItem().IsValid())
        return;
    constexpr unsigned int kLayerOnly = 9;
    std::vector<ButtonBase*> items;
    editor->CollectButtonItems(items, kLayerOnly);
    // The items and the hierarchy are captured before an anchor is changed; the undo record needs
    // this state to go back to.
    ButtonItemCapture capture;
    editor->CaptureButtonItems(kLayerOnly, capture);
    auto before = std::make_unique<HierarchyDeposit>(editor);
    const vec2 offset = tool->GetDragOffset();
    bool changed = false;
    for (ButtonBase* item : items) {
        std::vector<ButtonSewingArea>& areas = item->GetSewingAreas();
        if (areas.size() < 2)
            continue;
        // Starts at 1: the main anchor at index 0 is left alone here, and items with just that one
        // were skipped above.
        for (size_t i = 1; i < areas.size(); ++i) {
            if (!areas[i].selected)
                continue;
            const vec2 moved = ButtonBase::MakeAnchorPoint(areas[i]).GetPosition2D() + offset;
            ParametricPoint point = PointNear(*item, static_cast<int>(i), moved, editor->GetPatterns());
            // An anchor whose new position lies on no pattern keeps its old place, while the
            // others still move.
            if (!point.IsValid())
                continue;
            areas[i].center = point;
            changed = true;
        }
        item->UpdateMeasures();
    }
    // Without a changed anchor no record is made, so no empty undo step appears. With a group the
    // record joins the caller's step; without one it becomes a step of its own.
    if (changed) {
        auto record =
            std::make_unique<UnReChangeButtonItems>(editor, QStringLiteral("Edit Button"), std::move(capture),
                                                    std::move(before), std::make_unique<HierarchyDeposit>(editor));
        if (group != nullptr)
            group->Add(std::move(record));
        else
            editor->AddUndo(std::move(record));
    }
    tool->ClearCopies();
    ClearCachedItem();
}

// Commits the current drag as a single undo step. The selected items are moved first and the layer
// anchors after them, both into one group, and the drag is cancelled whether or not the move
// succeeded.
void PatternWindowEditButtonAction::ApplyMoveWithUndo()
{
    PatternEditor* editor = GetPatternEditor();
    AvatarWindowEditButtonAction* tool = EditTool();
    if (editor == nullptr || tool == nullptr)
        return;
    auto group = std::make_unique<UnReMultipleOperations>(editor, QString());
    if (tool->MoveSelectedByDragOffset(false, group.get())) {
        UpdateLayerAnchors(group.get());
        if (group->Count() > 0)
            editor->AddUndo(std::move(group));
    } else {
        // Takes back what the failed move had already put into the group. After release() the
        // group no longer belongs to this method.
        editor->UndoAndDiscard(group.release());
    }
    tool->CancelDrag();
}

// --- Pointer. ---

void PatternWindowEditButtonAction::PressLock(const vec2& point)
{
    PatternEditor* editor = GetPatternEditor();
    AvatarWindowLockAction* lock = LockTool();
    if (lock == nullptr)
        return;
    // Picking comes first, because the rubber band may start only where neither an item nor a link
    // lies under the pointer.
    PickArbiter(point);
    lock->UpdateHighlight(hoveredArbiter);
    if (lock->GetHover() == nullptr && hoveredArbiter == nullptr)
        editor->StartRubberBand(point);
}

void PatternWindowEditButtonAction::PressCreate(const vec2& point)
{
    PatternEditor* editor = GetPatternEditor();
    AvatarWindowEditButtonAction* tool = EditTool();
    if (tool == nullptr)
        return;
    const vec2 placed = ResolvePlacementPoint(point);
    ParametricPoint on;
    if (!PointOnGarment(editor->GetPatterns(), placed, on))
        return;
    // A tool click creates the button at once. A popup-menu press only sets a flag, and
    // ReleaseCreate makes the button when the pointer is let go.
    if (IsToolClickInput())
        tool->CreateButtonAtPoint(on, false, nullptr);
    else if (IsPopupMenuInput() && !tool->IsSurfaceDrag())
        createOnRelease = true;
}

void PatternWindowEditButtonAction::PressEdit(const vec2& point)
{
    PatternEditor* editor = GetPatternEditor();
    AvatarWindowEditButtonAction* tool = EditTool();
    // Pasting does nothing on the press, since its release places the copies. A popup-menu press
    // during a surface drag must not select anew, or the drag would lose its item before the
    // release can ask for an exact distance.
    if (tool == nullptr || mode == EditModePlaceButtons || (tool->IsSurfaceDrag() && IsPopupMenuInput()))
        return;
    if (!editor->IsLassoActive())
        tool->SelectAt(point, false, nullptr);
    // Measured after SelectAt, as that call decides the current item and whether a drag begins.
    const ButtonItem& current = tool->GetCurrentItem();
    if (tool->IsSurfaceDrag() && current.IsValid() && AnchorValid(*current.item, current.anchor))
        grabOffset = point - AnchorPosition(*current.item, current.anchor);
}

void PatternWindowEditButtonAction::MousePress(const vec2& point, bool /*doubleClick*/, uint32_t /*inputFlags*/,
                                               int& /*cursorId*/)
{
    ClearFinished();
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr || Library::GetInstance()->GetClothController() == nullptr || IsInputBlocked())
        return;
    // Kept unsnapped; ReleaseMove measures the length of the drag from here.
    lastPressPosition = point;
    PointOnGarment(editor->GetPatterns(), point, pointerPoint);
    if (mode == EditModeButtonLock)
        PressLock(point);
    else if (mode == EditModeCreateButton || mode == EditModeCreateButtonHole)
        PressCreate(point);
    else
        PressEdit(point);
}

bool PatternWindowEditButtonAction::MouseMove(const vec2& point, bool /*buttonDown*/, uint32_t /*inputFlags*/,
                                              int& cursorId, const bool* /*dragStarted*/, bool& redraw3D)
{
    ClearFinished();
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr || Library::GetInstance()->GetClothController() == nullptr)
        return false;
    cursorId = CursorOfMode(mode);
    lastMovePosition = point;
    PointOnGarment(editor->GetPatterns(), point, pointerPoint);
    if (mode == EditModeButtonLock) {
        AvatarWindowLockAction* lock = LockTool();
        if (lock == nullptr)
            return false;
        // Tells the lock tool that the pointer is now in this window. The overlay shows the
        // hovered item only under that condition.
        lock->Set3DInput(false);
        if (editor->IsRubberBandActive())
            editor->SetRubberBandEnd(point);
        else
            PickArbiter(point);
        redraw3D = true;
        return true;
    }
    AvatarWindowEditButtonAction* tool = EditTool();
    if (tool == nullptr || tool->IsBusy())
        return false;
    // Without a pending edit, a leftover drag flag would send plain hovering into the placement
    // branch below, and items would no longer be picked.
    if (!tool->HasPendingEdit())
        tool->SetSurfaceDrag(false);
    if (editor->IsRubberBandActive()) {
        editor->SetRubberBandEnd(point);
    } else if (mode == EditModeCreateButton || mode == EditModeCreateButtonHole || mode == EditModePlaceButtons ||
               tool->IsSurfaceDrag()) {
        // Copies are updated in the paste mode or when some exist already. In a create mode
        // without copies this only brings the snap state up to date and asks for a 3D redraw.
        const vec2 placed = ResolvePlacementPoint(point);
        if (mode == EditModePlaceButtons || !tool->GetCopies().empty())
            tool->UpdateCopies(placed, false);
        redraw3D = true;
    } else if (!editor->IsLassoActive()) {
        editor->PickButtonItem(point, hoveredItem);
    }
    return true;
}

void PatternWindowEditButtonAction::ReleaseLock()
{
    PatternEditor* editor = GetPatternEditor();
    AvatarWindowLockAction* lock = LockTool();
    if (lock == nullptr)
        return;
    // A box selection clears the hovered link, so the block after this one can only act on a plain
    // click.
    if (editor->IsRubberBandActive())
        SelectBoxButtons();
    else
        PickArbiter(lastMovePosition);
    if (hoveredArbiter != nullptr && hoveredArbiter->GetHead() != nullptr) {
        // Works on a copy of the chosen list with the link's button appended, so earlier choices
        // stay chosen.
        std::vector<ButtonHead*> buttons = lock->GetChosenButtons();
        buttons.push_back(hoveredArbiter->GetHead());
        lock->ChooseButtons(buttons);
    }
    lock->ApplyClick();
}

// Finishes a button whose creation was put off at the press. The button is created, selected and
// then moved by the distance typed into a dialog, all in one undo group. If the dialog is
// cancelled or the move fails, the whole group is undone and no button remains.
void PatternWindowEditButtonAction::ReleaseCreate(AvatarWindowEditButtonAction& tool, const vec2& placed)
{
    PatternEditor* editor = GetPatternEditor();
    Library* library = Library::GetInstance();
    ParametricPoint on;
    if (!PointOnGarment(editor->GetPatterns(), placed, on)) {
        createOnRelease = false;
        return;
    }
    // Collected before the creation changes the selection, so that undo can bring back what was
    // selected earlier.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    auto group = std::make_unique<UnReMultipleOperations>(editor, QString());
    tool.CreateButtonAtPoint(on, false, group.get());
    if (tool.SelectAt(placed, false, group.get()) && tool.GetCurrentItem().IsValid())
        tool.UpdateCopies(placed, false);
    if (IsPopupMenuInput()) {
        MainFrameBase* frame = library->GetMainFrame();
        float x = 0.0f;
        float y = 0.0f;
        if (frame != nullptr && frame->ShowTranslateDialog(x, y)) {
            // The typed distance becomes the drag offset of one copy, so the usual move code can
            // carry it out.
            tool.MakeCopies(vec2(x, y), 1, false);
            if (tool.MoveSelectedByDragOffset(false, group.get())) {
                UpdateLayerAnchors(group.get());
                // The selection change goes in last, and only when the group holds a real edit; on
                // its own it would leave an undo step that alters nothing.
                if (group->Count() > 0) {
                    std::vector<SelectedElement> after;
                    library->CollectSelectedElements(after);
                    group->Add(std::make_unique<UnReSelection>(editor, std::move(before), std::move(after)));
                    editor->AddUndo(std::move(group));
                }
            } else {
                editor->UndoAndDiscard(group.release());
            }
            tool.CancelDrag();
        } else {
            editor->UndoAndDiscard(group.release());
            tool.SetCurrentItem(ButtonItem());
        }
        SetFinished();
        createOnRelease = false;
        tool.CancelDrag();
        return;
    }
    // Reached when the release is not a popup-menu input: no distance was asked for, so the
    // creation above is taken back.
    if (group->Count() > 0)
        editor->UndoAndDiscard(group.release());
    createOnRelease = false;
}

void PatternWindowEditButtonAction::ReleaseMove(AvatarWindowEditButtonAction& tool, const vec2& placed,
                                                const vec2& point)
{
    // Brings the copies to the final resolved point first, so the drag offset read below is that
    // of the release and not of the last move.
    tool.UpdateCopies(placed, false);
    if (IsPopupMenuInput()) {
        MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
        // The dialog opens with the distance dragged so far. Accepted values replace it; after a
        // cancel nothing is moved here, and MouseRelease then cancels the drag.
        float x = tool.GetDragOffset().x;
        float y = tool.GetDragOffset().y;
        if (frame != nullptr && frame->ShowTranslateDialog(x, y)) {
            tool.MakeCopies(vec2(x, y), 1, false);
            ApplyMoveWithUndo();
        }
        SetFinished();
        return;
    }
    // Both points in view pixels: the pattern millimetres over the size of
    // one pixel.
    const float pixel = PixelLength(1.0f);
    // Uses the raw pointer and not the snapped point, so a snap cannot turn a click into a move.
    // With 0.5 units to a pixel, a path of 3 units counts as 6 pixels. A pixel size of zero gives
    // 0, which means no move.
    const float pixels = pixel > 0.0f ? Vec2Distance(point, lastPressPosition) / pixel : 0.0f;
    if (pixels > kLeastDragPixels)
        ApplyMoveWithUndo();
}

void PatternWindowEditButtonAction::MouseRelease(const vec2& point, const vec2& /*drag*/)
{
    ClearFinished();
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr || Library::GetInstance()->GetClothController() == nullptr)
        return;
    lastMovePosition = point;
    PointOnGarment(editor->GetPatterns(), point, pointerPoint);
    if (mode == EditModeButtonLock) {
        ReleaseLock();
        return;
    }
    AvatarWindowEditButtonAction* tool = EditTool();
    if (tool == nullptr)
        return;
    // Must be resolved before a branch commits: the commit clears the grab offset that this point
    // depends on.
    const vec2 placed = ResolvePlacementPoint(point);
    if (mode == EditModePlaceButtons) {
        tool->UpdateCopies(placed, false);
        // The tool is finished either way, but the drag is cancelled only when the paste went
        // through.
        const bool pasted = tool->FinishPaste(false);
        SetFinished();
        if (pasted)
            tool->CancelDrag();
        return;
    }
    const bool creating = mode == EditModeCreateButton || mode == EditModeCreateButtonHole;
    const bool shift = IsShiftHeld();
    // The order decides between states that may overlap: a delayed creation first, then a drag of
    // the current item, then the rubber band, and the lasso last.
    if (creating && createOnRelease) {
        ReleaseCreate(*tool, placed);
    } else if (tool->GetCurrentItem().IsValid() && tool->IsSurfaceDrag()) {
        ReleaseMove(*tool, placed, point);
    } else if (editor->IsRubberBandActive()) {
        editor->SelectByRubberBand(shift, true);
        editor->Reset();
    } else if (editor->IsLassoActive()) {
        editor->SelectByLasso(point, shift, true);
    }
    tool->CancelDrag();
}

// --- Keys. ---

void PatternWindowEditButtonAction::KeyPress(QKeyEvent* event, int& /*cursorId*/)
{
    if (mode == EditModeButtonLock || IsInputBlocked() || event == nullptr)
        return;
    // Arrow keys move the item itself and not a point under the pointer, so an offset from an
    // earlier grab must not be applied any more.
    grabOffset = vec2(0.0f, 0.0f);
    if (AvatarWindowEditButtonAction* tool = EditTool())
        tool->HandleArrowKeyPress(event, false);
}

void PatternWindowEditButtonAction::KeyRelease(QKeyEvent* event, int& /*cursorId*/)
{
    ClearFinished();
    if (mode == EditModeButtonLock || IsInputBlocked() || event == nullptr)
        return;
    PatternEditor* editor = GetPatternEditor();
    // The guide points belong to the Shift constraint, and the overlay draws alignment guides only
    // while Shift is held, so they go when the key does.
    if (editor != nullptr && event->key() == Qt::Key_Shift)
        editor->ClearGuidePoints();
    if (AvatarWindowEditButtonAction* tool = EditTool())
        tool->HandleArrowKeyRelease(event, false);
}

// --- Drawing. ---

void PatternWindowEditButtonAction::Draw()
{
    // Exactly one of the two tools is looked up, by mode. DrawOverlay relies on this: in the lock
    // mode it uses lock without a test, and otherwise tool may be set while lock is null.
    AvatarWindowEditButtonAction* tool = mode == EditModeButtonLock ? nullptr : EditTool();
    AvatarWindowLockAction* lock = mode == EditModeButtonLock ? LockTool() : nullptr;
    if (GetPatternEditor() == nullptr || (tool == nullptr && lock == nullptr) || GetGLFunctions() == nullptr)
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // Saves the line, point, colour and enable state that the overlay changes. DrawOverlay must
    // return normally, so that the matching pop restores it for whatever is drawn next.
    gl->glPushAttrib(GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    DrawOverlay(tool, lock);
    gl->glPopAttrib();
}

void PatternWindowEditButtonAction::DrawOverlay(AvatarWindowEditButtonAction* tool, AvatarWindowLockAction* lock)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    PatternEditor* editor = GetPatternEditor();
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    gl->glDisable(GL_LINE_STIPPLE);
    // Mark sizes are given in pixels and converted here, so the marks keep their size on screen at
    // any zoom.
    const float crossHalf = PixelLength(style.ButtonHeadCrossLineLength);
    const float markHalf = PixelLength(style.ButtonHoleSubsequentLineLength);

    // An anchor as the overlay shows it: a cross, the main anchor of a
    // button with its circle; a buttonhole's main anchor as its outline,
    // its further anchors as layer marks.
    const auto drawAnchor = [&](const ButtonBase& item, int index, const vec4& colour) {
        if (!AnchorValid(item, index))
            return;
        const vec2 at = AnchorPosition(item, index);
        if (const auto* hole = dynamic_cast<const ButtonHole*>(&item)) {
            if (index == 0) {
                const std::vector<vec2> corners = hole->GetOutlineWorldPoints();
                gl->glLineWidth(style.ButtonHoleLineWidth);
                Colour(gl, colour);
                // The remainder leads from the last corner back to the first, closing the outline.
                // With no corners the loop does not run, so there is no remainder by zero.
                for (size_t k = 0; k < corners.size(); ++k)
                    GlSegment(gl, corners[k], corners[(k + 1) % corners.size()]);
            } else {
                gl->glLineWidth(style.ButtonHoleLineWidth);
                Colour(gl, colour);
                GlSegment(gl, at - vec2(markHalf, 0.0f), at + vec2(markHalf, 0.0f));
            }
            return;
        }
        Cross(gl, at, crossHalf, style.ButtonHeadCrossLineWidth, colour);
        if (index == 0)
            Circle(gl, at, HalfDiameter(item), style.ButtonHeadCircleLineWidth, colour);
    };

    if (mode == EditModeCreateButton || mode == EditModeCreateButtonHole) {
        // The cross stands where a click would place the button, after snapping, and may therefore
        // be away from the pointer.
        const vec2 at = ResolvePlacementPoint(lastMovePosition);
        const float half = PixelLength(std::trunc(style.ButtonHeadCursorLineLength));
        Cross(gl, at, half, style.ButtonHeadCursorLineWidth, style.ButtonHeadCursorCrossColor);
    }

    if (mode == EditModeButtonLock) {
        for (ButtonHead* button : lock->GetChosenButtons())
            if (button != nullptr)
                drawAnchor(*button, 0, style.SelectedColor);
    } else {
        std::vector<ButtonBase*> items;
        editor->CollectButtonItems(items, 0);
        for (ButtonBase* item : items) {
            const ButtonStyleBase* itemStyle = item->GetStyle();
            // A selected style marks all anchors of the items that use it. An anchor that is
            // selected itself keeps the stronger selection colour.
            const bool styleSelected = itemStyle != nullptr && itemStyle->IsSelected();
            const std::vector<ButtonSewingArea>& areas = item->GetSewingAreas();
            for (size_t i = 0; i < areas.size(); ++i) {
                if (!areas[i].selected && !styleSelected)
                    continue;
                drawAnchor(*item, static_cast<int>(i),
                           areas[i].selected ? style.SelectedColor : style.Button_Highlight_Color);
            }
            if (mode == EditModeEditButton && areas.size() > 1) {
                gl->glEnable(GL_LINE_STIPPLE);
                gl->glLineStipple(kDashFactor, kDashPattern);
                gl->glLineWidth(style.ButtonLayerGuideThickness);
                Colour(gl, style.ButtonLayerGuideColor);
                gl->glBegin(GL_LINE_STRIP);
                for (size_t i = 0; i < areas.size(); ++i) {
                    // Invalid anchors are left out of the strip, so the dashed line runs straight
                    // on to the next valid one.
                    if (AnchorValid(*item, static_cast<int>(i))) {
                        const vec2 at = AnchorPosition(*item, static_cast<int>(i));
                        gl->glVertex2f(at.x, at.y);
                    }
                }
                gl->glEnd();
                gl->glDisable(GL_LINE_STIPPLE);
            }
        }
    }

    const float head = PixelLength(kArrowHeadPixels);
    if (mode == EditModeEditButton || mode == EditModeButtonLock) {
        gl->glLineWidth(style.FastenButtonGuideThickness);
        for (ButtonArbiter* arbiter : editor->GetKindItems<ButtonArbiter>()) {
            ButtonHead* button = arbiter != nullptr ? arbiter->GetHead() : nullptr;
            ButtonHole* hole = arbiter != nullptr ? arbiter->GetHole() : nullptr;
            if (button == nullptr || hole == nullptr || !AnchorValid(*button, 0) || !AnchorValid(*hole, 0))
                continue;
            // Only the lock mode shows a hovered link, as that is the only mode in which
            // PickArbiter sets one.
            const bool hovered = mode == EditModeButtonLock && arbiter == hoveredArbiter;
            Colour(gl, hovered ? style.FastenButtonGuideMouseOverColor : style.FastenButtonGuideColor);
            Arrow(gl, AnchorPosition(*button, 0), AnchorPosition(*hole, 0), head, head);
        }
    }

    if (mode == EditModeButtonLock) {
        if (!lock->Is3DInput() && lock->GetHover() != nullptr)
            drawAnchor(*lock->GetHover(), 0, style.SelectingColor);
    } else if (hoveredItem.IsValid() && !hoveredItem.IsAnchorSelected()) {
        // A selected anchor already has its mark from the loop above, and the hover colour would
        // paint over it.
        drawAnchor(*hoveredItem.item, hoveredItem.anchor, style.SelectingColor);
    }

    // Previews the links that a click would make, one arrow for each chosen button.
    if (mode == EditModeButtonLock && lock->IsArmed() && !lock->GetChosenButtons().empty()) {
        const std::vector<ButtonHead*>& chosen = lock->GetChosenButtons();
        std::vector<ButtonHole*> targets;
        lock->MatchButtonHoles(targets);
        // As soon as one chosen button has a matching buttonhole, those without one show no arrow.
        // With no match at all, the arrows follow the pointer instead.
        const bool anyTarget = std::any_of(targets.begin(), targets.end(), [](ButtonHole* h) { return h != nullptr; });
        const vec2 first = chosen.front() != nullptr ? chosen.front()->GetAnchorPosition2D() : vec2(0.0f, 0.0f);
        gl->glLineWidth(style.FastenButtonGuideThickness);
        Colour(gl, style.FastenButtonGuideColor);
        for (size_t i = 0; i < chosen.size(); ++i) {
            if (chosen[i] == nullptr)
                continue;
            ButtonHole* target = i < targets.size() ? targets[i] : nullptr;
            if (anyTarget && target == nullptr)
                continue;
            const vec2 from = chosen[i]->GetAnchorPosition2D();
            // Without a target, each arrow has the same offset as the one from the first button to
            // the pointer. With the first at (10, 10) and the pointer at (40, 30), a second button
            // at (10, 50) points to (40, 70).
            const vec2 to = target != nullptr ? target->GetAnchorPosition2D() : from + (lastMovePosition - first);
            Arrow(gl, from, to, head, head);
        }
    }

    if (tool != nullptr) {
        if (mode == EditModePlaceButtons)
            DrawGhosts(*tool, true);
        else if (tool->HasPendingEdit())
            DrawGhosts(*tool, false);
        if (!tool->GetCopies().empty() && IsShiftHeld())
            editor->DrawAlignmentGuides(false);
    }
}

// Draws the copies that a drag or paste would leave behind, with a guide from each source to its
// copy. All positions come from the 3D tool; nothing is moved here.
void PatternWindowEditButtonAction::DrawGhosts(AvatarWindowEditButtonAction& tool, bool paste)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    std::vector<ButtonBase*> sources;
    std::vector<vec2> positions;
    std::vector<mat3> matrices;
    tool.CollectCopySources(sources, positions, matrices, false);
    const std::vector<ButtonBase*>& copies = tool.GetCopies();
    // Pasted rows repeat the sources; between a commit and the mode switch
    // there may be no copies at all.
    if (paste && !copies.empty())
        kqAssert(!sources.empty() && copies.size() % sources.size() == 0, kSource, __LINE__);
    // Besides having nothing to draw, an empty source list would make the remainder below a
    // division by zero.
    if (sources.empty() || copies.empty())
        return;
    const float crossHalf = PixelLength(style.ButtonHeadCrossLineLength);
    const float markHalf = PixelLength(style.ButtonHoleSubsequentLineLength);
    // The copies stand where the 3D tool re-anchored them; each shows its
    // way from the source it copies.
    for (size_t k = 0; k < copies.size(); ++k) {
        ButtonBase* copy = copies[k];
        if (copy == nullptr)
            continue;
        // Copies come in rows that repeat the order of the sources: with 3 sources, copies 0 to 2
        // are the first row, and copy 4 belongs to source 1.
        const size_t source = k % sources.size();
        // Highlighting brings the length label with it. A paste labels only the first copy, a move
        // only the copy of the item being dragged.
        const bool highlighted = paste ? k == 0
                                       : ButtonItem(sources[source], 0) == tool.GetCurrentItem() ||
                                             sources[source] == tool.GetCurrentItem().item;
        const std::vector<ButtonSewingArea>& areas = copy->GetSewingAreas();
        for (size_t i = 0; i < areas.size(); ++i) {
            if (!AnchorValid(*copy, static_cast<int>(i)))
                continue;
            const vec2 at = AnchorPosition(*copy, static_cast<int>(i));
            if (auto* hole = dynamic_cast<ButtonHole*>(copy)) {
                gl->glLineWidth(style.ButtonHoleLineWidth);
                Colour(gl, style.SelectedColor);
                if (i == 0) {
                    const std::vector<vec2> corners = hole->GetOutlineWorldPoints();
                    // Moves the outline so that its anchor falls on the copy's anchor position;
                    // without corners the shift is zero.
                    const vec2 shift = at - (corners.empty() ? at : hole->GetAnchorPosition2D());
                    for (size_t c = 0; c < corners.size(); ++c)
                        GlSegment(gl, corners[c] + shift, corners[(c + 1) % corners.size()] + shift);
                } else {
                    GlSegment(gl, at - vec2(markHalf, 0.0f), at + vec2(markHalf, 0.0f));
                }
            } else {
                Cross(gl, at, crossHalf, style.ButtonHeadCrossLineWidth, style.SelectedColor);
                if (i == 0)
                    Circle(gl, at, HalfDiameter(*copy), style.ButtonHeadCircleLineWidth, style.SelectedColor);
            }
            // One guide for each copy, taken from the main anchor; the further layer anchors get
            // none.
            if (i == 0)
                DrawDistanceGuide(tool, positions[source], at, highlighted);
        }
    }
}

void PatternWindowEditButtonAction::DrawDistanceGuide(AvatarWindowEditButtonAction& tool, const vec2& from,
                                                      const vec2& to, bool highlighted)
{
    const vec2 offset = tool.GetDragOffset();
    // The test is on the tool's drag offset, not on the two points given. An offset of (0.03,
    // 0.04) has length 0.05 and draws nothing, which also keeps a zero length from being labelled.
    if (std::sqrt(offset.x * offset.x + offset.y * offset.y) <= kLeastGuideOffset)
        return;
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    gl->glLineWidth(style.Button_Edit_Guide_Line_Thickness_Value);
    Colour(gl, style.PatternEditorColor);
    // The line is drawn solid first and dashed in a second colour on top, so the first colour
    // shows through the gaps.
    GlSegment(gl, from, to);
    gl->glEnable(GL_LINE_STIPPLE);
    gl->glLineStipple(kDashFactor, kDashPattern);
    Colour(gl, highlighted ? style.Translation_Ghost_Color : style.Guide_Line_Color);
    GlSegment(gl, from, to);
    gl->glDisable(GL_LINE_STIPPLE);
    if (highlighted) {
        // The label sits halfway along and gives the distance between the two points: from (0, 0)
        // to (60, 80) it stands at (30, 40) and shows a length of 100 in the display format.
        const vec2 middle = (from + to) * 0.5f;
        ClothControllerDrawingGL::DrawTextLabel(middle.x, middle.y,
                                                PatternEditor::FormatDisplayLength(Vec2Distance(from, to)),
                                                style.Button_Edit_Guide_Text_Color);
    }
}

} // namespace Quilvane
