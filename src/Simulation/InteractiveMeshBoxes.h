#pragma once

#include <algorithm>
#include <cstdint>

#include "Simulation/Base/MathTypes.h"

// The arithmetic of the element boxes, shared by the box builders and the
// proximity pass that builds its boxes while it packs the elements.
namespace Quilvane::ElementBoxMath {

// The mean extent a pass without elements reports.
constexpr float kEmptyMeanExtent = 10.0f;

inline void Enclose(vec3& lo, vec3& hi, const vec3& p)
{
    lo.x = std::min(lo.x, p.x);
    lo.y = std::min(lo.y, p.y);
    lo.z = std::min(lo.z, p.z);
    hi.x = std::max(hi.x, p.x);
    hi.y = std::max(hi.y, p.y);
    hi.z = std::max(hi.z, p.z);
}

inline void Grow(vec3& lo, vec3& hi, float g)
{
    lo -= vec3(g, g, g);
    hi += vec3(g, g, g);
}

inline float Extent(const vec3& lo, const vec3& hi)
{
    return (hi.x - lo.x) + (hi.y - lo.y) + (hi.z - lo.z);
}

inline float MeanExtent(float sum, uint32_t count)
{
    return count == 0 ? kEmptyMeanExtent : sum / (3.0f * static_cast<float>(count));
}

// The box of a point, a segment and a triangle grown by g.
inline void PointBox(const vec3& p, float g, vec3& lo, vec3& hi)
{
    lo = p;
    hi = p;
    Grow(lo, hi, g);
}

inline void SegmentBox(const vec3& p, const vec3& q, float g, vec3& lo, vec3& hi)
{
    lo = p;
    hi = p;
    Enclose(lo, hi, q);
    Grow(lo, hi, g);
}

inline void CornerBox(const vec3& a, const vec3& b, const vec3& c, float g, vec3& lo, vec3& hi)
{
    lo = a;
    hi = a;
    Enclose(lo, hi, b);
    Enclose(lo, hi, c);
    Grow(lo, hi, g);
}

// The box of triangle c's corners at both ends of a step (x now, previous at
// its start), grown by g.
inline void SweptCornerBox(const vec3* x, const vec3* previous, const uint32_t* c, float g, vec3& lo, vec3& hi)
{
    lo = x[c[0]];
    hi = x[c[0]];
    for (int k = 0; k < 3; ++k) {
        Enclose(lo, hi, x[c[k]]);
        Enclose(lo, hi, previous[c[k]]);
    }
    Grow(lo, hi, g);
}

// The thick swept boxes of the solid pass: a vertex's path or a triangle's
// corners over the step, grown by m beyond the record's own thickness.
template <class Record>
inline void ThickSweptPointBox(const vec3* x, const vec3* previous, int64_t i, float m, Record& record)
{
    SegmentBox(previous[i], x[i], m + record.fThickness, record.vBoxMin, record.vBoxMax);
}

template <class Record>
inline void ThickSweptCornerBox(const vec3* x, const vec3* previous, const uint32_t* c, float m, Record& record)
{
    SweptCornerBox(x, previous, c, m + record.fThickness, record.vBoxMin, record.vBoxMax);
}

// Requests the lines of a record's box, vBoxMin through vBoxMax (Write 1:
// to be written), for walks over records that the step before has pushed
// out of the cache.
template <int Write = 0, class Record>
inline void RequestBoxLines(const Record& record)
{
    __builtin_prefetch(&record.vBoxMin, Write);
    __builtin_prefetch(reinterpret_cast<const char*>(&record.vBoxMax + 1) - 1, Write);
}

// The lines a thick box build reads and writes: the thickness and the box.
template <class Record>
inline void RequestThickBoxLines(const Record& record)
{
    __builtin_prefetch(&record.fThickness, 1);
    RequestBoxLines<1>(record);
}

} // namespace Quilvane::ElementBoxMath
