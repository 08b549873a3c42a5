/*
 * Reverses the line tacks through the Library's pattern editor, then redraws the views to show it;
 * without an editor nothing happens.
 */
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void ClothController::FlipSelectedLineTacks()
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library ? library->GetPatternEditor() : nullptr;
    if (!editor)
        return;
    editor->ReverseLineTacks();
    library->RedrawViews();
}

} // namespace Quilvane
