// The seam's topstitch and puckering pairs and its side lines.
#include <algorithm>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

// Keeps the topstitch and puckering pairs of a seam group in two sets of lists: the listSLPGroup
// views, which say what the group currently shows, and stitchPairs and puckeringPairs, which own
// the pairs. New pairs enter the view and, unless they are view-only, the owning list as well.
// Collecting, refreshing and removing the selection work on the views, so a removed pair stays
// alive in its owning list, while a colourway refresh goes through the owning lists. A kind that
// is neither topstitch nor puckering selects no list.
ThickParametricLineList& SeamLinePairGroup::GetSideLines(int side)
{
    kqAssert(side == 0 || side == 1, "Source/PatternEditor/SeamLinePairGroup", __LINE__);
    return side == 1 ? side1 : side0;
}

void SeamLinePairGroup::AddStitchPair(SeamLineStitchPair* pair, int kind, bool viewOnly)
{
    SeamLineStitchPairList* view = nullptr;
    SeamLineStitchPairList* owned = nullptr;
    if (IsTopstitchKind(kind)) {
        view = &listSLPGroupStitch;
        owned = &stitchPairs;
    } else if (IsPuckeringKind(kind)) {
        view = &listSLPGroupPuckering;
        owned = &puckeringPairs;
    } else {
        return;
    }
    view->push_back(pair);
    if (!viewOnly)
        owned->push_back(pair);
}

void SeamLinePairGroup::TakeReadStitchPairs(SeamLineStitchPairList& read, int kind, bool repairType)
{
    for (SeamLineStitchPair* pair : read) {
        if (!pair)
            continue;
        // With repairType set, a pair whose stored type disagrees with the list it was read from
        // is counted as invalid and given the list's kind; without it the pair keeps its type but
        // is still filed under kind.
        if (repairType && pair->GetThickLineType() != kind) {
            Library::GetInstance()->CountInvalidThickLine();
            pair->SetStitchType(kind);
        }
        AddStitchPair(pair, kind, false);
    }
    // The pairs are the group's now.
    read.SetOwnsItems(false);
    // Ownership has to be dropped before this clear, since an owning list could delete the pairs
    // that were just filed.
    read.Clear();
}

void SeamLinePairGroup::CollectStitchPairs(SeamLineStitchPairList& out, int kind)
{
    const SeamLineStitchPairList* view =
        IsTopstitchKind(kind) ? &listSLPGroupStitch : (IsPuckeringKind(kind) ? &listSLPGroupPuckering : nullptr);
    if (view != nullptr) {
        for (SeamLineStitchPair* pair : *view) {
            // The caller may gather from several groups into one list, so a pair already present
            // is not added again.
            if (std::find(out.begin(), out.end(), pair) == out.end())
                out.push_back(pair);
        }
    }
    // The result only refers to pairs that belong to the groups, so it must not free them.
    out.SetOwnsItems(false);
}

void SeamLinePairGroup::CollectStitchLinesOn(const Shape2D* shape, std::vector<SeamLineStitch*>& out, int kind) const
{
    const SeamLineStitchPairList* view =
        kind == SeamLineStitchPair::kTopstitch
            ? &listSLPGroupStitch
            : (kind == SeamLineStitchPair::kPuckering ? &listSLPGroupPuckering : nullptr);
    if (view == nullptr || shape == nullptr)
        return;
    for (const SeamLineStitchPair* pair : *view) {
        if (pair == nullptr)
            continue;
        pair->ForEachStitch([&](SeamLineStitch& stitch) {
            const Shape2D* on = stitch.GetShape();
            // A stitch counts when it lies on the shape itself or on a shape whose owner pattern
            // is that shape, so asking for a pattern also finds stitches on its inner shapes.
            if (on != nullptr && (on == shape || on->GetOwnerPattern() == shape))
                out.push_back(&stitch);
        });
    }
}

void SeamLinePairGroup::RemoveSelected(SeamLineStitchPairList& view, SeamLinePairGroup* group,
                                       std::vector<SeamLinePairGroup*>& groups,
                                       std::vector<SeamLineStitchPairList>& copies)
{
    if (!view.AnySelected())
        return;
    groups.push_back(group);
    // Copied before anything is erased, so copies holds the full earlier view at the same index as
    // its group in groups; a view without a selection adds to neither.
    copies.push_back(view);
    // Erased in place without deleting: the owning list keeps them.
    size_t i = 0;
    // The index stays put after an erase because the next pair has slid into its place: with A and
    // B selected in A, B, C, both go at index 0 and C is then tested there.
    while (i < view.size()) {
        if (view[i] != nullptr && view[i]->IsSelected())
            view.erase(view.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void SeamLinePairGroup::RemoveSelectedStitchPairs(std::vector<SeamLinePairGroup*>& groups,
                                                  std::vector<SeamLineStitchPairList>& copies)
{
    RemoveSelected(listSLPGroupStitch, this, groups, copies);
}

void SeamLinePairGroup::RemoveSelectedPuckeringPairs(std::vector<SeamLinePairGroup*>& groups,
                                                     std::vector<SeamLineStitchPairList>& copies)
{
    RemoveSelected(listSLPGroupPuckering, this, groups, copies);
}

void SeamLinePairGroup::RefreshStitchPairs(bool alsoTwin, bool reapplyStyle)
{
    for (SeamLineStitchPair* pair : listSLPGroupStitch) {
        if (pair == nullptr)
            continue;
        // Range and style are read before SetRatios, so the same values go back in whatever that
        // call changes.
        const float start = pair->GetStartRatio();
        const float end = pair->GetEndRatio();
        TopStitchStyleProperty* style = pair->GetStitchStyle();
        pair->SetRatios(this, start, end);
        pair->BalanceSides();
        if (reapplyStyle && style != nullptr)
            pair->SetStitchStyle(style);
    }
    if (alsoTwin) {
        if (SeamLinePairGroup* twin = GetTwin())
            twin->RefreshStitchPairs(false, reapplyStyle);
    }
}

void SeamLinePairGroup::RefreshPuckeringPairs(bool alsoTwin, bool reapplyStyle)
{
    for (SeamLineStitchPair* pair : listSLPGroupPuckering) {
        if (pair == nullptr)
            continue;
        const float start = pair->GetStartRatio();
        const float end = pair->GetEndRatio();
        PuckeringProperty* style = pair->GetPuckeringStyle();
        pair->Attach(this, start, end, false);
        pair->BalanceSides();
        if (reapplyStyle && style != nullptr)
            pair->SetPuckeringStyle(style);
    }
    if (alsoTwin) {
        if (SeamLinePairGroup* twin = GetTwin())
            twin->RefreshPuckeringPairs(false, reapplyStyle);
    }
}

void SeamLinePairGroup::ClearStitchPairLists()
{
    // The views are emptied first, so that they never point at pairs the owning lists have already
    // released.
    listSLPGroupStitch.Clear(false);
    listSLPGroupPuckering.Clear(false);
    stitchPairs.Clear(true);
    puckeringPairs.Clear(true);
}

void SeamLinePairGroup::RefreshColorway()
{
    stitchPairs.RefreshColorway();
    puckeringPairs.RefreshColorway();
    ForEachSideLine([](ThickParametricLine& line) { line.RefreshColorway(); });
}

} // namespace Quilvane
