/*
 * Undoes and redoes a reversal of line tacks by running the same reversal once more, so both
 * directions end in ReversePairs and no before and after states are kept. The constructor raises
 * the use count of each pair and the destructor lowers it, which keeps the raw pointers valid
 * while the record lives. The base's change runs first and exchanges the selection box point.
 */
#include "Source/PatternEditor/UnRe/UnReFlipLineTack.h"

#include <utility>

#include <QCoreApplication>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"

namespace Quilvane {

UnReFlipLineTack::UnReFlipLineTack(Editor2D* editor, std::vector<TackLinePair*> pairs,
                                   std::vector<std::array<bool, 2>> flipped, std::vector<SelectedElement> selection)
    : UnReFunctionCloth(editor, QCoreApplication::translate("UnReFunction", "Reverse Line Tack"))
    , pairs(std::move(pairs))
    , flipped(std::move(flipped))
    , selection(std::move(selection))
{
    // Without a flag pair for every pair nothing is known to reverse.
    if (this->flipped.size() != this->pairs.size())
        this->flipped.assign(this->pairs.size(), {false, false});
    // Null pairs stay in the list, uncounted, so that index i still matches its entry in flipped.
    for (TackLinePair* pair : this->pairs) {
        if (pair)
            pair->IncreaseUseCount();
    }
}

UnReFlipLineTack::~UnReFlipLineTack()
{
    for (TackLinePair* pair : pairs) {
        if (!pair)
            continue;
        // Lowered before the test, so that a pair still used elsewhere survives the record.
        pair->DecreaseUseCount();
        if (pair->GetUseCount() == 0)
            delete pair;
    }
}

void UnReFlipLineTack::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    ReversePairs();
}

void UnReFlipLineTack::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    ReversePairs();
}

void UnReFlipLineTack::ReversePairs()
{
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i])
            pairs[i]->Reverse(flipped[i][0], flipped[i][1]);
    }
    if (Library* library = Library::GetInstance())
        library->ClearSelection();
    for (const SelectedElement& entry : selection)
        entry.ApplyToElement();
}

} // namespace Quilvane
