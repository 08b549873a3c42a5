#pragma once

// A double-precision 3-vector for the few computations that need more room
// than float gives: differences of floats are exact in double, and products
// of them keep far more of their digits.

#include <cmath>
#include <type_traits>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// The vector's coordinates may also be another number type with the same
// operations (the continuous passes take two doubles at a time in lanes).
template <class T>
struct Vec3Of {
    T x, y, z;
};

using dvec3 = Vec3Of<double>;

inline dvec3 DVec3From(const vec3& v)
{
    return {v.x, v.y, v.z};
}

template <class T>
inline Vec3Of<T> operator-(const Vec3Of<T>& a, const Vec3Of<T>& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

template <class T>
inline Vec3Of<T> operator+(const Vec3Of<T>& a, const Vec3Of<T>& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

template <class T>
inline Vec3Of<T> operator*(const Vec3Of<T>& a, std::type_identity_t<T> s)
{
    return {a.x * s, a.y * s, a.z * s};
}

template <class T>
inline T DVec3Dot(const Vec3Of<T>& a, const Vec3Of<T>& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <class T>
inline Vec3Of<T> DVec3Cross(const Vec3Of<T>& a, const Vec3Of<T>& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double DVec3Length(const dvec3& a)
{
    return std::sqrt(DVec3Dot(a, a));
}

inline double Abs(double a)
{
    return std::fabs(a);
}

// The sum of the absolute coordinates: at least the length, without a root.
// Another number type brings its own Abs beside it, where the call finds it.
template <class T>
inline T DVec3AbsSum(const Vec3Of<T>& a)
{
    return Abs(a.x) + Abs(a.y) + Abs(a.z);
}

} // namespace Quilvane
