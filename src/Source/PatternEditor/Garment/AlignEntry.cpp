/*
 * Gives an entry's rectangle by asking its shape, or a default-made one without a shape.
 */
#include "Source/PatternEditor/Garment/AlignEntry.h"

#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

BoundingRectangle AlignEntry::GetBoundingRectangle() const
{
    return shape ? shape->GetBoundingRectangle() : BoundingRectangle();
}

} // namespace Quilvane
