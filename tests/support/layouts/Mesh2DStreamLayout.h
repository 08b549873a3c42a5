#pragma once

// The 2D mesh in the stream form of older files: vertex count, the
// triangle count (of indices up to version 57), the indices, from version
// 239 the quad count and quads, the texture coordinates, up to version 226
// eight unused words, then the rest positions.

#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

// A 10 × 10 square from the origin in two triangles (0 1 2, 0 2 3), with
// texture coordinates at the unit square's corners and, from version 239,
// one quad over the four vertices.
ByteLayout Mesh2DSquareStream(int version);

} // namespace QuilvanixTest
