/*
 * Builds, copies, compares, saves and loads a topstitch style, whose stitches live in a
 * MultiStitchProperty preset that it owns. The constructors all end up in InitWithName, which
 * creates the preset, so copying and map loading have one to write into. A map record is applied
 * key by key to the live members, whereas a binary record is read into locals first and stored
 * only once every read has succeeded. Both loads finish by redrawing the list icon from the new
 * preset.
 */
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"

namespace Quilvane {

TopStitchStyleProperty::TopStitchStyleProperty() : TopStitchStyleProperty(QString()) {}

TopStitchStyleProperty::TopStitchStyleProperty(const QString& name)
{
    // The name stored by SetDefaults is only a placeholder; InitWithName must run second, so that
    // the requested name replaces it.
    SetDefaults();
    InitWithName(name);
}

// Delegating first gives the copy a preset of its own. The assignment copies stitches only when
// both sides have a preset, so without the delegation they would be lost.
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
    // The values go into the existing preset object, so pointers obtained from GetMultiStitch stay
    // valid. If either side has no preset, the stitches stay as they are while the other fields
    // are still copied.
    if (multiStitch && other.multiStitch)
        multiStitch->Assign(*other.multiStitch);
    previewIcon = other.previewIcon;
    bStitchObject = other.bStitchObject;
    bSameSpecification = other.bSameSpecification;
    bSameMaterial = other.bSameMaterial;
    iMultiStitchPresetIndex = other.iMultiStitchPresetIndex;
    return *this;
}

bool TopStitchStyleProperty::operator==(const TopStitchStyleProperty& other) const
{
    // The flags, the preset index and the icon are not compared here.
    return HasSameLook(other) && qsName == other.qsName;
}

void TopStitchStyleProperty::Save(KqVariantMap& map)
{
    // The base class writes into a nested map of its own, so its keys cannot collide with those of
    // the style.
    KqVariantMap element;
    Element::Save(element);
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(element));
    // Without a preset the key is left out, and LoadFromMap then leaves the receiving style's
    // preset alone.
    if (multiStitch) {
        KqVariantMap preset;
        multiStitch->Save(preset);
        KqVariantMapInsert(map, "mapMultiStitch", KqVariantFromMap(preset));
    }
    KqVariantMapInsert(map, "bIsStitchObj", KqVariantFromBool(bStitchObject));
    KqVariantMapInsert(map, "bUseSameSpecification", KqVariantFromBool(bSameSpecification));
    KqVariantMapInsert(map, "bUseSameMaterial", KqVariantFromBool(bSameMaterial));
    KqVariantMapInsert(map, "bUseStitchDistance", KqVariantFromBool(true));
}

void TopStitchStyleProperty::LoadFromMap(const KqVariantMap& map, const QString& folder, int version)
{
    KqVariantMap element;
    if (KqVariantMapGetMap(map, "mapElement", element))
        Element::Load(element);
    KqVariantMap preset;
    if (multiStitch && KqVariantMapGetMap(map, "mapMultiStitch", preset))
        multiStitch->LoadFromMap(preset, folder, version);
    // Set before the lookup, so a record without the key gives object stitches whatever the style
    // had before. The two flags below start from their current values instead.
    bStitchObject = true;
    KqVariantMapGetBool(map, "bIsStitchObj", bStitchObject);
    KqVariantMapGetBool(map, "bUseSameSpecification", bSameSpecification);
    KqVariantMapGetBool(map, "bUseSameMaterial", bSameMaterial);
    // The former key is looked up only while the flag is false. A flag that is already true, from
    // the record or from before the load, is not touched by it.
    if (!bSameSpecification)
        KqVariantMapGetBool(map, "bApplyTransformationToAllTopstitches", bSameSpecification);
    if (!bSameMaterial)
        KqVariantMapGetBool(map, "bApplyMaterialToAllTopstitches", bSameMaterial);
    // Objects cannot be drawn for lines that have none.
    if (bStitchObject && !HasStitchObject())
        bStitchObject = false;
    // Must follow the preset load, because the icon is drawn from the preset.
    UpdatePreviewPixmap(true);
}

namespace {

// The element name of an older binary record: none up to version 50, a
// fixed 128-byte field up to 53, a length-prefixed text after.
bool ReadBinaryElementName(FILE* file, int version, QString& name)
{
    // Success with name untouched: the caller passes in the current name, which therefore survives
    // a record that has none.
    if (version < kGarmentElementNameVersion)
        return true;
    if (version >= kGarmentNameTextVersion)
        return ReadLengthPrefixedString(file, name);
    char field[128];
    if (file == nullptr || std::fread(field, 1, sizeof(field), file) != sizeof(field))
        return false;
    qsizetype length = 0;
    // The scan is bounded because a name that fills all 128 bytes has no terminator. A field
    // starting "Hem" and a zero byte gives length 3, and whatever follows the zero is ignored.
    while (length < qsizetype(sizeof(field)) && field[length] != '\0')
        ++length;
    name = FromLocal8Bit(field, length);
    return true;
}

// The seam-allowance style that older topstitch records carry: read whole
// and dropped.
bool SkipSeamAllowanceRecord(FILE* file, const QString& folder, int version)
{
    // Running the real loader moves the stream past the record; if it fails, the whole style load
    // fails.
    SeamAllowanceProperty allowance;
    return allowance.LoadFromBinary(file, folder, version);
}

} // namespace

bool TopStitchStyleProperty::LoadFromBinary(FILE* file, const QString& folder, int version)
{
    QString name = qsName;
    if (!ReadBinaryElementName(file, version, name))
        return false;
    // A separate preset takes the data, so a stream that breaks off halfway leaves the style's own
    // one intact.
    auto preset = std::make_unique<MultiStitchProperty>();
    if (!preset->LoadFromStream(file, folder, version))
        return false;
    if (version < kGarmentNoSeamAllowanceVersion && !SkipSeamAllowanceRecord(file, folder, version))
        return false;
    // Nothing below can report failure any more; up to here only locals were written.
    qsName = name;
    // The former preset is destroyed here, so pointers taken earlier from GetMultiStitch become
    // invalid, unlike after LoadFromMap.
    multiStitch = std::move(preset);
    bStitchObject = false;
    bSameSpecification = false;
    bSameMaterial = false;
    UpdatePreviewPixmap(true);
    return true;
}

void TopStitchStyleProperty::SetDefaults()
{
    qsName = QStringLiteral("TopStitchStyleProperty");
    SetType(kStyleType);
    bStitchObject = true;
    bSameSpecification = false;
    bSameMaterial = false;
}

void TopStitchStyleProperty::InitWithName(const QString& name)
{
    qsName = name.isEmpty() ? QStringLiteral("Topstitch") : name;
    SetDefaultItemName(QStringLiteral("Default Topstitch"));
    SetNameStem(QStringLiteral("Topstitch"));
    SetThirdText(QString());
    SetType(kStyleType);
    SetUsed(false);
    multiStitch = std::make_unique<MultiStitchProperty>();
    bStitchObject = true;
    bSameSpecification = false;
    bSameMaterial = false;
}

} // namespace Quilvane
