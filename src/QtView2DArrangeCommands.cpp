// The selection commands of the 2D window that select by edit mode, and
// the alignment of the selection.

#include <memory>
#include <vector>

#include "QtView2D.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// Selects what the current 2D edit mode works on, and aligns the selection. SelectAll takes a
// snapshot of the selection, clears it, lets SelectAllOfMode pick the objects for the mode, then
// takes a second snapshot and turns the two into one undo step. SelectAllOfMode tests the modes in
// a fixed order, the first match wins, and its result tells SelectAll whether to go on to the undo
// step and the redraw. The align slots differ only in the number they hand to AlignSelection.
bool IsPuckeringLine(int type)
{
    return type == ThickParametricLine::kOuterLinePuckering || type == ThickParametricLine::kSeamLinePuckering ||
           type == ThickParametricLine::kSeamLineTopStitchPuckering;
}

// The topstitches (or the puckering lines) on every shape and on every
// sewing of the editor.
void SelectStitchLines(PatternEditor& editor, bool puckering)
{
    for (Shape2D* shape : editor.GetPatterns()) {
        if (shape == nullptr)
            continue;
        for (ThickParametricLine* line : shape->GetDecorStitches()) {
            if (line == nullptr)
                continue;
            const int type = line->GetThickLineType();
            // With puckering set, one of the three puckering types passes; without it only kStitch
            // does. A thick line of another type stays unselected either way.
            if (puckering ? IsPuckeringLine(type) : type == ThickParametricLine::kStitch)
                line->Select();
        }
    }
    for (SeamLinePairGroup* group : editor.GetSeamLinePairGroups()) {
        if (group == nullptr)
            continue;
        for (SeamLineStitchPair* pair : puckering ? group->GetPuckeringViewPairs() : group->GetStitchViewPairs())
            if (pair != nullptr)
                pair->Select();
    }
}

// The modes whose own tool selects its items.
bool IsModeToolSelectionMode(const PatternEditor& editor)
{
    const int mode = editor.GetEditMode();
    return editor.IsButtonMode() || editor.IsTackMode() || editor.IsOuterSeamAllowanceMode() || editor.IsNotchMode() ||
           mode == EditModeAddAnnotation || mode == EditModeTransformAnnotation || mode == EditModeAddSymbol ||
           mode == EditModeAddInstructionLine || mode == EditModeSetSubLayer;
}

} // namespace

bool QtView2D::SelectAllOfMode(PatternEditor& editor)
{
    // Tested first, so a mode that matches here never reaches the sewing, stitch or pattern
    // branches below.
    if (IsModeToolSelectionMode(editor)) {
        editor.ModeToolSelectAll();
        return false;
    }
    if (editor.IsSewingMode()) {
        for (SeamLinePairGroup* group : editor.GetSeamLinePairGroups())
            if (group != nullptr)
                group->Select();
        return true;
    }
    if (editor.IsTopstitchMode() || editor.IsPuckeringMode()) {
        SelectStitchLines(editor, editor.IsPuckeringMode());
        return true;
    }
    const bool graphics = editor.GetEditMode() == EditModeTransformGraphic;
    std::vector<Shape2D*> inner;
    for (Shape2D* shape : editor.GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        // The cast may come before the null test because dynamic_cast of a null pointer gives
        // null. A shape that is not a Pattern passes the button head test and can still be
        // selected.
        if (shape == nullptr || shape->IsTrimKind() || (pattern != nullptr && pattern->IsButtonHead()))
            continue;
        if (graphics) {
            // The graphics placed inside the pattern, not the pattern.
            for (Transformer* child : shape->GetChildren()) {
                auto* graphic = dynamic_cast<Shape2D*>(child);
                if (graphic != nullptr && graphic->GetMarkFlag() == 0)
                    graphic->Select();
            }
        } else if (shape->GetMarkFlag() != 0) {
            // A shape with a non-zero mark flag is not selected itself; its inner shapes with flag
            // 0 are. With inner flags 0, 0 and 2, the first two are selected and the third is left
            // out. The vector is emptied first because it is shared by all turns of the loop.
            inner.clear();
            shape->CollectInnerShapes(inner);
            for (Shape2D* child : inner)
                if (child != nullptr && child->GetMarkFlag() == 0)
                    child->Select();
        } else {
            shape->Select();
        }
    }
    // True even if nothing was found to select; SelectAll then compares the snapshots to see
    // whether anything changed.
    return true;
}

void QtView2D::SelectAll()
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    // Must run before ClearSelection, or the undo step would hold an empty list as the state to go
    // back to.
    library->CollectSelectedElements(before);
    library->ClearSelection();
    // A mode tool's own selection is no step of the editor's.
    if (!SelectAllOfMode(*editor))
        return;
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    // If everything was selected already, the same selection is rebuilt and no empty step lands on
    // the undo stack. Both vectors are moved into the step, so neither may be read after this.
    if (!IsSameSelection(before, after))
        editor->AddUndo(std::make_unique<UnReSelection>(editor, std::move(before), std::move(after)));
    Refresh();
    Redraw3D(false);
}

void QtView2D::AlignSelection(int kind)
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return;
    RecordSenderAction();
    // kind runs from 0 to 5 in the order of the slots below: left, center, right, top, middle,
    // bottom. AlignItems relies on the same numbers, so a change to one side needs the other.
    editor->AlignItems(kind);
    editor->ClearSelectionLists();
    Library::GetInstance()->ClearCurrentAction();
    Refresh();
    Redraw3D(false);
}

void QtView2D::OnLeftAlign()
{
    AlignSelection(0);
}

void QtView2D::OnCenterAlign()
{
    AlignSelection(1);
}

void QtView2D::OnRightAlign()
{
    AlignSelection(2);
}

void QtView2D::OnTopAlign()
{
    AlignSelection(3);
}

void QtView2D::OnMiddleAlign()
{
    AlignSelection(4);
}

void QtView2D::OnBottomAlign()
{
    AlignSelection(5);
}

} // namespace Quilvane
