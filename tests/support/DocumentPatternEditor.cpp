/*
 * Connects the Library to a real pattern editor through its hooks.
 */
#include "support/DocumentPatternEditor.h"

#include "Source/Ingredient/Library/Library.h"

namespace QuilvanixTest {

void InstallPatternEditorQueries()
{
    using namespace Quilvane;
    SetPatternEditorCast([](Element* element) { return dynamic_cast<PatternEditor*>(element); });
    // The editor converts to ClothItems itself, so its own lists are the garment.
    SetPatternEditorItemsQuery([](PatternEditor* editor) -> ClothItems* { return editor; });
}

void StartDocumentWith(Quilvane::Library& library, Quilvane::PatternEditor& editor)
{
    InstallPatternEditorQueries();
    library.GetDocumentRoot().AddChild(&editor);
    library.SetUndoStackHolder(&editor);
    // Runs last, when the editor is already in the tree and holds the undo stack.
    library.InitializeDocument();
}

DocumentPatternEditor::DocumentPatternEditor()
{
    InstallPatternEditorQueries();
}

} // namespace QuilvanixTest
