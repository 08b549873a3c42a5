/*
 * Adds groups of seam line pairs to the editor, either as an undoable step or straight into its
 * list. Both ways first widen the input with the partners of its groups and refuse the whole set
 * if any sewing lines would overlap. After that the last input group becomes the current one and
 * the palette moves on before the groups are added. In modular design mode the undoable way hands
 * the sewing to the block manager instead.
 */
#include <algorithm>
#include <memory>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairList.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

template <class T>
bool Holds(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Only the stepping matters here; the colours returned are not used.
void AdvanceSeamColours(size_t count)
{
    Library* library = Library::GetInstance();
    for (size_t i = 0; i < count; ++i)
        library->NextPaletteColor(true);
}

} // namespace

// Changes the caller's list by dropping null groups and groups without pairs. toAdd is filled
// before the overlap check, so after a false result it still holds groups and must not be added.
bool PatternEditor::PrepareSeamGroups(SeamLinePairGroupList& groups, bool message,
                                      std::vector<SeamLinePairGroup*>& toAdd)
{
    std::erase_if(groups, [](SeamLinePairGroup* group) { return !group || group->GetSeamLinePairs().empty(); });
    const std::vector<SeamLinePairGroup*> input(groups.begin(), groups.end());
    const std::vector<SeamLinePairGroup*> existing(GetSeamLinePairGroups().begin(), GetSeamLinePairGroups().end());
    for (SeamLinePairGroup* group : input) {
        if (!Holds(toAdd, static_cast<const SeamLinePairGroup*>(group)))
            toAdd.push_back(group);
        // A partner is added only if it is not yet sewn, given or queued. For input A, C, B with A
        // and B partners, B is skipped at A's turn and queued at its own, which keeps the order A,
        // C, B.
        auto* twin = dynamic_cast<SeamLinePairGroup*>(group->GetPartner());
        if (twin && !Holds(existing, static_cast<const SeamLinePairGroup*>(twin)) &&
            !Holds(input, static_cast<const SeamLinePairGroup*>(twin)) &&
            !Holds(toAdd, static_cast<const SeamLinePairGroup*>(twin)))
            toAdd.push_back(twin);
    }
    // Existing and new groups go into one list, so new sewing is tested against what is already
    // there as well as against itself.
    SeamLinePairGroupList candidates(false);
    candidates.insert(candidates.end(), existing.begin(), existing.end());
    candidates.insert(candidates.end(), toAdd.begin(), toAdd.end());
    return !HasOverlappingSewingLines(candidates, message);
}

namespace {

// Takes over the group. It returns false on a refusal and also when both parts are empty, as added
// then never becomes true.
bool AddModularSeamLines(PatternEditor& editor, SeamLinePairGroupList& groups, bool message,
                         std::unique_ptr<UnReMultipleOperations> group, UnReMultipleOperations* outer)
{
    // The design sorts the sewing: plain pattern sewing first, then the block
    // connections; a refusal of either takes back the whole step.
    PatternBlockManager& design = editor.GetPatternBlocks();
    SeamLinePairGroupList connections(false);
    SeamLinePairGroupList plain(false);
    design.SplitPlainSewing(groups, connections, plain);
    bool added = false;
    for (SeamLinePairGroupList* part : {&plain, &connections}) {
        if (part->empty())
            continue;
        added = design.AddSewing(*part, message, true, group.get());
        if (!added) {
            // If the connections are refused, the plain sewing added just before is in the same
            // group and is taken back with them.
            editor.UndoAndDiscard(group.release());
            return false;
        }
    }
    if (outer)
        outer->Add(std::move(group));
    else if (group->Count() > 0)
        editor.AddUndo(group.release());
    return added;
}

} // namespace

// With outer given, the work joins that larger step and the caller is responsible for putting it
// on the undo stack; otherwise a non-empty group is added as its own step.
bool PatternEditor::AddSeamLines(SeamLinePairGroupList& groups, bool message, UnReMultipleOperations* outer)
{
    auto group = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Add SeamLines"));
    // This branch leaves before the partner and overlap handling below and before the current
    // group is set.
    if (Library::GetInstance()->GetPlayMode() == PlayModeModularDesign)
        return AddModularSeamLines(*this, groups, message, std::move(group), outer);
    std::vector<SeamLinePairGroup*> toAdd;
    // Nothing has changed yet, so the refused group holds nothing to undo.
    if (!PrepareSeamGroups(groups, message, toAdd))
        return false;
    // The list can be empty by now if it held only null or empty groups; the current group then
    // stays as it was.
    if (!groups.empty())
        currentSeamLinePairGroup = groups.back();
    // Partners count too: two given groups with one new partner between them move the palette
    // three steps.
    AdvanceSeamColours(toAdd.size());
    ClothItems items;
    for (SeamLinePairGroup* seamGroup : toAdd)
        items.GetSeamLinePairGroups().push_back(seamGroup);
    AddClothItemsNamed(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                       PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, group.get(), QString());
    if (outer) {
        outer->Add(std::move(group));
        return true;
    }
    if (group->Count() > 0)
        AddUndo(group.release());
    return true;
}

// Records nothing for undo, and a refusal is not reported to the caller because nothing is
// returned.
void PatternEditor::AddSeamLinePairGroupsDirect(SeamLinePairGroupList& groups, bool message)
{
    std::vector<SeamLinePairGroup*> toAdd;
    if (!PrepareSeamGroups(groups, message, toAdd))
        return;
    if (!groups.empty())
        currentSeamLinePairGroup = groups.back();
    AdvanceSeamColours(toAdd.size());
    std::vector<SeamLinePairGroup*> added;
    for (SeamLinePairGroup* seamGroup : toAdd)
        GetSeamLinePairGroups().AddGroup(seamGroup, added, true);
}

} // namespace Quilvane
