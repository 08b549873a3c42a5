#pragma once

// Patterns with a mesh given directly (no meshing) for the topology and
// mesh-query tests.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace QuilvanixTest {

// A Library with one colourway and one fabric, which a new pattern takes.
class PatternMeshTest : public ::testing::Test {
protected:
    void SetUp() override { AddTestFabric(); }
};

// The triangles around each 2D vertex, as the pattern keeps them after a mesh change.
inline void FillVertexTriangles2D(Quilvane::Pattern& pattern)
{
    pattern.arrVertexTriangles2D.assign(pattern.uiVertexCount2D, {});
    for (uint32_t t = 0; t < pattern.uiTriangleCount; ++t)
        for (int k = 0; k < 3; ++k)
            pattern.arrVertexTriangles2D[pattern.baTri[3u * t + k]].push_back(t);
}

// A strip of 2 × 2 squares of 10 mm, each cut into two triangles along its
// diagonal from the lower left: vertices 0 1 2 along y = 0, 3 4 5 along y = 10.
//   3---4---5
//   | / | / |
//   0---1---2
inline std::unique_ptr<Quilvane::Pattern> MakeStripPattern()
{
    return MakeMeshPattern({Quilvane::vec2(0, 0), Quilvane::vec2(10, 0), Quilvane::vec2(20, 0), Quilvane::vec2(0, 10),
                            Quilvane::vec2(10, 10), Quilvane::vec2(20, 10)},
                           {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4});
}

} // namespace QuilvanixTest
