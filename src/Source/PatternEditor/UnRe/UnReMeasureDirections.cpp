/*
 * Writes one measure flag back for undo and sets it again for redo, each entry through
 * SetMeasureTargetFlag, and then redraws the views.
 */
#include "Source/PatternEditor/UnRe/UnReMeasureDirections.h"

#include <utility>

#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

UnReMeasureDirections::UnReMeasureDirections(Editor2D* editor, const QString& text, int code, bool shown,
                                             std::vector<Entry> entries)
    : UnReFunctionCloth(editor, text)
    , code(code)
    , shown(shown)
    , entries(std::move(entries))
{
}

void UnReMeasureDirections::UndoChange(Editor2D* editor)
{
    // Each entry returns to its own former value: with shown true and former values true and
    // false, undo restores true and false, while redo sets both true.
    for (const Entry& entry : entries)
        SetMeasureTargetFlag(entry.target, code, entry.before);
    Refresh(editor);
}

void UnReMeasureDirections::RedoChange(Editor2D* editor)
{
    for (const Entry& entry : entries)
        SetMeasureTargetFlag(entry.target, code, shown);
    Refresh(editor);
}

void UnReMeasureDirections::Refresh(Editor2D* editor) const
{
    (void)editor;
    // The measures are drawn by the 2D view only.
    RedrawAllViews();
}

} // namespace Quilvane
