/*
 * Puts back a stored selection, the earlier one on undo and the later one on redo, and then has
 * the main frame refresh. Both lists are taken over at construction and not changed by either
 * step, so undo and redo can alternate freely.
 */
#include "Source/PatternEditor/UnReSelection.h"

#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library.h"

namespace Quilvane {

namespace {

// Without a main frame the selection is still restored and only the refresh is left out.
void Restore(const std::vector<SelectedElement>& selection)
{
    RestoreSelection(selection);
    // The panels follow the restored selection.
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshSelection();
}

} // namespace

UnReSelection::UnReSelection(Editor2D* editor, std::vector<SelectedElement> selectionBefore,
                             std::vector<SelectedElement> selectionAfter)
    : UnReFunction(editor, UnReKindGeneral, QStringLiteral("Select"))
    , before(std::move(selectionBefore))
    , after(std::move(selectionAfter))
{
}

void UnReSelection::UndoChange(Editor2D* /*editor*/)
{
    Restore(before);
}

void UnReSelection::RedoChange(Editor2D* /*editor*/)
{
    Restore(after);
}

} // namespace Quilvane
