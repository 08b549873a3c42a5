// Physical-property presets: text versions 1 to 3, binary versions 4 to 6 in
// containers (written through both access kinds), a container of another
// kind and a binary body cut short. The program writes no presets of its own.
//
// Physical-property records as value-map files (the form a fabric and a
// garment nest): written by the record's writer, one holding only some keys,
// and damaged ones: numbers that are not finite, values of other kinds,
// lists whose counts outrun their bytes, a damaged raw-data map and a file
// cut short.

#include "support/corpora/PhysicalPropertyCorpus.h"
#include "support/corpora/CorpusCatalogue.h"

#include <cstdio>
#include <limits>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "support/layouts/ContainerLayout.h"
#include "support/layouts/PhysicalPresetLayout.h"
#include "support/layouts/ValueMapLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Makes the bytes of physical-property test files in two folders: presets ending in PSP and
// records ending in map. PhysicalPropertyCorpus pairs each file name with a builder that runs only
// when called. Preset builders produce a text body, or a binary body that PresetContainer wraps
// with KqFile. Record builders turn a property into a value map, in most cases the one from
// PhysicalRecordCorpusSample, and the damaging ones replace chosen entries before RecordFile saves
// it. The builders capture nothing, so none needs another to have run first.
const QString kFolder = QStringLiteral("PhysicalProperty");
constexpr int kPreset = KqFileTypePhysicalProperty;

// The container type is a parameter so that a preset body can also be put into a container of
// another kind. viaHandle chooses how the same body is written: as one buffer through SetContent
// and SaveFile, or with fwrite on the stream that the writer hands out. On both routes the lambda
// returns true only if every step succeeded.
QByteArray PresetContainer(const QString& name, int type, const QByteArray& body, bool viaHandle)
{
    return WithFixedStamps(WrittenBy(name, [&](const QString& path) {
        if (!viaHandle) {
            KqFile writer(path, KQFILE_USING_FILEPATH, type);
            return writer.SetContent(body) && writer.SaveFile();
        }
        KqFile writer(path, KQFILE_USING_FILEPOINTER, type);
        FILE* stream = nullptr;
        // The && chain fixes the order: the stream has to be open before fwrite uses it, and
        // WriteContentSizeAndClose comes after the body. A short write makes the whole result
        // false.
        return writer.GetContentFilePointer(&stream) &&
               std::fwrite(body.constData(), 1, static_cast<size_t>(body.size()), stream) ==
                   static_cast<size_t>(body.size()) &&
               writer.WriteContentSizeAndClose(stream);
    }));
}

const QString kRecordFolder = QStringLiteral("PhysicalPropertyRecord");

QByteArray RecordFile(const QString& name, const KqVariantMap& map)
{
    return WrittenBy(name, [&map](const QString& path) { return KqVariantMapSaveFile(map, path); });
}

// Save fills a map passed by reference; returning that map lets callers use it inside an
// expression or go on to edit it.
KqVariantMap Saved(const PatternPhysicalProperty& property)
{
    KqVariantMap map;
    property.Save(map);
    return map;
}

// The old entry is removed first, so the result does not depend on how an insert treats a key that
// is already there. The new value may be of another kind than the old one, which the damaged
// records rely on.
void Replace(KqVariantMap& map, const std::string& key, const KqVariant& value)
{
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, value);
}

// A list element of the test series is itself a map with a single float, so
// FloatEntry("fWeftForceList", 3.0f) gives a map holding 3.0 under that one key.
KqVariant FloatEntry(const char* key, float value)
{
    KqVariantMap entry;
    KqVariantMapInsert(entry, key, KqVariantFromFloat(value));
    return KqVariantFromMap(entry);
}

// A list whose header claims far more elements than the one it holds.
KqVariant OverclaimedList(const char* valueKey)
{
    const KqVariant element = FloatEntry(valueKey, 1.0f);
    const QByteArray bytes(reinterpret_cast<const char*>(element.Data()), static_cast<qsizetype>(element.Size()));
    // The payload carries the bytes of one real element but the count 0xFFFFFFF0, which is
    // 4294967280. A reader that sized a loop or an allocation by the count alone would run far
    // beyond the payload. The list variant is then made from raw bytes, which keeps that count as
    // written.
    const QByteArray payload = ListPayload(KQVARIANT_MAP, {bytes}, 0xFFFFFFF0u);
    return KqVariant(KQVARIANT_LIST, payload.constData(), static_cast<uint64_t>(payload.size()));
}

// Callers edit the map returned here and then store it back under mapRawData with Replace; the
// edit is not part of the record until they do.
KqVariantMap RawDataOf(const KqVariantMap& record)
{
    KqVariantMap raw;
    KqVariantMapGetMap(record, "mapRawData", raw);
    return raw;
}

// The undamaged starting point. NonFinite, WrongKinds, CountBeyondBytes and DamagedRawData each
// call it anew, so a change made by one does not show up in another.
KqVariantMap Full()
{
    return Saved(PhysicalRecordCorpusSample());
}

// Filled by hand and not through Save, so that just four top-level keys exist: the name, fSuK,
// fBucklingStiffnessV and a raw-data map with two keys of its own. It shows what a reader does
// with the fields whose keys are absent.
KqVariantMap Sparse()
{
    KqVariantMap raw;
    KqVariantMapInsert(raw, "fFabricBendingType", KqVariantFromInt(FabricBendingKnit));
    KqVariantMapInsert(raw, "fMassDensity", KqVariantFromFloat(150.0f));
    KqVariantMap map;
    SetValueMapString(map, "qsPhysicalPropertyName", QStringLiteral("Sparse"));
    KqVariantMapInsert(map, "fSuK", KqVariantFromFloat(50000.0f));
    KqVariantMapInsert(map, "fBucklingStiffnessV", KqVariantFromFloat(0.6f));
    KqVariantMapInsert(map, "mapRawData", KqVariantFromMap(raw));
    return map;
}

// Puts NaN or an infinity at several depths: in top-level floats, inside a curve point, in a
// raw-data float and in one element of a force list. Finite neighbours stay beside them, such as
// the stiffness 7.0 next to the infinite angle and the force 3.0 before the NaN, so a test can see
// whether a reader drops one value, one element or the whole list.
KqVariantMap NonFinite()
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    KqVariantMap map = Full();
    Replace(map, "fSuK", KqVariantFromFloat(nan));
    Replace(map, "fThickness", KqVariantFromFloat(-inf));
    KqVariantMap point;
    KqVariantMapInsert(point, "fBendingAngle", KqVariantFromFloat(inf));
    KqVariantMapInsert(point, "fBendingStiffness", KqVariantFromFloat(7.0f));
    Replace(map, "listNonlinearBuK", KqVariantFromList({KqVariantFromMap(point)}));
    KqVariantMap raw = RawDataOf(map);
    Replace(raw, "fContactDIstanceWarp1", KqVariantFromFloat(nan));
    Replace(raw, "KqWeftForceList",
            KqVariantFromList({FloatEntry("fWeftForceList", 3.0f), FloatEntry("fWeftForceList", nan)}));
    // This has to follow the edits of raw, because without it the record would keep the raw data
    // of the sample.
    Replace(map, "mapRawData", KqVariantFromMap(raw));
    return map;
}

// Keys keep their names while their values change kind: a float for the fabric type, an int for
// the density, bare floats as curve points, a string for the bending type and a single float in
// place of a list. The fabric type 2.0 equals the 2 set in the sample, so there the kind is the
// only difference.
KqVariantMap WrongKinds()
{
    KqVariantMap map = Full();
    Replace(map, "enFabricType", KqVariantFromFloat(2.0f));
    Replace(map, "fDensity", KqVariantFromInt(1));
    Replace(map, "listNonlinearSvK", KqVariantFromList({KqVariantFromFloat(1.0f), KqVariantFromFloat(2.0f)}));
    KqVariantMap raw = RawDataOf(map);
    Replace(raw, "fFabricBendingType", KqVariantFromString("woven"));
    // The third element is a map whose bytes do not parse.
    Replace(raw, "KqWarpForceList",
            KqVariantFromList({FloatEntry("fWarpForceList", 1.0f), FloatEntry("fWarpForceList", 2.0f),
                               KqVariant(KQVARIANT_MAP, "\x05\x01", 2), FloatEntry("fWarpForceList", 4.0f)}));
    Replace(raw, "KqBiasLengthList", KqVariantFromFloat(1.0f));
    Replace(map, "mapRawData", KqVariantFromMap(raw));
    return map;
}

// The false count appears at two depths, in a curve of the record and in a series of the raw-data
// map, so a reader that checks counts at only one of them is still caught.
KqVariantMap CountBeyondBytes()
{
    KqVariantMap map = Full();
    Replace(map, "listNonlinearSuK", OverclaimedList("fLengthRatio"));
    KqVariantMap raw = RawDataOf(map);
    Replace(raw, "KqWeftLengthList", OverclaimedList("fWeftLengthList"));
    Replace(map, "mapRawData", KqVariantFromMap(raw));
    return map;
}

KqVariantMap DamagedRawData()
{
    KqVariantMap map = Full();
    // The three bytes are labelled as a map without being made from one. The damage stays inside
    // this nested value, and the map around it is written in the normal way.
    Replace(map, "mapRawData", KqVariant(KQVARIANT_MAP, "\x03\x10\x10", 3));
    return map;
}

} // namespace

// The scalar fields of the record differ from one another, so a comparison notices two that were
// swapped; the contact distances, for example, run 31, 32, 33, 34. Tests may compare a loaded
// full.map with this value, so a change here changes that file as well.
PatternPhysicalProperty PhysicalRecordCorpusSample()
{
    PatternPhysicalProperty p;
    p.qsPhysicalPropertyName = QStringLiteral("Measured Twill \u00e9");
    p.enFabricType = 2;
    p.fDensity = 0.00028f;
    p.fThickness = 0.65f;
    p.fSuK = 123456.0f;
    p.fSvK = 98765.0f;
    p.fHK = 4321.0f;
    p.fBuK = 2500.0f;
    p.fBvK = 1800.0f;
    p.fBuLR = 0.7f;
    p.fBvLR = 0.6f;
    p.fIDS = 0.0002f;
    p.fFriction = 0.25f;
    p.fBucklingStiffnessU = 0.75f;
    p.fBucklingStiffnessV = 0.85f;
    p.listNonlinearSuK = {{1.0f, 1.0f}, {1.1f, 1.5f}, {1.2f, 3.0f}};
    p.listNonlinearSvK = {{0.95f, 1.0f}, {1.15f, 2.0f}};
    p.listNonlinearHK = {{1.0f, 0.5f}};
    p.listNonlinearBuK = {{0.0f, 4.0f}, {45.0f, 2.0f}};
    p.listNonlinearBvK = {{10.0f, 1.0f}, {20.0f, 6.0f}, {30.0f, 9.0f}};
    PhysicalProperty_RawData& raw = p.mapRawData;
    raw.fFabricBendingType = FabricBendingWoven;
    raw.fRectangleSampleSizeWidth = 250.0f;
    raw.fRectangleSampleSizeHeight = 25.0f;
    raw.fThicknessDensity = 0.62f;
    raw.fMassDensity = 210.0f;
    raw.fContactDIstanceWeft1 = 31.0f;
    raw.fContactDIstanceWeft2 = 32.0f;
    raw.fContactDIstanceWarp1 = 33.0f;
    raw.fContactDIstanceWarp2 = 34.0f;
    raw.fWeftLengthList = {0.0f, 2.5f, 5.0f, 7.5f};
    raw.fWeftForceList = {0.0f, 1.0f, 3.0f, 7.0f};
    raw.fWarpLengthList = {0.0f, 4.0f};
    // Three warp forces stand against two warp lengths, and further down one bias length against
    // no bias force. The lists of a pair may differ in size, and one may be empty.
    raw.fWarpForceList = {0.0f, 2.0f, 9.0f};
    raw.fBiasLengthList = {1.0f};
    raw.fBiasForceList = {};
    return p;
}

// The number of values grows or shrinks with the preset version: text versions 1, 2 and 3 get 7,
// 10 and 11, and binary versions 4, 5 and 6 get 11, 10 and 12. File names are written once in the
// entry and again in the builder, so a rename touches both. The exception is truncated.map, which
// builds full.map and drops its last 3 bytes.
std::vector<CorpusFile> PhysicalPropertyCorpus()
{
    return {
        {kFolder, QStringLiteral("Silk.PSP"),
         [] {
             // The stored name differs from the file name on purpose of the test: a check can tell
             // which of the two a load reports. Wool, Linen and Satin differ in the same way.
             return TextPreset(1, "Stored Name", {0.0002f, 50000, 60000, 7000, 3000, 0.0005f, 0.6f});
         }},
        {kFolder, QStringLiteral("Cotton.PSP"),
         [] {
             return TextPreset(2, "Cotton Poplin",
                               {0.0003f, 120000, 110000, 9000, 3500, 0.0004f, 0.65f, 0.35f, 0.45f, 3800});
         }},
        // Windows line ends, as some older writers saved it.
        {kFolder, QStringLiteral("Denim.PSP"),
         [] {
             return TextPreset(3, "Denim Heavy",
                               {0.0004f, 150000, 160000, 17000, 4000, 0.0002f, 0.7f, 0.3f, 0.5f, 4500, 99}, "\r\n");
         }},
        {kFolder, QStringLiteral("Wool.PSP"),
         [] {
             const QByteArray body =
                 BinaryPresetBody(4, "Stored Wool", {0.0002f, 11, 12, 13, 14, 0.5f, 0.6f, 0.1f, 0.7f, 15, 99});
             return PresetContainer(QStringLiteral("Wool.PSP"), kPreset, body, false);
         }},
        {kFolder, QStringLiteral("Linen.PSP"),
         [] {
             const QByteArray body =
                 BinaryPresetBody(5, "Stored Linen", {0.0003f, 31, 32, 33, 34, 0.35f, 0.4f, 0.15f, 0.8f, 35});
             return PresetContainer(QStringLiteral("Linen.PSP"), kPreset, body, false);
         }},
        {kFolder, QStringLiteral("Satin.PSP"),
         [] {
             const QByteArray body = BinaryPresetBody(
                 6, "Stored Satin", {0.0004f, 21, 22, 23, 24, 0.25f, 0.3f, 0.4f, 0.2f, 0.5f, 0.6f, 25});
             // The only container in this list that is written through the FILE handle; the others
             // pass false.
             return PresetContainer(QStringLiteral("Satin.PSP"), kPreset, body, true);
         }},
        // A fabric container under a preset's name holds no preset.
        {kFolder, QStringLiteral("FabricContainer.PSP"),
         [] {
             // The body has version 6 and twelve values, just like Satin, which leaves the
             // container type as the reason to refuse it.
             const QByteArray body = BinaryPresetBody(6, "Not A Preset", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
             return PresetContainer(QStringLiteral("FabricContainer.PSP"), KqFileTypeFabric, body, false);
         }},
        // Cut after the density: the name and density are kept, the rest stays.
        {kFolder, QStringLiteral("Short.PSP"),
         [] {
             return PresetContainer(QStringLiteral("Short.PSP"), kPreset, BinaryPresetBody(6, "Short", {0.5f}), false);
         }},
        {kRecordFolder, QStringLiteral("full.map"), [] { return RecordFile(QStringLiteral("full.map"), Full()); }},
        {kRecordFolder, QStringLiteral("default.map"),
         [] { return RecordFile(QStringLiteral("default.map"), Saved(PatternPhysicalProperty())); }},
        {kRecordFolder, QStringLiteral("sparse.map"),
         [] { return RecordFile(QStringLiteral("sparse.map"), Sparse()); }},
        {kRecordFolder, QStringLiteral("non-finite.map"),
         [] { return RecordFile(QStringLiteral("non-finite.map"), NonFinite()); }},
        {kRecordFolder, QStringLiteral("wrong-kinds.map"),
         [] { return RecordFile(QStringLiteral("wrong-kinds.map"), WrongKinds()); }},
        {kRecordFolder, QStringLiteral("count-beyond-bytes.map"),
         [] { return RecordFile(QStringLiteral("count-beyond-bytes.map"), CountBeyondBytes()); }},
        {kRecordFolder, QStringLiteral("damaged-raw-data.map"),
         [] { return RecordFile(QStringLiteral("damaged-raw-data.map"), DamagedRawData()); }},
        {kRecordFolder, QStringLiteral("truncated.map"),
         [] { return RecordFile(QStringLiteral("full.map"), Full()).chopped(3); }},
    };
}

} // namespace QuilvanixTest
