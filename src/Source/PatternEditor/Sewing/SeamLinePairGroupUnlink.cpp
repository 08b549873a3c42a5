// Selecting several seam groups, and replacing an M:N group by one 1:1
// group per derived pair.
#include <algorithm>

#include <QtGlobal>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

void AppendOnce(std::vector<SeamLinePairGroup*>& list, SeamLinePairGroup* group)
{
    if (std::find(list.begin(), list.end(), group) == list.end())
        list.push_back(group);
}

// One new group per primary pair of the group; the pairs move over.
std::vector<SeamLinePairGroup*> MakePairGroups(SeamLinePairList& pairs)
{
    const std::vector<SeamLinePair*> taken(pairs.begin(), pairs.end());
    // The pairs now belong to the new groups.
    pairs.Base::clear();
    std::vector<SeamLinePairGroup*> made;
    for (SeamLinePair* pair : taken) {
        if (pair)
            made.push_back(SeamLinePairGroup::ConstructFromPair(pair, false, true));
    }
    return made;
}

} // namespace

void SeamLinePairGroup::SelectGroups(const std::vector<SeamLinePairGroup*>& groups, bool toggle, bool clearFirst)
{
    Library* library = Library::GetInstance();
    if (!toggle) {
        const bool anyUnselected = std::any_of(
            groups.begin(), groups.end(), [](const SeamLinePairGroup* group) { return group && !group->IsSelected(); });
        if (clearFirst || anyUnselected)
            library->ClearSelection();
    }
    for (SeamLinePairGroup* group : groups) {
        if (!group)
            continue;
        if (!toggle) {
            group->SelectUnlessLinkedSelected();
            group->ForEachSideLine([](ThickParametricLine& line) { line.SelectUnlessLinkedSelected(); });
        } else if (group->IsSelected()) {
            group->Deselect();
        } else {
            group->Select();
        }
    }
}

int SeamLinePairGroup::UnlinkIntoPairGroups(std::vector<SeamLinePairGroup*>& out, bool withTwin)
{
    SeamLinePairGroup* twin = withTwin ? GetTwin() : nullptr;
    const size_t ownCount = GetSeamLinePairs().size();
    // The twin's new groups are linked one to one with ours; a twin whose
    // sides cut into another number of pairs cannot be, so ours get twins of
    // their own instead and the old twin keeps its pairs.
    if (twin && twin->GetSeamLinePairs().size() != ownCount) {
        qCWarning(lcModel, "Seam group %u: its twin gives %zu pairs against %zu; the new groups are mirrored afresh",
                  GetID(), twin->GetSeamLinePairs().size(), ownCount);
        twin = nullptr;
    }

    const size_t outStart = out.size();
    std::vector<SeamLinePairGroup*> own = MakePairGroups(listSeamLinePair);
    Library* library = Library::GetInstance();
    for (SeamLinePairGroup* group : own) {
        group->SetColor(library->NextPaletteColor(true));
        AppendOnce(out, group);
    }

    if (twin) {
        std::vector<SeamLinePairGroup*> mirrored = MakePairGroups(twin->listSeamLinePair);
        for (size_t k = 0; k < own.size() && k < mirrored.size(); ++k) {
            mirrored[k]->SetColor(own[k]->GetColor());
            own[k]->SetPartner(mirrored[k]);
        }
        return static_cast<int>(own.size());
    }
    if (withTwin) {
        // Only the groups this call made: earlier ones had their turn.
        const std::vector<SeamLinePairGroup*> held(out.begin() + static_cast<std::ptrdiff_t>(outStart), out.end());
        for (SeamLinePairGroup* group : held) {
            if (SeamLinePairGroup* made = group->CreateSymmetricTwin())
                AppendOnce(out, made);
        }
    }
    return static_cast<int>(own.size());
}

} // namespace Quilvane
