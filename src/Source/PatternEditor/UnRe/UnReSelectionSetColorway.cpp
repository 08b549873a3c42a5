#include "Source/PatternEditor/UnRe/UnReSelectionSetColorway.h"

#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

UnReSelectionSetColorway::UnReSelectionSetColorway(Editor2D* editor, std::vector<SelectedElement> before,
                                                   std::vector<SelectedElement> after, int colorwayIndex)
    : UnReSelection(editor, std::move(before), std::move(after))
    , colorwayIndex(colorwayIndex)
{
}

void UnReSelectionSetColorway::UndoChange(Editor2D* editor)
{
    UnReSelection::UndoChange(editor);
    SwapColorway(editor);
}

void UnReSelectionSetColorway::RedoChange(Editor2D* editor)
{
    UnReSelection::RedoChange(editor);
    SwapColorway(editor);
}

void UnReSelectionSetColorway::SwapColorway(Editor2D* editor)
{
    Library* library = Library::GetInstance();
    const int current = library->GetCurrentColorwayIndex();
    // The user may have switched to the colourway by hand meanwhile.
    if (current == colorwayIndex)
        return;
    // An index that is no longer a colourway changes nothing; the record
    // then holds the current one and leaves the colourway alone from now on.
    if (colorwayIndex >= 0)
        library->SetCurrentColorway(static_cast<unsigned int>(colorwayIndex), false, true);
    colorwayIndex = current;
    if (!editor)
        return;
    if (auto* patternEditor = dynamic_cast<PatternEditor*>(editor))
        patternEditor->Refresh3DView();
    if (MainFrameBase* frame = editor->GetMainFrame())
        frame->RefreshColorwayItems();
}

} // namespace Quilvane
