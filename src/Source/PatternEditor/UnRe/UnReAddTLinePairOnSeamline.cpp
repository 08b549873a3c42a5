/*
 * Leaves the swapping of pair lists to the exchange member and adds the selection and the end of
 * the pairs' life. Undo and redo make the same exchange call and differ in the selection they
 * restore, so they must alternate. The constructor expects the pairs to be in their groups
 * already. The destructor deletes them if the record owns them at that time.
 */
#include "Source/PatternEditor/UnRe/UnReAddTLinePairOnSeamline.h"

#include <algorithm>

#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

UnReAddTLinePairOnSeamline::UnReAddTLinePairOnSeamline(Editor2D* editor, const QString& text,
                                                       const std::vector<SeamLinePairGroup*>& groups,
                                                       std::vector<SeamLineStitchPairList> otherState,
                                                       std::vector<SeamLineStitchPairList> addedPairs,
                                                       std::vector<SelectedElement> selectionBefore,
                                                       std::vector<SelectedElement> selectionAfter, int thickLineType)
    : UnReFunctionCloth(editor, text)
    , exchange(thickLineType, groups, std::move(otherState))
    , added(std::move(addedPairs))
    , before(std::move(selectionBefore))
    , after(std::move(selectionAfter))
{
    // Makes added[j] belong to groups[j] for each group. With 3 groups and 2 lists, the third gets
    // an empty list; surplus lists are cut off.
    added.resize(groups.size(), SeamLineStitchPairList(false));
    // A list passed in may own its pairs. The flag goes off so that these lists delete nothing
    // themselves and the destructor below decides.
    for (SeamLineStitchPairList& list : added)
        list.SetOwnsItems(false);
    UndoRecordViews::ShowElement(UndoRecordViews::FirstElement(after));
}

UnReAddTLinePairOnSeamline::~UnReAddTLinePairOnSeamline()
{
    // Done, the pairs are their groups'. Undone, nothing shows them: they go
    // with the record. A gone group took its pairs with it.
    if (!OwnsAddedItems())
        return;
    const std::vector<SeamLinePairGroup*> groups = exchange.GetGroups();
    for (size_t j = 0; j < groups.size() && j < added.size(); ++j) {
        if (!groups[j])
            continue;
        // The thick line type picks the family: a topstitch kind means the stitch pairs, any other
        // type the puckering pairs.
        SeamLineStitchPairList& owned = SeamLinePairGroup::IsTopstitchKind(exchange.GetThickLineType())
                                            ? groups[j]->GetStitchPairs()
                                            : groups[j]->GetPuckeringPairs();
        for (SeamLineStitchPair* pair : added[j]) {
            if (!pair)
                continue;
            // The pair leaves the group's list before it is deleted, so the list keeps no pointer
            // to freed memory. A pair that is not found there is deleted all the same.
            if (auto it = std::find(owned.begin(), owned.end(), pair); it != owned.end())
                owned.erase(it);
            delete pair;
        }
    }
}

void UnReAddTLinePairOnSeamline::UndoChange(Editor2D* /*editor*/)
{
    exchange.Exchange();
    UndoRecordViews::RestoreAndShow(before);
}

void UnReAddTLinePairOnSeamline::RedoChange(Editor2D* /*editor*/)
{
    exchange.Exchange();
    UndoRecordViews::RestoreAndShow(after);
}

int UnReAddTLinePairOnSeamline::PostUpdate()
{
    // The level given to the shapes is the one GetUpdateLevel returns, and the two should change
    // together.
    exchange.MarkShapes(4);
    return GetUpdateLevel();
}

} // namespace Quilvane
