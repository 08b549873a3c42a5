// Reads a physical-property record from a value map the way a fabric or a
// garment load does. An even first byte: the rest is the map's byte form
// (read as the whole record and as its raw test data). An odd first byte:
// the rest is a script of damage applied to a valid record (keys removed or
// given another kind, non-finite numbers, lists with counts beyond their
// bytes or elements of the wrong kind, long series, a cut raw-data map).
// Nothing may crash, hang or assert; every value read is finite, the stretch
// curves come out clean, and what was read is written and read back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::OddCount;
using QuilvanixFuzz::OddFloat;
using QuilvanixFuzz::Replace;

namespace {

struct ListKey {
    const char* listKey;
    const char* valueKey; // the float inside each element
};

// Damage picks from this table by remainder, so adding or moving a name changes what existing
// inputs do. A name must be spelled as the record has it, or the damage would only add a key the
// reader does not look up.
const char* const kRecordKeys[] = {
    "qsPhysicalPropertyName",
    "enFabricType",
    "fDensity",
    "fThickness",
    "fSuK",
    "fSvK",
    "fHK",
    "fBuK",
    "fBvK",
    "fIDS",
    "fBuLR",
    "fBvLR",
    "fFriction",
    "fBucklingStiffnessU",
    "fBucklingStiffnessV",
    "mapRawData",
};
// Each list is paired with only one of the values its elements hold. Elements built from this
// table therefore lack the other value, which the reader has to do without.
const ListKey kRecordLists[] = {
    {"listNonlinearSuK", "fStiffnessRatio"},   {"listNonlinearSvK", "fLengthRatio"},
    {"listNonlinearHK", "fStiffnessRatio"},    {"listNonlinearBuK", "fBendingAngle"},
    {"listNonlinearBvK", "fBendingStiffness"},
};
const char* const kRawKeys[] = {
    "fFabricBendingType",    "fRectangleSampleSizeWidth", "fRectangleSampleSizeHeight", "fThicknessDensity",
    "fMassDensity",          "fContactDIstanceWeft1",     "fContactDIstanceWeft2",      "fContactDIstanceWarp1",
    "fContactDIstanceWarp2",
};
const ListKey kRawLists[] = {
    {"KqWeftLengthList", "fWeftLengthList"}, {"KqWeftForceList", "fWeftForceList"},
    {"KqWarpLengthList", "fWarpLengthList"}, {"KqWarpForceList", "fWarpForceList"},
    {"KqBiasLengthList", "fBiasLengthList"}, {"KqBiasForceList", "fBiasForceList"},
};

// The starting point for the damage. It mixes filled and empty curves, and its raw series do not
// match in length: three weft lengths against two forces, and one bias force without any bias
// length.
PatternPhysicalProperty ValidRecord()
{
    PatternPhysicalProperty p;
    p.qsPhysicalPropertyName = QStringLiteral("Fuzz");
    p.enFabricType = 2;
    p.listNonlinearSuK = {{1.0f, 1.0f}, {1.2f, 2.0f}};
    p.listNonlinearHK = {{0.9f, 0.5f}};
    p.listNonlinearBvK = {{0.0f, 3.0f}, {40.0f, 1.0f}};
    p.mapRawData.fFabricBendingType = FabricBendingKnit;
    p.mapRawData.fWeftLengthList = {0.0f, 1.0f, 2.0f};
    p.mapRawData.fWeftForceList = {0.0f, 4.0f};
    p.mapRawData.fBiasForceList = {1.0f};
    return p;
}

KqVariant FloatEntry(const char* key, float value)
{
    KqVariantMap entry;
    KqVariantMapInsert(entry, key, KqVariantFromFloat(value));
    return KqVariantFromMap(entry);
}

// A list value of one map element whose header claims count elements.
KqVariant ClaimedList(const char* valueKey, uint32_t count)
{
    // The payload is four count bytes, one kind byte, four bytes of element size and then the
    // element itself, both numbers with the lowest byte first. A count of 258 is written as 2, 1,
    // 0, 0. Only one element follows whatever the count says, so any count above 1 points the
    // reader past the end of the bytes.
    const KqVariant element = FloatEntry(valueKey, 1.0f);
    std::vector<uint8_t> payload(9);
    for (int b = 0; b < 4; ++b)
        payload[b] = static_cast<uint8_t>(count >> (8 * b));
    payload[4] = KQVARIANT_MAP;
    for (int b = 0; b < 4; ++b)
        payload[5 + b] = static_cast<uint8_t>(element.Size() >> (8 * b));
    payload.insert(payload.end(), element.Data(), element.Data() + element.Size());
    return KqVariant(KQVARIANT_LIST, payload.data(), payload.size());
}

// Damage passes op >> 4, so arg is 0 to 15 here. The remainder picks the kind and the full value
// shapes the content: 0 gives the integer -128, 6 an unsigned integer from OddCount(6), and 3 an
// empty map.
KqVariant OtherKind(uint8_t arg)
{
    switch (arg % 5) {
    case 0: return KqVariantFromInt(static_cast<int>(arg) - 128);
    case 1: return KqVariantFromUInt(OddCount(arg));
    case 2: return KqVariantFromString("text");
    case 3: return KqVariantFromMap(KqVariantMap());
    default: return KqVariantFromFloat(OddFloat(arg));
    }
}

// One step of damage to the record (or, with the top bit of arg, to its
// raw-data map).
void Damage(KqVariantMap& record, KqVariantMap& raw, uint8_t op, uint8_t arg)
{
    // The top bit picks the map but is not removed before the remainders below. An arg of 0x80 is
    // 128, so it means raw key 128 % 9 = 2, fRectangleSampleSizeHeight, and raw list 128 % 6 = 2,
    // KqWarpLengthList.
    const bool inner = (arg & 0x80) != 0;
    KqVariantMap& map = inner ? raw : record;
    const size_t keyCount = inner ? std::size(kRawKeys) : std::size(kRecordKeys);
    const std::string key = inner ? kRawKeys[arg % keyCount] : kRecordKeys[arg % keyCount];
    const ListKey& list = inner ? kRawLists[arg % std::size(kRawLists)] : kRecordLists[arg % std::size(kRecordLists)];
    // The three low bits of op choose the damage and the higher ones its details. Where bit 8 is
    // tested it turns the step on a list instead of a single value: op 10 is case 2 with that bit
    // set, so a whole list is replaced by OtherKind(0), the integer -128.
    switch (op % 8) {
    case 0: KqVariantMapRemove(map, (op & 8) ? std::string(list.listKey) : key); break;
    case 1: Replace(map, key, KqVariantFromFloat(OddFloat(op >> 3))); break;
    case 2: Replace(map, (op & 8) ? std::string(list.listKey) : key, OtherKind(op >> 4)); break;
    case 3: Replace(map, list.listKey, ClaimedList(list.valueKey, OddCount(op))); break;
    case 4: {
        // One to five plain floats where the reader expects maps.
        KqVariantArray floats(op % 5 + 1, KqVariantFromFloat(OddFloat(op)));
        Replace(map, list.listKey, KqVariantFromList(floats));
        break;
    }
    case 5: {
        // A map element whose bytes do not parse among sound ones.
        KqVariantArray elements(op % 4 + 2, FloatEntry(list.valueKey, 2.0f));
        const uint8_t damaged[] = {0x05, 0x01};
        elements[op % elements.size()] = KqVariant(KQVARIANT_MAP, damaged, sizeof(damaged));
        Replace(map, list.listKey, KqVariantFromList(elements));
        break;
    }
    case 6: {
        // A long series of odd values, under the series' key or another.
        KqVariantArray elements;
        // Gives 46 to 294 elements, as op is 6 to 254 here. The cast wraps at 256, so the values
        // cycle through OddFloat's choices: i = 37 gives 259, which becomes 3.
        for (uint32_t i = 0; i < 40u + op; ++i)
            elements.push_back(FloatEntry((op & 8) ? "fOther" : list.valueKey, OddFloat(static_cast<uint8_t>(i * 7))));
        Replace(map, list.listKey, KqVariantFromList(elements));
        break;
    }
    default: {
        // The raw data's byte form cut short.
        const KqVariant packed = KqVariantFromMap(raw);
        // With op % 8 equal to 7, op % 16 is either 7 or 15, so 7/16 or 15/16 of the bytes remain;
        // of 160 bytes that is 70 or 150.
        Replace(record, "mapRawData", KqVariant(KQVARIANT_MAP, packed.Data(), packed.Size() * (op % 16) / 16));
        // The caller writes raw back into the record after each step unless it is empty. Clearing
        // it here keeps the cut bytes in place; a later step that puts a key into raw replaces
        // them.
        raw = KqVariantMap();
        break;
    }
    }
}

// The fields are listed by hand, so a float added to PhysicalProperty is not tested until it is
// added here as well.
bool Finite(const PhysicalProperty& p)
{
    const float scalars[] = {p.fDensity,
                             p.fThickness,
                             p.fSuK,
                             p.fSvK,
                             p.fHK,
                             p.fBuK,
                             p.fBvK,
                             p.fIDS,
                             p.fBuLR,
                             p.fBvLR,
                             p.fFriction,
                             p.fBucklingStiffnessU,
                             p.fBucklingStiffnessV};
    for (float f : scalars)
        if (!std::isfinite(f))
            return false;
    for (const auto* curve : {&p.listNonlinearSuK, &p.listNonlinearSvK, &p.listNonlinearHK})
        for (const NonlinearStiffness& point : *curve)
            if (!std::isfinite(point.fLengthRatio) || !std::isfinite(point.fStiffnessRatio))
                return false;
    // A loop of its own, because the bending curves have another element type than the stretch
    // curves above.
    for (const auto* curve : {&p.listNonlinearBuK, &p.listNonlinearBvK})
        for (const NonlinearBendingStiffness& point : *curve)
            if (!std::isfinite(point.fBendingAngle) || !std::isfinite(point.fBendingStiffness))
                return false;
    return true;
}

bool Finite(const PhysicalProperty_RawData& raw)
{
    const float scalars[] = {raw.fRectangleSampleSizeWidth, raw.fRectangleSampleSizeHeight,
                             raw.fThicknessDensity,         raw.fMassDensity,
                             raw.fContactDIstanceWeft1,     raw.fContactDIstanceWeft2,
                             raw.fContactDIstanceWarp1,     raw.fContactDIstanceWarp2};
    for (float f : scalars)
        if (!std::isfinite(f))
            return false;
    for (const auto* series : {&raw.fWeftLengthList, &raw.fWeftForceList, &raw.fWarpLengthList, &raw.fWarpForceList,
                               &raw.fBiasLengthList, &raw.fBiasForceList})
        for (float f : *series)
            if (!std::isfinite(f))
                return false;
    return true;
}

// A stretch curve may be empty. Otherwise its first length ratio is at most 1 and its stiffness
// ratios never fall, though neighbours may be equal. The bending curves are not held to this rule.
bool CleanStretchCurves(const PhysicalProperty& p)
{
    for (const auto* curve : {&p.listNonlinearSuK, &p.listNonlinearSvK, &p.listNonlinearHK}) {
        if (!curve->empty() && curve->front().fLengthRatio > 1.0f)
            return false;
        for (size_t i = 1; i < curve->size(); ++i)
            if ((*curve)[i].fStiffnessRatio < (*curve)[i - 1].fStiffnessRatio)
                return false;
    }
    return true;
}

// Takes a loaded property and first checks its values, then the way through bytes and back, then
// the copy. The finite check comes first because a NaN does not equal itself and would make the
// later comparisons fail for the wrong reason.
void CheckRecord(const PatternPhysicalProperty& p)
{
    Check(Finite(p) && Finite(p.mapRawData));
    Check(CleanStretchCurves(p));
    Check(p.Equals(p));

    KqVariantMap saved;
    p.Save(saved);
    // Goes through the byte form and not just the map, so a value that is lost or altered in
    // packing shows up as well.
    std::vector<uint8_t> bytes;
    Check(KqVariantMapToByteVector(saved, bytes));
    KqVariantMap read;
    Check(KqVariantMapFromByteVector(read, bytes));
    PatternPhysicalProperty again;
    again.Load(read);
    // The fabric type, the raw data and the name are compared separately, so the test does not
    // depend on Equals covering them.
    Check(again.Equals(p) && again.enFabricType == p.enFabricType && again.mapRawData == p.mapRawData);
    Check(again.qsPhysicalPropertyName == p.qsPhysicalPropertyName);

    PhysicalProperty copy;
    // The target is a plain PhysicalProperty, so this tests that the shared physical values alone
    // are enough for Equals.
    copy.CopyPhysicalValues(p);
    Check(copy.Equals(p));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    KqVariantMap record;
    if ((data[0] & 1) == 0) {
        // Unlike the damage path there is no fallback here: bytes that do not form a map end the
        // input.
        if (!KqVariantMapFromBytes(record, data + 1, size - 1))
            return 0;
        PhysicalProperty_RawData raw;
        // Loads the whole map as if it were raw data, so the input reaches that reader without
        // having to nest a map under mapRawData. The same map is then read as a full record below.
        raw.Load(record);
        Check(Finite(raw));
    } else {
        ValidRecord().Save(record);
        KqVariantMap raw;
        // Here raw is a separate copy, so damage done to it reaches the record only when it is
        // written back in the loop.
        KqVariantMapGetMap(record, "mapRawData", raw);
        // Steps are pairs of bytes after the first, and a single byte left over is ignored. An
        // input of just one odd byte therefore tests the valid record as it is.
        for (size_t i = 1; i + 1 < size; i += 2) {
            Damage(record, raw, data[i], data[i + 1]);
            // Skipped when raw is empty, which keeps the cut bytes that the last kind of damage
            // has just stored in the record.
            if (!raw.IsEmpty())
                Replace(record, "mapRawData", KqVariantFromMap(raw));
        }
    }
    // Both paths meet here, so a parsed map and a damaged record have to pass the same checks.
    PatternPhysicalProperty property;
    property.Load(record);
    CheckRecord(property);
    return 0;
}
