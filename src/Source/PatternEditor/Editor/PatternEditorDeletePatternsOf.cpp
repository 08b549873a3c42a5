/*
 * Deletes the given patterns by selecting them and running the editor's general deletion on that
 * selection. The selection found on entry is replaced, and a record of that change goes in ahead
 * of the deletion. Both land in the caller's group, or in one made here that becomes a single undo
 * step.
 */
#include <memory>

#include <QObject>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

void PatternEditor::DeletePatternsOf(const std::vector<Pattern*>& patterns, UnReMultipleOperations* parent)
{
    if (patterns.empty())
        return;
    std::unique_ptr<UnReMultipleOperations> own;
    UnReMultipleOperations* target = parent;
    if (!target) {
        own = std::make_unique<UnReMultipleOperations>(this, QObject::tr("Delete Pattern"));
        target = own.get();
    }
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    for (Pattern* pattern : patterns) {
        if (pattern)
            pattern->SelectUnlessLinkedSelected();
    }
    std::vector<SelectedElement> selection;
    library->CollectSelectedElements(selection);
    // Only the old selection is moved in; the new one is needed again by the deletion below.
    target->Add(std::make_unique<UnReSelection>(this, std::move(before), selection));
    DeleteClothItems(ClothItems(*this), selection, target);
    if (own)
        AddUndo(std::move(own));
}

} // namespace Quilvane
