// Least forms of the seam group upkeep and list operations that the group
// readers call. The group settings, upkeep and list operations replace this
// file.

#include <algorithm>

#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/SeamLinePairGroupList.h"

namespace Quilvane {

void SeamLinePairGroup::AdoptPair(SeamLinePair* pair)
{
    if (!pair)
        return;
    CopyFrom(*pair);
    for (int s = 0; s < 2; ++s) {
        auto* line = new ThickParametricLine();
        line->CopyFrom(pair->GetSide(s), false);
        line->SetThickLineType(4);
        TakeSideLine(GetSide(s), line);
    }
    InvalidatePairs();
    AddSeamLinePair(pair);
    pair->SetOwnerGroup(this);
    SetColor(pair->GetSide(0).GetColor());
}

void SeamLinePairGroup::UpdateConnectionKind(bool /*blockCheck*/)
{
    iConnectionKind = 0;
}

void SeamLinePairGroup::RefreshStitchPairs(bool /*alsoTwin*/, bool /*reattach*/)
{
    for (SeamLineStitchPair* pair : stitchPairs) {
        if (pair)
            pair->SetOwnerGroup(this);
    }
}

void SeamLinePairGroup::RefreshPuckeringPairs(bool /*alsoTwin*/, bool /*reattach*/)
{
    for (SeamLineStitchPair* pair : puckeringPairs) {
        if (pair)
            pair->SetOwnerGroup(this);
    }
}

void SeamLinePairGroup::ApplyNormalMaps() {}

void SeamLinePairGroupList::Append(SeamLinePairGroup* group)
{
    if (!group)
        return;
    push_back(group);
    Library::GetInstance()->AddSeamLinePairGroup(group);
    group->IncreaseReferCount();
}

void SeamLinePairGroupList::AddGroup(SeamLinePairGroup* group, std::vector<SeamLinePairGroup*>& added, bool withTwin)
{
    if (!group)
        return;
    std::vector<SeamLinePairGroup*> scratch{group};
    SeamLinePairGroup* twin = group->GetTwin();
    if (withTwin && twin && twin != group)
        scratch.push_back(twin);
    for (SeamLinePairGroup* g : scratch) {
        if (std::find(begin(), end(), g) != end())
            continue;
        g->ApplyNormalMaps();
        Append(g);
        added.push_back(g);
    }
}

void SeamLinePairGroupList::RepairColors()
{
    bool allPalette = true;
    for (SeamLinePairGroup* group : *this) {
        if (group && !group->IsFromBlock() && group->IsAddedByUser() &&
            !Library::IsSeamPaletteColor(group->GetColor())) {
            allPalette = false;
            break;
        }
    }
    if (allPalette)
        return;
    for (size_t k = 0; k < size(); ++k) {
        if ((*this)[k])
            (*this)[k]->SetColor(Library::SeamPaletteColor(static_cast<uint32_t>(k)));
    }
}

void SeamLinePairGroupList::UpdateAllPairs(bool drawSeamLinks)
{
    for (SeamLinePairGroup* group : *this) {
        if (group)
            group->GetSeamLinePairs().SetDrawSeamLinks(drawSeamLinks);
    }
}

} // namespace Quilvane
