/*
 * Exchanges the selection box's pivot with the kept one, so the same call serves undo and redo.
 */
#include "Source/PatternEditor/UnRe/UnReBRPivot.h"

#include "Source/PatternEditor/Editor/Editor2D.h"

namespace Quilvane {

UnReBRPivot::UnReBRPivot(Editor2D* editor, const vec2& savedPivot)
    : UnReFunctionCloth(editor, QString())
    , keptPivot(savedPivot)
{
}

void UnReBRPivot::SwapSelectionBoxPoint(Editor2D* editor)
{
    if (!editor)
        return;
    const vec2 current = editor->GetSelectionBoxPivot();
    editor->SetSelectionBoxPivot(keptPivot);
    // The old reference point is not kept: it takes the pivot's value in both directions.
    editor->SetSelectionBoxReference(keptPivot);
    keptPivot = current;
}

} // namespace Quilvane
