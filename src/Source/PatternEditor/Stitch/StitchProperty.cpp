#include "Source/PatternEditor/Stitch/StitchProperty.h"

#include <vector>

#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/LegacyMaterialStream.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

namespace {

// The stitch texture of the current colourway; rows missing from an older
// record stand for copies of the first.
QString CurrentRowTexture(const std::vector<LegacyMaterial>& rows)
{
    if (rows.empty())
        return QString();
    const int current = Library::GetInstance()->GetCurrentColorwayIndex();
    const size_t row = current >= 0 && static_cast<size_t>(current) < rows.size() ? static_cast<size_t>(current) : 0;
    return rows[row].BaseTextureFile();
}

// A stitch's normal map: image path, intensity, height and, when flagged,
// its face material. Nothing of it is kept but its presence.
bool SkipNormalMapRecord(FILE* file, int version)
{
    QString path;
    uint32_t hasMaterial = 0;
    if (!ReadLengthPrefixedString(file, path) || !SkipStreamBytes(file, 8) || !ReadStreamUInt32(file, hasMaterial))
        return false;
    LegacyMaterial material;
    return hasMaterial == 0 || ReadLegacyFaceMaterial(file, version, material);
}

// Word 8 of the stitch data: the line count, this value while unset.
constexpr int32_t kUnsetLineCount = 10000;

} // namespace

int StitchProperty::GetNumberOfLines() const
{
    const int32_t stored = v.stitchData[8];
    if (stored == kUnsetLineCount)
        return 0;
    return stored < 2 ? 1 : stored;
}

void StitchProperty::SetNumberOfLines(int count)
{
    if (count == -1)
        return;
    v.stitchData[8] = count == 0 ? kUnsetLineCount : count;
}

bool StitchProperty::LoadLegacy(FILE* file, const QString& /*folder*/, int version)
{
    // Every field goes into a copy first, so that a short record leaves
    // this stitch as it was.
    Values read = v;
    if (version >= kGarmentStitchTypeVersion && !ReadLengthPrefixedString(file, read.qsStitchTypeName))
        return false;
    if (version >= kGarmentStitchRowsVersion) {
        // The stitch rows carry the front face only.
        std::vector<LegacyMaterial> rows;
        if (!ReadLegacyMaterialRows(file, version, false, false, rows))
            return false;
        read.qsTextureFileName = CurrentRowTexture(rows);
    } else {
        LegacyMaterial material;
        if (!ReadLegacyMaterial(file, version, material))
            return false;
        read.qsTextureFileName = material.BaseTextureFile();
    }
    if (!ReadLengthPrefixedString(file, read.qsSTPName))
        return false;

    float offset = 0.0f;
    float thickness = 0.0f;
    float length = 0.0f;
    uint8_t byte = 0;
    if (!ReadStreamRawFloat(file, offset) || !ReadStreamRawFloat(file, thickness) || !ReadStreamRawFloat(file, length))
        return false;
    AssignFinite(offset, read.fOffset);
    AssignFinite(thickness, read.fThickness);
    AssignFinite(length, read.fStitchLength);
    if (version >= kGarmentThreadThicknessVersion) {
        float threadThickness = 0.0f;
        if (!ReadStreamRawFloat(file, threadThickness))
            return false;
        AssignFinite(threadThickness, read.fThreadThickness);
    }
    if (!ReadStreamByte(file, byte))
        return false;
    read.bCurved = byte != 0;

    if (version >= kGarmentStitchTypeVersion) {
        float space = 0.0f;
        if (!ReadStreamRawFloat(file, space))
            return false;
        AssignFinite(space, read.fStitchSpace);
        read.enRenderType = 1;
        if (version >= kGarmentStitchRenderTypeVersion) {
            int32_t renderType = 0;
            if (!ReadStreamInt32(file, renderType))
                return false;
            read.enRenderType = renderType;
        }
        read.bPuckeringShow = false;
        if (version >= kGarmentStitchPuckeringVersion) {
            if (!ReadStreamByte(file, byte))
                return false;
            read.bPuckeringShow = byte != 0;
        }
        for (int32_t& word : read.stitchData) {
            if (!ReadStreamInt32(file, word))
                return false;
        }
        if (version < kGarmentStitchLinesVersion) {
            // Line count, line distance and word 10 came later.
            read.stitchData[8] = 1;
            read.stitchData[9] = 0;
            read.stitchData[10] = 0;
        }
    }

    read.bEnableFlag = true;
    if (version >= kGarmentTopStitchVersion) {
        float distance = 0.0f;
        if (!ReadStreamRawFloat(file, distance) || !ReadStreamByte(file, byte))
            return false;
        AssignFinite(distance, read.fStitchDistance);
        read.bEnableFlag = byte != 0;
    }
    if (version >= kGarmentStitchNormalMapVersion) {
        int32_t hasNormalMap = 0;
        if (!ReadStreamInt32(file, hasNormalMap))
            return false;
        if (hasNormalMap != 0) {
            if (!SkipNormalMapRecord(file, version))
                return false;
            read.bHasNormalMap = true;
        }
    }
    if (read.qsStitchTypeName.isEmpty())
        read.qsStitchTypeName = read.qsSTPName;
    // The distance from the previous line is derived by the multi-stitch.
    read.fStitchDistanceTab = 0.0f;
    v = read;
    return true;
}

} // namespace Quilvane
