/*
 * Adds blocks and sewing to a design and records the change for undo. AddSewing takes new sewing
 * groups, lets ClassifyConnection sort them by what their two sides lie on, and then refuses them,
 * connects them to blocks or hands them to the editor as plain sewing. Both connect methods go
 * through AddBlocksAndConnections, which changes the lists and records the state before and after;
 * a sync of the pattern sewing of the touched blocks can follow. Without a record from the caller,
 * both steps share one composite and so form one undo step.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Line/ParametricLineForUndo.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReChangePatternBlock.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

PatternEditor* CurrentEditor()
{
    // A non-null result also proves that the library exists, which is why callers that have tested
    // it use Library::GetInstance() unchecked.
    Library* library = Library::GetInstance();
    return library ? library->GetPatternEditor() : nullptr;
}

void SelectGroups(const SeamLinePairGroupList& groups)
{
    for (SeamLinePairGroup* group : groups) {
        if (group)
            group->Select();
    }
}

// Pushes a composite made for one operation when it holds anything, else
// drops it.
void PushOrDrop(PatternEditor* editor, std::unique_ptr<UnReMultipleOperations> record)
{
    if (record->Count() > 0)
        editor->PushUndo(record.release());
}

// Adds the blocks lying under a side of each group to the list, each once.
void CollectBlocksOfSides(const SeamLinePairGroupList& groups, bool bothSides, PatternBlockList& out)
{
    std::set<PatternBlock*> seen;
    for (SeamLinePairGroup* group : groups) {
        if (!group)
            continue;
        // With bothSides off only side 0 is read, so the block must lie there to be found. Lines
        // on shapes that are not blocks fail the cast below and are left out.
        for (int side = 0; side < (bothSides ? 2 : 1); ++side) {
            for (ThickParametricLine* line : group->GetSide(side)) {
                if (!line)
                    continue;
                auto* block = dynamic_cast<PatternBlock*>(line->GetShape());
                if (block && seen.insert(block).second)
                    out.push_back(block);
            }
        }
    }
}

} // namespace

bool PatternBlockManager::SewingGroupsOverlap(const SeamLinePairGroup& first, const SeamLinePairGroup& second)
{
    if (&first == &second)
        return false;
    // All four pairings of sides are tried, since a stretch sewn as side 0 of one group may be
    // side 1 of the other. A group with empty sides overlaps nothing.
    for (int a = 0; a < 2; ++a) {
        for (const ThickParametricLine* line : first.GetSide(a)) {
            if (!line)
                continue;
            for (int b = 0; b < 2; ++b) {
                for (const ThickParametricLine* other : second.GetSide(b)) {
                    if (other && line->Overlaps(other, false))
                        return true;
                }
            }
        }
    }
    return false;
}

bool PatternBlockManager::OverlapsEditorSewing(const PatternEditor& editor, const SeamLinePairGroup& group)
{
    for (const SeamLinePairGroup* existing : editor.GetSeamLinePairGroups()) {
        if (existing && SewingGroupsOverlap(group, *existing))
            return true;
    }
    return false;
}

void PatternBlockManager::AddBlocksAndConnections(ClothItems& items, const SeamLinePairGroupList& blockGroups,
                                                  bool select, UnReMultipleOperations* parentUndo)
{
    PatternEditor* editor = CurrentEditor();
    if (!editor)
        return;
    Library* library = Library::GetInstance();

    std::vector<SelectedElement> selectionBefore;
    library->CollectSelectedElements(selectionBefore);
    library->ClearSelection();

    // The state before is taken ahead of the first change to the design; taken later, it would
    // already contain the new blocks.
    ClothItems itemsBefore(*editor);
    auto depositBefore = std::make_unique<HierarchyDeposit>(editor);

    PatternBlockManager& incoming = items.GetPatternBlocks();
    for (PatternBlock* block : incoming.GetBlocks()) {
        if (!block)
            continue;
        if (select)
            block->Select();
        AddBlock(block, editor);
    }
    for (SeamLinePairGroup* group : incoming.GetBlockConnections()) {
        if (!group)
            continue;
        if (select)
            group->Select();
        // IndexOf is compared with −1 as an unsigned value, its mark for an absent group, so a
        // pooled group is not added twice.
        if (library->GetSewingGroups().IndexOf(group) == static_cast<unsigned>(-1))
            library->AddSeamLinePairGroup(group);
        // This reference stands for the entry in blockConnections and is the one Clear gives back.
        group->IncreaseReferCount();
        blockConnections.push_back(group);
        group->UpdateConnectionKind(true);
    }

    PatternBlock* block = nullptr;
    SeamLinePairGroupList connectionsBefore(false);
    SeamLinePairGroupList addedGroups(false);
    if (!blockGroups.empty()) {
        // One block, the first found on a side of the groups, takes all of blockGroups. Its
        // connections are copied before AppendConnection changes them, so the record keeps the
        // earlier list.
        block = FindFirstBlockOfGroups(blockGroups);
        if (block)
            connectionsBefore = block->GetPatternConnections();
        addedGroups = blockGroups;
        for (SeamLinePairGroup* group : blockGroups) {
            if (!group)
                continue;
            if (select)
                group->Select();
            // The block takes its reference, in the pool like the
            // block-to-block groups, so that the last release deletes it.
            if (block) {
                block->AppendConnection(group);
                group->UpdateConnectionKind(true);
            } else {
                if (library->GetSewingGroups().IndexOf(group) == static_cast<unsigned>(-1))
                    library->AddSeamLinePairGroup(group);
                group->IncreaseReferCount();
            }
        }
    }

    auto depositAfter = std::make_unique<HierarchyDeposit>(editor);
    std::vector<SelectedElement> selectionAfter;
    library->CollectSelectedElements(selectionAfter);

    auto record = std::make_unique<UnReChangePatternBlock>(editor, std::move(depositBefore), std::move(depositAfter),
                                                           std::move(selectionBefore), std::move(selectionAfter),
                                                           itemsBefore, items, block, connectionsBefore, addedGroups,
                                                           std::vector<ParametricLineForUndo>());
    if (parentUndo)
        parentUndo->Add(std::move(record));
    else
        editor->PushUndo(record.release());
}

void PatternBlockManager::AddNewBlock(PatternBlock* block, bool select, UnReMultipleOperations* parentUndo)
{
    ClothItems items;
    items.GetPatternBlocks().GetBlocks().push_back(block);
    AddBlocksAndConnections(items, SeamLinePairGroupList(false), select, parentUndo);
}

bool PatternBlockManager::AddSewing(SeamLinePairGroupList& groups, bool showMessages, bool addSymmetricTwins,
                                    UnReMultipleOperations* parentUndo)
{
    PatternEditor* editor = CurrentEditor();
    if (!editor)
        return false;
    Library* library = Library::GetInstance();

    // A group whose pairs cannot be built sews nothing.
    for (size_t i = 0; i < groups.size();) {
        // After an erase the index stays, as the next group moves into the freed place: from
        // [null, g], g is tested at 0 again. The caller's own list is shortened, and the loops
        // below can rely on groups holding no nulls.
        SeamLinePairGroup* group = groups[i];
        if (!group || group->GetSeamLinePairs().empty())
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }

    SeamLinePairGroupList& existing = editor->GetSeamLinePairGroups();
    SeamLinePairGroupList added(false);
    for (SeamLinePairGroup* group : groups) {
        // A group that overlaps existing sewing is kept out of added but stays in groups, so it is
        // still classified below.
        if (OverlapsEditorSewing(*editor, *group))
            continue;
        added.push_back(group);
        SeamLinePairGroup* twin = addSymmetricTwins ? group->GetTwin() : nullptr;
        // The twin joins only when none of the three lists has it; with both a group and its twin
        // in groups, each is added at most once.
        if (twin && !existing.Contains(twin) && !groups.Contains(twin) && !added.Contains(twin))
            added.push_back(twin);
    }

    if (HasBlocks()) {
        // Nothing is left to classify: refuse without change.
        if (groups.empty())
            return false;
        // A single plain group sends the whole list down the plain path: codes 1, 3 stop at 3 and
        // skip the switch. With no plain group, the code of the last group chooses the case for
        // all.
        bool plain = false;
        int code = 5;
        PatternBlock* block = nullptr;
        for (SeamLinePairGroup* group : groups) {
            code = ClassifyConnection(group, block);
            if (code == 3 || code == 5) {
                plain = true;
                break;
            }
        }
        if (!plain) {
            switch (code) {
            case 0:
                if (!library->AreModularHiddenFunctionsOn()) {
                    ShowMessageBox(QStringLiteral("Cannot add connections between blocks."));
                    return false;
                }
                ConnectBlockToBlock(groups, true, parentUndo);
                SelectGroups(groups);
                return true;
            // Swapping brings the block to side 0, the side that the sync in ConnectBlockToPattern
            // reads, so case 2 can go on as case 1.
            case 2: groups.SwapAllSides(); [[fallthrough]];
            case 1:
                ConnectBlockToPattern(groups, true, parentUndo);
                SelectGroups(groups);
                return true;
            case 4:
                ShowMessageBox(QStringLiteral("This Pattern does not belong to this Block Group and cannot be sewn."));
                return false;
            case 6: ShowMessageBox(QStringLiteral("This connection already exits.")); return false;
            default: ShowMessageBox(QStringLiteral("Error :: Failed to add connection. Unexpected case")); return false;
            }
        }
    }

    // Overlaps are tested on a scratch list of existing and new groups together, twins included,
    // so a refusal leaves the editor's list as it was.
    SeamLinePairGroupList working(false);
    working.insert(working.end(), existing.begin(), existing.end());
    working.insert(working.end(), added.begin(), added.end());
    if (editor->HasOverlappingSewingLines(working, showMessages))
        return false;
    for (size_t i = 0; i < added.size(); ++i)
        library->NextPaletteColor(true);
    ClothItems items;
    items.GetSeamLinePairGroups().insert(items.GetSeamLinePairGroups().end(), added.begin(), added.end());
    editor->AddClothItems(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                          PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, parentUndo);
    return true;
}

// Returns 0 for block to block, 1 for a block on side 0 sewn to a pattern it holds, 2 for the same
// with the sides reversed, 3 for two patterns of one block, 4 for a block and a pattern it does
// not hold, 5 for plain or unusable groups and 6 for a connection that exists already. block is
// set for 1, 2, 3 and for a 6 between block and pattern; otherwise it is null.
int PatternBlockManager::ClassifyConnection(SeamLinePairGroup* group, PatternBlock*& block) const
{
    block = nullptr;
    if (!group)
        return 5;
    std::vector<std::vector<Shape2D*>> sides;
    group->GetSideShapes(sides);
    if (sides.size() != 2)
        return 5;
    PatternBlock* first = nullptr;
    PatternBlock* second = nullptr;
    GetBlocksOfSides(sides, first, second);

    if (!first && second) {
        if (!second->HoldsOwnerOfAny(sides[0]))
            return 4;
        block = second;
        return IsGroupOnBlockGroupLine(group, second) ? 6 : 2;
    }
    if (!first && !second) {
        Pattern* pattern0 = nullptr;
        Pattern* pattern1 = nullptr;
        GetPatternsOfSides(sides, pattern0, pattern1);
        PatternBlock* block0 = pattern0 ? FindBlockOfPattern(pattern0) : nullptr;
        PatternBlock* block1 = pattern1 ? FindBlockOfPattern(pattern1) : nullptr;
        // Testing block0 for null matters: two patterns outside all blocks give null on both
        // sides, which would otherwise compare equal and return 3 instead of 5.
        if (block0 && block0 == block1) {
            block = block0;
            return 3;
        }
        return 5;
    }
    // Here first is set, as both cases without it have returned; past this test second is null, so
    // only side 0 lies on a block.
    if (first && second)
        return GroupDuplicatesBlockGroup(group, first) ? 6 : 0;
    if (!first->HoldsOwnerOfAny(sides[1]))
        return 4;
    block = first;
    return IsGroupOnBlockGroupLine(group, first) ? 6 : 1;
}

void PatternBlockManager::SplitPlainSewing(const SeamLinePairGroupList& groups, SeamLinePairGroupList& connectionsOut,
                                           SeamLinePairGroupList& plainOut) const
{
    for (SeamLinePairGroup* group : groups) {
        PatternBlock* block = nullptr;
        const int code = ClassifyConnection(group, block);
        // The same test as in AddSewing picks plain sewing. Codes 4 and 6, which AddSewing
        // refuses, go to connectionsOut with the rest, and a null group, classified as 5, goes to
        // plainOut.
        if (code == 3 || code == 5)
            plainOut.push_back(group);
        else
            connectionsOut.push_back(group);
    }
}

void PatternBlockManager::ConnectBlockToPattern(SeamLinePairGroupList& groups, bool select,
                                                UnReMultipleOperations* parentUndo)
{
    PatternEditor* editor = CurrentEditor();
    if (!editor)
        return;
    ClothItems items;
    if (parentUndo) {
        AddBlocksAndConnections(items, groups, select, parentUndo);
        SyncBlocksOfPatternConnections(groups, parentUndo);
        return;
    }
    auto record = std::make_unique<UnReMultipleOperations>(editor, QStringLiteral("Connect Block to Pattern"));
    // Passing the composite keeps AddBlocksAndConnections from pushing a record of its own.
    // Connecting comes before the sync, which generates pattern sewing from connections the block
    // must already hold.
    AddBlocksAndConnections(items, groups, select, record.get());
    SyncBlocksOfPatternConnections(groups, record.get());
    PushOrDrop(editor, std::move(record));
}

void PatternBlockManager::ConnectBlockToBlock(SeamLinePairGroupList& groups, bool select,
                                              UnReMultipleOperations* parentUndo)
{
    PatternEditor* editor = CurrentEditor();
    if (!editor)
        return;
    ClothItems items;
    SeamLinePairGroupList& held = items.GetPatternBlocks().GetBlockConnections();
    // The groups go in as block connections, so they land in blockConnections and not in the
    // connections of one block.
    held.insert(held.end(), groups.begin(), groups.end());
    // With a parent record the groups are only connected; the sync below runs only for the
    // composite made here.
    if (parentUndo) {
        AddBlocksAndConnections(items, SeamLinePairGroupList(false), select, parentUndo);
        return;
    }
    auto record = std::make_unique<UnReMultipleOperations>(editor, QStringLiteral("Connect Block to Block"));
    AddBlocksAndConnections(items, SeamLinePairGroupList(false), select, record.get());
    SyncBlocksOfBlockConnections(groups, record.get());
    PushOrDrop(editor, std::move(record));
}

bool PatternBlockManager::SyncBlocksOfPatternConnections(const SeamLinePairGroupList& groups,
                                                         UnReMultipleOperations* undo)
{
    PatternBlockList blocksOfGroups(false);
    // Side 0 is enough, since AddSewing swaps the sides where needed so that the block lies there.
    CollectBlocksOfSides(groups, false, blocksOfGroups);
    return SyncSewingOfBlocks(blocksOfGroups, undo);
}

bool PatternBlockManager::SyncBlocksOfBlockConnections(const SeamLinePairGroupList& groups,
                                                       UnReMultipleOperations* undo)
{
    PatternBlockList blocksOfGroups(false);
    CollectBlocksOfSides(groups, true, blocksOfGroups);
    return SyncSewingOfBlocks(blocksOfGroups, undo);
}

} // namespace Quilvane
