// The skin controller's saved forms: value-map records written by the skin
// against the fixed-ID skeleton of fuzz/SkinControllerFixture.h (so the
// fuzz target binds them too), damaged records, and accessory map blocks in
// both forms.

#include "support/corpora/CorpusCatalogue.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "fuzz/SkinControllerFixture.h"
#include "support/ValueMapBytes.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Builds skin-controller records and accessory blocks, both good and damaged. Record takes a valid
// map from the fixture's skeleton, and Changed applies one edit to a fresh copy and returns its
// bytes, so a damaged record differs from skin.rec by that edit alone. The accessory files do not
// use the record: BinaryBlock assembles the binary ones with Put, and the text ones are written
// out directly.
const QString kFolder = QStringLiteral("SkinController");

KqVariantMap Record()
{
    QuilvanixSkinFixture::Skeleton skeleton;
    return skeleton.ValidRecord();
}

QByteArray Changed(const std::function<void(KqVariantMap&)>& change)
{
    KqVariantMap map = Record();
    change(map);
    return MapBytes(map);
}

// Shortens the array under key to at most keep bytes; the min stops resize from padding a shorter
// one with zeros. The callers keep 70 and 13 bytes, neither a multiple of four, so 13 leaves three
// whole floats and one stray byte.
void Cut(KqVariantMap& map, const char* key, size_t keep)
{
    std::vector<char> bytes;
    KqVariantMapGetByteArray(map, key, bytes);
    bytes.resize(std::min(bytes.size(), keep));
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, KqVariantFromByteArray(bytes.data(), bytes.size()));
}

// The float at index of the byte array under key becomes NaN.
void PutNaN(KqVariantMap& map, const char* key, size_t index)
{
    std::vector<char> bytes;
    KqVariantMapGetByteArray(map, key, bytes);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The array has to reach the end of the chosen float. For index 7 that is 32 bytes, and the
    // NaN goes into bytes 28 to 31; a shorter array is stored back unchanged.
    if (bytes.size() >= 4 * (index + 1))
        std::memcpy(bytes.data() + 4 * index, &nan, 4);
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, KqVariantFromByteArray(bytes.data(), bytes.size()));
}

// Appends the lowest byte first, whatever the byte order of the host: 0x01020304 becomes 04 03 02
// 01.
void Put(QByteArray& out, uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        out.append(static_cast<char>(value >> (8 * b)));
}

void Put(QByteArray& out, float value)
{
    // Copies the bit pattern instead of converting the number, so 0.25 becomes 0x3E800000. The
    // unsigned type of bits also selects the other Put.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    Put(out, bits);
}

// count is what the header claims, written is how many 16-byte entries follow. BinaryBlock(3, 3)
// gives 4 + 48 = 52 bytes, while BinaryBlock(1000000, 2) claims a million entries in 36 bytes.
QByteArray BinaryBlock(uint32_t count, uint32_t written)
{
    QByteArray out;
    Put(out, count);
    for (uint32_t i = 0; i < written; ++i) {
        Put(out, i + 1);
        Put(out, 0.25f);
        Put(out, 0.5f);
        Put(out, 10.0f * static_cast<float>(i));
    }
    return out;
}

} // namespace

std::vector<CorpusFile> SkinControllerCorpus()
{
    // The name in accessory-text-long-name.acc has 70000 letters, more than a 16-bit length can
    // express (65535).
    return {
        {kFolder, QStringLiteral("skin.rec"), [] { return MapBytes(Record()); }},
        {kFolder, QStringLiteral("without-weights.rec"),
         [] { return Changed([](KqVariantMap& m) { KqVariantMapRemove(m, "listJointWeight"); }); }},
        {kFolder, QStringLiteral("older-without-parent.rec"),
         [] { return Changed([](KqVariantMap& m) { KqVariantMapRemove(m, "uiParentID"); }); }},
        {kFolder, QStringLiteral("unknown-shape.rec"),
         [] {
             return Changed([](KqVariantMap& m) {
                 KqVariantMapRemove(m, "uiShapeID");
                 KqVariantMapInsert(m, "uiShapeID", KqVariantFromUInt(77));
             });
         }},
        {kFolder, QStringLiteral("itol-short.rec"),
         [] { return Changed([](KqVariantMap& m) { Cut(m, "baItoL", 70); }); }},
        {kFolder, QStringLiteral("init-position-short.rec"),
         [] { return Changed([](KqVariantMap& m) { Cut(m, "baInitPosition", 13); }); }},
        {kFolder, QStringLiteral("init-position-not-finite.rec"),
         [] { return Changed([](KqVariantMap& m) { PutNaN(m, "baInitPosition", 7); }); }},
        {kFolder, QStringLiteral("weight-not-finite.rec"),
         [] {
             return Changed([](KqVariantMap& m) {
                 KqVariantArray list;
                 KqVariantMapGetList(m, "listJointWeight", list);
                 KqVariantMap weight;
                 // Needs at least four weights in the fixture's record. The element is unpacked
                 // into its own map, so the edit counts only once it is put back into the list and
                 // the list back into the record.
                 list[3].toMap(weight);
                 KqVariantMapRemove(weight, "arrWeight");
                 KqVariantMapInsert(
                     weight, "arrWeight",
                     KqVariantFromArrayOf(std::vector<float>{std::numeric_limits<float>::infinity(), 0.5f}));
                 list[3] = KqVariantFromMap(weight);
                 KqVariantMapRemove(m, "listJointWeight");
                 KqVariantMapInsert(m, "listJointWeight", KqVariantFromList(list));
             });
         }},
        {kFolder, QStringLiteral("huge-joint-count.rec"),
         [] {
             return Changed([](KqVariantMap& m) {
                 KqVariantMapRemove(m, "uiJointCount");
                 // Claims 4294967280 joints while the rest of the record still describes the
                 // fixture's skeleton.
                 KqVariantMapInsert(m, "uiJointCount", KqVariantFromUInt(0xFFFFFFF0u));
             });
         }},
        {kFolder, QStringLiteral("accessory-binary.acc"), [] { return BinaryBlock(3, 3); }},
        {kFolder, QStringLiteral("accessory-binary-cut.acc"), [] { return BinaryBlock(1000000, 2); }},
        {kFolder, QStringLiteral("accessory-text.acc"),
         [] { return QByteArray("VertexCount: 2|^^|\r\nBody 3 0.25 0.5 1.5|^^|\r\nBody 4 0 0 40|^^|\r\n"); }},
        {kFolder, QStringLiteral("accessory-text-long-name.acc"),
         [] { return "VertexCount: 1|^^|" + QByteArray(70000, 'n') + " 3 0 0 0|^^|"; }},
    };
}

} // namespace QuilvanixTest
