/*
 * Gathers the line tacks touched by the current selection into a list the caller supplies,
 * replacing whatever it held before.
 */
#include <vector>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"

namespace Quilvane {

void PatternEditor::CollectSelectedLineTacks(std::vector<TackLinePair*>& out) const
{
    out.clear();
    for (TackLinePair* pair : GetTackLinePairs())
        if (pair != nullptr && pair->IsAnythingSelected())
            out.push_back(pair);
}

} // namespace Quilvane
