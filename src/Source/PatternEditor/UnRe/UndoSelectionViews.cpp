/*
 * Brings the views in line with a selection, the pattern editor's 3D view first and the main
 * window second. The selection must be restored before either, because the views are to show the
 * new state.
 */
#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void ShowSelectionInViews(Editor2D* editor, const std::vector<SelectedElement>& selection)
{
    // Another kind of editor, or null, fails the cast and skips only this redraw.
    if (auto* patternEditor = dynamic_cast<PatternEditor*>(editor))
        patternEditor->Refresh3DView();
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (!frame)
        return;
    if (selection.empty())
        frame->ShowPropertiesOf(nullptr);
    else
        frame->SyncSelectionViews(selection.front().GetElement());
}

void RefreshListsAfterSelection(MainFrameBase* frame)
{
    // The frame is used unchecked here, so the caller passes a non-null one.
    frame->RefreshFabricListState();
    frame->UpdateButtonStyleList();
    frame->UpdateButtonHoleStyleList();
}

void RestoreSelectionInViews(Editor2D* editor, const std::vector<SelectedElement>& selection)
{
    RestoreSelection(selection);
    ShowSelectionInViews(editor, selection);
}

} // namespace Quilvane
