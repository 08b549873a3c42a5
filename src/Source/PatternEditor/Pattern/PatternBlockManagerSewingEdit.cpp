// The design's answer to an edit of its sewing in the 2D window.

#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

namespace {

constexpr int kBlockToBlock = 1;
constexpr int kBlockToPattern = 2;

} // namespace

bool PatternBlockManager::UpdateFromSewingEdit(const SeamLinePairGroupList& groups, UnReMultipleOperations* undo)
{
    // Only block sewing drives generated sewing; an edited pattern-to-pattern
    // group stands as the user left it.
    SeamLinePairGroupList betweenBlocks(false);
    SeamLinePairGroupList toPatterns(false);
    for (SeamLinePairGroup* group : groups) {
        if (!group)
            continue;
        PatternBlock* block = nullptr;
        const int kind = ClassifyConnection(group, block);
        if (kind == kBlockToBlock && !betweenBlocks.Contains(group))
            betweenBlocks.push_back(group);
        else if (kind == kBlockToPattern && !toPatterns.Contains(group))
            toPatterns.push_back(group);
    }
    bool ok = true;
    if (!betweenBlocks.empty())
        ok = SyncBlocksOfBlockConnections(betweenBlocks, undo) && ok;
    if (!toPatterns.empty())
        ok = SyncBlocksOfPatternConnections(toPatterns, undo) && ok;
    return ok;
}

} // namespace Quilvane
