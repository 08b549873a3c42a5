#pragma once

// Small meshes for the 2D mesh tests.

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"

namespace QuilvanixTest {

// A grid of nx × ny squares of the given size from the origin, each cut
// into two counter-clockwise triangles along its rising diagonal.
inline Quilvane::Mesh2D GridMesh(uint32_t nx, uint32_t ny, float size, Quilvane::vec2 origin = {0.0f, 0.0f})
{
    std::vector<Quilvane::vec2> rest;
    for (uint32_t j = 0; j <= ny; ++j) {
        for (uint32_t i = 0; i <= nx; ++i)
            rest.push_back(Quilvane::vec2(origin.x + size * i, origin.y + size * j));
    }
    std::vector<uint32_t> tri;
    for (uint32_t j = 0; j < ny; ++j) {
        for (uint32_t i = 0; i < nx; ++i) {
            const uint32_t a = j * (nx + 1) + i;
            const uint32_t b = a + 1;
            const uint32_t c = a + nx + 2;
            const uint32_t d = a + nx + 1;
            tri.insert(tri.end(), {a, b, c, a, c, d});
        }
    }
    return Quilvane::Mesh2D(std::move(rest), std::move(tri));
}

// The triangles around each vertex.
inline std::vector<std::vector<uint32_t>> VertexTriangles(const Quilvane::Mesh2D& mesh)
{
    std::vector<std::vector<uint32_t>> around(mesh.uiVertexCount2D);
    for (uint32_t t = 0; t < mesh.uiTriangleCount; ++t) {
        for (int k = 0; k < 3; ++k)
            around[mesh.baTri[3 * t + k]].push_back(t);
    }
    return around;
}

} // namespace QuilvanixTest
