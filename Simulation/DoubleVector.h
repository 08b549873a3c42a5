#pragma once

// A double-precision 3-vector for the few computations that need more room
// than float gives: differences of floats are exact in double, and products
// of them keep far more of their digits.

#include <cmath>

#include "Simulation/MathTypes.h"

namespace Quilvane {

struct dvec3 {
    double x, y, z;
};

inline dvec3 DVec3From(const vec3& v)
{
    return {v.x, v.y, v.z};
}

inline dvec3 operator-(const dvec3& a, const dvec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline dvec3 operator+(const dvec3& a, const dvec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline dvec3 operator*(const dvec3& a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}

inline double DVec3Dot(const dvec3& a, const dvec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline dvec3 DVec3Cross(const dvec3& a, const dvec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double DVec3Length(const dvec3& a)
{
    return std::sqrt(DVec3Dot(a, a));
}

} // namespace Quilvane
