/*
 * Holds the process-wide 2D drawing style, created on first use.
 */
#include "Source/PatternEditor/DrawStyle2D.h"

namespace Quilvane {

DrawStyle2D& GetDrawStyle2D()
{
    static DrawStyle2D style;
    return style;
}

} // namespace Quilvane
