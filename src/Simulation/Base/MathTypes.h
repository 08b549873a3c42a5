#pragma once

// The single-precision value types of all geometry. Plain aggregates of
// floats: default construction leaves the components unset (they sit in the
// innermost loops of meshing, simulation and drawing), so code that needs
// zero or identity writes it. Matrices are column-major: row r, column c is
// element c * N + r.

#include <cmath>
#include <cstddef>

namespace Quilvane {

struct vec2 {
    float x, y;
    vec2() = default;
    constexpr vec2(float x_, float y_) : x(x_), y(y_) {}
};

struct vec3 {
    float x, y, z;
    vec3() = default;
    constexpr vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

struct vec4 {
    float x, y, z, w;
    vec4() = default;
    constexpr vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

struct mat2 {
    float m[4];
    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};

struct mat3 {
    float m[9];
    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};

struct mat4 {
    float m[16];
    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};

static_assert(sizeof(vec2) == 8 && sizeof(vec3) == 12 && sizeof(vec4) == 16);
static_assert(sizeof(mat3) == 36 && sizeof(mat4) == 64);

// Whether every component is a finite number (values read from files and
// settings are checked with these before use).
inline bool IsFinite(const vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool IsFinite(const vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const vec4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}
template <std::size_t N>
bool AllFiniteComponents(const float (&m)[N])
{
    for (float value : m) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}
inline bool IsFinite(const mat3& m)
{
    return AllFiniteComponents(m.m);
}
inline bool IsFinite(const mat4& m)
{
    return AllFiniteComponents(m.m);
}

} // namespace Quilvane
