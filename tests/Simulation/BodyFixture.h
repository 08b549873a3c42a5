#pragma once

// A closed sphere mesh for collision tests and benchmarks: rings of latitude
// between two poles, triangles wound outwards.

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Quilvane::Testing {

struct BodyMesh {
    std::vector<float> positions; // xyz per vertex
    std::vector<uint32_t> triangles;

    uint32_t VertexCount() const { return static_cast<uint32_t>(positions.size() / 3); }
    uint32_t TriangleCount() const { return static_cast<uint32_t>(triangles.size() / 3); }
    void Translate(float x, float y, float z)
    {
        for (size_t i = 0; i < positions.size(); i += 3) {
            positions[i] += x;
            positions[i + 1] += y;
            positions[i + 2] += z;
        }
    }
};

// rings ≥ 2 bands of latitude, segments ≥ 3 around: 2·segments·(rings − 1)
// triangles.
inline BodyMesh MakeSphere(float radius, uint32_t rings, uint32_t segments, float cx = 0.0f, float cy = 0.0f,
                           float cz = 0.0f)
{
    BodyMesh m;
    const float pi = 3.14159265f;
    m.positions.insert(m.positions.end(), {cx, cy + radius, cz}); // north pole
    for (uint32_t r = 1; r < rings; ++r) {
        const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
        for (uint32_t s = 0; s < segments; ++s) {
            const float phi = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            m.positions.insert(m.positions.end(),
                               {cx + radius * std::sin(theta) * std::cos(phi), cy + radius * std::cos(theta),
                                cz - radius * std::sin(theta) * std::sin(phi)});
        }
    }
    const uint32_t south = static_cast<uint32_t>(m.positions.size() / 3);
    m.positions.insert(m.positions.end(), {cx, cy - radius, cz});
    auto ring = [&](uint32_t r, uint32_t s) { return 1 + (r - 1) * segments + s % segments; };
    for (uint32_t s = 0; s < segments; ++s)
        m.triangles.insert(m.triangles.end(), {0, ring(1, s), ring(1, s + 1)});
    for (uint32_t r = 1; r + 1 < rings; ++r) {
        for (uint32_t s = 0; s < segments; ++s) {
            const uint32_t a = ring(r, s), b = ring(r, s + 1), c = ring(r + 1, s + 1), d = ring(r + 1, s);
            m.triangles.insert(m.triangles.end(), {a, d, c, a, c, b});
        }
    }
    for (uint32_t s = 0; s < segments; ++s)
        m.triangles.insert(m.triangles.end(), {south, ring(rings - 1, s + 1), ring(rings - 1, s)});
    return m;
}

// A capsule standing along y through (cx, cy, cz): a cylinder of the radius
// from y = −h to h between two hemispheres, with rings bands of latitude
// per hemisphere and segments around, triangles wound outwards. The poles
// are left open (a small ring of the radius · sin(90°/rings)), so that no
// triangle is degenerate.
inline BodyMesh MakeCapsule(float radius, float h, uint32_t rings, uint32_t segments, float cx = 0.0f, float cy = 0.0f,
                            float cz = 0.0f)
{
    BodyMesh m;
    const float pi = 3.14159265f;
    std::vector<std::pair<float, float>> profile; // (ring radius, y), top to bottom
    for (uint32_t k = 1; k <= rings; ++k) {
        const float a = 0.5f * pi * static_cast<float>(k) / static_cast<float>(rings);
        profile.emplace_back(radius * std::sin(a), h + radius * std::cos(a));
    }
    for (uint32_t k = 0; k < rings; ++k) {
        const float a = 0.5f * pi * static_cast<float>(k) / static_cast<float>(rings);
        profile.emplace_back(radius * std::cos(a), -h - radius * std::sin(a));
    }
    for (const auto& [r, y] : profile) {
        for (uint32_t s = 0; s < segments; ++s) {
            const float b = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            m.positions.insert(m.positions.end(), {cx + r * std::cos(b), cy + y, cz + r * std::sin(b)});
        }
    }
    const auto rows = static_cast<uint32_t>(profile.size());
    for (uint32_t k = 0; k + 1 < rows; ++k) {
        for (uint32_t s = 0; s < segments; ++s) {
            const uint32_t a = k * segments + s, b = k * segments + (s + 1) % segments;
            m.triangles.insert(m.triangles.end(), {a, b, a + segments, b, b + segments, a + segments});
        }
    }
    return m;
}

} // namespace Quilvane::Testing
