#include "Source/PatternEditor/Pattern/PatternBlockList.h"

#include "Source/PatternEditor/Pattern/PatternBlock.h"

namespace Quilvane {

PatternBlock* PatternBlockList::FindBlockOfPattern(const Shape2D* pattern) const
{
    for (PatternBlock* block : listPatternBlock) {
        if (block && block->HasLinkedPattern(pattern))
            return block;
    }
    return nullptr;
}

} // namespace Quilvane
