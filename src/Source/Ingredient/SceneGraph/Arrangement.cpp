/*
 * Keeps the state of an arrangement point and converts it to and from slider positions, value maps
 * and stream records. A point refers to its pan by name, so the index methods search the Library's
 * current pans on every call instead of holding a pointer. ReadFromStream picks the text or binary
 * reader from the version it is given, while WriteToStream has a single form that ends with the
 * spiral type, so its output must be read back with version 88 or later.
 */
#include "Source/Ingredient/SceneGraph/Arrangement.h"

#include <algorithm>
#include <cmath>

#include <QObject>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Pan.h"

namespace Quilvane {

namespace {

constexpr const char* kRecordName = "Arrangement record";

} // namespace

Arrangement::Arrangement()
{
    Reset();
}

Arrangement::Arrangement(const Arrangement& other) : Symmetry(other), Element(other)
{
    CopyFields(other);
}

Arrangement& Arrangement::operator=(const Arrangement& other)
{
    if (&other != this) {
        Symmetry::operator=(other);
        Element::operator=(other);
        CopyFields(other);
    }
    return *this;
}

// The copy constructor and the assignment both end here after copying their bases. A new field has
// to be added to this list, or copies will not carry it.
void Arrangement::CopyFields(const Arrangement& other)
{
    qsPanName = other.qsPanName;
    enType = other.enType;
    fNormalizedArcLength = other.fNormalizedArcLength;
    fNormalizedHeight = other.fNormalizedHeight;
    fOffset = other.fOffset;
    fAngle = other.fAngle;
    bUpDownReverse = other.bUpDownReverse;
    bLeftRightReverse = other.bLeftRightReverse;
    uiSpiralType = other.uiSpiralType;
    bMouseOver = other.bMouseOver;
    activeMark = other.activeMark;
}

void Arrangement::Reset()
{
    SetTypeAndName(kElementType, QStringLiteral("Arrangement Point"));
    qsPanName.clear();
    enType = kTypeFlat;
    fNormalizedArcLength = 0.0f;
    fNormalizedHeight = 0.0f;
    fOffset = 0.0f;
    fAngle = 0.0f;
    bUpDownReverse = false;
    bLeftRightReverse = false;
    uiSpiralType = kSpiralDown;
    bMouseOver = false;
}

int Arrangement::GetArcLengthSlider() const
{
    // The two minus signs cancel, and the cast drops the fraction towards zero: 0.25 gives 50 −
    // (−25) = 75, and so does 0.256.
    return 50 - static_cast<int>(-100.0f * fNormalizedArcLength);
}

void Arrangement::SetArcLengthSlider(int value)
{
    // Slider 0 gives −0.5, 50 gives 0 and 75 gives 0.25. Nothing is clamped, so a value outside 0
    // to 100 is stored beyond the half range.
    fNormalizedArcLength = static_cast<float>(value - 50) / 100.0f;
}

int Arrangement::GetHeightSlider() const
{
    return 50 - static_cast<int>(-100.0f * fNormalizedHeight);
}

void Arrangement::SetHeightSlider(int value)
{
    fNormalizedHeight = static_cast<float>(value - 50) / 100.0f;
}

int Arrangement::GetOffsetSlider() const
{
    // An offset of 30 shows as (30 + 100) / 2 = 65. The integer division drops odd millimetres: 31
    // also shows as 65, and storing 65 again gives 30.
    return (static_cast<int>(fOffset) + 100) / 2;
}

void Arrangement::SetOffsetSlider(int value)
{
    fOffset = static_cast<float>((value - 50) * 2);
}

QStringList Arrangement::GetWrapDirectionList()
{
    return {QObject::tr("Down"), QObject::tr("Up")};
}

QStringList Arrangement::GetPanNameList()
{
    QStringList names;
    // A null pan still adds an empty name, so that list positions stay equal to pan indices. The
    // closing entry then sits at pans.size(), which SetPanByIndex takes as "clear the name".
    for (const Pan* pan : Library::GetInstance()->GetPans())
        names << (pan ? pan->GetName() : QString());
    names << QStringLiteral("not assigned");
    return names;
}

int Arrangement::GetPanIndex() const
{
    const ElementVector<Pan*>& pans = Library::GetInstance()->GetPans();
    for (size_t i = 0; i < pans.size(); ++i) {
        // Comparison is by name, so of several pans with the same name the first is reported, even
        // if a later one was chosen through SetPanByIndex.
        if (pans[i] && pans[i]->GetName() == qsPanName)
            return static_cast<int>(i);
    }
    return -1;
}

void Arrangement::SetPanByIndex(int index)
{
    // GetPanIndex gives −1 for a name that matches no pan; handing that back here keeps the stored
    // name instead of erasing it.
    if (index < 0)
        return;
    const ElementVector<Pan*>& pans = Library::GetInstance()->GetPans();
    if (static_cast<size_t>(index) < pans.size() && pans[index])
        qsPanName = pans[index]->GetName();
    else
        qsPanName.clear();
}

bool Arrangement::IsMirrorNamePair(const QString& a, const QString& b)
{
    const bool right = a.contains(QStringLiteral("_R"), Qt::CaseInsensitive);
    if (!right && !a.contains(QStringLiteral("_L"), Qt::CaseInsensitive))
        return false;
    // For "Arm_R" the stem is "Arm", so "arm_l" matches. The name "_R" leaves an empty stem, which
    // every string contains, and then the opposite suffix alone decides.
    const QString stem = a.left(std::max<qsizetype>(a.size() - 2, 0));
    return b.contains(stem, Qt::CaseInsensitive) &&
           b.contains(right ? QStringLiteral("_L") : QStringLiteral("_R"), Qt::CaseInsensitive);
}

bool Arrangement::IsMirrorNamePair(const Arrangement& a, const Arrangement& b)
{
    return IsMirrorNamePair(a.GetName(), b.GetName());
}

// Shape style, angle and the two reverse flags stay those of this point.
void Arrangement::CopyPlacement(const Arrangement& other)
{
    SetName(other.GetName());
    qsPanName = other.qsPanName;
    fNormalizedArcLength = other.fNormalizedArcLength;
    fNormalizedHeight = other.fNormalizedHeight;
    fOffset = other.fOffset;
    uiSpiralType = other.uiSpiralType;
}

void Arrangement::Save(KqVariantMap& map)
{
    Element::Save(map);
    SetValueMapString(map, "qsPanName", qsPanName);
    KqVariantMapInsert(map, "enType", KqVariantFromInt(enType));
    KqVariantMapInsert(map, "fNormalizedArcLength", KqVariantFromFloat(fNormalizedArcLength));
    KqVariantMapInsert(map, "fNormalizedHeight", KqVariantFromFloat(fNormalizedHeight));
    KqVariantMapInsert(map, "fOffset", KqVariantFromFloat(fOffset));
    KqVariantMapInsert(map, "fAngle", KqVariantFromFloat(fAngle));
    KqVariantMapInsert(map, "bUpDownReverse", KqVariantFromBool(bUpDownReverse));
    KqVariantMapInsert(map, "bLeftRightReverse", KqVariantFromBool(bLeftRightReverse));
    KqVariantMapInsert(map, "uiSpiralType", KqVariantFromUInt(uiSpiralType));
}

void Arrangement::Load(const KqVariantMap& map)
{
    Element::Load(map);
    GetValueMapString(map, "qsPanName", qsPanName);
    KqVariantMapGetInt(map, "enType", enType);
    KqVariantMapGetFiniteFloat(map, "fNormalizedArcLength", fNormalizedArcLength, kRecordName);
    KqVariantMapGetFiniteFloat(map, "fNormalizedHeight", fNormalizedHeight, kRecordName);
    KqVariantMapGetFiniteFloat(map, "fOffset", fOffset, kRecordName);
    KqVariantMapGetFiniteFloat(map, "fAngle", fAngle, kRecordName);
    KqVariantMapGetBool(map, "bUpDownReverse", bUpDownReverse);
    KqVariantMapGetBool(map, "bLeftRightReverse", bLeftRightReverse);
    // Starts from the current value and is stored back just when the key was read, so a map
    // without it leaves the spiral type alone.
    unsigned int spiral = uiSpiralType;
    if (KqVariantMapGetUInt(map, "uiSpiralType", spiral))
        uiSpiralType = spiral;
}

bool Arrangement::ReadTextRecord(FILE* file, uint32_t version)
{
    QString name;
    QString panName;
    // Both strings are read before either is stored, so a failure here leaves the name and the pan
    // name as they were.
    if (!ReadQuotedString(file, name) || !ReadQuotedString(file, panName))
        return false;
    SetName(name);
    qsPanName = panName;
    if (ScanStreamText(file, "%d %f %f %f %f",
                       {&enType, &fNormalizedArcLength, &fNormalizedHeight, &fOffset, &fAngle}) != 5)
        return false;
    if (version >= kReverseTextVersion) {
        // Seeded with the present flags and stored by the number of values read: if one value is
        // found, the up-down flag is updated, the left-right flag stays, and the record still
        // fails.
        int upDown = bUpDownReverse ? 1 : 0;
        int leftRight = bLeftRightReverse ? 1 : 0;
        const int read = ScanStreamText(file, " %d %d", {&upDown, &leftRight});
        if (read >= 1)
            bUpDownReverse = upDown != 0;
        if (read >= 2)
            bLeftRightReverse = leftRight != 0;
        if (read != 2)
            return false;
    }
    return MatchStreamText(file, "\n");
}

bool Arrangement::ReadFromStream(FILE* file, uint32_t version)
{
    if (!file)
        return false;
    // Versions below 50 hold text, so the binary reads below must not touch them.
    if (version < kBinaryStreamVersion)
        return ReadTextRecord(file, version);

    QString name;
    QString panName;
    if (!ReadLengthPrefixedString(file, name))
        return false;
    SetName(name);
    if (!ReadLengthPrefixedString(file, panName))
        return false;
    qsPanName = panName;
    int32_t type = enType;
    if (!ReadStreamInt32(file, type))
        return false;
    enType = type;
    // The order here must match WriteToStream field by field, since the binary record carries no
    // keys. The chain stops at the first failed read.
    if (!ReadStreamFloat(file, fNormalizedArcLength) || !ReadStreamFloat(file, fNormalizedHeight) ||
        !ReadStreamFloat(file, fOffset) || !ReadStreamFloat(file, fAngle) || !ReadStreamBool(file, bUpDownReverse) ||
        !ReadStreamBool(file, bLeftRightReverse))
        return false;
    // Records of versions 50 to 87 end at the reverse flags. Reading four more bytes would eat
    // into whatever follows, so the spiral type keeps the value it had.
    if (version >= kSpiralStreamVersion)
        return ReadStreamUInt32(file, uiSpiralType);
    return true;
}

bool Arrangement::WriteToStream(FILE* file) const
{
    // Stops at the first write that fails, which can leave a partial record in the file; a null
    // file gives false before anything is written.
    return file && WriteLengthPrefixedString(file, GetName()) && WriteLengthPrefixedString(file, qsPanName) &&
           WriteStreamInt32(file, enType) && WriteStreamFloat(file, fNormalizedArcLength) &&
           WriteStreamFloat(file, fNormalizedHeight) && WriteStreamFloat(file, fOffset) &&
           WriteStreamFloat(file, fAngle) && WriteStreamBool(file, bUpDownReverse) &&
           WriteStreamBool(file, bLeftRightReverse) && WriteStreamUInt32(file, uiSpiralType);
}

} // namespace Quilvane
