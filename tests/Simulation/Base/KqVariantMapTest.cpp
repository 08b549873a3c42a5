/*
 * Pins down how string-keyed variant maps insert, look up, pack to bytes and parse back. The byte
 * literals show the packed form: a count byte, the key lengths, the kinds, the 32-bit sizes, then
 * each key followed directly by its payload. Tests on raw buffers share a fixture whose target
 * starts with one entry, which tells a rejected buffer from one that replaced the contents.
 * Warnings are captured because a wrong kind has to print while an absent key has to stay silent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "support/WarningCapture.h"

using namespace Quilvane;

namespace {

std::vector<uint8_t> Bytes(const KqVariant& value)
{
    return std::vector<uint8_t>(value.Data(), value.Data() + value.Size());
}

std::vector<std::string> Keys(const KqVariantMap& map)
{
    std::vector<std::string> keys;
    for (const auto& entry : map.GetEntries())
        keys.push_back(entry.first);
    return keys;
}

// "fScale" = 1.5 as a float: the example byte form.
const std::vector<uint8_t> kScaleMap = {1, 6, 6, 4, 0, 0, 0, 'f', 'S', 'c', 'a', 'l', 'e', 0, 0, 0xC0, 0x3F};

// A target with one entry, to show that rejected buffers leave it alone.
class KqVariantMapParse : public testing::Test {
protected:
    void SetUp() override { KqVariantMapInsert(target, "iOld", KqVariantFromInt(9)); }

    bool Parse(const std::vector<uint8_t>& bytes) { return KqVariantMapFromBytes(target, bytes.data(), bytes.size()); }

    // Compares the keys only, so it notices an added, removed or replaced entry but not a changed
    // value under "iOld".
    void ExpectUntouched() const { EXPECT_EQ(Keys(target), std::vector<std::string>{"iOld"}); }

    KqVariantMap target;
};

} // namespace

TEST(KqVariantMap, FirstInsertWins)
{
    KqVariantMap map;
    EXPECT_TRUE(KqVariantMapInsert(map, "fScale", KqVariantFromFloat(1.0f)));
    // A second insert under the same key reports false and leaves the stored 1.0f, so callers
    // cannot overwrite a value by inserting again.
    EXPECT_FALSE(KqVariantMapInsert(map, "fScale", KqVariantFromFloat(2.0f)));
    float scale = 0;
    EXPECT_TRUE(KqVariantMapGetFloat(map, "fScale", scale));
    EXPECT_EQ(scale, 1.0f);
}

TEST(KqVariantMap, InsertRefusesEmptyValuesAndKeysTheFormCannotHold)
{
    KqVariantMap map;
    EXPECT_FALSE(KqVariantMapInsert(map, "iEmpty", KqVariant()));
    EXPECT_FALSE(KqVariantMapInsert(map, "", KqVariantFromInt(1)));
    // The packed form keeps a key's length in one byte, so 255 characters is the longest key that
    // fits and 256 is refused at insertion, before any packing.
    EXPECT_FALSE(KqVariantMapInsert(map, std::string(256, 'k'), KqVariantFromInt(1)));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_TRUE(KqVariantMapInsert(map, std::string(255, 'k'), KqVariantFromInt(1)));
    // A byte array of size 0 is a value, not the empty value.
    EXPECT_TRUE(KqVariantMapInsert(map, "baNone", KqVariantFromByteArray(nullptr, 0)));
    EXPECT_EQ(map.Size(), 2u);
}

TEST(KqVariantMap, KeysIterateInUnsignedByteOrder)
{
    KqVariantMap map;
    // "a\xFF" tells the orders apart: as unsigned bytes 0xFF sorts after 'b', while as signed
    // chars it would be -1 and sort before it. "Key" comes ahead of the longer keys that begin
    // with it, and capitals come ahead of small letters.
    for (const char* key : {"KeyType", "Activate", "KeyFrameTime", "GroupIndex", "Key", "a\xFF", "ab"})
        KqVariantMapInsert(map, key, KqVariantFromInt(1));
    EXPECT_EQ(Keys(map),
              (std::vector<std::string>{"Activate", "GroupIndex", "Key", "KeyFrameTime", "KeyType", "ab", "a\xFF"}));
}

TEST(KqVariantMap, LookupsOfAbsentKeys)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "fScale", KqVariantFromFloat(1.5f));
    int value = 42;
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantMapGetInt(map, "iMissing", value));
    KqVariantMap nested;
    EXPECT_FALSE(KqVariantMapGetMap(map, "mapMissing", nested));
    // Absence is an ordinary result: the readers return false, print nothing and keep the caller's
    // value, so a default set beforehand survives.
    EXPECT_EQ(printed.Printed(), "");
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(KqVariantIsSet(KqVariantMapFind(map, "iMissing")));
    EXPECT_FALSE(KqVariantMapContains(map, "iMissing"));
    EXPECT_FALSE(KqVariantMapRemove(map, "iMissing"));
    EXPECT_TRUE(KqVariantMapRemove(map, "fScale"));
    EXPECT_TRUE(map.IsEmpty());
}

TEST(KqVariantMap, WrongKindByKeyPrintsOnce)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "fScale", KqVariantFromFloat(1.5f));
    int value = 42;
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantMapGetInt(map, "fScale", value));
    EXPECT_EQ(printed.Printed(), "Wrong type-conversion : toInt()\n");
    EXPECT_EQ(value, 42);

    enum class Kind { A = 1 };
    Kind kind = Kind::A;
    // The capture keeps collecting until it is cleared; without this the toInt() line would still
    // stand in front of the toEnum() line.
    printed.Clear();
    EXPECT_FALSE(KqVariantMapGetEnum(map, "fScale", kind));
    EXPECT_EQ(printed.Printed(), "Wrong type-conversion : toEnum()\n");
}

TEST(KqVariantMap, ByKeyReadersOfEveryKind)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "bClosed", KqVariantFromBool(true));
    KqVariantMapInsert(map, "strName", KqVariantFromString("sleeve"));
    KqVariantMapInsert(map, "wsName", KqVariantFromWString(u"s\u00E9"));
    KqVariantMapInsert(map, "v2Pos", KqVariantFromVec2(vec2(1, 2)));
    const char raw[] = {5, 6};
    KqVariantMapInsert(map, "baIndex", KqVariantFromByteArray(raw, 2));

    bool closed = false;
    std::string name;
    std::u16string wide;
    vec2 pos(0, 0);
    std::vector<char> bytes;
    char buffer[2] = {};
    EXPECT_TRUE(KqVariantMapGetBool(map, "bClosed", closed) && closed);
    EXPECT_TRUE(KqVariantMapGetString(map, "strName", name));
    EXPECT_EQ(name, "sleeve");
    EXPECT_TRUE(KqVariantMapGetWString(map, "wsName", wide));
    EXPECT_EQ(wide, u"s\u00E9");
    EXPECT_TRUE(KqVariantMapGetVec2(map, "v2Pos", pos));
    EXPECT_EQ(pos.y, 2.0f);
    EXPECT_TRUE(KqVariantMapGetByteArray(map, "baIndex", bytes));
    EXPECT_EQ(bytes, (std::vector<char>{5, 6}));
    EXPECT_TRUE(KqVariantMapGetBytes(map, "baIndex", buffer, sizeof(buffer)));
    EXPECT_EQ(buffer[1], 6);
    // The stored array has 2 bytes and the stated room is 1, so the read is refused rather than
    // cut short.
    EXPECT_FALSE(KqVariantMapGetBytes(map, "baIndex", buffer, 1));
    EXPECT_FALSE(KqVariantMapGetBytes(map, "baMissing", buffer, sizeof(buffer)));
}

TEST(KqVariantMap, PacksTheExampleBytes)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "fScale", KqVariantFromFloat(1.5f));
    const KqVariant packed = KqVariantFromMap(map);
    EXPECT_EQ(packed.Kind(), KQVARIANT_MAP);
    EXPECT_EQ(Bytes(packed), kScaleMap);

    // A map without entries packs to its count byte alone, which is still a set value of one byte.
    EXPECT_EQ(Bytes(KqVariantFromMap(KqVariantMap())), std::vector<uint8_t>{0});
}

TEST(KqVariantMap, NestedMapsListsAndArraysRoundTrip)
{
    KqVariantMap inner;
    KqVariantMapInsert(inner, "iIndex", KqVariantFromInt(3));
    KqVariantArray list;
    KqVariantArrayAppendIfSet(list, KqVariantFromMap(inner));
    // The second element is an empty map, kept in the list so that its special reading can be
    // checked further down.
    KqVariantArrayAppendIfSet(list, KqVariantFromMap(KqVariantMap()));
    KqVariantArray array = {KqVariantFromInt(1), KqVariantFromInt(2)};

    KqVariantMap outer;
    KqVariantMapInsert(outer, "mapElement", KqVariantFromMap(inner));
    KqVariantMapInsert(outer, "listElement", KqVariantFromList(list));
    KqVariantMapInsert(outer, "arrIndex", KqVariantFromArray(array));

    KqVariantMap parsed;
    const KqVariant packed = KqVariantFromMap(outer);
    ASSERT_TRUE(packed.toMap(parsed));
    EXPECT_EQ(parsed, outer);
    // The nested map stays packed until asked for.
    EXPECT_EQ(KqVariantMapFind(parsed, "mapElement").Kind(), KQVARIANT_MAP);

    KqVariantMap nested;
    ASSERT_TRUE(KqVariantMapGetMap(parsed, "mapElement", nested));
    EXPECT_EQ(nested, inner);
    KqVariantArray listBack;
    ASSERT_TRUE(KqVariantMapGetList(parsed, "listElement", listBack));
    ASSERT_EQ(listBack.size(), 2u);
    KqVariantMap second;
    // The target gets an entry first. Unpacking the empty map succeeds, yet this entry stays, so a
    // caller who needs an empty result has to start from an empty map.
    KqVariantMapInsert(second, "iKeep", KqVariantFromInt(1));
    EXPECT_TRUE(listBack[1].toMap(second));
    EXPECT_EQ(second.Size(), 1u); // an empty nested map leaves the target
    KqVariantArray arrayBack;
    ASSERT_TRUE(KqVariantMapGetArray(parsed, "arrIndex", arrayBack));
    EXPECT_EQ(arrayBack, array);
}

TEST(KqVariantMap, PackerRefusesMoreThan255Entries)
{
    KqVariantMap map;
    // With i from 0 to 254 this makes 255 distinct keys, the largest count that the leading byte
    // can express.
    for (int i = 0; i < 255; ++i)
        KqVariantMapInsert(map, "k" + std::to_string(i), KqVariantFromUChar(uint8_t(i)));
    const KqVariant full = KqVariantFromMap(map);
    ASSERT_TRUE(KqVariantIsSet(full));
    EXPECT_EQ(full.Data()[0], 255);
    KqVariantMap back;
    ASSERT_TRUE(full.toMap(back));
    EXPECT_EQ(back, map);

    // The insert itself is accepted, as the map in memory has no such limit. Packing the 256
    // entries is what fails, with a warning and the empty value.
    KqVariantMapInsert(map, "k255", KqVariantFromUChar(0));
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantIsSet(KqVariantFromMap(map)));
    EXPECT_EQ(printed.Printed(), "KqVariant exception : failed in length_error\n");
}

TEST(KqVariantMap, PackerRefusesAPayloadOf4GiB)
{
    // The zero-filled payload is moved, never copied or touched.
    KqVariant huge(KQVARIANT_BYTEARRAY, nullptr, 0);
    // Sizes are stored in 32 bits, so 2^32 - 1 is the largest that can be written and 2^32 is the
    // first that cannot.
    ASSERT_TRUE(KqVariantResize(huge, uint64_t(1) << 32));
    KqVariantMap map;
    ASSERT_TRUE(KqVariantMapInsert(map, "baHuge", std::move(huge)));
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantIsSet(KqVariantFromMap(map)));
    EXPECT_EQ(printed.Printed(), "KqVariant exception : failed in length_error\n");
}

TEST_F(KqVariantMapParse, TheExampleParses)
{
    ASSERT_TRUE(Parse(kScaleMap));
    float scale = 0;
    EXPECT_TRUE(KqVariantMapGetFloat(target, "fScale", scale));
    EXPECT_EQ(scale, 1.5f);
    EXPECT_FALSE(KqVariantMapContains(target, "iOld")); // a parse replaces the contents
}

TEST_F(KqVariantMapParse, ACountOfZeroLeavesTheTarget)
{
    EXPECT_TRUE(Parse({0}));
    ExpectUntouched();
    // Bytes after a zero count are ignored here, unlike the surplus byte after a non-empty map,
    // which gets the buffer rejected.
    EXPECT_TRUE(Parse({0, 1, 2, 3}));
    ExpectUntouched();
}

TEST_F(KqVariantMapParse, BuffersThatDoNotAddUpAreRejectedWhole)
{
    std::vector<uint8_t> extraByte = kScaleMap;
    extraByte.push_back(0);
    std::vector<uint8_t> sizeTooLarge = kScaleMap;
    // Index 3 is the low byte of the 32-bit size. Raising it from 4 to 5 makes the header describe
    // 18 bytes while the buffer still has 17.
    sizeTooLarge[3] = 5;
    std::vector<uint8_t> truncated = kScaleMap;
    truncated.pop_back();
    // The cases cut the header at each of its sections or make the described length differ from
    // the real one. In "huge size" the header and key take 8 bytes, and 8 + 0xFFFFFFFF would wrap
    // to 7 in 32 bits, so the sum needs a wider type to be seen as too large.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"extra byte", extraByte},
        {"size one too large", sizeTooLarge},
        {"truncated payload", truncated},
        {"key lengths missing", {3, 1}},
        {"kinds missing", {2, 1, 1, 6}},
        {"sizes missing", {1, 1, 6, 4, 0, 0}},
        {"huge size", {1, 1, 6, 0xFF, 0xFF, 0xFF, 0xFF, 'k', 1, 2, 3, 4}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Parse(bytes));
        ExpectUntouched();
    }
    // A null buffer that claims a length is refused like a damaged one.
    EXPECT_FALSE(KqVariantMapFromBytes(target, nullptr, 5));
}

TEST_F(KqVariantMapParse, DuplicateKeysKeepTheFirstValue)
{
    // Two entries "k": int 1, then int 2.
    ASSERT_TRUE(Parse({2, 1, 1, 4, 4, 4, 0, 0, 0, 4, 0, 0, 0, 'k', 1, 0, 0, 0, 'k', 2, 0, 0, 0}));
    int value = 0;
    EXPECT_TRUE(KqVariantMapGetInt(target, "k", value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(target.Size(), 1u);
}

TEST_F(KqVariantMapParse, KindZeroIsSkippedAndUnknownKindsAreKept)
{
    // "a" of kind 0 with two bytes, "b" of kind 17 with one byte, "c" an int.
    const std::vector<uint8_t> bytes = {3, 1, 1, 1, 0,   17, 4, 2,   0, 0,   0, 1, 0, 0, 0,
                                        4, 0, 0, 0, 'a', 9,  9, 'b', 7, 'c', 5, 0, 0, 0};
    // Skipping "a" must still step over its key and its two payload bytes. Otherwise the 9s would
    // be taken for the key of the next entry and everything after them would shift.
    ASSERT_TRUE(Parse(bytes));
    EXPECT_EQ(Keys(target), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(KqVariantMapFind(target, "b").Kind(), 17);

    unsigned char byte = 0;
    QuilvanixTest::WarningCapture printed;
    // "b" has exactly the one byte that an unsigned char needs, so the refusal comes from the kind
    // and not from the size.
    EXPECT_FALSE(KqVariantMapGetUChar(target, "b", byte));
    EXPECT_EQ(printed.Printed(), "Wrong type-conversion : toUChar()\n");

    // Unknown kinds are written back unchanged.
    KqVariantMap again;
    const KqVariant repacked = KqVariantFromMap(target);
    ASSERT_TRUE(repacked.toMap(again));
    EXPECT_EQ(again, target);
}

TEST_F(KqVariantMapParse, AnEmptyKeyIsConsumedNotInserted)
{
    // The first entry has key length 0 and four payload bytes (1, 0, 0, 0). They have to be passed
    // over for 'k' to be found at the right place.
    ASSERT_TRUE(Parse({2, 0, 1, 4, 4, 4, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 'k', 2, 0, 0, 0}));
    EXPECT_EQ(Keys(target), std::vector<std::string>{"k"});
}

TEST(KqVariantMap, WrongKindToMapPrints)
{
    KqVariantMap map;
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantFromInt(1).toMap(map));
    EXPECT_EQ(printed.Printed(), "Wrong type-conversion : toMap()\n");
}

TEST(KqVariantMap, BlockArraysByKey)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "arrPosition", KqVariantFromArrayOf(std::vector<vec3>{vec3(1, 2, 3), vec3(4, 5, 6)}));
    std::vector<vec3> positions;
    // Each vec3 is 12 bytes, so the packed array carries two elements of three floats, and the
    // last component of the second one shows that the whole block came back.
    ASSERT_TRUE(KqVariantMapGetArrayOf(map, "arrPosition", positions));
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[1].z, 6.0f);
    // An absent key reads as false without a word, as the other by-key readers.
    std::vector<float> weights = {1.0f};
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantMapGetArrayOf(map, "arrWeight", weights));
    EXPECT_EQ(printed.Printed(), "");
    EXPECT_EQ(weights, std::vector<float>{1.0f});
}
