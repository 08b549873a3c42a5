#include "Source/PatternEditor/Pattern/PatternBlockManager.h"

namespace Quilvane {

void PatternBlockManager::AddBlocksAndConnections(ClothItems& items, const SeamLinePairGroupList& blockGroups,
                                                  bool select, UnReMultipleOperations* parentUndo)
{
}

void PatternBlockManager::AddNewBlock(PatternBlock* block, bool select, UnReMultipleOperations* parentUndo) {}

bool PatternBlockManager::AddSewing(SeamLinePairGroupList& groups, bool showMessages, bool addSymmetricTwins,
                                    UnReMultipleOperations* parentUndo)
{
    return false;
}

int PatternBlockManager::ClassifyConnection(SeamLinePairGroup* group, PatternBlock*& block) const
{
    return 0;
}

void PatternBlockManager::SplitPlainSewing(const SeamLinePairGroupList& groups, SeamLinePairGroupList& connectionsOut,
                                           SeamLinePairGroupList& plainOut) const
{
}

void PatternBlockManager::ConnectBlockToPattern(SeamLinePairGroupList& groups, bool select,
                                                UnReMultipleOperations* parentUndo)
{
}

void PatternBlockManager::ConnectBlockToBlock(SeamLinePairGroupList& groups, bool select,
                                              UnReMultipleOperations* parentUndo)
{
}

bool PatternBlockManager::SyncBlocksOfPatternConnections(const SeamLinePairGroupList& groups,
                                                         UnReMultipleOperations* undo)
{
    return false;
}

bool PatternBlockManager::SyncBlocksOfBlockConnections(const SeamLinePairGroupList& groups,
                                                       UnReMultipleOperations* undo)
{
    return false;
}

} // namespace Quilvane
