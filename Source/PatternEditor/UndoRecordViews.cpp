/*
 * Brings the property panel and the 3D view up to date for undo records. The main frame comes from
 * the Library and the pattern editor from the installed hooks; where one is absent, its view step
 * is skipped and the record can still run.
 */
#include "Source/PatternEditor/UndoRecordViews.h"

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/UndoEditorHooks.h"

namespace Quilvane::UndoRecordViews {

MainFrameBase* GetMainFrame()
{
    return Library::GetInstance()->GetMainFrame();
}

Element* FirstElement(const std::vector<SelectedElement>& selection)
{
    return selection.empty() ? nullptr : selection.front().GetElement();
}

void ShowElement(Element* element)
{
    if (MainFrameBase* frame = GetMainFrame())
        frame->ShowItemProperties(element);
}

void RestoreAndShow(const std::vector<SelectedElement>& selection)
{
    // The selection is restored first; of several elements only the first is shown, and an empty
    // selection passes null to the frame.
    RestoreSelection(selection);
    ShowElement(FirstElement(selection));
}

void Refresh3DView(Editor2D* editor)
{
    const UndoEditorHooks& hooks = GetUndoEditorHooks();
    // A null editor is stopped here and does not reach the hook.
    if (PatternEditor* patternEditor = editor ? hooks.asPatternEditor(editor) : nullptr)
        hooks.refresh3DView(patternEditor);
}

} // namespace Quilvane::UndoRecordViews
