/*
 * Clears the virtual seam lists of the listed lines, passing over null entries.
 */
#include "Source/PatternEditor/Line.h"
#include "Source/PatternEditor/LineList.h"

namespace Quilvane {

void LineList::ClearVirtualSeamLinks()
{
    for (Line* line : *this) {
        if (line)
            line->ClearVirtualSeamLists();
    }
}

} // namespace Quilvane
