/*
 * Keeps a garment's resolution settings as value entries and moves them between three places: the
 * live scene, memory and a variant-map record. Capture reads the scene into the entries, Apply
 * pushes them back as one undo group, and Save and Load translate between element IDs and list
 * indices, since IDs identify elements in memory and positions do so in the record. The minimum
 * and maximum pairs are kept beside the entries rather than computed from them, so code that
 * changes a value also widens its pair. A negative minimum marks a pair as unset.
 */
#include "Source/PatternEditor/Garment/ResGarmentData.h"

#include <cmath>

#include <QBuffer>
#include <QCoreApplication>
#include <QtGlobal>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternDynamicsProperties.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/ResGarmentData";

// The texts share one translation context; translate returns the source text itself when no
// translation is found.
QString Tr(const char* text)
{
    return QCoreApplication::translate("ResGarmentData", text);
}

QString Number(float value)
{
    return QString::number(static_cast<double>(value), 'g', 2);
}

// The display name of a simulation preset.
QString GetSimulationPresetDisplayName(const QString& preset)
{
    if (preset == QLatin1String("Complete"))
        return Tr("Complete");
    if (preset == QLatin1String("Nonlinear"))
        return Tr("Complete (Nonlinear)");
    if (preset == QLatin1String("Normal"))
        return Tr("Normal");
    // A name outside the three above is shown as custom, whatever it is; the stored name itself is
    // not changed.
    return Tr("Custom");
}

// A negative minimum counts as unset, so the first value replaces it. From -1/-1, the value 20
// gives 20/20, and a following 5 gives 5/20. The pair only grows; Reset is what starts it over.
void Widen(float& minimum, float& maximum, float value)
{
    if (minimum < 0.0f || minimum > value)
        minimum = value;
    if (value > maximum)
        maximum = value;
}

// A float key that keeps the field unless it holds a finite number.
void GetFiniteFloat(const KqVariantMap& map, const char* key, float& field)
{
    // The map is read into a copy, so the field changes only after the value has passed the finite
    // check. Callers rely on this to keep a default or earlier value when a key is absent or holds
    // NaN or infinity.
    float value = field;
    if (!KqVariantMapGetFloat(map, key, value))
        return;
    if (!std::isfinite(value)) {
        qCWarning(lcModel, "Resolution record: %s is not a finite number; kept", key);
        return;
    }
    field = value;
}

// The simulation properties' record: the element record and the preset name.
void SaveSimulationProperties(const SimulationProperties& properties, KqVariantMap& map)
{
    const_cast<SimulationProperties&>(properties).Save(map);
    // The preset name shares the map with the properties' own keys, so this key must stay distinct
    // from them.
    SetValueMapString(map, "qsSpName", properties.GetPresetName());
}

void LoadSimulationProperties(SimulationProperties& properties, const KqVariantMap& map)
{
    properties.Load(map);
    // The name is handled after Load so that a name in the record has the last word; without the
    // key, the name the properties hold after Load is set aside and stays.
    QString preset = properties.GetPresetName();
    if (GetValueMapString(map, "qsSpName", preset))
        properties.SetPresetName(preset);
}

// Gives the first slot whose ID matches, passing over null slots. The index and the result are
// separate answers: Save needs only the index, Apply only the piece. No match gives -1 and null.
IPatternPiece* FindPatternOfEntry(const PatternList& patterns, unsigned int id, int& index)
{
    for (size_t i = 0; i < patterns.size(); ++i) {
        if (patterns[i] && patterns[i]->GetID() == id) {
            index = static_cast<int>(i);
            return patterns.GetPatternPiece(i);
        }
    }
    index = -1;
    return nullptr;
}

} // namespace

ResGarmentData::ResGarmentData(const QString& name) : qsName(name) {}

ResGarmentData::~ResGarmentData() = default;

void ResGarmentData::Reset()
{
    // These must go back to a negative value, because Widen would otherwise merge the next capture
    // into the old ranges.
    fMinEdgeLength = fMaxEdgeLength = -1.0f;
    fMinCollisionThickness = fMaxCollisionThickness = -1.0f;
    fMinSkinOffset = fMaxSkinOffset = -1.0f;
    patternEntries.clear();
    avatarEntries.clear();
    icon = QImage();
}

void ResGarmentData::SetSimulationProperties(const SimulationProperties& properties)
{
    simulationProperties = properties;
}

QString ResGarmentData::GetDescription() const
{
    QString text;
    // A range is printed only when entries exist to back it, so a set without avatars shows no
    // skin-offset line. The quality line comes last and has no line break after it.
    if (!patternEntries.empty()) {
        text += Tr("Particle Distance") +
                QStringLiteral(": %1 ~ %2").arg(Number(fMinEdgeLength), Number(fMaxEdgeLength)) + QLatin1Char('\n');
        text += Tr("Garment Add'l Thickness-Collision") +
                QStringLiteral(": %1 ~ %2").arg(Number(fMinCollisionThickness), Number(fMaxCollisionThickness)) +
                QLatin1Char('\n');
    }
    if (!avatarEntries.empty()) {
        text += Tr("Avatar Skin Offset") +
                QStringLiteral(": %1 ~ %2").arg(Number(fMinSkinOffset), Number(fMaxSkinOffset)) + QLatin1Char('\n');
    }
    text += Tr("Simulation Quality") +
            QStringLiteral(": %1").arg(GetSimulationPresetDisplayName(simulationProperties.GetPresetName()));
    return text;
}

bool ResGarmentData::CaptureFromScene(GarmentResolutionScene& scene)
{
    // Old entries and ranges go first, so a capture never mixes with an earlier one.
    Reset();
    QImage snapshot;
    const bool hasController = scene.TakeResolutionIcon(snapshot);
    kqAssert(hasController, kSource, __LINE__);
    // The condition is tested again after the assertion, so the capture also stops where the
    // assertion lets execution go on.
    if (!hasController)
        return false;
    icon = snapshot;
    PatternList* patterns = scene.GetPatternList();
    kqAssert(patterns != nullptr, kSource, __LINE__);
    if (!patterns)
        return false;
    for (size_t i = 0; i < patterns->size(); ++i) {
        IPatternPiece* piece = patterns->GetPatternPiece(i);
        if (!piece)
            continue;
        const float edge = piece->GetEdgeLength();
        const float thickness = piece->GetDynamicsProperties().fAdditionalCollisionThickness;
        Widen(fMinEdgeLength, fMaxEdgeLength, edge);
        Widen(fMinCollisionThickness, fMaxCollisionThickness, thickness);
        // The ID is stored instead of the position i, so the entry still finds its pattern after
        // the list is reordered.
        patternEntries.push_back({(*patterns)[i]->GetID(), edge, thickness});
    }
    for (Element* avatar : scene.GetAvatarRoots()) {
        if (!avatar)
            continue;
        const float offset = scene.GetSkinOffset(avatar);
        Widen(fMinSkinOffset, fMaxSkinOffset, offset);
        avatarEntries.push_back({avatar->GetID(), offset});
    }
    simulationProperties = scene.GetSimulationProperties();
    return true;
}

bool ResGarmentData::Apply(GarmentResolutionScene& scene) const
{
    PatternList* garment = scene.GetPatternList();
    kqAssert(garment != nullptr, kSource, __LINE__);
    if (!garment)
        return false;

    // These three lists run in parallel: element i of each belongs to the same pattern. An entry
    // whose pattern is gone is skipped before any of the pushes, which keeps the lengths equal as
    // the scene's setters require.
    std::vector<IPatternPiece*> patterns;
    std::vector<float> edges;
    std::vector<float> thicknesses;
    for (const PatternEntry& entry : patternEntries) {
        int index = -1;
        IPatternPiece* piece = FindPatternOfEntry(*garment, entry.patternID, index);
        if (!piece)
            continue;
        patterns.push_back(piece);
        edges.push_back(entry.edgeLength);
        thicknesses.push_back(entry.collisionThickness);
    }
    // Everything up to here only reads, so returning now leaves no undo group open. A set that
    // holds avatar entries alone also ends here, without its skin offsets being applied.
    if (patterns.empty()) {
        ShowMessageBox(Tr("This setting cannot be applied as there are no Patterns."));
        return false;
    }

    // From here to EndUndoGroup there must be no early return, or the group would stay open.
    scene.BeginUndoGroup(Tr("Custom Resolution"));
    if (!garment->empty())
        scene.AddClothSnapshotRecord();
    // The cloth snapshot is requested before these setters so that it precedes the changes they
    // make.
    scene.SetParticleDistances(patterns, edges);
    scene.SetCollisionThicknesses(patterns, thicknesses);
    const std::vector<Element*> roots = scene.GetAvatarRoots();
    if (!roots.empty()) {
        std::vector<Element*> avatars;
        std::vector<float> offsets;
        // Matches by ID in entry order and takes the first root that fits; entries whose avatar is
        // gone drop out. If none fits, SetSkinOffsets is still called, with two empty lists.
        for (const AvatarEntry& entry : avatarEntries) {
            for (Element* root : roots) {
                if (root && root->GetID() == entry.avatarID) {
                    avatars.push_back(root);
                    offsets.push_back(entry.skinOffset);
                    break;
                }
            }
        }
        scene.SetSkinOffsets(avatars, offsets);
    }
    scene.SetSimulationProperties(simulationProperties);
    scene.EndUndoGroup(true);
    return true;
}

bool ResGarmentData::Save(KqVariantMap& map, const PatternList& garmentPatterns,
                          const std::vector<Element*>& avatarRoots) const
{
    SetValueMapString(map, "qsName", qsName);
    QByteArray png;
    // Without an icon the byte array stays empty but is still written; LoadEntries treats an empty
    // array as nothing to read. The inner scope ends the buffer before its bytes are used.
    if (!icon.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        icon.save(&buffer, "PNG");
    }
    KqVariantMapInsert(map, "iconData", KqVariantFromByteArray(png.constData(), static_cast<size_t>(png.size())));

    KqVariantArray list;
    for (const PatternEntry& entry : patternEntries) {
        int index = -1;
        FindPatternOfEntry(garmentPatterns, entry.patternID, index);
        if (index < 0)
            continue;
        KqVariantMap item;
        // The position in the given list replaces the ID. A pattern with ID 57 at position 3 is
        // written as 3, and loading takes the ID of whatever pattern is at position 3 then, so
        // both lists must have the same order.
        KqVariantMapInsert(item, "uiPatternIndex", KqVariantFromUInt(static_cast<unsigned int>(index)));
        KqVariantMapInsert(item, "fEdgeLength", KqVariantFromFloat(entry.edgeLength));
        KqVariantMapInsert(item, "fCollisionThickness", KqVariantFromFloat(entry.collisionThickness));
        list.push_back(KqVariantFromMap(item));
    }
    // The name and icon are already in the map at this point, so a false result leaves it partly
    // filled.
    if (list.empty())
        return false;
    KqVariantMapInsert(map, "listPatternProperty", KqVariantFromList(list));
    KqVariantMapInsert(map, "fMInEdgeLength", KqVariantFromFloat(fMinEdgeLength));
    KqVariantMapInsert(map, "fMaxEdgeLength", KqVariantFromFloat(fMaxEdgeLength));
    KqVariantMapInsert(map, "fMinCollisionThickness", KqVariantFromFloat(fMinCollisionThickness));
    KqVariantMapInsert(map, "fMaxCollisionThickness", KqVariantFromFloat(fMaxCollisionThickness));
    KqVariantMap smp;
    SaveSimulationProperties(simulationProperties, smp);
    KqVariantMapInsert(map, "mapSMP", KqVariantFromMap(smp));
    // What Load reads is written too, so that the skin offsets of a set
    // survive a save of a file that holds the avatars.
    KqVariantArray avatars;
    // With no roots passed, which is the default, nothing matches, and neither the avatar list nor
    // the skin-offset range is written.
    for (const AvatarEntry& entry : avatarEntries) {
        for (size_t i = 0; i < avatarRoots.size(); ++i) {
            if (avatarRoots[i] && avatarRoots[i]->GetID() == entry.avatarID) {
                KqVariantMap item;
                KqVariantMapInsert(item, "uiAvatarIndex", KqVariantFromUInt(static_cast<unsigned int>(i)));
                KqVariantMapInsert(item, "fSkinOffset", KqVariantFromFloat(entry.skinOffset));
                avatars.push_back(KqVariantFromMap(item));
                break;
            }
        }
    }
    if (!avatars.empty()) {
        KqVariantMapInsert(map, "listAvatarProperty", KqVariantFromList(avatars));
        KqVariantMapInsert(map, "fMinSkinOffset", KqVariantFromFloat(fMinSkinOffset));
        KqVariantMapInsert(map, "fMaxSkinOffset", KqVariantFromFloat(fMaxSkinOffset));
    }
    return true;
}

// Pattern entries are replaced even when the record has no list, whereas the name, icon and ranges
// keep their present values when their keys are missing or unusable.
void ResGarmentData::LoadEntries(const KqVariantMap& map, const PatternList& patterns)
{
    GetValueMapString(map, "qsName", qsName);
    std::vector<char> bytes;
    if (KqVariantMapGetByteArray(map, "iconData", bytes) && !bytes.empty()) {
        // Decoding goes into a separate image, so a failed decode leaves the present icon
        // untouched.
        QImage decoded;
        if (decoded.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG"))
            icon = decoded;
        else
            qCWarning(lcModel, "Resolution record: the icon is not a PNG image; kept the old one");
    }
    patternEntries.clear();
    KqVariantArray list;
    if (KqVariantMapGetList(map, "listPatternProperty", list)) {
        for (const KqVariant& element : list) {
            KqVariantMap item;
            if (!element.toMap(item))
                continue;
            unsigned int index = 0;
            // The index comes from the record and is checked against the list size before it is
            // used; an empty slot is refused as well. With 4 patterns, 0 to 3 can pass.
            if (!KqVariantMapGetUInt(item, "uiPatternIndex", index) || index >= patterns.size() || !patterns[index]) {
                qCWarning(lcModel, "Resolution record: an entry names no pattern of the %u read; left out",
                          static_cast<unsigned int>(patterns.size()));
                continue;
            }
            // A new entry starts at -1 for both values, which is what remains if its keys are
            // absent or not finite.
            PatternEntry entry;
            entry.patternID = patterns[index]->GetID();
            GetFiniteFloat(item, "fEdgeLength", entry.edgeLength);
            GetFiniteFloat(item, "fCollisionThickness", entry.collisionThickness);
            patternEntries.push_back(entry);
        }
    }
    GetFiniteFloat(map, "fMInEdgeLength", fMinEdgeLength);
    GetFiniteFloat(map, "fMaxEdgeLength", fMaxEdgeLength);
    GetFiniteFloat(map, "fMinCollisionThickness", fMinCollisionThickness);
    GetFiniteFloat(map, "fMaxCollisionThickness", fMaxCollisionThickness);
}

// Follows the same scheme as LoadEntries, with indices into the avatar roots. Earlier avatar
// entries are dropped even when the record holds no list.
void ResGarmentData::LoadAvatarEntries(const KqVariantMap& map, const std::vector<Element*>& avatarRoots)
{
    avatarEntries.clear();
    KqVariantArray list;
    if (KqVariantMapGetList(map, "listAvatarProperty", list)) {
        for (const KqVariant& element : list) {
            KqVariantMap item;
            if (!element.toMap(item))
                continue;
            unsigned int index = 0;
            if (!KqVariantMapGetUInt(item, "uiAvatarIndex", index) || index >= avatarRoots.size() ||
                !avatarRoots[index]) {
                qCWarning(lcModel, "Resolution record: an entry names no avatar of the %u read; left out",
                          static_cast<unsigned int>(avatarRoots.size()));
                continue;
            }
            AvatarEntry entry;
            entry.avatarID = avatarRoots[index]->GetID();
            GetFiniteFloat(item, "fSkinOffset", entry.skinOffset);
            avatarEntries.push_back(entry);
        }
    }
    GetFiniteFloat(map, "fMinSkinOffset", fMinSkinOffset);
    GetFiniteFloat(map, "fMaxSkinOffset", fMaxSkinOffset);
}

// Leaves avatar entries and the skin-offset range as they were; the overload with avatar roots
// replaces the entries. In both, a record without the simulation map keeps the current properties.
void ResGarmentData::Load(const KqVariantMap& map, const PatternList& patterns)
{
    LoadEntries(map, patterns);
    KqVariantMap smp;
    if (KqVariantMapGetMap(map, "mapSMP", smp))
        LoadSimulationProperties(simulationProperties, smp);
}

void ResGarmentData::Load(const KqVariantMap& map, const PatternList& patterns,
                          const std::vector<Element*>& avatarRoots)
{
    LoadEntries(map, patterns);
    LoadAvatarEntries(map, avatarRoots);
    KqVariantMap smp;
    if (KqVariantMapGetMap(map, "mapSMP", smp))
        LoadSimulationProperties(simulationProperties, smp);
}

// The new entry's values start at -1 and do not touch the ranges; the setters below do that.
// Existing entries are not searched, so adding ID 12 twice gives two entries, of which the setters
// change only the first.
bool ResGarmentData::AddEntry(unsigned int elementID)
{
    Element* element = UIDElement::GetInstance()->Find(elementID);
    if (AsPatternPiece(element)) {
        patternEntries.push_back({elementID, -1.0f, -1.0f});
        return true;
    }
    if (element && element->GetType() == ELEMENT_AVATAR) {
        avatarEntries.push_back({elementID, -1.0f});
        return true;
    }
    qCWarning(lcModel, "Resolution set: element %u is neither a pattern nor an avatar; no entry added", elementID);
    return false;
}

bool ResGarmentData::SetPatternEdgeLength(unsigned int patternID, float value)
{
    for (PatternEntry& entry : patternEntries) {
        if (entry.patternID == patternID) {
            entry.edgeLength = value;
            // The replaced value is not taken out of the range: with 5 to 20, changing the entry
            // that held 20 to 10 still leaves 5 to 20. The two setters below work the same way.
            Widen(fMinEdgeLength, fMaxEdgeLength, value);
            return true;
        }
    }
    qCWarning(lcModel, "Resolution set %s: pattern %u has no entry; its particle distance is left out",
              qUtf8Printable(qsName), patternID);
    return false;
}

bool ResGarmentData::SetPatternCollisionThickness(unsigned int patternID, float value)
{
    for (PatternEntry& entry : patternEntries) {
        if (entry.patternID == patternID) {
            entry.collisionThickness = value;
            Widen(fMinCollisionThickness, fMaxCollisionThickness, value);
            return true;
        }
    }
    qCWarning(lcModel, "Resolution set %s: pattern %u has no entry; its collision thickness is left out",
              qUtf8Printable(qsName), patternID);
    return false;
}

bool ResGarmentData::SetAvatarSkinOffset(unsigned int avatarID, float value)
{
    for (AvatarEntry& entry : avatarEntries) {
        if (entry.avatarID == avatarID) {
            entry.skinOffset = value;
            Widen(fMinSkinOffset, fMaxSkinOffset, value);
            return true;
        }
    }
    qCWarning(lcModel, "Resolution set %s: avatar %u has no entry; its skin offset is left out", qUtf8Printable(qsName),
              avatarID);
    return false;
}

} // namespace Quilvane
