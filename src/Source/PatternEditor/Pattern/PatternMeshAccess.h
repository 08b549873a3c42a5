#pragma once

// Bounds-checked reading of a pattern's meshes for its topology and query
// code. The 3D mesh may hold fewer positions than its vertex count says (a
// pattern whose 3D shape is not made yet, or a short record): such a
// position reads as the origin instead of past the array.

#include <cstdint>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/HashTable.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

struct PatternMesh3DView {
    explicit PatternMesh3DView(const Pattern& pattern)
        : positions(pattern.GetPositions())
        , positionCount(pattern.GetPositions() != nullptr ? pattern.GetOwnVertexCount() : 0u)
        , vertexCount(pattern.GetVertexCount())
        , triangleCount(pattern.GetTriangleIndices() != nullptr ? pattern.GetTriangleCount3D() : 0u)
        , indices(pattern.GetTriangleIndices())
    {
    }

    vec3 Position(uint32_t vertex) const { return vertex < positionCount ? positions[vertex] : vec3(0.0f, 0.0f, 0.0f); }
    // Position of corner k of 3D triangle t (the origin for a triangle out of range).
    vec3 CornerPosition(uint32_t t, int k) const
    {
        return t < triangleCount ? Position(indices[3u * t + k]) : vec3(0.0f, 0.0f, 0.0f);
    }
    bool GetTriangle(uint32_t t, vec3 (&p)[3]) const
    {
        if (t >= triangleCount)
            return false;
        for (int k = 0; k < 3; ++k)
            p[k] = Position(indices[3u * t + k]);
        return true;
    }

    const vec3* positions;
    uint32_t positionCount;
    uint32_t vertexCount;
    uint32_t triangleCount;
    const uint32_t* indices;
};

// The corner (0, 1, 2) of 2D triangle t that is the vertex; −1 when the
// vertex is not a corner or t is out of range.
inline int FindCorner2D(const Pattern& pattern, uint32_t t, uint32_t vertex)
{
    if (t >= pattern.uiTriangleCount)
        return -1;
    for (int k = 0; k < 3; ++k) {
        if (pattern.baTri[3u * t + k] == vertex)
            return k;
    }
    return -1;
}

// The 2D rest position of a vertex, the origin when out of range.
inline vec2 Rest2D(const Pattern& pattern, uint32_t vertex)
{
    return vertex < pattern.baRest.size() ? pattern.baRest[vertex] : vec2(0.0f, 0.0f);
}

// Numbers the sides (a, b), (b, c), (c, a) of each triangle in order of
// first appearance, from 0, leaving out sides whose ends are one vertex;
// corners(t, a, b, c) gives the corners of triangle t. Empties the table
// first; returns the number of sides.
template <typename Corners>
uint32_t NumberTriangleSides(HashTable& table, uint32_t triangleCount, Corners corners)
{
    table.RemoveAll();
    table.SetBucketCount(3u * triangleCount);
    uint32_t next = 0;
    ElementInfo info;
    for (uint32_t t = 0; t < triangleCount; ++t) {
        uint32_t a, b, c;
        corners(t, a, b, c);
        const uint32_t sides[3][2] = {{a, b}, {b, c}, {c, a}};
        for (const auto& s : sides) {
            if (s[0] != s[1] && !table.Find(s[0], s[1], info))
                table.Insert(s[0], s[1], next++);
        }
    }
    return next;
}

} // namespace Quilvane
