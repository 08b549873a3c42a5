/*
 * Tells how many values one key of each curve kind takes and checks that a curve holds enough
 * entries for its count.
 */
#include "Source/Ingredient/AnimationCurveSource.h"

namespace Quilvane {

uint32_t AnimationCurveSource::Width(Kind kind)
{
    switch (kind) {
    case Kind::Float: return 1;
    case Kind::Float2: return 2;
    case Kind::Float3: return 3;
    case Kind::Float4: return 4;
    case Kind::Float4x4: return 16;
    case Kind::Name: return 0;
    }
    return 0;
}

bool AnimationCurveSource::IsComplete() const
{
    if (kind == Kind::Name)
        return static_cast<uint64_t>(names.size()) >= count;
    // Multiplied in 64 bits; a count of 3 in Float3 needs 9 values.
    return static_cast<uint64_t>(values.size()) >= static_cast<uint64_t>(count) * Width(kind);
}

} // namespace Quilvane
