/*
 * Flat table lookup with two guards: the declared frame and column counts, then the stored
 * vector's real size.
 */
#include "Source/Ingredient/Animation/BvhMotion.h"

namespace Quilvane {

double BvhMotion::Value(uint64_t frame, uint32_t column) const
{
    if (frame >= frameCount || column >= valuesPerFrame)
        return 0.0;
    const uint64_t index = frame * valuesPerFrame + column;
    return index < values.size() ? values[index] : 0.0;
}

} // namespace Quilvane
