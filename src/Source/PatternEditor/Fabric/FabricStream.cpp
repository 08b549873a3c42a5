// The fabric's record in the older garment streams and the body of the
// older fabric files.

#include "Source/PatternEditor/Fabric/Fabric.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <QImage>
#include <QtGlobal>

#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/FabricFileVersions.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

namespace {

// Which optional fields a physical block holds: garment streams and older
// fabric files number their versions differently.
struct PhysicalBlockLayout {
    bool twoBucklingValues = false;
    // Set for old versions only, as the pressure later left the record. The other three switch on
    // from some version upward.
    bool pressure = false;
    bool thickness = false;
    bool curves = false;
};

// Pressure ends at a version instead of starting at one, hence the reversed comparison. Garment
// streams carry no curves at any version.
PhysicalBlockLayout GarmentStreamLayout(int version)
{
    return {version >= kGarmentBucklingPairVersion, version < kGarmentPatternPressureVersion,
            version >= kGarmentThicknessVersion, false};
}

// The same switches set by the fabric file's own numbering. A garment version passed here would
// pick the wrong fields and shift every later read.
PhysicalBlockLayout FabricFileLayout(int version)
{
    return {version >= kFabricFileBucklingPairVersion, version < kFabricFileNoPressureVersion,
            version >= kFabricFileThicknessVersion, version >= kFabricFileCurvesVersion};
}

// The physical block of a fabric record, read whole before any of it is
// applied.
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
    // The has flags tell a value that was read from the zero default, so ApplyPhysicalBlock can
    // leave alone what the version lacks.
    bool hasPressure = false;
    float pressure = 0.0f;
    bool hasThickness = false;
    float thickness = 0.0f;
    bool hasCurves = false;
    // In stream order: U stretch, V stretch, shear. ApplyPhysicalBlock relies on these indices.
    std::vector<NonlinearStiffness> curves[3];
};

// A single stored 0.8 fills both outputs with 0.8; with twoValues the second float follows
// directly in the stream.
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

// A stretch or shear curve: a count, then that many pairs. Points that are
// no numbers are left out.
bool ReadCurve(FILE* file, std::vector<NonlinearStiffness>& curve)
{
    uint32_t count = 0;
    // Each pair takes 8 bytes, so a count of 1000 needs 8000 more bytes in the file. Checking
    // before the reserve keeps a damaged count from asking for a huge allocation.
    if (!ReadStreamUInt32(file, count) || !StreamCanHold(file, count, 8))
        return false;
    std::vector<NonlinearStiffness> points;
    points.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        float length = 0.0f;
        float stiffness = 0.0f;
        if (!ReadStreamRawFloat(file, length) || !ReadStreamRawFloat(file, stiffness))
            return false;
        // A refused point has still been read, so the next pair starts at the right byte; the
        // curve just ends up shorter than its count.
        if (std::isfinite(length) && std::isfinite(stiffness))
            points.emplace_back(length, stiffness);
        else
            qCWarning(lcModel, "Fabric curve point refused: not a number");
    }
    curve = std::move(points);
    return true;
}

// Reads the fields in the order they lie in the stream. On false the block may be half filled and
// the file stands somewhere inside the record, so callers drop the block and give up.
bool ReadPhysicalBlock(FILE* file, const PhysicalBlockLayout& layout, LegacyPhysicalBlock& block)
{
    if (!ReadLengthPrefixedString(file, block.name) || !ReadStreamInt32(file, block.fabricType))
        return false;
    for (float* value : {&block.density, &block.stretchU, &block.stretchV, &block.shear, &block.bendingU,
                         &block.bendingV, &block.damping}) {
        if (!ReadStreamRawFloat(file, *value))
            return false;
    }
    // Friction lies between the two buckling pairs, so these reads cannot be regrouped. Single
    // values make three floats here, pairs make five.
    if (!ReadPair(file, layout.twoBucklingValues, block.bucklingRatioU, block.bucklingRatioV) ||
        !ReadStreamRawFloat(file, block.friction) ||
        !ReadPair(file, layout.twoBucklingValues, block.bucklingStiffnessU, block.bucklingStiffnessV))
        return false;
    // The oldest records kept the pieces' pressure with the fabric.
    if (layout.pressure) {
        if (!ReadStreamRawFloat(file, block.pressure))
            return false;
        block.hasPressure = true;
    }
    if (layout.thickness) {
        if (!ReadStreamRawFloat(file, block.thickness))
            return false;
        block.hasThickness = true;
    }
    if (layout.curves) {
        for (std::vector<NonlinearStiffness>& curve : block.curves) {
            if (!ReadCurve(file, curve))
                return false;
        }
        block.hasCurves = true;
    }
    return true;
}

// Expects a block that was read whole. Name and type are taken as they are, the numbers go through
// AssignFinite, and the pressure has a target outside the property.
void ApplyPhysicalBlock(const LegacyPhysicalBlock& block, PatternPhysicalProperty& physical, float& pressure)
{
    if (block.hasPressure)
        AssignFinite(block.pressure, pressure);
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
    // The lists replace the present ones even when empty. Normalizing comes last because it works
    // on the lists just stored.
    if (block.hasCurves) {
        physical.listNonlinearSuK = block.curves[0];
        physical.listNonlinearSvK = block.curves[1];
        physical.listNonlinearHK = block.curves[2];
        physical.NormalizeStretchCurves();
    }
}

// Reads the face flags of an older record: two bytes from twoFlagsFrom on,
// one byte for both from oneFlagFrom on, else the front face's aspect byte
// (when aspectFrom is reached).
bool ReadFaceFlags(FILE* file, int version, int twoFlagsFrom, int oneFlagFrom, int aspectFrom, bool& back, bool& side,
                   bool& hasAspect, bool& aspect)
{
    uint8_t byte = 0;
    back = side = hasAspect = false;
    // The newest form is tested first, so the thresholds must not rise from twoFlagsFrom to
    // aspectFrom. Below aspectFrom no byte is consumed, and aspect is only written when hasAspect
    // is set.
    if (version >= twoFlagsFrom) {
        uint8_t second = 0;
        if (!ReadStreamByte(file, byte) || !ReadStreamByte(file, second))
            return false;
        back = byte != 0;
        side = second != 0;
    } else if (version >= oneFlagFrom) {
        if (!ReadStreamByte(file, byte))
            return false;
        back = side = byte != 0;
    } else if (version >= aspectFrom) {
        if (!ReadStreamByte(file, byte))
            return false;
        hasAspect = true;
        aspect = byte != 0;
    }
    return true;
}

// The rows of another list become this list's rows (shared, not copied).
void AdoptRows(ColorwayInfoList& to, const ColorwayInfoList& from)
{
    // The source must be a different list, as its rows would be gone before the loop.
    to.Clear();
    for (int i = 0; i < from.GetRowCount(); ++i)
        to.InsertRow(i, from.GetColorwayInfo(i));
}

} // namespace

// Reads name, face flags, face rows, physical block and texture mapping into locals, in stream
// order. A short read returns false with the fabric unchanged but the file position moved.
// FabricShape2D::LoadLegacy counts on this for a shape's private fabric.
bool Fabric::LoadFromStream(FILE* file, const QString& folderName, int version)
{
    QString name;
    const bool named = version >= kGarmentFabricVersion;
    if (named && !ReadLengthPrefixedString(file, name))
        return false;
    bool back = false;
    bool side = false;
    bool hasAspect = false;
    bool aspect = false;
    if (!ReadFaceFlags(file, version, kGarmentTwoFaceFlagsVersion, kGarmentFaceFlagVersion, kGarmentFabricVersion, back,
                       side, hasAspect, aspect))
        return false;
    ColorwayInfoList rows;
    if (!rows.LoadLegacy(file, folderName, version, back, side))
        return false;
    LegacyPhysicalBlock block;
    if (!ReadPhysicalBlock(file, GarmentStreamLayout(version), block))
        return false;
    float mapping[3] = {0.0f, 0.0f, 0.0f};
    // Only this span of versions stores width, height and angle of the front base texture here.
    const bool hasMapping = version >= kGarmentFabricMappingVersion && version < kGarmentFaceFlagVersion;
    if (hasMapping) {
        for (float& value : mapping) {
            if (!ReadStreamRawFloat(file, value))
                return false;
        }
    }

    // Only a record read whole replaces the fabric.
    ResetToDefaults();
    // Fields the record lacks, such as the thickness of an older one, end at the property's
    // defaults and not at the values of the fabric being replaced.
    physical = PatternPhysicalProperty();
    legacyPressure = 0.0f;
    // An unnamed record takes the name the fabric holds after the reset.
    if (!named)
        name = qsFabricName;
    AdoptRows(*this, rows);
    bIsBackFaceMaterial = back;
    bIsSideFaceMaterial = side;
    ApplyPhysicalBlock(block, physical, legacyPressure);
    // Fetched only now, because AdoptRows has just replaced the rows the face belongs to.
    FaceMaterial* front = GetFaceMaterialRaw(kFaceFront);
    if (hasAspect && front != nullptr)
        front->SetFixedAspectRatio(aspect);
    if (hasMapping && front != nullptr) {
        // All three values count or none: a NaN angle also drops a good width and height.
        if (std::isfinite(mapping[0]) && std::isfinite(mapping[1]) && std::isfinite(mapping[2])) {
            front->SetTextureWidth(mapping[0], kTextureBaseColor);
            front->SetTextureHeight(mapping[1], kTextureBaseColor);
            front->SetTextureAngle(mapping[2], kTextureBaseColor);
        }
    }
    SetFabricName(name);
    return true;
}

// Takes the rows of streams older than fabrics. FabricShape2D::LoadLegacy reads them with both
// face flags off, so the flags are cleared to match; name and physical property stay.
void Fabric::AdoptLegacyFaceRows(const ColorwayInfoList& rows)
{
    AdoptRows(*this, rows);
    bIsBackFaceMaterial = false;
    bIsSideFaceMaterial = false;
}

// Reads the whole body into locals before applying it. Unlike LoadFromStream it resets nothing
// first, so values the version lacks, such as thickness or roll size, stay as the fabric had them.
bool Fabric::LoadLegacyFabricFile(FILE* file, const QString& folderName, const QString& fileName, int version,
                                  bool oldWriter)
{
    QString name;
    if (!ReadLengthPrefixedString(file, name))
        return false;
    // The file's own name wins, but the stored one has to be read anyway to reach the flags.
    if (!fileName.isEmpty())
        name = GetBaseNameFromPath(fileName);
    bool back = false;
    bool side = false;
    bool hasAspect = false;
    bool aspect = false;
    // With 0 as the last threshold, a body from before the face flag holds an aspect byte.
    if (!ReadFaceFlags(file, version, kFabricFileTwoFaceFlagsVersion, kFabricFileFaceFlagVersion, 0, back, side,
                       hasAspect, aspect))
        return false;
    ColorwayInfoList rows;
    if (!rows.LoadLegacyFabric(file, folderName, version, back, side))
        return false;
    LegacyPhysicalBlock block;
    if (!ReadPhysicalBlock(file, FabricFileLayout(version), block))
        return false;
    float mapping[3] = {0.0f, 0.0f, 0.0f};
    // The same test decides further down whether the mapping is applied; the two must stay alike,
    // or the zeros above would be taken for a stored mapping.
    if (version < kFabricFileFaceFlagVersion) {
        for (float& value : mapping) {
            if (!ReadStreamRawFloat(file, value))
                return false;
        }
    }
    float roll[2] = {fWidth, fHeight};
    if (version >= kFabricFileRollSizeVersion &&
        (!ReadStreamRawFloat(file, roll[0]) || !ReadStreamRawFloat(file, roll[1])))
        return false;

    AdoptRows(*this, rows);
    bIsBackFaceMaterial = back;
    bIsSideFaceMaterial = side;
    if (hasAspect) {
        if (FaceMaterial* front = GetFaceMaterialRaw(kFaceFront))
            front->SetFixedAspectRatio(aspect);
    }
    ApplyPhysicalBlock(block, physical, legacyPressure);
    if (version < kFabricFileFaceFlagVersion) {
        vec2 size(mapping[0], mapping[1]);
        float angle = mapping[2];
        // Older writers left tiny sizes where they meant none.
        const bool unset =
            size.x == 0.0f || size.y == 0.0f || (oldWriter && (size.x < 0.00000001f || size.y < 0.00000001f));
        // An unusable mapping gives way to the image size in mm without rotation, or to 1 by 1
        // when there is no such size. With oldWriter, 0.000000001 by 50 counts as unset; otherwise
        // it is used as read.
        if (unset || !std::isfinite(angle) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
            const Texture* base = GetFaceBaseTexture(kFaceFront);
            size = base != nullptr ? base->GetImageSizeMM() : vec2(1.0f, 1.0f);
            if (size.x <= 0.0f || size.y <= 0.0f)
                size = vec2(1.0f, 1.0f);
            angle = 0.0f;
        }
        // The body stores one mapping for the whole fabric, so the front face of each colorway row
        // gets it.
        for (int i = 0; i < GetRowCount(); ++i) {
            FaceMaterial* front = GetMaterial2D(i)->GetFace(kFaceFront);
            if (front == nullptr)
                continue;
            front->SetTextureSize(size, kTextureBaseColor);
            front->SetTextureAngle(angle, kTextureBaseColor);
        }
    }
    if (version >= kFabricFileRollSizeVersion) {
        // Each side is judged alone: a roll of 0 by 900 keeps the present width and takes 900 as
        // the height.
        if (std::isfinite(roll[0]) && roll[0] > 0.0f)
            fWidth = roll[0];
        if (std::isfinite(roll[1]) && roll[1] > 0.0f)
            fHeight = roll[1];
    }
    SetFabricName(name);
    return true;
}

// The property is replaced whole, so fields the file lacks come from the newly made scratch
// fabric, not from this one. On failure nothing here changes. oldWriter can be false because it
// only affects texture sizes, which end with the scratch.
bool Fabric::LoadLegacyPhysicalOnly(FILE* file, const QString& folderName, const QString& fileName, int version)
{
    // Everything but the physical property is read into a scratch fabric,
    // to stay in step with the body.
    Fabric scratch;
    if (!scratch.LoadLegacyFabricFile(file, folderName, fileName, version, false))
        return false;
    physical = scratch.physical;
    legacyPressure = scratch.legacyPressure;
    return true;
}

} // namespace Quilvane
