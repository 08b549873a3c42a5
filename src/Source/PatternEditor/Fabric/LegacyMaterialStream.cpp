/*
 * Walks old binary material records field by field, keeping the kind and file name of each texture
 * and skipping other data by fixed sizes. A row read takes the row count, then one to three face
 * records per row; a face record is a short version-dependent prefix and a material, and a
 * material contains its texture records. Nothing marks where a field begins, so each step must
 * consume exactly its own bytes or the following ones are misread. Materials and row lists are
 * built in locals and handed over on success, so a failed read leaves the caller's object alone
 * although the stream has moved.
 */
#include "Source/PatternEditor/Fabric/LegacyMaterialStream.h"

#include <cstdint>

#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

namespace {

// Texture kinds of the records.
constexpr int kBaseColorKind = 0;
constexpr int kLegacyBaseColorKind = 1;
constexpr int kLegacySpecularKind = 3;
constexpr int kRoughnessKind = 11;

// The fixed part of a texture record after its file name: kind, two wrap
// modes, two filters, border colour, translation, size and angle.
constexpr uint32_t kTextureFieldBytes = 5 * 4 + 4 * 4 + 2 * 4 + 2 * 4 + 4;
// An empty file name still takes its four-byte length, so the smallest record is 4 + 56 = 60
// bytes.
constexpr uint64_t kMinTextureBytes = 4 + kTextureFieldBytes;

// The material's colours, shininess, blend state and opaque mode.
constexpr uint32_t kMaterialHeadBytes = 3 * 16 + 80 + 4 + 4 + 4 + 4 + 16 + 4;
// A colour and three unused values, from version 74.
constexpr uint32_t kMaterialColorBlockBytes = 12 + 12;
// Desaturation, normal-map intensity, shadow intensity and grey, bump mode.
constexpr uint32_t kMaterialRenderBlockBytes = 5 * 4;
// The least a row can take: one material without textures.
constexpr uint64_t kMinRowBytes = kMaterialHeadBytes + 4;

} // namespace

// Testing for kind 0 alone is enough for read materials, because ReadLegacyTextureRecord has
// already turned kind 1 into 0. An empty result can also mean a base texture stored with an empty
// name.
QString LegacyMaterial::BaseTextureFile() const
{
    for (const TextureEntry& texture : textures) {
        if (texture.kind == kBaseColorKind)
            return texture.fileName;
    }
    return QString();
}

bool ReadLegacyTextureRecord(FILE* file, LegacyMaterial::TextureEntry& texture)
{
    QString fileName;
    int32_t kind = 0;
    // The kind is the first 4 of the 56 fixed bytes, so 52 remain to be skipped.
    if (!ReadLengthPrefixedString(file, fileName) || !ReadStreamInt32(file, kind) ||
        !SkipStreamBytes(file, kTextureFieldBytes - 4))
        return false;
    if (kind == kLegacyBaseColorKind)
        kind = kBaseColorKind;
    else if (kind == kLegacySpecularKind)
        kind = kRoughnessKind;
    texture.kind = kind;
    texture.fileName = fileName;
    return true;
}

bool ReadLegacyMaterial(FILE* file, int version, LegacyMaterial& material)
{
    // Refused before any byte is read, so the stream stays where it was.
    if (version < kGarmentBinaryVersion)
        return false;
    if (!SkipStreamBytes(file, kMaterialHeadBytes))
        return false;
    if (version >= kGarmentMaterialColorVersion && !SkipStreamBytes(file, kMaterialColorBlockBytes))
        return false;
    uint32_t textureCount = 0;
    // The count is checked against the remaining bytes before reserve uses it: 3 textures need at
    // least 180 bytes. Without this, a damaged count could ask for a huge allocation.
    if (!ReadStreamUInt32(file, textureCount) || !StreamCanHold(file, textureCount, kMinTextureBytes))
        return false;
    LegacyMaterial read;
    read.textures.reserve(textureCount);
    for (uint32_t i = 0; i < textureCount; ++i) {
        LegacyMaterial::TextureEntry texture;
        if (!ReadLegacyTextureRecord(file, texture))
            return false;
        read.textures.push_back(texture);
    }
    if (version >= kGarmentMaterialRenderVersion && !SkipStreamBytes(file, kMaterialRenderBlockBytes))
        return false;
    material = std::move(read);
    return true;
}

bool ReadLegacyFaceMaterial(FILE* file, int version, LegacyMaterial& material)
{
    if (version >= kGarmentFaceFlagVersion) {
        // The texture angle and size of the older versions apply to the base
        // texture, and the aspect flag to the face; neither is kept here.
        if (version < kGarmentTextureMappingVersion && !SkipStreamBytes(file, 12))
            return false;
        if (!SkipStreamBytes(file, 1))
            return false;
    }
    // A version 220 record has 13 bytes skipped before this point, a version 230 record 1, and a
    // version 200 record none.
    return ReadLegacyMaterial(file, version, material);
}

namespace {

bool WriteZeros(FILE* file, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (std::fputc(0, file) == EOF)
            return false;
    }
    return true;
}

} // namespace

// The colour and render blocks are written without a version test, which matches the reader as
// long as neither block starts later than kGarmentFaceFlagVersion. Kinds 0 and 11 come back
// unchanged, since the reader maps just 1 and 3. A failure part way leaves the bytes already
// written in the file.
bool WriteLegacyFaceMaterial(FILE* file, int version, const LegacyMaterial& material)
{
    if (file == nullptr || version < kGarmentFaceFlagVersion)
        return false;
    if (version < kGarmentTextureMappingVersion && !WriteZeros(file, 12))
        return false;
    if (!WriteZeros(file, 1) || !WriteZeros(file, kMaterialHeadBytes))
        return false;
    if (!WriteZeros(file, kMaterialColorBlockBytes))
        return false;
    if (!WriteStreamUInt32(file, static_cast<uint32_t>(material.textures.size())))
        return false;
    for (const LegacyMaterial::TextureEntry& texture : material.textures) {
        if (!WriteLengthPrefixedString(file, texture.fileName) || !WriteStreamInt32(file, texture.kind) ||
            !WriteZeros(file, kTextureFieldBytes - 4))
            return false;
    }
    return WriteZeros(file, kMaterialRenderBlockBytes);
}

bool ReadLegacyRowCount(FILE* file, int version, int firstVersion, int indexFirstVersion, uint32_t& count)
{
    count = 1;
    if (version < firstVersion)
        return true;
    uint32_t first = 0;
    uint32_t second = 0;
    if (!ReadStreamUInt32(file, first) || !ReadStreamUInt32(file, second))
        return false;
    // Both numbers are consumed in either order. The pair 4, 1 means four rows below
    // indexFirstVersion; from that version on, the same list is stored as 1, 4.
    count = version < indexFirstVersion ? first : second;
    return true;
}

bool ReadLegacyMaterialRows(FILE* file, int version, bool backFace, bool sideFace,
                            std::vector<LegacyMaterial>& frontFaces)
{
    uint32_t rowCount = 1;
    if (!ReadLegacyRowCount(file, version, kGarmentColorwayRowsVersion, kGarmentGrainListVersion, rowCount))
        return false;
    // A lower bound of 168 bytes per row, so 10 rows need 1680; back and side records are not
    // counted in it.
    if (!StreamCanHold(file, rowCount, kMinRowBytes))
        return false;
    std::vector<LegacyMaterial> fronts;
    fronts.reserve(rowCount);
    for (uint32_t row = 0; row < rowCount; ++row) {
        LegacyMaterial front;
        LegacyMaterial dropped;
        if (!ReadLegacyFaceMaterial(file, version, front))
            return false;
        // Back and side materials are read just to bring the stream to the next row. Wrong flags
        // would shift every later record.
        if (backFace && !ReadLegacyFaceMaterial(file, version, dropped))
            return false;
        if (sideFace && !ReadLegacyFaceMaterial(file, version, dropped))
            return false;
        fronts.push_back(std::move(front));
    }
    frontFaces = std::move(fronts);
    return true;
}

} // namespace Quilvane
