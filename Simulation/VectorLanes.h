#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstring>

#include "Simulation/MathTypes.h"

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

} // namespace Quilvane
#endif
