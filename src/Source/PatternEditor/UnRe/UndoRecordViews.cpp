/*
 * Puts a recorded selection back, then points the main window at its first element or redraws a
 * pattern editor's 3D view. The main frame is looked up afresh from the Library at each use, not
 * kept.
 */
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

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
    // This runs even without a main frame; only the showing below is skipped then.
    RestoreSelection(selection);
    ShowElement(FirstElement(selection));
}

void Refresh3DView(Editor2D* editor)
{
    if (auto* patternEditor = dynamic_cast<PatternEditor*>(editor))
        patternEditor->Refresh3DView();
}

} // namespace Quilvane::UndoRecordViews
