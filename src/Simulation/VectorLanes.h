#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstring>
#include <limits>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// A point's x, y and z in the low lanes, the fourth 0, read without touching
// the bytes after it. x and y come in one 8-byte load; a vec3 is only 4-byte
// aligned, so through memcpy.
inline __m128 Vec3ToLanes(const vec3& p)
{
    double pair;
    std::memcpy(&pair, &p.x, sizeof pair);
    const __m128 xy = _mm_castpd_ps(_mm_set_sd(pair));
    return _mm_movelh_ps(xy, _mm_load_ss(&p.z));
}

inline vec3 LanesToVec3(__m128 a)
{
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, a);
    return vec3(lanes[0], lanes[1], lanes[2]);
}

// A box's upper corner as (hi, ∞) and its lower one as (−∞, lo), for the
// overlap tests below.
inline __m128 BoxUpperLanes(const vec3& hi)
{
    return _mm_setr_ps(hi.x, hi.y, hi.z, std::numeric_limits<float>::infinity());
}

inline __m128 BoxLowerLanes(const vec3& lo)
{
    return _mm_setr_ps(-std::numeric_limits<float>::infinity(), lo.x, lo.y, lo.z);
}

// BoxesOverlap of the box of BoxUpperLanes / BoxLowerLanes with the box
// whose floats 0 to 3 are `low` and 2 to 5 `high` (minimum, then maximum):
// (min, max.x) ≤ (hi, ∞) and (−∞, lo) ≤ (min.z, max), the same six
// comparisons, NaN failing as there.
inline bool BoxLanesOverlap(__m128 low, __m128 high, __m128 upper, __m128 lower)
{
    return _mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(low, upper), _mm_cmple_ps(lower, high))) == 15;
}

// The same for the six floats of a box from `box` on.
inline bool BoxesOverlapLanes(const float* box, __m128 upper, __m128 lower)
{
    return BoxLanesOverlap(_mm_loadu_ps(box), _mm_loadu_ps(box + 2), upper, lower);
}

} // namespace Quilvane
#endif
