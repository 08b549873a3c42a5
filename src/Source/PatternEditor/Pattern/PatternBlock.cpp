#include "Source/PatternEditor/Pattern/PatternBlock.h"

#include <algorithm>

namespace Quilvane {

bool PatternBlock::HasLinkedPattern(const Shape2D* pattern) const
{
    return pattern != nullptr &&
           std::find(listLinkedPattern.begin(), listLinkedPattern.end(), pattern) != listLinkedPattern.end();
}

} // namespace Quilvane
