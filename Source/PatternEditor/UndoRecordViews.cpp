#include "Source/PatternEditor/UndoRecordViews.h"

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/SeamLinePairGroupEditorHooks.h"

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

void RestoreSelection(const std::vector<SelectedElement>& selection)
{
    Library::GetInstance()->ClearSelection();
    for (const SelectedElement& entry : selection)
        entry.ApplyToElement();
    ShowElement(FirstElement(selection));
}

void Refresh3DView()
{
    const SeamLinePairGroupEditorHooks& hooks = GetSeamLinePairGroupEditorHooks();
    if (PatternEditor* editor = Library::GetInstance()->GetPatternEditor(); editor && hooks.refresh3DView)
        hooks.refresh3DView(editor);
}

} // namespace Quilvane::UndoRecordViews
