#pragma once

// The material record of the older byte forms (garment streams, colourway
// rows, fabric files): 32 colour floats (ambient, an unused colour, diffuse,
// five unused colours), shininess, an unused float, the two blend factors,
// four floats and the opacity mode; from version 74 six more floats; the
// texture records; from version 203 five closing fields. A texture record is
// the length-prefixed file name, the kind, four wrap and filter numbers, the
// border colour and translation, the size and the angle.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>

#include "Simulation/Base/MathTypes.h"
#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

struct LegacyTextureFields {
    std::string fileName;
    int32_t kind = 0;
    uint32_t wrapAndFilter[4] = {10497, 10497, 9987, 9729};
    Quilvane::vec2 size{1.0f, 1.0f};
    float angle = 0.0f;
};

struct LegacyMaterialFields {
    Quilvane::vec4 diffuse{0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 10.0f;
    // The four floats after the blend factors.
    Quilvane::vec4 blendColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<LegacyTextureFields> textures;
};

ByteLayout LegacyMaterial(int version, const LegacyMaterialFields& fields);

// A material of the diffuse colour with textures of size 1 × 1; full: with
// the blocks of versions 74 and 203. The colour read back is the stored one
// × 1.2248803, clamped.
ByteLayout LegacyMaterial(float red, float green, float blue, bool full = true,
                          const std::vector<std::pair<QByteArray, int>>& textures = {});

} // namespace QuilvanixTest
