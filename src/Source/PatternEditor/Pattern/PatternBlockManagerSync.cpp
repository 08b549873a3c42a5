#include "Source/PatternEditor/Pattern/PatternBlockManager.h"

namespace Quilvane {

bool PatternBlockManager::ReassignPatternToBlock(Shape2D* pattern, bool markChanged,
                                                 std::set<PatternBlock*>& changedBlocks,
                                                 std::set<PatternBlock*>& relatedBlocks,
                                                 std::set<Pattern*>& reassignedPatterns)
{
    return false;
}

void PatternBlockManager::ReassignPatternsToBlocks(const std::vector<Shape2D*>& patterns, bool markChanged,
                                                   std::set<PatternBlock*>& changedBlocks,
                                                   std::set<PatternBlock*>& relatedBlocks,
                                                   std::set<Pattern*>& reassignedPatterns)
{
}

bool PatternBlockManager::UpdateBlocksAfterTransform(const std::vector<Shape2D*>& selection, bool markChanged,
                                                     UnReMultipleOperations* parentUndo)
{
    return false;
}

bool PatternBlockManager::SetConnectionBetweenBlockAndPattern(const std::vector<Shape2D*>& selection, bool markChanged,
                                                              UnReMultipleOperations* parentUndo)
{
    return false;
}

void PatternBlockManager::FitBordersAroundPatterns(const std::vector<Shape2D*>& selection,
                                                   UnReMultipleOperations* parentUndo)
{
}

void PatternBlockManager::GeneratePatternSewing(const SeamLinePairGroupList& connections,
                                                SeamLinePairGroupList& out) const
{
}

bool PatternBlockManager::SyncSewingOfBlocks(const PatternBlockList& ofBlocks, UnReMultipleOperations* undo)
{
    return false;
}

bool PatternBlockManager::SyncAllSewing(UnReMultipleOperations* undo)
{
    return false;
}

void PatternBlockManager::MarkSyncedSewing() {}

int PatternBlockManager::DeleteSyncedSewingOfBlocks(const PatternBlockList& ofBlocks, UnReMultipleOperations* undo)
{
    return 0;
}

int PatternBlockManager::DeleteSyncedSewing(UnReMultipleOperations* undo)
{
    return 0;
}

int PatternBlockManager::DeleteOverlappedSewing(const SeamLinePairGroupList& groups, UnReMultipleOperations* undo)
{
    return 0;
}

void PatternBlockManager::RefreshConnectionKinds() {}

void PatternBlockManager::RelinkTrimPatterns() {}

void PatternBlockManager::CollectPatternWithLinked(Shape2D* pattern, std::vector<Shape2D*>& out) {}

void PatternBlockManager::StoreBorderState(PatternBlock* block, PatternBlockBorderMap& states) const {}

} // namespace Quilvane
