/*
 * Has each listed line empty its own virtual-seam lists, skipping null entries; the lines stay
 * listed.
 */
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"

namespace Quilvane {

void LineList::ClearVirtualSeamLinks()
{
    for (Line* line : *this) {
        if (line)
            line->ClearVirtualSeamLists();
    }
}

} // namespace Quilvane
