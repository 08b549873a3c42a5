#pragma once

// The 2D mesh in the stream form of older files: vertex count, the
// triangle count (of indices up to version 57), the indices, from version
// 239 the quad count and quads, the texture coordinates, up to version 226
// eight unused words, then the rest positions.

#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

// A 10 × 10 square from the origin in two triangles (0 1 2, 0 2 3), with
// texture coordinates at the unit square's corners and one quad over the
// four vertices.
struct Mesh2DStreamFields {
    std::vector<Quilvane::vec2> rest{{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}};
    std::vector<Quilvane::vec2> tex{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    std::vector<uint32_t> triangles{0, 1, 2, 0, 2, 3};
    std::vector<uint32_t> quads{0, 1, 2, 3};
    // Each of the eight words the reader passes over.
    uint32_t unusedWord = 0xDEADBEEFu;
};

ByteLayout Mesh2DStream(int version, const Mesh2DStreamFields& fields);

// The square of Mesh2DStreamFields.
ByteLayout Mesh2DSquareStream(int version);

} // namespace QuilvanixTest
