#pragma once

// The body of the older fabric files (".fab", versions below 100): the
// version, the name, the face flags (one byte up to version 3, two from 4),
// the colourway rows (a row-list header from version 8 whose two fields swap
// after 9; face-flag blocks from 3), the physical block, the texture mapping
// up to version 2 and the roll size from 12. From version 100 the body is one
// value map, which the fabric writer makes.

#include <cstdint>

#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

// The physical block of a fabric file of the version: the name "Stored",
// stiffnesses 0.001 to 0.007, the buckling ratio (and ratio + 0.5 for the
// weft from version 5), friction 0.3, and from version 13 an unsorted stretch
// curve.
ByteLayout LegacyFabricPhysical(int version, float bucklingRatio);

// A whole body: one colourway row of diffuse (0.5, 0.25, 0.125), three faces
// when the flags ask for back and side faces (from version 3), buckling ratio
// 0.6, roll size 1500 × 9000 from version 12.
ByteLayout LegacyFabricBody(int version, uint8_t flags, float textureWidth = 0.0f);

} // namespace QuilvanixTest
