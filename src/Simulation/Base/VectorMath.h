#pragma once

// Operations on vec2, vec3 and vec4. Every sum is evaluated left to right as
// written (the build turns off contraction into fused multiply-adds), so the
// results are bit-for-bit the same on every machine and callers may compare
// exact values.

#include <cmath>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// --- componentwise arithmetic, as copies and in place ---

// One operator a line, so that the three sizes read as a table.
// clang-format off
inline vec2 operator+(const vec2& a, const vec2& b) { return vec2(a.x + b.x, a.y + b.y); }
inline vec2 operator-(const vec2& a, const vec2& b) { return vec2(a.x - b.x, a.y - b.y); }
inline vec2 operator-(const vec2& a) { return vec2(-a.x, -a.y); }
inline vec2 operator*(const vec2& a, float s) { return vec2(a.x * s, a.y * s); }
inline vec2 operator*(float s, const vec2& a) { return vec2(s * a.x, s * a.y); }
inline vec2& operator+=(vec2& a, const vec2& b) { a.x += b.x; a.y += b.y; return a; }
inline vec2& operator-=(vec2& a, const vec2& b) { a.x -= b.x; a.y -= b.y; return a; }
inline vec2& operator*=(vec2& a, float s) { a.x *= s; a.y *= s; return a; }

inline vec3 operator+(const vec3& a, const vec3& b) { return vec3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline vec3 operator-(const vec3& a, const vec3& b) { return vec3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline vec3 operator-(const vec3& a) { return vec3(-a.x, -a.y, -a.z); }
inline vec3 operator*(const vec3& a, float s) { return vec3(a.x * s, a.y * s, a.z * s); }
inline vec3 operator*(float s, const vec3& a) { return vec3(s * a.x, s * a.y, s * a.z); }
inline vec3& operator+=(vec3& a, const vec3& b) { a.x += b.x; a.y += b.y; a.z += b.z; return a; }
inline vec3& operator-=(vec3& a, const vec3& b) { a.x -= b.x; a.y -= b.y; a.z -= b.z; return a; }
inline vec3& operator*=(vec3& a, float s) { a.x *= s; a.y *= s; a.z *= s; return a; }

inline vec4 operator+(const vec4& a, const vec4& b) { return vec4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline vec4 operator-(const vec4& a, const vec4& b) { return vec4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline vec4 operator-(const vec4& a) { return vec4(-a.x, -a.y, -a.z, -a.w); }
inline vec4 operator*(const vec4& a, float s) { return vec4(a.x * s, a.y * s, a.z * s, a.w * s); }
inline vec4 operator*(float s, const vec4& a) { return vec4(s * a.x, s * a.y, s * a.z, s * a.w); }
inline vec4& operator+=(vec4& a, const vec4& b) { a.x += b.x; a.y += b.y; a.z += b.z; a.w += b.w; return a; }
inline vec4& operator-=(vec4& a, const vec4& b) { a.x -= b.x; a.y -= b.y; a.z -= b.z; a.w -= b.w; return a; }
inline vec4& operator*=(vec4& a, float s) { a.x *= s; a.y *= s; a.z *= s; a.w *= s; return a; }
// clang-format on

// Componentwise product (a.x·b.x, a.y·b.y, a.z·b.z), e.g. applying axis scales.
inline vec3 Vec3ComponentProduct(const vec3& a, const vec3& b)
{
    return vec3(a.x * b.x, a.y * b.y, a.z * b.z);
}

// v += w·s, componentwise.
inline void Vec3AddScaled(vec3& v, const vec3& w, float s)
{
    v.x += w.x * s;
    v.y += w.y * s;
    v.z += w.z * s;
}

// A vec4 from four floats (colours as r, g, b, a).
inline vec4 Vec4Set(float x, float y, float z, float w)
{
    return vec4(x, y, z, w);
}

// --- products and lengths ---

inline float Vec3Dot(const vec3& a, const vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Vec4Dot(const vec4& a, const vec4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// π in single precision, as every angle conversion takes it.
constexpr float kPi = 3.1415927f;

// Right-handed: Vec3Cross(x axis, y axis) is the z axis.
inline vec3 Vec3Cross(const vec3& a, const vec3& b)
{
    return vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline float Vec2Length(const vec2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}
inline float Vec3Length(const vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Euclidean distance between two plane points.
inline float Vec2Distance(const vec2& a, const vec2& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// 2·(n·v)·n − v: v mirrored about the line of the unit vector n.
inline vec3 Vec3Reflect(const vec3& n, const vec3& v)
{
    const float d = 2.0f * Vec3Dot(n, v);
    return vec3(d * n.x - v.x, d * n.y - v.y, d * n.z - v.z);
}

// In place v −= (v·n)·n for a unit n: v keeps only its part across n.
inline void Vec3RemoveComponent(vec3& v, const vec3& n)
{
    const float d = Vec3Dot(v, n);
    v.x -= d * n.x;
    v.y -= d * n.y;
    v.z -= d * n.z;
}

// --- normalisation rules ---
// Geometric code everywhere relies on these fallbacks: a degenerate vector
// becomes the x axis instead of NaN.

// Divides v by its length when the length is at least 1e-5, otherwise sets v
// to (1, 0, 0). Returns the length before normalising.
inline float Vec3Normalize(vec3& v)
{
    const float l = Vec3Length(v);
    if (l >= 1e-5f) {
        v.x /= l;
        v.y /= l;
        v.z /= l;
    } else {
        v = vec3(1.0f, 0.0f, 0.0f);
    }
    return l;
}

// Copy form of Vec3Normalize.
inline vec3 Vec3Normalized(vec3 v)
{
    Vec3Normalize(v);
    return v;
}

// Divides v by its length when the length is above 1e-5 (strictly), otherwise
// sets v to (1, 0). Returns the length before normalising.
inline float Vec2Normalize(vec2& v)
{
    const float l = Vec2Length(v);
    if (l > 1e-5f) {
        v.x /= l;
        v.y /= l;
    } else {
        v = vec2(1.0f, 0.0f);
    }
    return l;
}

// Direction angle of (x, y) in degrees, counter-clockwise from +x, in
// [0, 360). A vector not longer than 1e-5 (or NaN) counts as (1, 0) and gives 0.
float Vec2AngleDegrees(float x, float y);

} // namespace Quilvane
