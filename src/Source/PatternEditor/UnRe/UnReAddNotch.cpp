/*
 * Shows or takes away added notches by swapping list contents, so the same Apply serves undo and
 * redo and they must alternate. The lines and the kept lists are matched by index, which the
 * constructor enforces. Once the lists are swapped, the shapes are applied to their lines, and
 * then the selection of the target state is rebuilt and shown.
 */
#include "Source/PatternEditor/UnRe/UnReAddNotch.h"

#include <utility>

#include <QCoreApplication>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The first selected element stands for the whole selection in the views. Without an editor or a
// main frame nothing is shown.
void ShowSelectionOf(Editor2D* editor, const std::vector<SelectedElement>& selection)
{
    MainFrameBase* frame = editor ? editor->GetMainFrame() : nullptr;
    if (!frame)
        return;
    if (!selection.empty())
        frame->SyncSelectionViews(selection.front().GetElement());
    else
        frame->ShowElementProperties({});
}

} // namespace

UnReAddNotch::UnReAddNotch(Editor2D* editor, std::vector<Shape2D*> shapes, std::vector<Line*> lines,
                           std::vector<std::vector<Notch*>> storedLists, std::vector<Notch*> addedNotches,
                           std::vector<SelectedElement> selectionBefore, std::vector<SelectedElement> selectionAfter)
    : UnReFunctionCloth(editor, QCoreApplication::translate("UnReFunction", "Notch"))
    , shapes(std::move(shapes))
    , lines(std::move(lines))
    , storedLists(std::move(storedLists))
    , addedNotches(std::move(addedNotches))
    , selectionBefore(std::move(selectionBefore))
    , selectionAfter(std::move(selectionAfter))
{
    // An exchange needs one kept list per line.
    if (this->storedLists.size() != this->lines.size()) {
        // With 3 lines and 2 lists, Apply would read past the end at index 2. Both vectors are
        // emptied instead, and undo and redo then handle just the shapes and the selection. The
        // parameters hide the members of the same name and have been moved from, hence "this->".
        this->lines.clear();
        this->storedLists.clear();
    }
    ShowSelectionOf(editor, this->selectionAfter);
}

void UnReAddNotch::UndoChange(Editor2D* editor)
{
    Apply(editor, true);
}

void UnReAddNotch::RedoChange(Editor2D* editor)
{
    Apply(editor, false);
}

void UnReAddNotch::Apply(Editor2D* editor, bool undo)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        // A null line is skipped but keeps its index, so the later lines still meet their own
        // lists.
        if (lines[i])
            lines[i]->GetNotchList().swap(storedLists[i]);
    }
    // Must follow the swap, since the shapes are to work with the notch lists now on the lines.
    for (Shape2D* shape : shapes) {
        if (shape)
            shape->ApplyToLines();
    }
    // Cleared first, so that elements selected just in the state being left do not stay selected.
    Library::GetInstance()->ClearSelection();
    const std::vector<SelectedElement>& selection = undo ? selectionBefore : selectionAfter;
    for (const SelectedElement& entry : selection)
        entry.ApplyToElement();
    ShowSelectionOf(editor, selection);
}

} // namespace Quilvane
