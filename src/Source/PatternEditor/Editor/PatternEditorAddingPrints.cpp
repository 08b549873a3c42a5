/*
 * Attaches print textures to their patterns and records the change as one undoable step. The
 * selection and hierarchy are captured on both sides of the change, and the record goes to the
 * outer group or to AddUndo.
 */
#include <memory>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReChangePatternAndRelatedToPattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"

namespace Quilvane {

void PatternEditor::AddPrintTextures(const std::vector<Pattern*>& patterns,
                                     const std::vector<std::vector<PrintTexture*>>& prints, bool select,
                                     UnReMultipleOperations* outer)
{
    bool any = false;
    // Patterns and print lists are matched by index up to the shorter of the two: three patterns
    // with two lists use the first two. If no match has both a pattern and a non-empty list, the
    // method returns without touching the selection.
    for (size_t i = 0; i < patterns.size() && i < prints.size(); ++i)
        any |= patterns[i] != nullptr && !prints[i].empty();
    if (!any)
        return;
    Library* library = Library::GetInstance();
    UnReChangePatternAndRelatedToPattern::Parts parts;
    library->CollectSelectedElements(parts.selectionBefore);
    // With select false the existing selection stays as it is, unlike in AddClothItemsNamed.
    if (select)
        library->ClearSelection();
    parts.exchangedItems.AssignFrom(*this, true);
    library->CopyFabricList(parts.exchangedFabrics);
    parts.hierarchyBefore = std::make_unique<HierarchyDeposit>(this);
    for (size_t i = 0; i < patterns.size() && i < prints.size(); ++i) {
        Pattern* pattern = patterns[i];
        if (pattern == nullptr || prints[i].empty())
            continue;
        // The snapshot keeps the print list the undo puts back.
        parts.patternSnapshots.push_back(std::make_unique<UndoPatternAndShape>(pattern));
        for (PrintTexture* print : prints[i]) {
            if (print == nullptr)
                continue;
            // The owner is set before the print enters the pattern's lists and its children.
            print->SetOwningPattern(pattern);
            pattern->listPrintTexture.push_back(print);
            // The owned list frees the print with the pattern, also while
            // an undo keeps it out of the print list.
            pattern->listPrintTextureOwned.push_back(print);
            pattern->listPrintTextureOwned.SetOwnsItems(true);
            pattern->AddChild(print);
            if (select)
                print->Select();
        }
    }
    // Must follow the loop, so that the record sees the new children and their selection.
    parts.hierarchyAfter = std::make_unique<HierarchyDeposit>(this);
    library->CollectSelectedElements(parts.selectionAfter);
    auto group = std::make_unique<UnReMultipleOperations>(this, QString());
    group->Add(std::make_unique<UnReChangePatternAndRelatedToPattern>(this, std::move(parts)));
    if (outer != nullptr) {
        outer->Add(std::move(group));
        return;
    }
    AddUndo(group.release());
}

} // namespace Quilvane
