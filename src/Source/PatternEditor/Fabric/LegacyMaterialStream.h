#pragma once

#include <cstdint>

// The material records inside the older garment streams (version 200 and
// up): the byte form of a material with its textures, the face record that
// wraps it, and the per-colourway rows of fabrics and stitches. Readers of
// items that hold such records read them through these to stay in step with
// the stream; what is kept is what those items use today: the texture file
// names of each material. Every reader is false when the stream ends early
// or a count cannot fit in what is left.

#include <cstdio>
#include <vector>

#include <QString>

namespace Quilvane {

struct LegacyMaterial {
    struct TextureEntry {
        int kind = 0;
        QString fileName;
    };
    // In stream order; the legacy kinds already mapped (1 to 0, 3 to 11).
    std::vector<TextureEntry> textures;

    // The file name of the first base-colour texture; empty without one.
    QString BaseTextureFile() const;
};

// One texture in the binary record form.
bool ReadLegacyTextureRecord(FILE* file, LegacyMaterial::TextureEntry& texture);
// A material in the byte-stream form of the version (50 and up; the older
// text form does not occur in garment streams and is refused).
bool ReadLegacyMaterial(FILE* file, int version, LegacyMaterial& material);
// A face material: for versions 217 to 226 a texture angle and size, from
// 217 the fixed-aspect byte, then the material.
bool ReadLegacyFaceMaterial(FILE* file, int version, LegacyMaterial& material);
// The inverse of ReadLegacyFaceMaterial in the form of the version (from
// kGarmentFaceFlagVersion on): what the reader skips is written as zeros,
// the textures with their kinds and file names.
bool WriteLegacyFaceMaterial(FILE* file, int version, const LegacyMaterial& material);
// Colourway rows: the list header of the version (none below 249: one row),
// then per row the front face record and, when flagged, the back and side
// ones. frontFaces receives each row's front material in row order.
// Reads the row count of an older row-list header: two u32 from
// firstVersion on (count first below indexFirstVersion, else the current
// index first), one row below. The current index is not used.
bool ReadLegacyRowCount(FILE* file, int version, int firstVersion, int indexFirstVersion, uint32_t& count);

bool ReadLegacyMaterialRows(FILE* file, int version, bool backFace, bool sideFace,
                            std::vector<LegacyMaterial>& frontFaces);

} // namespace Quilvane
