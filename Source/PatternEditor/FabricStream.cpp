// The fabric's record in the older garment streams.

#include "Source/PatternEditor/Fabric.h"

#include <cstdint>
#include <vector>

#include <QtGlobal>

#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/GarmentStreamFields.h"
#include "Source/PatternEditor/LegacyMaterialStream.h"

namespace Quilvane {

namespace {

// The physical block of a fabric stream record, read whole before any of
// it is applied.
struct LegacyPhysicalBlock {
    QString name;
    int32_t fabricType = 0;
    float density = 0.0f;
    float stretchU = 0.0f;
    float stretchV = 0.0f;
    float shear = 0.0f;
    float bendingU = 0.0f;
    float bendingV = 0.0f;
    float damping = 0.0f;
    float bucklingRatioU = 0.0f;
    float bucklingRatioV = 0.0f;
    float friction = 0.0f;
    float bucklingStiffnessU = 0.0f;
    float bucklingStiffnessV = 0.0f;
    bool hasThickness = false;
    float thickness = 0.0f;
};

// Fills both values either way: with twoValues false, one float is read and copied to second. On
// false, first may already have been overwritten.
bool ReadPair(FILE* file, bool twoValues, float& first, float& second)
{
    if (!ReadStreamRawFloat(file, first))
        return false;
    if (!twoValues) {
        second = first;
        return true;
    }
    return ReadStreamRawFloat(file, second);
}

// Reads strictly in stream order, because each field is found only by its place after the one
// before; one read too many or too few would shift all that follow. On false the block is partly
// filled and must not be applied.
bool ReadPhysicalBlock(FILE* file, int version, LegacyPhysicalBlock& block)
{
    if (!ReadLengthPrefixedString(file, block.name) || !ReadStreamInt32(file, block.fabricType))
        return false;
    // The order of this list is the order in the stream, so rearranging it would put values into
    // the wrong fields.
    for (float* value : {&block.density, &block.stretchU, &block.stretchV, &block.shear, &block.bendingU,
                         &block.bendingV, &block.damping}) {
        if (!ReadStreamRawFloat(file, *value))
            return false;
    }
    // From version 225 on, U and V have their own buckling values; up to 224 a single ratio and a
    // single stiffness serve both directions.
    const bool split = version > 224;
    if (!ReadPair(file, split, block.bucklingRatioU, block.bucklingRatioV)
        || !ReadStreamRawFloat(file, block.friction)
        || !ReadPair(file, split, block.bucklingStiffnessU, block.bucklingStiffnessV))
        return false;
    // The pressure of the oldest records has no place in the fabric any more.
    if (version < 207 && !SkipStreamBytes(file, 4))
        return false;
    if (version >= 266) {
        if (!ReadStreamRawFloat(file, block.thickness))
            return false;
        // Tells a stored thickness, even 0, from an absent one, so that for versions below 266
        // ApplyPhysicalBlock leaves fThickness alone.
        block.hasThickness = true;
    }
    return true;
}

void ApplyPhysicalBlock(const LegacyPhysicalBlock& block, PatternPhysicalProperty& physical)
{
    physical.qsPhysicalPropertyName = block.name;
    physical.enFabricType = block.fabricType;
    AssignFinite(block.density, physical.fDensity);
    AssignFinite(block.stretchU, physical.fSuK);
    AssignFinite(block.stretchV, physical.fSvK);
    AssignFinite(block.shear, physical.fHK);
    AssignFinite(block.bendingU, physical.fBuK);
    AssignFinite(block.bendingV, physical.fBvK);
    AssignFinite(block.damping, physical.fIDS);
    AssignFinite(block.bucklingRatioU, physical.fBuLR);
    AssignFinite(block.bucklingRatioV, physical.fBvLR);
    AssignFinite(block.friction, physical.fFriction);
    AssignFinite(block.bucklingStiffnessU, physical.fBucklingStiffnessU);
    AssignFinite(block.bucklingStiffnessV, physical.fBucklingStiffnessV);
    if (block.hasThickness)
        AssignFinite(block.thickness, physical.fThickness);
}

} // namespace

// Resets the fabric first, so a failed read leaves it reset, with neither the name nor any
// physical value from the stream. Version 210, for example, reads the name, one flag byte that is
// discarded, the rows, and a block with single buckling values and no thickness, then skips 12
// bytes.
bool Fabric::LoadFromStream(FILE* file, const QString& /*folderName*/, int version)
{
    ResetFabric();
    // Below version 202 no name is read, and the one present after ResetFabric stays.
    QString name = qsFabricName;
    if (version >= 202 && !ReadLengthPrefixedString(file, name))
        return false;

    // The face flags decide which faces the colourway rows hold; the fabric
    // keeps no per-face materials yet, so the rows are read and dropped.
    bool backFace = false;
    bool sideFace = false;
    uint8_t byte = 0;
    // Versions from 220 store one byte each for back and side, 217 to 219 one byte for both, and
    // 202 to 216 a byte read only to stay in step; older ones have none.
    if (version >= 220) {
        uint8_t side = 0;
        if (!ReadStreamByte(file, byte) || !ReadStreamByte(file, side))
            return false;
        backFace = byte != 0;
        sideFace = side != 0;
    } else if (version >= 217) {
        if (!ReadStreamByte(file, byte))
            return false;
        backFace = sideFace = byte != 0;
    } else if (version >= 202) {
        // The front face's fixed-aspect flag.
        if (!ReadStreamByte(file, byte))
            return false;
    }
    // The rows must be read even though they are dropped, since the physical block starts right
    // after them.
    std::vector<LegacyMaterial> frontFaces;
    if (!ReadLegacyMaterialRows(file, version, backFace, sideFace, frontFaces))
        return false;

    LegacyPhysicalBlock block;
    if (!ReadPhysicalBlock(file, version, block))
        return false;
    // The front base texture's width, height and angle.
    if (version >= 206 && version <= 216 && !SkipStreamBytes(file, 12))
        return false;

    qsFabricName = name;
    ApplyPhysicalBlock(block, physical);
    return true;
}

} // namespace Quilvane
