// The commands of the 2D window that choose its current tool: each switches
// the pattern editor's edit mode, some after a little preparation.

#include <cmath>

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QVariant>
#include <QWidget>

#include "KqWidget/CursorMsgLabel.h"
#include "QtView2D.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The cast gives null both for null entries and for shapes that are no Pattern, so neither gets
// into the list. The editor's order is kept and the pointers are only borrowed.
std::vector<Pattern*> PatternsOf(PatternEditor& editor)
{
    std::vector<Pattern*> out;
    for (Shape2D* shape : editor.GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            out.push_back(pattern);
    return out;
}

// Looks at every shape the editor lists, not only those that are a Pattern, and stops at the first
// selected one. An empty list counts as nothing selected.
bool HasSelectedShape(PatternEditor& editor)
{
    for (Shape2D* shape : editor.GetPatterns())
        if (shape != nullptr && shape->IsSelected())
            return true;
    return false;
}

// Maps the point from its shape's own coordinates into world coordinates, so that the direction of
// a line can be compared with an axis given in world terms. Neither pointer is tested here; the
// caller does that first.
vec2 WorldPosition(const Shape2D* shape, const Point* point)
{
    return LineDetail::Map2D(shape->GetWorldMatrix(), point->GetPosition2D());
}

} // namespace

// Searches the main window's whole object tree by object name at each call. Null means either that
// there is no main window or that no action bears this name, and callers can't tell the two apart.
QAction* QtView2D::FindToolAction(const char* name) const
{
    return mainWindow != nullptr ? mainWindow->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

// A missing action reads as unchecked, so a command gated by a button that doesn't exist does
// nothing.
bool QtView2D::IsToolActionChecked(const char* name) const
{
    const QAction* action = FindToolAction(name);
    return action != nullptr && action->isChecked();
}

void QtView2D::RecordSenderAction() const
{
    // Undo records built meanwhile take the text and icon of the action that
    // started the command; a direct call names none.
    const auto* action = qobject_cast<const QAction*>(sender());
    // An action without the property yields an invalid QVariant, whose toInt() is 0, so 0 is
    // recorded for it. A direct call leaves the number recorded earlier untouched.
    if (action != nullptr)
        Library::GetInstance()->SetCurrentAction(action->property("actionNumber").toInt());
}

// The 2D window is refreshed after each switch; the 3D window is redrawn only for tools that ask
// for it.
void QtView2D::RefreshAfterTool(bool with3D)
{
    Refresh();
    if (with3D)
        Redraw3D(false);
}

// Does nothing when there is no main frame or it has no 3D view, so the 2D commands work without
// one.
void QtView2D::Set3DEditMode(int mode)
{
    if (View3DBase* view = m_MainFrame != nullptr ? m_MainFrame->Get3DView() : nullptr)
        view->SetEditMode(mode, false);
}

// The common path of the tool commands: test the gate, test the editor, run before, switch the
// mode, run after, refresh. Both callbacks run behind the editor test, which is why they use
// m_PatternEditor without testing it again. A null gate skips the button test, for commands that
// are called directly or have no button. The result is true only when the mode was really set, so
// a caller can hang further steps on it.
bool QtView2D::RunToolCommand(const char* gate, uint16_t mode, bool with3D, const std::function<void()>& before,
                              const std::function<void()>& after)
{
    // Unchecking a tool's button reaches the slot too: it changes nothing.
    if (gate != nullptr && !IsToolActionChecked(gate))
        return false;
    if (m_PatternEditor == nullptr)
        return false;
    if (before)
        before();
    // The first flag marks the switch as the user's own; OnGradingEdit passes false there. The
    // before step has run by now while the editor was still in its earlier mode.
    m_PatternEditor->SetEditMode(mode, true, false);
    if (after)
        after();
    // Comes after the after step, so what that step sets already counts in this repaint.
    RefreshAfterTool(with3D);
    return true;
}

// The pattern for the plain commands below: the gate must match the action's object name letter
// for letter, because a name that isn't found reads as an unchecked button and the command returns
// without a switch.
void QtView2D::OnPatternCreate()
{
    RunToolCommand("action_PatternCreate", EditModePolygon, true);
}

void QtView2D::OnCreateRectanglePattern()
{
    RunToolCommand("action_CreateRectanglePattern", EditModeRectangle, true);
}

void QtView2D::OnCreateDart()
{
    RunToolCommand("action_CreateDart", EditModeDart, true);
}

void QtView2D::OnCreateInnerPolygon()
{
    RunToolCommand("action_CreateInnerPolygon", EditModeInternalPolygon, true);
}

void QtView2D::OnCreateInnerRectangle()
{
    RunToolCommand("action_CreateInnerRectangle", EditModeInternalRectangle, true);
}

void QtView2D::OnSegmentSewing()
{
    RunToolCommand("actionSegment_Sewing", EditModeSegmentSewing, true);
}

void QtView2D::On1toNSegmentSewing()
{
    RunToolCommand("action1_to_N_Segment_Sewing", EditModeSegmentSewingMN, true);
}

void QtView2D::OnFreeSewing()
{
    RunToolCommand("actionFree_Sewing", EditModeFreeSewing, true);
}

void QtView2D::On1toNFreeSewing()
{
    RunToolCommand("action1_to_N_Free_Sewing", EditModeFreeSewingMN, true);
}

// Shares its edit mode with OnTransformPointAndLine; only the point-and-line flag tells the two
// tools apart. Each command sets the flag before the switch, so the mode doesn't start with the
// other tool's value.
void QtView2D::OnPatternEdit()
{
    RunToolCommand("action_PatternEdit", EditModeEditPattern, true,
                   [this] { m_PatternEditor->SetPointAndLineMode(false); });
}

void QtView2D::OnTransformPointAndLine()
{
    RunToolCommand("actionTransform_Point_Line", EditModeEditPattern, true,
                   [this] { m_PatternEditor->SetPointAndLineMode(true); });
}

void QtView2D::OnPointAdd()
{
    RunToolCommand("action_PointAdd", EditModePointAdd, true);
}

void QtView2D::OnSeamModify()
{
    RunToolCommand("action_SeamModify", EditModeSeamModify, true);
}

void QtView2D::OnChangeToCurve()
{
    RunToolCommand("action_ChangeToCurve", EditModeChangeToCurve, true);
}

void QtView2D::OnEditCurvePoint()
{
    RunToolCommand("action_Edit_Curve_Point", EditModeEditCurvePoint, false);
}

void QtView2D::OnCreateCirclePattern()
{
    RunToolCommand("actionCreate_Circle_Pattern", EditModeEllipse, true);
}

void QtView2D::OnCreateInnerCircle()
{
    RunToolCommand("actionCreate_Inner_Circle", EditModeInternalEllipse, true);
}

void QtView2D::OnAddAnnotation()
{
    // The viewport of the first view goes to no annotation tool: no tool of
    // this mode (PatternWindowAnnotationAction) exists to take it.
    RunToolCommand("action_Add_Annotation", EditModeAddAnnotation, false);
}

// Has no gate, so it enters the transform mode whatever the buttons show. OnTransformShape enters
// the same mode but needs its button checked and also asks for a new transform box.
void QtView2D::OnDefaultPatternEditMode()
{
    RunToolCommand(nullptr, EditModeTransformPattern, true);
}

void QtView2D::OnTransformShape()
{
    // The box re-centres on the selection at its next drawing.
    RunToolCommand("action_TransformShape", EditModeTransformPattern, true, {},
                   [this] { m_PatternEditor->SetTransformBoxResetPending(true); });
}

// The sender is read inside the callback, which still runs within this slot, so sender() still
// gives the action. With the button unchecked nothing is recorded.
void QtView2D::OnTraceShape()
{
    RunToolCommand("action_Trace_Shape", EditModeTrace, false, [this] { RecordSenderAction(); });
}

void QtView2D::OnSegmentStitching()
{
    RunToolCommand("actionSegment_Stitching", EditModeSegmentTopstitch, true);
}

void QtView2D::OnFreeStitching()
{
    RunToolCommand("actionFree_Stitching", EditModeFreeTopstitch, true);
}

void QtView2D::OnEditStitch()
{
    RunToolCommand("actionEdit_Stitch", EditModeEditTopstitch, true);
}

void QtView2D::OnSeamLineStitching()
{
    RunToolCommand("actionSeamLine_Stitching", EditModeSeamLineTopstitch, true);
}

// Their buttons exist only with the puckering tool bar; without it the
// commands switch plainly.
void QtView2D::OnSegmentPuckering()
{
    // The name is passed on only if the action exists. Passing the name of a missing action would
    // read as unchecked and block the command, whereas null lets it through.
    const char* gate = "actionSegment_Puckering";
    RunToolCommand(FindToolAction(gate) != nullptr ? gate : nullptr, EditModeCreatePuckering, true);
}

void QtView2D::OnSeamLinePuckering()
{
    const char* gate = "actionSeam_Line_Puckering";
    RunToolCommand(FindToolAction(gate) != nullptr ? gate : nullptr, EditModeSeamLinePuckering, true);
}

void QtView2D::OnSetSubLayer()
{
    RunToolCommand(nullptr, EditModeSetSubLayer, false, [this] { RecordSenderAction(); });
}

void QtView2D::OnEditGrainLine()
{
    RunToolCommand(nullptr, EditModeEditGrainLine, false);
}

// The 3D window changes its tool too, after the 2D switch and before the 2D refresh. No 3D redraw
// is asked for here.
void QtView2D::OnTransformPrintTexture()
{
    RunToolCommand(nullptr, EditModeTransformGraphic, false, {}, [this] { Set3DEditMode(Tool3DTransformGrainline); });
}

void QtView2D::OnEditSeamTaping()
{
    RunToolCommand("action_Edit_Seam_Taping", EditModeEditSeamTaping, false, [this] { RecordSenderAction(); });
}

void QtView2D::OnRoundCorner()
{
    RunToolCommand("action_Edit_Round_Corner", EditModeRoundCorner, true);
}

void QtView2D::OnEditUVGuide()
{
    RunToolCommand("actionEdit_UV", EditModeEditUVGuide, true);
}

void QtView2D::OnPleatsFoid()
{
    RunToolCommand("action_Pleats_Fold", EditModePleatsFold, true);
}

void QtView2D::OnPleatsSewing()
{
    RunToolCommand("action_Pleats_Sewing", EditModePleatsSewing, true);
}

// The result decides about the 3D window: if the button is unchecked or there is no editor, its
// tool stays as it was. Here the 3D switch follows the 2D refresh, unlike in
// OnTransformPrintTexture.
void QtView2D::OnSteam()
{
    if (RunToolCommand("actionSteam", EditModeSteam, false))
        Set3DEditMode(Tool3DMovePattern);
}

void QtView2D::OnSlashAndSpread()
{
    RunToolCommand("action_Slash_And_Spread", EditModeSlashAndSpread, true);
}

void QtView2D::OnTransformAnnotation()
{
    RunToolCommand("action_Select_And_Move_Annotation", EditModeTransformAnnotation, false);
}

void QtView2D::OnEditTack()
{
    RunToolCommand(nullptr, EditModeEditTack, true);
}

void QtView2D::OnCreateTack()
{
    RunToolCommand(nullptr, EditModeCreateTack, true);
}

void QtView2D::OnEditOuterSeamAllowance()
{
    RunToolCommand("actionOuter_Seam_Allowance", EditModeEditOuterSeamAllowance, false);
}

void QtView2D::OnEditNotch()
{
    RunToolCommand("actionNotch", EditModeEditNotch, false);
}

void QtView2D::OnAddSymbol()
{
    RunToolCommand("action_Add_Symbol", EditModeAddSymbol, false);
}

void QtView2D::OnAddInstructionLine()
{
    RunToolCommand("action_Add_PatternSymbol", EditModeAddInstructionLine, false);
}

// Written out instead of using RunToolCommand, because that one passes true for the user's switch
// in every case.
void QtView2D::OnGradingEdit()
{
    if (!IsToolActionChecked("action_Edit_Grading") || m_PatternEditor == nullptr)
        return;
    // Grading is entered as the program's own switch, not the user's.
    m_PatternEditor->SetEditMode(EditModeGradingEdit, false, false);
    RefreshAfterTool(false);
}

// The refresh at the end runs whether or not the panel opened; the edit modes of both windows
// change only if it did.
void QtView2D::On2DBackground()
{
    if (m_PatternEditor == nullptr)
        return;
    // The mode follows only a panel that really opened.
    if (m_MainFrame != nullptr && m_MainFrame->Show2DBackgroundDialog()) {
        m_PatternEditor->SetEditMode(EditModeBackground, true, false);
        Set3DEditMode(Tool3DMovePattern);
    }
    RefreshAfterTool(false);
}

void QtView2D::OnFoldDart()
{
    // The editor is asked first, so the mode isn't entered when there is nothing it could fold.
    if (m_PatternEditor == nullptr || !m_PatternEditor->CanFoldDart())
        return;
    RunToolCommand(nullptr, EditModeFoldDart, false);
}

// --- Placements and picks prepared before the switch. ---

void QtView2D::OnCloneAsPatternFromShapeAndPattern()
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr || !editor->CanCloneAsPattern())
        return;
    // The placement's undo record still names the action: it stays recorded.
    RecordSenderAction();
    // The copies are made first, then the paste flags are set, and the paste mode comes last, so
    // that it starts with both in place.
    editor->CloneAsPatterns();
    // All three flags are written each time, since a layer clone may have left the second one
    // true, which would place linked instances.
    editor->SetPasteFlags(false, false, false);
    editor->SetEditMode(EditModePaste, true, false);
    Refresh();
}

// Runs the same steps as the clone command, but the action number lives only as long as this call:
// it is cleared at the end instead of being kept for the placement.
void QtView2D::OnCopyAsInnerShapeFromShapeAndPattern()
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return;
    RecordSenderAction();
    editor->CopyAsInnerShapes();
    editor->SetPasteFlags(false, false, false);
    editor->SetEditMode(EditModePaste, true, false);
    Refresh();
    Library::GetInstance()->ClearCurrentAction();
}

// Both layer clone commands end here and differ only in the mode they pass. Without a selected
// shape neither the copy nor the mode changes. The recorded action is kept, so that the placement
// can still use it.
void QtView2D::StartLayerClone(uint16_t mode)
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr || !HasSelectedShape(*editor))
        return;
    RecordSenderAction();
    editor->CopySelection(true);
    // A layer copy is placed as linked instances of its sources.
    editor->SetPasteFlags(false, true, false);
    editor->SetEditMode(mode, true, false);
}

void QtView2D::OnLayerCloneOver()
{
    StartLayerClone(EditModeLayerCloneOver);
}

void QtView2D::OnLayerCloneUnder()
{
    StartLayerClone(EditModeLayerCloneUnder);
}

void QtView2D::OnCreateTracePattern()
{
    // The selection is not traced into the copy buffer: the editor has no
    // trace preparation, so there is nothing to place in mode 61.
    if (m_PatternEditor != nullptr)
        ShowCommandNotAvailable();
}

// Turns patterns so that a selected line matches a direction. A null target means that the
// direction is still to be picked. False comes back only when there is no editor or no selected
// line; true covers the turn made at once, the wait for a pick, and a single line that has no
// usable direction.
bool QtView2D::StartRotationToLine(uint16_t pickMode, const vec2* target, const QString& prompt)
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return false;
    // One record per pattern: the pattern turns, its selected lines (its
    // own or its inner shapes') say which line is to turn.
    std::vector<ShapePointLine> sources;
    // The shape that owns each record's first line, for its world points.
    std::vector<Shape2D*> firstOwners;
    for (Pattern* pattern : PatternsOf(*editor)) {
        // Fresh lists for each pattern, so that lines of one pattern don't end up in the record of
        // another.
        std::vector<Shape2D*> owners;
        std::vector<Line*> lines;
        editor->CollectSelectedLinesWithShapes({pattern}, owners, lines);
        if (lines.empty())
            continue;
        ShapePointLine entry(pattern, 0);
        for (Line* line : lines)
            entry.lines.push_back(line);
        // Grows in step with sources, so that the same index names a record and the owner of its
        // first line. If no owner was reported, the pattern itself stands in.
        firstOwners.push_back(owners.empty() ? pattern : owners.front());
        sources.push_back(std::move(entry));
    }
    if (sources.empty())
        return false;

    RecordSenderAction();
    // Must follow the collecting above, which reads the selection; the lines now live on in
    // sources.
    Library::GetInstance()->ClearSelection();
    // The snapshots are handed over before anything turns, both for the turn below and for one
    // started by a later pick.
    editor->SetRotationSnapshots(sources);
    if (target != nullptr) {
        editor->SetRotationAxis(*target);
        // Only a single line on a single pattern is unambiguous. Two patterns with one line each,
        // or one pattern with two lines, go on to the pick below.
        if (sources.size() == 1 && sources.front().lines.size() == 1) {
            // One line: nothing to pick, it turns at once.
            const Shape2D* owner = firstOwners.front();
            const Line* line = sources.front().lines.front();
            if (owner == nullptr || line->GetStartPoint() == nullptr || line->GetEndPoint() == nullptr)
                return true;
            const vec2 start = WorldPosition(owner, line->GetStartPoint());
            vec2 direction = WorldPosition(owner, line->GetEndPoint()) - start;
            // The negated comparison also catches a NaN length, which compares false with
            // everything; an infinite length needs the second test. A line whose ends coincide has
            // length 0 and no direction, so nothing is turned.
            if (!(Vec2Length(direction) > 0.0f) || !std::isfinite(Vec2Length(direction)))
                return true;
            vec2 axis = *target;
            // The pattern turns about the centre of its own bounding box, not about the line, so
            // it stays roughly where it was.
            const vec2 pivot = sources.front().shape->GetBoundingBoxCenter();
            // Remembered so that the rotation returns to the mode it left.
            const uint16_t before = static_cast<uint16_t>(editor->GetEditMode());
            editor->SetEditMode(pickMode, true, false);
            // The angle lies between the axis and the line's direction. A line from (2, 3) to (2,
            // 8) gives the direction (0, 5), at a right angle to the X axis (1, 0).
            editor->RotateSelection(PatternEditor::SignedAxisAngle(axis, direction), pivot, false);
            // Compares with the mode the editor is in now, so no second switch is made if it is
            // already back.
            if (editor->GetEditMode() != before)
                editor->SetEditMode(before, true, false);
            return true;
        }
    }
    // The shapes are not marked as candidates with turning previews (the
    // editor has no rotation candidates); the pick in the mode does the turn.
    editor->SetEditMode(pickMode, true, false);
    // The text is set before the label is shown, so that it doesn't appear with an earlier prompt.
    SetCursorMessage(prompt);
    SetCursorMessageShown(true);
    return true;
}

// Passes no target, so even a single selected line waits for the user's pick.
void QtView2D::OnRotateToCustomAxis()
{
    StartRotationToLine(EditModeRotateToCustomAxis, nullptr,
                        QCoreApplication::translate("QtView2D", "Select Line to Match"));
}

void QtView2D::OnRotateToXAxis()
{
    const vec2 axis(1.0f, 0.0f);
    StartRotationToLine(EditModeRotateToAxis, &axis,
                        QCoreApplication::translate("QtView2D", "Select Line to Rotate X-Axis"));
}

// Uses the same mode as the X axis command; the editor tells the two apart by the axis it was
// given.
void QtView2D::OnRotateToYAxis()
{
    const vec2 axis(0.0f, 1.0f);
    StartRotationToLine(EditModeRotateToAxis, &axis,
                        QCoreApplication::translate("QtView2D", "Select Line to Rotate Y-Axis"));
}

// Unlike the gated commands, this one also acts when its button is unchecked. Checking only turns
// the snapshot on; unchecking returns to the transform mode, turns the snapshot off and takes the
// target mark from every shape.
void QtView2D::OnTextureSnapshot()
{
    PatternEditor* editor = m_PatternEditor;
    if (IsToolActionChecked("actionTexture_Snapshot_2D")) {
        // No camera starts: the fabric list has no web camera.
        if (editor != nullptr)
            editor->SetTextureSnapshot(true);
        return;
    }
    if (editor != nullptr) {
        editor->SetEditMode(EditModeTransformPattern, true, false);
        editor->SetTextureSnapshot(false);
        for (Shape2D* shape : editor->GetPatterns())
            editor->SetSnapshotTarget(shape, false);
    }
    Refresh();
}

// Changes the main frame's play mode instead of the editor's edit mode. Without a main frame only
// the refresh remains.
void QtView2D::OnEditPlacementOnFabric()
{
    if (!IsToolActionChecked("action_EditPlacementOnFabric") || m_PatternEditor == nullptr)
        return;
    if (m_MainFrame != nullptr)
        m_MainFrame->ChangeToMode(PlayModePlacementOnFabric, true);
    Refresh();
}

} // namespace Quilvane
