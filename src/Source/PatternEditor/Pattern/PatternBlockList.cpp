/*
 * Finds a block in the list by comparing pointers from the front, so a repeated block gives its
 * first index.
 */
#include "Source/PatternEditor/Pattern/PatternBlockList.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"

namespace Quilvane {

int PatternBlockList::IndexOf(const Shape2D* block) const
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i] == block)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace Quilvane
