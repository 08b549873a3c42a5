/*
 * Takes an entry's bounds from its shape, or a default rectangle without one.
 */
#include "Source/PatternEditor/AlignEntry.h"

#include "Source/PatternEditor/Shape2D.h"

namespace Quilvane {

BoundingRectangle AlignEntry::GetBoundingRectangle() const
{
    return shape ? shape->GetBoundingRectangle() : BoundingRectangle();
}

} // namespace Quilvane
