/*
 * Swaps the stitch or puckering pair lists of a set of seam groups with a stored second state, so
 * that repeated calls toggle between the two. Groups are kept as IDs and looked up again on each
 * use, and the stored lists run parallel to those IDs by index. Marking the shapes for update is a
 * separate call that Exchange does not make.
 */
#include "Source/PatternEditor/Sewing/TLinePairExchange.h"

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// A type in neither family yields null, which makes Exchange leave the group and its stored list
// untouched.
SeamLineStitchPairList* FamilyOf(SeamLinePairGroup& group, int type)
{
    if (SeamLinePairGroup::IsTopstitchKind(type))
        return &group.GetStitchViewPairs();
    if (SeamLinePairGroup::IsPuckeringKind(type))
        return &group.GetPuckeringViewPairs();
    return nullptr;
}

} // namespace

TLinePairExchange::TLinePairExchange(int thickLineType, const std::vector<SeamLinePairGroup*>& groups,
                                     std::vector<SeamLineStitchPairList> otherState)
    : thickLineType(thickLineType)
    , other(std::move(otherState))
{
    kqAssert(groups.size() == other.size(), "UndoFunctions", __LINE__);
    // Gives every group index a list, padding with empty non-owning ones, because Exchange indexes
    // other by group position.
    other.resize(groups.size(), SeamLineStitchPairList(false));
    // A null group is stored as ID 0 rather than dropped, which keeps the IDs and lists aligned.
    for (SeamLinePairGroup* group : groups)
        groupIds.push_back(group ? group->GetID() : 0u);
    for (SeamLineStitchPairList& list : other)
        list.SetOwnsItems(false);
}

std::vector<SeamLinePairGroup*> TLinePairExchange::GetGroups() const
{
    std::vector<SeamLinePairGroup*> groups;
    // ID 0 becomes null without a lookup, and the cast also gives null when the ID now belongs to
    // another kind of element.
    for (uint32_t id : groupIds)
        groups.push_back(id ? dynamic_cast<SeamLinePairGroup*>(UIDElement::GetInstance()->Find(id)) : nullptr);
    return groups;
}

void TLinePairExchange::Exchange()
{
    const std::vector<SeamLinePairGroup*> groups = GetGroups();
    for (size_t j = 0; j < groups.size(); ++j) {
        SeamLineStitchPairList* shown = groups[j] ? FamilyOf(*groups[j], thickLineType) : nullptr;
        if (!shown)
            continue;
        // The shown pairs must be collected before assign overwrites them, since they become the
        // state for the next call.
        SeamLineStitchPairList current(false);
        groups[j]->CollectStitchPairs(current, thickLineType);
        shown->assign(other[j].begin(), other[j].end());
        other[j] = std::move(current);
    }
}

void TLinePairExchange::MarkShapes(int level) const
{
    for (SeamLinePairGroup* group : GetGroups()) {
        if (group)
            MarkGroupShapes(*group, level);
    }
}

void TLinePairExchange::MarkGroupShapes(const SeamLinePairGroup& group, int level)
{
    for (int side = 0; side < 2; ++side) {
        for (ThickParametricLine* line : group.GetSide(side)) {
            if (line && line->GetShape())
                Shape2D::MarkForUpdate(line->GetShape(), level, true);
        }
    }
}

} // namespace Quilvane
