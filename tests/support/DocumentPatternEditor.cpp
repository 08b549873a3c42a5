#include "support/DocumentPatternEditor.h"

#include "Source/Ingredient/Library/Library.h"

namespace QuilvanixTest {

void InstallPatternEditorQueries()
{
    using namespace Quilvane;
    SetPatternEditorCast([](Element* element) { return dynamic_cast<PatternEditor*>(element); });
    SetPatternEditorItemsQuery([](PatternEditor* editor) -> ClothItems* { return editor; });
}

DocumentPatternEditor::DocumentPatternEditor()
{
    InstallPatternEditorQueries();
}

} // namespace QuilvanixTest
