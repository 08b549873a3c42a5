/*
 * Prepares the right-click menus of the 2D view and pops them up. The short dispatch methods pass
 * the click position on to a method that sets texts, visibility and enabled states from the
 * PatternEditor and, for patterns, from the cloth controller, and then hands the menu to
 * PopUpContextMenu with kScale2D. The action objects are shared: action_SnapToInnerPoint, for one,
 * is set for the internal shape, point and line menus. A state set for one click therefore lasts
 * until some code sets it again, so each menu has to set what it depends on before it pops up.
 */
#include <QAction>
#include <QMenu>

#include <vector>

#include "Quilvanix.h"
#include "QuilvanixContextMenus.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Internal shapes and the 2D edit mode whose menus offer "Invert Selection".
constexpr int kInternalShapeType = 17;
constexpr int kInvertSelectionEditMode = 21;

// The simulation-state entries of the pattern menu read as a section.
QString Indented(const QString& text)
{
    return QStringLiteral("   ") + text;
}

// The result can be null; the callers here test it before they use it or pass it on as a
// reference.
PatternEditor* CurrentPatternEditor()
{
    return Library::GetInstance()->GetPatternEditor();
}

// The selection can hold transformers of several kinds, so callers narrow each entry with
// dynamic_cast and skip those that don't match. The editor is taken by reference, so the null test
// has to come before the call.
std::vector<Transformer*> SelectedTransformers(PatternEditor& editor)
{
    std::vector<Transformer*> selected;
    editor.CollectSelectedTransformers(selected);
    return selected;
}

// With the defaults left in place, as when no pattern is picked, the menu offers the forward step
// of each pair: Activate, Freeze, Strengthen and Solidify.
struct PatternSimulationState {
    bool active = false;
    bool frozen = false;
    bool strengthened = false;
    bool solidified = false;
};

} // namespace

// ---- Dispatch of the 2D view's right clicks ----

void Quilvanix::ShowDefaultContextMenu2D(int x, int y)
{
    ShowPatternWindowContextMenu(x, y);
}

// Leads to the fabric menu, not to the pattern menu; no entry state is set on the way.
void Quilvanix::ShowPatternContextMenu2DInEditMode(int x, int y)
{
    ShowFabricContextMenu(x, y);
}

void Quilvanix::ShowLineContextMenu2DType24(int x, int y)
{
    ShowGraphicContextMenu(x, y);
}

void Quilvanix::ShowLineContextMenu2DType24InEditMode(int x, int y)
{
    ShowTextureContextMenu(x, y);
}

void Quilvanix::ShowInternalShapeContextMenu2D(int x, int y)
{
    ShowInternalShapeContextMenu(x, y);
}

void Quilvanix::ShowPointContextMenu2D(int x, int y)
{
    ShowPointContextMenu(x, y);
}

void Quilvanix::ShowOutlineLineContextMenu2D(int x, int y)
{
    ShowLineContextMenu(x, y);
}

// Both flags go through unchanged. showSplitEntries is only a request, since the seam menu still
// checks the picked seam and the selection, while hideMergeBySeam can hide an entry but never
// bring one back.
void Quilvanix::ShowSeamGroupContextMenu2D(int x, int y, bool showSplitEntries, bool hideMergeBySeam)
{
    ShowSeamContextMenu2D(x, y, showSplitEntries, hideMergeBySeam);
}

void Quilvanix::ShowThickLineContextMenu2D(int x, int y)
{
    ShowTopstitchContextMenu(x, y);
}

void Quilvanix::ShowButtonStyleContextMenu2D(int x, int y)
{
    ShowPuckeringContextMenu(x, y);
}

void Quilvanix::ShowContextMenu2DType33(int x, int y)
{
    ShowSeamTapingContextMenu(x, y);
}

void Quilvanix::ShowAnnotationContextMenu2D(int x, int y)
{
    ShowAnnotationContextMenu(x, y);
}

// The first and third modular menus open only while the library's modular hidden functions are on;
// the second needs no more than an editor. A click that fails its test shows nothing.
void Quilvanix::ShowModularContextMenu1(int x, int y)
{
    ShowSeamPairContextMenu(x, y);
}

void Quilvanix::ShowModularContextMenu2(int x, int y)
{
    ShowSeamGroupContextMenu(x, y);
}

void Quilvanix::ShowModularContextMenu3(int x, int y)
{
    ShowSeamSegmentContextMenu(x, y);
}

// ---- Shared entry states ----

void Quilvanix::SetAlignEntriesFrom(PatternEditor& editor, bool withDistribute)
{
    // The flag picks the question put to the editor: false asks about aligning, true about
    // distributing. Without withDistribute the Distribute submenu keeps whatever visibility it
    // had.
    SetMenuVisible(menu_2DPattern_Align, editor.CanAlignOrDistribute(false));
    if (withDistribute)
        SetMenuVisible(menu_2DPattern_Distribute, editor.CanAlignOrDistribute(true));
    // Point alignment belongs to the point menu, which shows these two entries itself and doesn't
    // call this helper. Calling it after they are set there would hide them again.
    SetActionVisible(action_xAxisPointAlign, false);
    SetActionVisible(action_yAxisPointAlign, false);
}

// Merge state 2 hides the entry, 0 shows it ready to use, and another value, such as 1, shows it
// greyed out.
void Quilvanix::SetMergeEntryFrom(PatternEditor& editor)
{
    const int state = editor.GetMergeState();
    SetActionVisible(actionMergePattern2D, state != 2);
    if (actionMergePattern2D != nullptr)
        actionMergePattern2D->setEnabled(state == 0);
}

// The editor fills four flags, but only join is used here; the point menu uses all four.
// Overlapping points that can't be joined leave the entry visible and greyed out. Without an
// overlap the entry is hidden, so its enabled state is left alone.
void Quilvanix::SetJoinEntryFrom(PatternEditor& editor)
{
    bool mergeToAverage = false;
    bool mergeToPoint = false;
    bool intersectAndMerge = false;
    bool join = false;
    const bool overlapping = editor.GetOverlappingPointActions(mergeToAverage, mergeToPoint, intersectAndMerge, join);
    SetActionVisible(action_JoinOverlappingPoints, overlapping);
    if (overlapping && action_JoinOverlappingPoints != nullptr)
        action_JoinOverlappingPoints->setEnabled(join);
}

// ---- The menus ----

void Quilvanix::ShowPatternWindowContextMenu(int x, int y)
{
    // The pattern menu's own entries are made visible again here, which undoes the hiding done by
    // earlier clicks on patterns. actions() lists only the direct entries, so those inside
    // submenus keep their state. The pattern menu applies its own conditions again when it next
    // opens.
    QMenu* menu = contextMenus->sceneMenu2D;
    if (QMenu* patternMenu = contextMenus->patternMenu2D)
        for (QAction* action : patternMenu->actions())
            action->setVisible(true);
    PatternEditor* editor = CurrentPatternEditor();
    // A right click is user input: without an editor the menu still shows,
    // with its editor entries as they were.
    if (editor != nullptr) {
        // The lock entries make sense only with patterns present: without any they are hidden and
        // UpdateLockActions is not run.
        const bool hasPatterns = !editor->GetPatterns().empty();
        for (QAction* action : {action_PatternLock, action_InnerShapeLock, actionLock_All_Graphic})
            SetActionVisible(action, hasPatterns);
        if (hasPatterns)
            UpdateLockActions();
        // This entry is greyed out rather than hidden while the editor has no pattern blocks.
        if (action_RemoveAllBlockTemplate != nullptr)
            action_RemoveAllBlockTemplate->setEnabled(!editor->GetPatternBlocks().GetBlocks().empty());
    }
    PopUpContextMenu(menu, kScale2D, x, y);
}

// Uses two sources: the 2D selection drives the linking, symmetry and alignment entries, while the
// pattern focused in the 3D picking tool drives the simulation texts. The two need not be the same
// pattern. Without an editor or cloth controller the entries that depend on it keep their last
// state, and the menu still opens.
void Quilvanix::ShowPatternContextMenu2D(int x, int y)
{
    QMenu* menu = contextMenus->patternMenu2D;
    if (menu == nullptr)
        return;
    SetActionText(action_EditCopy, tr("Copy"));
    SetActionText(action_EditPaste, tr("Paste"));
    SetActionText(action_EditMirrorPaste, tr("Mirror Paste"));
    OnUpdateCloneMenu();

    PatternEditor* editor = CurrentPatternEditor();
    std::vector<Transformer*> selected;
    if (editor != nullptr)
        selected = SelectedTransformers(*editor);
    bool symmetric = false;
    bool linked = false;
    const Pattern* firstSymmetric = nullptr;
    // Finds out whether the selection holds a pattern with a symmetry twin or a linked one. The
    // first pattern with a twin sets symmetric and skips the link test, which can't change the
    // outcome because the two flags are only used joined by OR. Later patterns are tested for
    // links alone.
    for (Transformer* transformer : selected) {
        auto* pattern = dynamic_cast<Pattern*>(transformer);
        if (pattern == nullptr)
            continue;
        if (firstSymmetric == nullptr && GetSymmetryTwin<Pattern>(pattern, true) != nullptr) {
            symmetric = true;
            firstSymmetric = pattern;
            continue;
        }
        linked = linked || pattern->IsLinked();
    }

    // The simulation entries name what the pattern the 3D tools picked
    // would become.
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    // Stays null without a 3D view or picking tool, or when the focused element is not a Pattern;
    // state then keeps its defaults.
    const Pattern* picked = nullptr;
    if (View3DBase* view = Get3DView())
        if (const AvatarWindowPickingBase* picking = view->GetPickingTool())
            picked = dynamic_cast<const Pattern*>(picking->GetFocusElement());
    PatternSimulationState state;
    if (cloth != nullptr && picked != nullptr) {
        state.active = picked->IsActive();
        state.frozen = picked->IsFrozen();
        state.strengthened = picked->IsReinforced();
        state.solidified = picked->IsSolidified();
    }
    // One action serves both directions, so its text has to follow the state. A picked pattern
    // that is active and frozen gives Deactivate (Pattern Only), Deactivate (Pattern & Sewing) and
    // Unfreeze; an inactive one gives Activate and loses the entry with sewing.
    SetActionText(actionActivate_Pattern_with_Seam_Lines,
                  Indented(state.active ? tr("Deactivate (Pattern Only)") : tr("Activate")));
    // The doubled ampersand makes Qt draw a literal one; a single one would mark a keyboard
    // mnemonic.
    if (state.active)
        SetActionText(actionDeactivate_Pattern_with_Sewings, Indented(tr("Deactivate (Pattern && Sewing)")));
    SetActionVisible(actionDeactivate_Pattern_with_Sewings, state.active);
    SetActionText(actionFreeze_Only_Pattern, Indented(state.frozen ? tr("Unfreeze") : tr("Freeze")));
    SetActionText(actionPattern_Strengthen, Indented(state.strengthened ? tr("Unstrengthen") : tr("Strengthen")));
    SetActionText(actionSolidify, Indented(state.solidified ? tr("Unsolidify") : tr("Solidify")));

    if (cloth != nullptr) {
        // The two labels answer different questions: whether a selected pattern is shown in 3D,
        // and whether any pattern is hidden. With a selected pattern shown and another one hidden
        // they read Hide 3D Pattern and Show All 3D Patterns. Patterns without a render mesh count
        // for neither, so with no meshes at all the labels are Show 3D Pattern and Hide All 3D
        // Patterns.
        bool selectedShown = false;
        bool anyHidden = false;
        for (Shape2D* shape : std::as_const(*cloth).GetPatterns()) {
            auto* pattern = dynamic_cast<Pattern*>(shape);
            const MatShape* mesh = pattern != nullptr ? pattern->GetRenderMesh() : nullptr;
            if (mesh == nullptr)
                continue;
            const bool shown = mesh->IsVisible();
            selectedShown = selectedShown || (shown && pattern->IsSelected());
            anyHidden = anyHidden || !shown;
        }
        SetActionText(actionHide_Pattern, selectedShown ? tr("Hide 3D Pattern") : tr("Show 3D Pattern"));
        SetActionText(actionShow_All_Patterns, anyHidden ? tr("Show All 3D Patterns") : tr("Hide All 3D Patterns"));
    }

    SetActionVisible(action_Remove_Linked_Editing, symmetric || linked);
    // Counts selected transformers of any kind, not just patterns. These three entries need at
    // least two.
    const bool several = selected.size() >= 2;
    for (QAction* action : {action_Symmetrization, action_SymmetrizationwithSewing, action_Instantiation})
        SetActionVisible(action, several);
    if (editor != nullptr) {
        SetActionVisible(action_ExtrudeLine, editor->CanExtrudeLine());
        SetActionVisible(action_InvertSelection, editor->GetEditMode() == kInvertSelectionEditMode);
        SetAlignEntriesFrom(*editor, true);
    }
    PopUpContextMenu(menu, kScale2D, x, y);
}

void Quilvanix::ShowFabricContextMenu(int x, int y)
{
    PopUpContextMenu(contextMenus->fabricMenu2D, kScale2D, x, y);
}

void Quilvanix::ShowGraphicContextMenu(int x, int y)
{
    // Without an editor the menu still opens, with the entry states left by earlier clicks.
    if (PatternEditor* editor = CurrentPatternEditor()) {
        SetActionVisible(action_DuplicateToSymmetricPattern, editor->CanDuplicateToSymmetricPattern());
        SetAlignEntriesFrom(*editor, true);
    }
    PopUpContextMenu(contextMenus->graphicMenu2D, kScale2D, x, y);
}

void Quilvanix::ShowTextureContextMenu(int x, int y)
{
    if (PatternEditor* editor = CurrentPatternEditor())
        SetActionVisible(action_DuplicateToSymmetricPattern, editor->CanDuplicateToSymmetricPattern());
    PopUpContextMenu(contextMenus->transformMenu2D, kScale2D, x, y);
}

void Quilvanix::ShowInternalShapeContextMenu(int x, int y)
{
    PatternEditor* editor = CurrentPatternEditor();
    Shape2D* shape = editor != nullptr ? editor->GetCurrentShape() : nullptr;
    // A null shape also covers a missing editor, so editor can be used without a test from here
    // on. A current shape of another type opens no menu.
    if (shape == nullptr || shape->GetType() != kInternalShapeType)
        return;
    const LineList& lines = shape->GetLineList();
    const bool closed = lines.IsClosed();
    const bool hole = shape->IsHole();
    // A closed shape gets exactly one of the two conversions, depending on whether it is a hole
    // already. An open one gets neither and can't be cloned as a pattern.
    SetActionVisible(action_Clone_As_Pattern, closed && editor->CanCloneAsPattern());
    SetActionVisible(action_Convert_to_Hole, closed && !hole);
    SetActionVisible(action_Convert_to_InternalShape, closed && hole);
    SetActionVisible(action_AddPoint_at_Intersection, editor->CanAddPointAtIntersection());
    // Only an open shape of at most one line offers a length change. A circle made of one closed
    // line fails the second test, and an open shape of three lines fails the first.
    SetActionVisible(actionChange_Length, lines.size() < 2 && !closed);
    SetActionVisible(action_InvertSelection, editor->GetEditMode() == kInvertSelectionEditMode);
    SetActionVisible(actionSwapSelectedLine, editor->CanSwapSelectedLines());
    // With the plug-in off, the entry is not hidden here but left as it was.
    if (Library::GetInstance()->IsPlugInEnabled(102))
        SetActionVisible(action_Offset_as_Internal_Line_along_Curve, editor->CanOffsetAsInternalLine());
    const bool cut = editor->CanCutPattern();
    SetActionVisible(actionCutPattern2D, cut);
    SetActionVisible(actionCutAndSewPattern2D, cut);
    SetMergeEntryFrom(*editor);
    const bool snap = editor->CanSnapToInnerPoint();
    SetActionVisible(action_SnapToInnerPoint, snap);
    SetActionVisible(action_SnapToInnerPointAddPoint, snap);
    SetJoinEntryFrom(*editor);
    SetAlignEntriesFrom(*editor, true);
    // Set without a condition because the line menu may have hidden this shared action for an
    // earlier click.
    SetActionVisible(action_Convert_to_Baseline, true);
    PopUpContextMenu(contextMenus->segmentMenu2D, kScale2D, x, y);
}

void Quilvanix::ShowPointContextMenu(int x, int y)
{
    if (PatternEditor* editor = CurrentPatternEditor()) {
        SetActionVisible(action_Convert_to_Curve_Point, editor->CanConvertToCurvePoint());
        SetActionVisible(action_Convert_to_Segment_Point, editor->CanConvertToSegmentPoint());
        // One answer drives both axis entries and the Align submenu, so the submenu is visible
        // exactly when its point entries are. SetAlignEntriesFrom is not used here, as it would
        // hide the two axis entries.
        const bool alignPoints = editor->CanAlignPoints();
        SetActionVisible(action_xAxisPointAlign, alignPoints);
        SetActionVisible(action_yAxisPointAlign, alignPoints);
        SetMenuVisible(menu_2DPattern_Align, alignPoints);
        const bool snap = editor->CanSnapToInnerPoint();
        SetActionVisible(action_SnapToInnerPoint, snap);
        SetActionVisible(action_SnapToInnerPointAddPoint, snap);
        SetActionVisible(action_DeleteAllCurvePoint, editor->CanDeleteAllCurvePoints());
        SetActionVisible(action_ConvertToCubicSpline, editor->CanConvertToCubicSpline());
        SetActionVisible(action_Create_OutlineDart, editor->CanCreateOutlineDart());

        bool mergeToAverage = false;
        bool mergeToPoint = false;
        bool intersectAndMerge = false;
        bool join = false;
        const bool overlapping =
            editor->GetOverlappingPointActions(mergeToAverage, mergeToPoint, intersectAndMerge, join);
        // The four entries appear and disappear together, and each is then enabled by its own
        // flag. If points overlap and only mergeToPoint is true, all four show, with three greyed
        // out. A new overlap action needs a row here as well as its flag from the editor.
        const std::pair<QAction*, bool> overlapEntries[] = {{action_MergeToAverage, mergeToAverage},
                                                            {action_MergeToPoint, mergeToPoint},
                                                            {action_IntersectAndMerge, intersectAndMerge},
                                                            {action_JoinOverlappingPoints, join}};
        for (const auto& [action, enabled] : overlapEntries) {
            SetActionVisible(action, overlapping);
            if (overlapping && action != nullptr)
                action->setEnabled(enabled);
        }
        SetActionVisible(actionAttach_Point, editor->CanAttachPoint());

        Library* library = Library::GetInstance();
        if (library->IsPlugInEnabled(108))
            SetActionVisible(actionCut_Internal_Point, editor->CanCutInternalPoint());
        // The notch entry reuses the test for converting to a curve point, so with this plug-in on
        // both entries are visible for the same selections.
        if (library->IsPlugInEnabled(111))
            SetActionVisible(actionAdd_Notch, editor->CanConvertToCurvePoint());
        // The point menu passes 1 to this query and the line menu passes 0. They also share the
        // submenu, so its visibility has to be set anew for each click.
        if (library->IsPlugInEnabled(117))
            SetMenuVisible(contextMenus->perpendicularLineMenu, editor->CanAddPerpendicularInternalLine(1));
    }
    PopUpContextMenu(contextMenus->pointMenu2D, kScale2D, x, y);
}

void Quilvanix::ShowLineContextMenu(int x, int y)
{
    PatternEditor* editor = CurrentPatternEditor();
    // With no editor there is nothing to ask, so the menu opens with its entries as they last
    // were.
    if (editor == nullptr) {
        PopUpContextMenu(contextMenus->lineMenu2D, kScale2D, x, y);
        return;
    }
    const std::vector<Transformer*> selected = SelectedTransformers(*editor);
    // Set only when the whole selection is one transformer and that is a Shape2D. Two shapes with
    // one selected line each leave it null.
    const auto* single = selected.size() == 1 ? dynamic_cast<const Shape2D*>(selected.front()) : nullptr;
    // Holds for one shape with no or one selected line. Flip Mirror is greyed out from two lines
    // up, while Change Length, which needs the same condition, is hidden.
    const bool oneShapeFewLines = single != nullptr && single->CountSelectedLines() < 2;
    if (action_FlipMirror != nullptr)
        action_FlipMirror->setEnabled(oneShapeFewLines);

    const bool snap = editor->CanSnapToInnerPoint();
    SetActionVisible(action_SnapToInnerPoint, snap);
    SetActionVisible(action_SnapToInnerPointAddPoint, snap);
    SetActionVisible(action_DeleteAllCurvePoint, editor->CanDeleteAllCurvePoints());
    SetActionVisible(action_AddPoint_at_Intersection, editor->CanAddPointAtIntersection());
    SetActionVisible(action_ExtrudeLine, editor->CanExtrudeLine());
    SetActionVisible(actionSwapSelectedLine, editor->CanSwapSelectedLines());
    const bool cut = editor->CanCutPattern();
    SetActionVisible(actionCutPattern2D, cut);
    SetActionVisible(actionCutAndSewPattern2D, cut);
    SetMergeEntryFrom(*editor);
    SetActionVisible(action_ConvertToCubicSpline, editor->CanConvertToCubicSpline());
    // Starts true and is cleared by the first selected shape with an unselected line. A selection
    // without shapes therefore leaves the baseline entry visible.
    bool allLinesSelected = true;
    for (Transformer* transformer : selected)
        if (const auto* shape = dynamic_cast<const Shape2D*>(transformer))
            allLinesSelected = allLinesSelected && shape->GetLineList().IsAllSelected();
    SetActionVisible(action_Convert_to_Baseline, allLinesSelected);
    SetActionVisible(action_Edit_OutlineDart, editor->CanEditOutlineDart());
    SetActionVisible(actionFold_Dart, editor->CanFoldDart());
    SetJoinEntryFrom(*editor);

    // A closed one-line shape (a circle) has no length to change.
    const Shape2D* current = editor->GetCurrentShape();
    const bool closedSingleLine =
        current != nullptr && current->GetLineList().size() == 1 && current->GetLineList().IsClosed();
    // With one line of an open shape selected the entry shows. For a selected circle the first
    // condition holds but closedSingleLine is true, so the entry is hidden.
    SetActionVisible(actionChange_Length, oneShapeFewLines && !closedSingleLine);

    // Passing false leaves the Distribute submenu alone; the call still hides the two
    // point-alignment entries that the point menu may have shown.
    SetAlignEntriesFrom(*editor, false);
    SetMenuVisible(menuAttach_Pattern, editor->CanAttachPattern());
    Library* library = Library::GetInstance();
    if (library->IsPlugInEnabled(102))
        SetActionVisible(action_Offset_as_Internal_Line_along_Curve, editor->CanOffsetAsInternalLine());
    if (library->IsPlugInEnabled(108))
        SetActionVisible(actionCut_Internal_Line, editor->CanCutInternalLine());
    if (library->IsPlugInEnabled(117))
        SetMenuVisible(contextMenus->perpendicularLineMenu, editor->CanAddPerpendicularInternalLine(0));
    PopUpContextMenu(contextMenus->lineMenu2D, kScale2D, x, y);
}

void Quilvanix::ShowSeamContextMenu2D(int x, int y, bool showSplitEntries, bool hideMergeBySeam)
{
    // Has to run before the lines below, so that nothing it sets can override the visibility
    // chosen for this click.
    OnUpdateSewingMenu();
    if (hideMergeBySeam)
        SetActionVisible(actionMergePattern2DBySeamLine, false);
    // The split entries start hidden and come back only if the editor has both a picked seam group
    // and a picked pair, so each early way out leaves them hidden.
    SetActionVisible(actionAdd_Point_Split_Line_On_Start_Point, false);
    SetActionVisible(actionAdd_Point_Split_Line_On_End_Point, false);
    PatternEditor* editor = CurrentPatternEditor();
    if (editor != nullptr && editor->GetPickedSeamGroup() != nullptr && editor->GetPickedSeamPair() != nullptr) {
        std::vector<Element*> selected;
        editor->CollectSelectedElements(selected);
        int groups = 0;
        for (Element* element : selected)
            if (dynamic_cast<SeamLinePairGroup*>(element) != nullptr)
                ++groups;
        // Splitting is offered for at most one selected group. Two selected groups keep the
        // entries hidden even when showSplitEntries is true; none selected still passes, because
        // the picked group was tested above.
        if (groups <= 1) {
            SetActionVisible(actionAdd_Point_Split_Line_On_Start_Point, showSplitEntries);
            SetActionVisible(actionAdd_Point_Split_Line_On_End_Point, showSplitEntries);
        }
    }
    PopUpContextMenu(contextMenus->seamLineMenu2D, kScale2D, x, y);
}

void Quilvanix::ShowTopstitchContextMenu(int x, int y)
{
    PopUpContextMenu(GetTopStitchLineMenu(), kScale2D, x, y);
}

void Quilvanix::ShowPuckeringContextMenu(int x, int y)
{
    PopUpContextMenu(GetPuckeringLineMenu(), kScale2D, x, y);
}

void Quilvanix::ShowSeamTapingContextMenu(int x, int y)
{
    PatternEditor* editor = CurrentPatternEditor();
    // A right click is user input: no editor, no selected line, no menu.
    if (editor == nullptr)
        return;
    // The first pattern that qualifies opens the menu and ends the search. Without the return, a
    // selection across several patterns would pop the menu up once for each.
    for (Shape2D* shape : editor->GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr)
            continue;
        // A selected line counts on the pattern itself or on one of its holes. A selected line on
        // an inner shape that is not a hole doesn't open the menu.
        bool found = pattern->HasSelectedLine();
        for (Shape2D* inner : pattern->listInnerShape)
            found = found || (inner != nullptr && inner->IsHole() && inner->HasSelectedLine());
        if (found) {
            PopUpContextMenu(GetSeamTapeMenu(), kScale2D, x, y);
            return;
        }
    }
}

void Quilvanix::ShowAnnotationContextMenu(int x, int y)
{
    PopUpContextMenu(contextMenus->annotationMenu, kScale2D, x, y);
}

void Quilvanix::ShowGradingContextMenu(int x, int y)
{
    QMenu* menu = contextMenus->gradedSizeMenu;
    if (menu == nullptr)
        return;
    PatternEditor* editor = CurrentPatternEditor();
    // Null without an editor or a valid current pattern. Both flip entries are then hidden, just
    // as for a pattern without reference lines, and the menu opens all the same.
    const auto* pattern =
        editor != nullptr ? dynamic_cast<const Pattern*>(editor->GetCurrentPatternIfValid()) : nullptr;
    const bool hasReferenceLine = pattern != nullptr && !pattern->listReferenceLine.empty();
    SetActionVisible(action_Flip_Horizontally_For_Grading, hasReferenceLine);
    SetActionVisible(action_Flip_Vertically_For_Grading, hasReferenceLine);
    PopUpContextMenu(menu, kScale2D, x, y);
}

void Quilvanix::ShowSeamPairContextMenu(int x, int y)
{
    if (CurrentPatternEditor() != nullptr && Library::GetInstance()->AreModularHiddenFunctionsOn())
        PopUpContextMenu(contextMenus->firstSeamLineMenu, kScale2D, x, y);
}

void Quilvanix::ShowSeamGroupContextMenu(int x, int y)
{
    if (CurrentPatternEditor() != nullptr)
        PopUpContextMenu(contextMenus->secondSeamLineMenu, kScale2D, x, y);
}

void Quilvanix::ShowSeamSegmentContextMenu(int x, int y)
{
    if (CurrentPatternEditor() != nullptr && Library::GetInstance()->AreModularHiddenFunctionsOn())
        PopUpContextMenu(contextMenus->thirdSeamLineMenu, kScale2D, x, y);
}

} // namespace Quilvane
