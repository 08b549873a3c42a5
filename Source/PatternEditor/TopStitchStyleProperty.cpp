/*
 * Builds, copies, compares and stores the settings of a topstitch style. Construction runs
 * SetDefaults and then InitWithName, so the second decides the final name and flags. Save and
 * LoadFromMap mirror each other through a key map in which the Element part has a nested map of
 * its own, and loading also accepts two former key names.
 */
#include "Source/PatternEditor/TopStitchStyleProperty.h"

#include "Simulation/KqVariantMap.h"
#include "Source/Common/ErrorReport.h"

namespace Quilvane {

// Goes through the naming constructor with an empty name, so the style ends up as "Topstitch" and
// not with the name that SetDefaults gives.
TopStitchStyleProperty::TopStitchStyleProperty() : TopStitchStyleProperty(QString())
{
}

TopStitchStyleProperty::TopStitchStyleProperty(const QString& name)
{
    SetDefaults();
    InitWithName(name);
}

// Delegating first gives the copy a fully initialised Element of its own; the assignment then
// brings over only the name and the three flags.
TopStitchStyleProperty::TopStitchStyleProperty(const TopStitchStyleProperty& other) : TopStitchStyleProperty()
{
    *this = other;
}

TopStitchStyleProperty::~TopStitchStyleProperty() = default;

TopStitchStyleProperty& TopStitchStyleProperty::operator=(const TopStitchStyleProperty& other)
{
    if (&other == this)
        return *this;
    qsName = other.qsName;
    bStitchObject = other.bStitchObject;
    bSameSpecification = other.bSameSpecification;
    bSameMaterial = other.bSameMaterial;
    return *this;
}

// Equality goes by name alone: two styles with the same name but different flags compare equal.
bool TopStitchStyleProperty::operator==(const TopStitchStyleProperty& other) const
{
    return qsName == other.qsName;
}

bool TopStitchStyleProperty::LoadPreset(const QString& path)
{
    // The preset package reader is not built yet: every file is refused the
    // way an unreadable package is, and the style keeps its values.
    const QString message = QStringLiteral("Failed to read the Sewing Style preset. Unzip error.")
        + QStringLiteral(" - %1, log=%2").arg(path, QString());
    WriteErrorLog(message, QStringLiteral("W14009"), "Source/PatternEditor/TopStitchStyleProperty", __LINE__);
    return false;
}

void TopStitchStyleProperty::Save(KqVariantMap& map)
{
    // The base record is built in a separate map, so its keys cannot collide with the style's own.
    KqVariantMap element;
    Element::Save(element);
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(element));
    KqVariantMapInsert(map, "bIsStitchObj", KqVariantFromBool(bStitchObject));
    KqVariantMapInsert(map, "bUseSameSpecification", KqVariantFromBool(bSameSpecification));
    KqVariantMapInsert(map, "bUseSameMaterial", KqVariantFromBool(bSameMaterial));
    KqVariantMapInsert(map, "bUseStitchDistance", KqVariantFromBool(true));
}

void TopStitchStyleProperty::LoadFromMap(const KqVariantMap& map, const QString& /*folder*/, int /*version*/)
{
    KqVariantMap element;
    if (KqVariantMapGetMap(map, "mapElement", element))
        Element::Load(element);
    // Set before the read, so a record without this key gives true whatever the style held. The
    // two flags below have no such reset.
    bStitchObject = true;
    KqVariantMapGetBool(map, "bIsStitchObj", bStitchObject);
    KqVariantMapGetBool(map, "bUseSameSpecification", bSameSpecification);
    KqVariantMapGetBool(map, "bUseSameMaterial", bSameMaterial);
    // The former key is consulted only while the flag is still false. A true value under the
    // present key therefore wins, and a record with only the former key still sets the flag.
    if (!bSameSpecification)
        KqVariantMapGetBool(map, "bApplyTransformationToAllTopstitches", bSameSpecification);
    if (!bSameMaterial)
        KqVariantMapGetBool(map, "bApplyMaterialToAllTopstitches", bSameMaterial);
}

void TopStitchStyleProperty::SetDefaults()
{
    qsName = QStringLiteral("TopStitchStyleProperty");
    SetType(kStyleType);
    bStitchObject = true;
    bSameSpecification = false;
    bSameMaterial = false;
}

// Sets the flags again so that the outcome does not depend on what the style held before. Only the
// name comes from the caller; the default item name and the stem are fixed.
void TopStitchStyleProperty::InitWithName(const QString& name)
{
    qsName = name.isEmpty() ? QStringLiteral("Topstitch") : name;
    SetDefaultItemName(QStringLiteral("Default Topstitch"));
    SetNameStem(QStringLiteral("Topstitch"));
    SetThirdText(QString());
    SetType(kStyleType);
    SetUsed(false);
    bStitchObject = true;
    bSameSpecification = false;
    bSameMaterial = false;
}

} // namespace Quilvane
