/*
 * Holds the values of one puckering style, with its defaults, copying and comparison. Each
 * constructor ends up in the one taking a name, which sets the defaults and then the
 * name-dependent fields. Copying and comparing go field by field, so a new field has to be added
 * to the defaults, the assignment and, if it counts for equality, the comparison.
 */
#include "Source/PatternEditor/PuckeringProperty.h"

#include "Source/Common/ErrorReport.h"

namespace Quilvane {

PuckeringProperty::PuckeringProperty() : PuckeringProperty(QString())
{
}

PuckeringProperty::PuckeringProperty(const QString& name)
{
    // Must come before InitWithName, which overwrites the name, source path and preset name set
    // here; the other way round they would be lost.
    SetDefaults();
    InitWithName(name);
}

// The delegated constructor supplies everything the assignment does not list, such as the item
// type and name stem.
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

// The name and the legacy width are not compared, so styles differing only in those are equal.
bool PuckeringProperty::operator==(const PuckeringProperty& other) const
{
    return qsSourceFilePath == other.qsSourceFilePath && iNumberOfLines == other.iNumberOfLines
        && fStitchDistance == other.fStitchDistance && qsPresetName == other.qsPresetName
        && iRenderType == other.iRenderType && iSideType == other.iSideType
        && iPresetType == other.iPresetType && iPresetIndex == other.iPresetIndex
        && iIntensity == other.iIntensity && fHeight == other.fHeight && iDensity == other.iDensity
        && bLockAspectRatio == other.bLockAspectRatio;
}

// Zero is never stored; it is stepped over to the other sign. From 1 or 10 a value of 0 gives -1,
// from -1 it gives 1.
void PuckeringProperty::SetIntensity(int value)
{
    if (value != 0)
        iIntensity = value;
    else
        iIntensity = iIntensity < 0 ? 1 : -1;
}

bool PuckeringProperty::LoadFromFile(const QString& path)
{
    // The preset package reader is not built yet: every file is refused the
    // way an unreadable package is, and the style keeps its values.
    const QString message = QStringLiteral("Failed to load the Puckering Style Preset. Unzip error.")
        + QStringLiteral(" - %1, log=%2").arg(path, QString());
    WriteErrorLog(message, QStringLiteral("W14009"), "Source/PatternEditor/PuckeringProperty", __LINE__);
    return false;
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
    // The name also serves as source path, which equality compares, so fresh styles with different
    // names are unequal.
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
