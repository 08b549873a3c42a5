/*
 * Keeps blocks in step with the patterns linked to them, and turns sewing between blocks into
 * sewing between those patterns. After a move, patterns are handed to the block found for them,
 * connection kinds are refreshed and borders refitted, with links and borders stored for undo. The
 * sewing half deletes earlier generated groups, builds new ones from blockConnections and adds
 * them to the garment under one undo group. Both halves work on shared state: the editor's group
 * list, the library's selection, which deletion goes through, and the from-block mark that tells
 * generated groups from the rest.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReAdjustPatternBlockBorder.h"
#include "Source/PatternEditor/UnRe/UnReChangeConnectedRelationPatternBlockToPattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// Null when there is no library yet, so the methods below test the result before they touch sewing
// or patterns.
PatternEditor* CurrentEditor()
{
    Library* library = Library::GetInstance();
    return library ? library->GetPatternEditor() : nullptr;
}

// Selects the editor's active groups that pass the test and deletes them
// into undo; the number deleted.
template <class Test>
int DeleteEditorGroupsWhere(PatternEditor& editor, UnReMultipleOperations* undo, Test test)
{
    // Deletion works on the selection, so whatever was selected before must be cleared or it could
    // be deleted along with the matches. The library needs no null test here: an editor in hand
    // was obtained through it.
    Library::GetInstance()->ClearSelection();
    int count = 0;
    for (SeamLinePairGroup* group : editor.GetSeamLinePairGroups()) {
        if (group && group->IsActive() && test(*group)) {
            group->Select();
            ++count;
        }
    }
    // With no match the delete call is left out, so undo gets nothing from here. The selection has
    // been cleared all the same.
    if (count > 0)
        editor.DeleteSeamLinePairGroups(undo, false);
    return count;
}

// The side lines of a group that lie on blocks.
std::vector<ThickParametricLine*> BlockLinesOfSide(SeamLinePairGroup& group, int side)
{
    std::vector<ThickParametricLine*> lines;
    for (ThickParametricLine* line : group.GetSide(side)) {
        // A side may mix lines on blocks with lines on plain patterns; only the former can be
        // translated into pattern lines, so the result may be shorter than the side, or empty.
        if (line && dynamic_cast<PatternBlock*>(line->GetShape()))
            lines.push_back(line);
    }
    return lines;
}

// Generated groups that did not join the garment are ours to delete; the
// use taken before adding them keeps a group that the garment split from
// being deleted under us.
void ReleaseGenerated(PatternEditor& editor, const std::vector<SeamLinePairGroup*>& generated)
{
    for (SeamLinePairGroup* group : generated) {
        // This gives back the use taken in AddGeneratedSewing. A group survives if someone else
        // still counts a use of it or the editor lists it; one that meets neither condition has no
        // owner left and is deleted.
        group->DecreaseReferCount();
        if (group->GetReferCount() == 0 && !editor.GetSeamLinePairGroups().Contains(group))
            delete group;
    }
}

} // namespace

// Compares the block that holds the pattern now with the block found for it, and changes the links
// to match. The sets are only added to, so one call per pattern can gather the blocks of a whole
// selection. markChanged decides only whether changedBlocks is filled; the links change either
// way. The result is true only when a pattern without a block gains one.
bool PatternBlockManager::ReassignPatternToBlock(Shape2D* pattern, bool markChanged,
                                                 std::set<PatternBlock*>& changedBlocks,
                                                 std::set<PatternBlock*>& relatedBlocks,
                                                 std::set<Pattern*>& reassignedPatterns)
{
    if (!pattern || dynamic_cast<PatternBlock*>(pattern))
        return false;
    // Special kinds are not placed by this search. Trim patterns get their block from
    // RelinkTrimPatterns, which follows what they hang on.
    auto* plain = dynamic_cast<Pattern*>(pattern);
    if (!plain || plain->IsSpecialKind())
        return false;
    PatternBlock* oldBlock = FindBlockOfPattern(plain);
    PatternBlock* newBlock = FindBlockForPattern(plain, true);
    if (!oldBlock && !newBlock)
        return false;
    if (!oldBlock) {
        if (newBlock->AddLinkedPattern(plain, true))
            reassignedPatterns.insert(plain);
        if (markChanged)
            changedBlocks.insert(newBlock);
        return true;
    }
    // The pattern has left every block. The old block counts as changed only once it is empty: if
    // it held three patterns and loses one, it is not put into changedBlocks and keeps its border.
    if (!newBlock) {
        oldBlock->RemoveLinkedPattern(plain);
        if (markChanged && oldBlock->HasNoLinkedPatterns())
            changedBlocks.insert(oldBlock);
        return false;
    }
    // No link changes when the pattern stays in its block, but its move can still call for new
    // borders. The blocks of its linked patterns are gathered too, since those may lie in other
    // blocks.
    if (oldBlock == newBlock) {
        std::vector<Shape2D*> linked;
        CollectPatternWithLinked(plain, linked);
        for (Shape2D* shape : linked) {
            if (PatternBlock* block = FindBlockOfPattern(shape))
                relatedBlocks.insert(block);
        }
        return false;
    }
    newBlock->GetPatternConnections().DeselectAll();
    // Unlinking comes before linking, so the pattern is not held by both blocks at once. It counts
    // as reassigned only if the new block accepts it.
    oldBlock->RemoveLinkedPattern(plain);
    if (newBlock->AddLinkedPattern(plain, true))
        reassignedPatterns.insert(plain);
    if (markChanged) {
        changedBlocks.insert(newBlock);
        if (oldBlock->HasNoLinkedPatterns())
            changedBlocks.insert(oldBlock);
    }
    return false;
}

void PatternBlockManager::ReassignPatternsToBlocks(const std::vector<Shape2D*>& patterns, bool markChanged,
                                                   std::set<PatternBlock*>& changedBlocks,
                                                   std::set<PatternBlock*>& relatedBlocks,
                                                   std::set<Pattern*>& reassignedPatterns)
{
    if (!HasBlocks())
        return;
    for (Shape2D* pattern : patterns)
        ReassignPatternToBlock(pattern, markChanged, changedBlocks, relatedBlocks, reassignedPatterns);
    // One refresh after the last move is enough, because it walks the groups of the editor and of
    // the blocks rather than those of a single pattern.
    RefreshConnectionKinds();
}

// Patterns can change block only in modular design mode. In other modes the links stay as they are
// and just the borders follow the moved patterns, which always counts as success.
bool PatternBlockManager::UpdateBlocksAfterTransform(const std::vector<Shape2D*>& selection, bool markChanged,
                                                     UnReMultipleOperations* parentUndo)
{
    Library* library = Library::GetInstance();
    if (!library || library->GetPlayMode() != PlayModeModularDesign) {
        FitBordersAroundPatterns(selection, parentUndo);
        return true;
    }
    return SetConnectionBetweenBlockAndPattern(selection, markChanged, parentUndo);
}

// Moves the selected patterns to the blocks found for them, refits the borders and records both as
// one undo step, or as part of parentUndo if one is given. False means that nothing was changed:
// no editor, no blocks, or a block among the selected shapes.
bool PatternBlockManager::SetConnectionBetweenBlockAndPattern(const std::vector<Shape2D*>& selection, bool markChanged,
                                                              UnReMultipleOperations* parentUndo)
{
    PatternEditor* editor = CurrentEditor();
    if (!editor || !HasBlocks())
        return false;
    std::vector<Shape2D*> patterns;
    for (Shape2D* shape : selection) {
        Shape2D* owner = shape ? shape->GetOwnerPattern() : nullptr;
        if (!owner)
            continue;
        // A selected block turns the whole call down. This test runs before any link is touched,
        // so there is nothing to take back.
        if (dynamic_cast<PatternBlock*>(owner))
            return false;
        patterns.push_back(owner);
    }

    // The links of every block are copied, not just those of the selection, because
    // RefreshConnectionKinds ends by relinking trim patterns and so can alter blocks that the
    // selection never names. The copy has to precede the first reassignment.
    PatternBlockLinkState linksBefore;
    for (PatternBlock* block : blocks) {
        if (block)
            linksBefore.emplace_back(block, block->GetLinkedPatterns());
    }

    std::set<PatternBlock*> changedBlocks;
    std::set<PatternBlock*> relatedBlocks;
    std::set<Pattern*> reassignedPatterns;
    for (Shape2D* pattern : patterns)
        ReassignPatternToBlock(pattern, markChanged, changedBlocks, relatedBlocks, reassignedPatterns);
    RefreshConnectionKinds();

    // The border states feed the undo record, so a block's outline and matrix are stored ahead of
    // the loop that refits it.
    PatternBlockBorderMap borders;
    for (PatternBlock* block : changedBlocks)
        StoreBorderState(block, borders);
    for (PatternBlock* block : changedBlocks)
        block->CenterPatternsAndFit();
    for (PatternBlock* block : relatedBlocks) {
        borders.erase(block);
        StoreBorderState(block, borders);
    }
    for (PatternBlock* block : relatedBlocks)
        block->FitBorderToLinkedPatterns();

    auto borderRecord = std::make_unique<UnReAdjustPatternBlockBorder>(editor, std::move(borders));
    auto linkRecord =
        std::make_unique<UnReChangeConnectedRelationPatternBlockToPattern>(editor, std::move(linksBefore));
    if (parentUndo) {
        parentUndo->Add(std::move(linkRecord));
        parentUndo->Add(std::move(borderRecord));
        return true;
    }
    auto record =
        std::make_unique<UnReMultipleOperations>(editor, QStringLiteral("Set Connection Between Block and Pattern"));
    record->Add(std::move(linkRecord));
    record->Add(std::move(borderRecord));
    editor->PushUndo(record.release());
    return true;
}

void PatternBlockManager::FitBordersAroundPatterns(const std::vector<Shape2D*>& selection,
                                                   UnReMultipleOperations* parentUndo)
{
    PatternEditor* editor = CurrentEditor();
    if (!editor || !HasBlocks())
        return;
    // A set, because several selected patterns often share a block, and each block should be
    // stored and fitted once.
    std::set<PatternBlock*> touched;
    for (Shape2D* shape : selection) {
        if (!shape || dynamic_cast<PatternBlock*>(shape))
            continue;
        Shape2D* owner = shape->GetOwnerPattern();
        if (!owner)
            return;
        std::vector<Shape2D*> linked;
        CollectPatternWithLinked(owner, linked);
        for (Shape2D* pattern : linked) {
            if (PatternBlock* block = FindBlockOfPattern(pattern))
                touched.insert(block);
        }
    }
    PatternBlockBorderMap borders;
    for (PatternBlock* block : touched)
        StoreBorderState(block, borders);
    for (PatternBlock* block : touched)
        block->FitBorderToLinkedPatterns();
    auto record = std::make_unique<UnReAdjustPatternBlockBorder>(editor, std::move(borders));
    if (parentUndo)
        parentUndo->Add(std::move(record));
    else
        editor->PushUndo(record.release());
}

// Translates each block connection into groups of pattern lines and appends them to out. The
// groups are newly allocated and have no owner yet: the caller must add them to the garment or
// delete them, as AddGeneratedSewing and MarkSyncedSewing do.
void PatternBlockManager::GeneratePatternSewing(const SeamLinePairGroupList& connections,
                                                SeamLinePairGroupList& out) const
{
    for (SeamLinePairGroup* connection : connections) {
        if (!connection)
            continue;
        std::vector<ThickParametricLine*> collected[2];
        bool sound = true;
        // The second side is collected even if the first one fails. The cleanup below walks both
        // vectors, so lines gathered before or after the failure are deleted with the rest.
        for (int side = 0; side < 2; ++side) {
            if (!CollectPatternLinesOfBlockLines(BlockLinesOfSide(*connection, side), collected[side]))
                sound = false;
        }
        if (!sound) {
            for (auto& lines : collected) {
                for (ThickParametricLine* line : lines)
                    delete line;
            }
            continue;
        }
        std::vector<ThickParametricLine*>& first = collected[0];
        std::vector<ThickParametricLine*>& second = collected[1];
        // Equal counts on a plain line-to-line connection are sewn piece by piece. If each block
        // line yields three pattern lines, three groups result, pairing first with first, second
        // with second and so on. With three against two, or with several block lines on a side, no
        // such pairing is given, so all the lines go into one group.
        const bool oneToOne = connection->GetSide(0).size() == 1 && connection->GetSide(1).size() == 1 &&
                              first.size() >= 2 && first.size() == second.size();
        if (oneToOne) {
            for (size_t k = 0; k < first.size(); ++k) {
                auto* group = new SeamLinePairGroup();
                group->AddSideLine(first[k], 0, false);
                group->AddSideLine(second[k], 1, false);
                group->SetFromBlock(true);
                out.push_back(group);
            }
            continue;
        }
        auto* group = new SeamLinePairGroup();
        for (ThickParametricLine* line : first)
            group->AddSideLine(line, 0, false);
        for (ThickParametricLine* line : second)
            group->AddSideLine(line, 1, false);
        group->SetFromBlock(true);
        out.push_back(group);
    }
}

// Deletion is limited to the given blocks, yet AddGeneratedSewing builds sewing from all block
// connections. Groups of other blocks that would then be doubled are removed there by the overlap
// test. Having nothing to do counts as success.
bool PatternBlockManager::SyncSewingOfBlocks(const PatternBlockList& ofBlocks, UnReMultipleOperations* undo)
{
    PatternEditor* editor = CurrentEditor();
    if (!editor || !HasBlocks() || ofBlocks.empty())
        return true;
    // The work goes into a group of its own, so that a failure can take
    // back the deletions before the caller's record sees them.
    auto work = std::make_unique<UnReMultipleOperations>(editor, QStringLiteral("Sync Pattern-Block Seam"));
    DeleteSyncedSewingOfBlocks(ofBlocks, work.get());
    return AddGeneratedSewing(*editor, std::move(work), undo);
}

// Without block connections the call ends before any deletion, so sewing already in the garment
// stays.
bool PatternBlockManager::SyncAllSewing(UnReMultipleOperations* undo)
{
    PatternEditor* editor = CurrentEditor();
    if (!editor || !HasBlocks() || blockConnections.empty())
        return true;
    auto work = std::make_unique<UnReMultipleOperations>(editor, QStringLiteral("Sync Pattern-Block Seam"));
    DeleteSyncedSewing(work.get());
    return AddGeneratedSewing(*editor, std::move(work), undo);
}

// Takes over work, which already holds the caller's deletions, and adds the overlap deletions and
// the new sewing to it. On success the filled group goes to undo, or to the editor when undo is
// null. On failure it is undone as a whole, so the garment gets its former sewing back and the
// caller's record is left untouched.
bool PatternBlockManager::AddGeneratedSewing(PatternEditor& editor, std::unique_ptr<UnReMultipleOperations> work,
                                             UnReMultipleOperations* undo)
{
    SeamLinePairGroupList generated(false);
    GeneratePatternSewing(blockConnections, generated);
    if (!generated.empty()) {
        // Sewing already lying where a generated group will go must be removed first, or the same
        // lines would be sewn twice.
        DeleteOverlappedSewing(generated, work.get());
        // The pointers are copied before AddSewing, so that the uses taken here are given back to
        // exactly the same groups, whatever becomes of the list.
        std::vector<SeamLinePairGroup*> made(generated.begin(), generated.end());
        for (SeamLinePairGroup* group : made)
            group->IncreaseReferCount();
        const bool added = AddSewing(generated, false, false, work.get());
        // Stands before the test of the result, so the uses are given back whether or not the
        // sewing was added.
        ReleaseGenerated(editor, made);
        if (!added) {
            qCInfo(lcModel) << "sync failed!";
            if (work->Count() > 0)
                editor.UndoAndDiscard(work.release());
            ShowMessageBox(QStringLiteral("The sewing between the blocks could not be synchronised."));
            return false;
        }
    }
    // An empty group is dropped, which spares the user an undo step that does nothing.
    if (work->Count() > 0) {
        if (undo)
            undo->Add(std::move(work));
        else
            editor.PushUndo(work.release());
    }
    return true;
}

// Restores the from-block mark by comparison: sewing is generated afresh from the block
// connections, and an editor group that overlaps any of it is marked. The mark is only set here,
// never cleared. The generated groups serve as a pattern to compare with and are deleted at the
// end.
void PatternBlockManager::MarkSyncedSewing()
{
    PatternEditor* editor = CurrentEditor();
    if (!editor)
        return;
    SeamLinePairGroupList generated(false);
    GeneratePatternSewing(blockConnections, generated);
    for (SeamLinePairGroup* group : editor->GetSeamLinePairGroups()) {
        if (!group)
            continue;
        for (SeamLinePairGroup* made : generated) {
            if (SewingGroupsOverlap(*group, *made)) {
                group->SetFromBlock(true);
                break;
            }
        }
    }
    for (SeamLinePairGroup* made : generated)
        delete made;
}

int PatternBlockManager::DeleteSyncedSewingOfBlocks(const PatternBlockList& ofBlocks, UnReMultipleOperations* undo)
{
    PatternEditor* editor = CurrentEditor();
    if (!editor)
        return 0;
    // One line on a pattern of a listed block is enough, on either side. A seam between a listed
    // and an unlisted block is therefore deleted too.
    return DeleteEditorGroupsWhere(*editor, undo, [&](SeamLinePairGroup& group) {
        if (!group.IsFromBlock())
            return false;
        for (int side = 0; side < 2; ++side) {
            for (ThickParametricLine* line : group.GetSide(side)) {
                PatternBlock* block = line ? FindBlockOfPattern(line->GetShape()) : nullptr;
                if (block && std::find(ofBlocks.begin(), ofBlocks.end(), block) != ofBlocks.end())
                    return true;
            }
        }
        return false;
    });
}

int PatternBlockManager::DeleteSyncedSewing(UnReMultipleOperations* undo)
{
    PatternEditor* editor = CurrentEditor();
    if (!editor)
        return 0;
    Library::GetInstance()->ClearSelection();
    // The test below reads the stored connection kind, so the kinds must be brought up to date
    // first.
    RefreshConnectionKinds();
    return DeleteEditorGroupsWhere(
        *editor, undo, [](SeamLinePairGroup& group) { return group.IsFromBlock() && group.GetConnectionKind() == 3; });
}

int PatternBlockManager::DeleteOverlappedSewing(const SeamLinePairGroupList& groups, UnReMultipleOperations* undo)
{
    PatternEditor* editor = CurrentEditor();
    if (!editor)
        return 0;
    return DeleteEditorGroupsWhere(*editor, undo, [&](SeamLinePairGroup& group) {
        for (SeamLinePairGroup* made : groups) {
            if (made && SewingGroupsOverlap(group, *made))
                return true;
        }
        return false;
    });
}

// Groups live in three places: the editor's list, each block's pattern connections and the
// connections between blocks. The last two are refreshed even without an editor. The call also
// changes links, since it ends by relinking the trim patterns.
void PatternBlockManager::RefreshConnectionKinds()
{
    if (PatternEditor* editor = CurrentEditor()) {
        for (SeamLinePairGroup* group : editor->GetSeamLinePairGroups()) {
            if (group)
                group->UpdateConnectionKind(true);
        }
    }
    for (PatternBlock* block : blocks) {
        if (!block)
            continue;
        for (SeamLinePairGroup* group : block->GetPatternConnections()) {
            if (group)
                group->UpdateConnectionKind(true);
        }
    }
    for (SeamLinePairGroup* group : blockConnections) {
        if (group)
            group->UpdateConnectionKind(true);
    }
    RelinkTrimPatterns();
}

void PatternBlockManager::RelinkTrimPatterns()
{
    PatternEditor* editor = CurrentEditor();
    if (blocks.empty() || !editor)
        return;
    // A trim pattern belongs to the block of what it hangs on.
    const auto relink = [this](Pattern* pattern, PatternBlock* block) {
        // With no block found the pattern is dropped from the blocks. The HoldsPattern test keeps
        // it from being listed twice, as this runs on every refresh.
        if (!block)
            DropPattern(pattern);
        else if (!block->HoldsPattern(pattern))
            block->GetLinkedPatterns().push_back(pattern);
    };
    // The walk uses a copy of the list, so it does not depend on the editor's own list staying
    // unchanged while patterns are relinked.
    const std::vector<Shape2D*> patterns(editor->GetPatterns().begin(), editor->GetPatterns().end());
    for (Shape2D* shape : patterns) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern || dynamic_cast<PatternBlock*>(pattern))
            continue;
        switch (pattern->GetPatternSubclassCode()) {
        case 1:
            if (editor->FindPipingByPattern(pattern))
                relink(pattern, FindBlockForPattern(pattern, false));
            break;
        case 2: {
            const auto* button = dynamic_cast<const ButtonBase*>(pattern);
            if (!button || !pattern->IsSpecialKind())
                break;
            // A button goes by the pattern its first anchor line lies on, not by its own position.
            IPatternPiece* anchor = button->GetFirstAnchorLine();
            relink(pattern, FindBlockOfPattern(anchor ? anchor->GetPatternShape() : nullptr));
            break;
        }
        default: break;
        }
    }
}

// Gathers the pattern, the shapes chained to it by GetNext, and the same for its partner. If A
// leads to B and back to A, and the partner C stands alone, out receives A, B, C. Shapes already
// in out are not added again, so a partner within the same ring does no harm.
void PatternBlockManager::CollectPatternWithLinked(Shape2D* pattern, std::vector<Shape2D*>& out)
{
    if (!pattern)
        return;
    auto addRing = [&out](Shape2D* start) {
        Shape2D* shape = start;
        do {
            if (shape && std::find(out.begin(), out.end(), shape) == out.end())
                out.push_back(shape);
            // The walk ends at null or back at its start, so it handles both open chains and
            // closed rings.
            shape = dynamic_cast<Shape2D*>(shape->GetNext());
        } while (shape && shape != start);
    };
    addRing(pattern);
    if (auto* partner = dynamic_cast<Shape2D*>(pattern->GetPartner()))
        addRing(partner);
}

void PatternBlockManager::StoreBorderState(PatternBlock* block, PatternBlockBorderMap& states) const
{
    if (!block)
        return;
    std::vector<vec2> positions;
    for (Point* point : block->GetPointList()) {
        if (point)
            positions.push_back(point->GetPosition2D());
    }
    // Positions and matrix are kept together because the points are relative to the matrix. A
    // second call for the same block replaces the earlier state.
    states[block] = PatternBlockBorderState(std::move(positions), block->GetLocalMatrix());
}

} // namespace Quilvane
