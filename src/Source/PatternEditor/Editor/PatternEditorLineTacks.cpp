/*
 * Reverses the selected tack line pairs, noting for each pair which of its two sides has a line
 * with a selection, and hands the same pairs and flags, with the library's selection after the
 * reversal, to one undo record.
 */
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/UnRe/UnReFlipLineTack.h"

namespace Quilvane {

void PatternEditor::ReverseLineTacks()
{
    std::vector<TackLinePair*> pairs;
    std::vector<std::array<bool, 2>> flipped;
    for (TackLinePair* pair : GetTackLinePairs()) {
        if (!pair || !pair->IsAnythingSelected())
            continue;
        pairs.push_back(pair);
        // Entry i here belongs to pairs[i], so both vectors must grow together.
        flipped.push_back({pair->GetLineWithSelection(0) != nullptr, pair->GetLineWithSelection(1) != nullptr});
    }
    // Without a selected pair no undo step is added.
    if (pairs.empty())
        return;
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i]->Reverse(flipped[i][0], flipped[i][1]);
    std::vector<SelectedElement> selection;
    if (Library* library = Library::GetInstance())
        library->CollectSelectedElements(selection);
    AddUndo(std::make_unique<UnReFlipLineTack>(this, pairs, flipped, std::move(selection)));
}

} // namespace Quilvane
