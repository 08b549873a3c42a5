#include "Source/PatternEditor/Stitch/PuckeringProperty.h"

#include <cmath>

#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/LegacyMaterialStream.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"

namespace Quilvane {

PuckeringProperty::PuckeringProperty() : PuckeringProperty(QString()) {}

PuckeringProperty::PuckeringProperty(const QString& name)
{
    SetDefaults();
    InitWithName(name);
}

PuckeringProperty::PuckeringProperty(const PuckeringProperty& other) : PuckeringProperty()
{
    *this = other;
}

PuckeringProperty::~PuckeringProperty() = default;

PuckeringProperty& PuckeringProperty::operator=(const PuckeringProperty& other)
{
    if (&other == this)
        return *this;
    qsName = other.qsName;
    qsSourceFilePath = other.qsSourceFilePath;
    iNumberOfLines = other.iNumberOfLines;
    fStitchDistance = other.fStitchDistance;
    qsPresetName = other.qsPresetName;
    iRenderType = other.iRenderType;
    iSideType = other.iSideType;
    iPresetType = other.iPresetType;
    iPresetIndex = other.iPresetIndex;
    iIntensity = other.iIntensity;
    iLegacyWidth = other.iLegacyWidth;
    fHeight = other.fHeight;
    iDensity = other.iDensity;
    bLockAspectRatio = other.bLockAspectRatio;
    return *this;
}

bool PuckeringProperty::operator==(const PuckeringProperty& other) const
{
    return qsSourceFilePath == other.qsSourceFilePath && iNumberOfLines == other.iNumberOfLines &&
           fStitchDistance == other.fStitchDistance && qsPresetName == other.qsPresetName &&
           iRenderType == other.iRenderType && iSideType == other.iSideType && iPresetType == other.iPresetType &&
           iPresetIndex == other.iPresetIndex && iIntensity == other.iIntensity && fHeight == other.fHeight &&
           iDensity == other.iDensity && bLockAspectRatio == other.bLockAspectRatio;
}

void PuckeringProperty::SetIntensity(int value)
{
    if (value != 0)
        iIntensity = value;
    else
        iIntensity = iIntensity < 0 ? 1 : -1;
}

bool PuckeringProperty::LoadFromFile(const QString& path)
{
    // No reader of the preset package: the user is told so plainly.
    ShowFormatNotSupportedYet(QStringLiteral("Puckering Style presets (.ptp)"), path);
    return false;
}

namespace {

// Entries of the preset image tables: 11 for the puckering of a topstitch
// preset (type code 45), 7 for library and seam-allowance styles.
constexpr int kTopStitchPresetTypeCount = 11;
constexpr int kStylePresetTypeCount = 7;
constexpr int kTopStitchEntryType = 45;

bool ReadFiniteFloat(const KqVariantMap& map, const char* key, float& out)
{
    float value = 0.0f;
    if (!KqVariantMapGetFloat(map, key, value))
        return false;
    if (!std::isfinite(value)) {
        qCWarning(lcModel, "Puckering record: %s is not a finite number; the value is kept", key);
        return false;
    }
    out = value;
    return true;
}

} // namespace

void PuckeringProperty::Save(KqVariantMap& map)
{
    KqVariantMap element;
    Element::Save(element);
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(element));
    SetValueMapString(map, "qsPuckeringSourceFilePath", qsSourceFilePath);
    SetValueMapString(map, "qsPuckeringPresetName", qsPresetName);
    KqVariantMapInsert(map, "iStitchNumberOfLines", KqVariantFromInt(iNumberOfLines));
    KqVariantMapInsert(map, "enPresetType", KqVariantFromInt(iPresetType));
    KqVariantMapInsert(map, "enSideType", KqVariantFromInt(iSideType));
    KqVariantMapInsert(map, "enRenderType", KqVariantFromInt(iRenderType));
    KqVariantMapInsert(map, "iIntensity", KqVariantFromInt(iIntensity));
    KqVariantMapInsert(map, "iWidth", KqVariantFromInt(iLegacyWidth));
    KqVariantMapInsert(map, "iDensityNew", KqVariantFromInt(iDensity));
    KqVariantMapInsert(map, "fStitchDistance", KqVariantFromFloat(fStitchDistance));
    KqVariantMapInsert(map, "fHeight", KqVariantFromFloat(fHeight));
    KqVariantMapInsert(map, "fLockAspectRatio", KqVariantFromFloat(bLockAspectRatio ? 1.0f : 0.0f));
}

void PuckeringProperty::LoadFromMap(const KqVariantMap& map, const QString& folder, int /*version*/)
{
    KqVariantMap element;
    if (KqVariantMapGetMap(map, "mapElement", element))
        Element::Load(element);
    if (GetValueMapString(map, "qsPuckeringSourceFilePath", qsSourceFilePath) && !qsSourceFilePath.isEmpty())
        ResolveMissingFilePath(qsSourceFilePath, folder);
    if (GetValueMapString(map, "qsPuckeringPresetName", qsPresetName) && !qsPresetName.isEmpty())
        ResolveMissingFilePath(qsPresetName, folder);

    KqVariantMapGetInt(map, "iStitchNumberOfLines", iNumberOfLines);
    ReadFiniteFloat(map, "fStitchDistance", fStitchDistance);
    int presetType = 0;
    if (KqVariantMapGetInt(map, "enPresetType", presetType)) {
        const int count = GetType() == kTopStitchEntryType ? kTopStitchPresetTypeCount : kStylePresetTypeCount;
        if (presetType >= 0 && presetType < count)
            iPresetType = presetType;
        else
            qCWarning(lcModel, "Puckering record: preset type %d outside 0 to %d; the value is kept", presetType,
                      count - 1);
    }
    KqVariantMapGetInt(map, "enSideType", iSideType);
    KqVariantMapGetInt(map, "enRenderType", iRenderType);
    int intensity = 0;
    if (KqVariantMapGetInt(map, "iIntensity", intensity)) {
        if (intensity != 0)
            iIntensity = intensity;
        else
            qCWarning(lcModel, "Puckering record: intensity 0; the value is kept");
    }
    KqVariantMapGetInt(map, "iWidth", iLegacyWidth);

    // Older records keep the height as a whole number of millimetres and a
    // density on another scale, which reads as 100 percent.
    int legacyHeight = 0;
    if (KqVariantMapGetInt(map, "iHeight", legacyHeight) && legacyHeight > 0)
        fHeight = static_cast<float>(legacyHeight);
    else
        ReadFiniteFloat(map, "fHeight", fHeight);
    int legacyDensity = 0;
    if (KqVariantMapGetInt(map, "iDensity", legacyDensity) && legacyDensity > 0)
        iDensity = 100;
    else
        KqVariantMapGetInt(map, "iDensityNew", iDensity);

    float lock = 0.0f;
    if (KqVariantMapGetFloat(map, "fLockAspectRatio", lock))
        bLockAspectRatio = lock == 1.0f;
}

bool PuckeringProperty::LoadFromBinary(FILE* file, const QString& folder, int version)
{
    QString name = qsName;
    QString sourcePath;
    QString presetName;
    int32_t lines = 0;
    float distance = 0.0f;
    int32_t presetIndex = iPresetIndex;
    int32_t sideType = iSideType;
    int32_t renderType = 0;
    int32_t intensity = 0;
    int32_t legacyWidth = 0;
    float height = 0.0f;
    float lock = 0.0f;
    if (version >= kGarmentPuckeringVersion && !ReadLengthPrefixedString(file, name))
        return false;
    if (!ReadLengthPrefixedString(file, sourcePath) || !ReadStreamInt32(file, lines) ||
        !ReadStreamRawFloat(file, distance) || !ReadLengthPrefixedString(file, presetName))
        return false;
    if (version >= kGarmentPuckeringPresetVersion && !ReadStreamInt32(file, presetIndex))
        return false;
    if (version >= kGarmentPuckeringSideVersion && !ReadStreamInt32(file, sideType))
        return false;
    if (!ReadStreamInt32(file, renderType) || !ReadStreamInt32(file, intensity) ||
        !ReadStreamInt32(file, legacyWidth) || !ReadStreamRawFloat(file, height))
        return false;
    int32_t density = 0;
    if (version >= kGarmentPuckeringDensityVersion) {
        if (!ReadStreamInt32(file, density))
            return false;
    } else {
        // Older records kept a width instead; single precision as it was
        // computed then.
        density = SaturatingCast<int32_t>((30.0f - static_cast<float>(legacyWidth)) * 3.3333333f);
    }
    if (!ReadStreamRawFloat(file, lock))
        return false;
    // Every style owns a face material, so its block always follows; the
    // style keeps the image through its source path.
    LegacyMaterial material;
    if (!ReadLegacyFaceMaterial(file, version, material))
        return false;

    qsName = name;
    qsSourceFilePath = sourcePath;
    if (!qsSourceFilePath.isEmpty())
        ResolveMissingFilePath(qsSourceFilePath, folder);
    qsPresetName = presetName;
    if (!qsPresetName.isEmpty())
        ResolveMissingFilePath(qsPresetName, folder);
    iNumberOfLines = lines;
    AssignFinite(distance, fStitchDistance);
    iPresetIndex = presetIndex;
    iSideType = sideType;
    iRenderType = renderType;
    if (intensity != 0)
        iIntensity = intensity;
    else
        qCWarning(lcModel, "Puckering record: intensity 0; the value is kept");
    iLegacyWidth = legacyWidth;
    AssignFinite(height, fHeight);
    iDensity = density;
    bLockAspectRatio = lock == 1.0f;
    return true;
}

void PuckeringProperty::SetDefaults()
{
    qsName = QStringLiteral("PuckeringProperty");
    qsSourceFilePath.clear();
    iNumberOfLines = 0;
    fStitchDistance = 0.0f;
    qsPresetName.clear();
    iRenderType = 0;
    iSideType = 0;
    iPresetType = 0;
    iPresetIndex = 0;
    iIntensity = 10;
    iLegacyWidth = 5;
    fHeight = 5.0f;
    iDensity = 50;
    bLockAspectRatio = false;
}

void PuckeringProperty::InitWithName(const QString& name)
{
    qsName = name;
    qsSourceFilePath = name;
    // File name of the default image of a new style.
    qsPresetName = QStringLiteral("cotton_seam_puckering.jpg");
    SetDefaultItemName(QStringLiteral("Default Puckering"));
    SetNameStem(QStringLiteral("Puckering"));
    SetThirdText(QString());
    SetType(kLibraryStyleType);
    SetUsed(false);
}

} // namespace Quilvane
