/*
 * Tests the single variant value: its builders, its typed readers, and the packed list and array
 * forms, both element by element and as whole blocks. A common table of readers runs each one on
 * empty, mistyped and truncated values and reports whether the caller's output changed. Raw byte
 * payloads stand in for damaged data, and captured warnings separate the failures that print from
 * those that stay silent. The block functions are held to the element-wise ones as reference, so
 * both ways must agree on bytes and on values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "support/WarningCapture.h"

// Huge allocation attempts below must fail with a null result, not a report.
extern "C" const char* __asan_default_options()
{
    // AddressSanitizer's runtime calls this hook at start-up for its options. In a build without
    // the sanitizer nothing calls it and the function has no effect.
    return "allocator_may_return_null=1";
}

using namespace Quilvane;

namespace {

std::vector<uint8_t> Bytes(const KqVariant& value)
{
    return std::vector<uint8_t>(value.Data(), value.Data() + value.Size());
}

// Pairs a kind with arbitrary bytes without checking that they fit together, which lets tests form
// values that the builders would not produce, such as a truncated int or an unused kind.
KqVariant Raw(uint8_t kind, const std::vector<uint8_t>& bytes)
{
    return KqVariant(kind, bytes.data(), bytes.size());
}

struct BuilderCase {
    const char* name;
    KqVariant value;
    uint8_t kind;
    std::vector<uint8_t> bytes;
};

// Every reader, run on a value; each leaves its output at a sentinel unless
// it succeeds. Returns the reader's result and whether its output changed.
struct ReaderCase {
    const char* message;
    std::function<bool(const KqVariant&, bool& changed)> read;
};

// The sentinels differ from type to type so that a stray write shows. For vec3, vec4 and the
// matrices only some components are compared, the last one always among them, so a payload copied
// up to its end is noticed there.
std::vector<ReaderCase> AllReaders()
{
    enum class Colour { Red = 7 };
    return {
        {"toBool",
         [](const KqVariant& v, bool& c) {
             // The sentinel is true, so a change can only mean that false was written.
             bool o = true;
             bool r = v.toBool(o);
             c = !o;
             return r;
         }},
        {"toChar",
         [](const KqVariant& v, bool& c) {
             char o = 'x';
             bool r = v.toChar(o);
             c = o != 'x';
             return r;
         }},
        {"toUChar",
         [](const KqVariant& v, bool& c) {
             unsigned char o = 9;
             bool r = v.toUChar(o);
             c = o != 9;
             return r;
         }},
        {"toInt",
         [](const KqVariant& v, bool& c) {
             int o = 77;
             bool r = v.toInt(o);
             c = o != 77;
             return r;
         }},
        {"toUInt",
         [](const KqVariant& v, bool& c) {
             unsigned o = 77;
             bool r = v.toUInt(o);
             c = o != 77;
             return r;
         }},
        {"toFloat",
         [](const KqVariant& v, bool& c) {
             float o = 7.5f;
             bool r = v.toFloat(o);
             c = o != 7.5f;
             return r;
         }},
        {"toDouble",
         [](const KqVariant& v, bool& c) {
             double o = 7.5;
             bool r = v.toDouble(o);
             c = o != 7.5;
             return r;
         }},
        {"toString",
         [](const KqVariant& v, bool& c) {
             std::string o = "keep";
             bool r = v.toString(o);
             c = o != "keep";
             return r;
         }},
        {"toWString",
         [](const KqVariant& v, bool& c) {
             std::u16string o = u"keep";
             bool r = v.toWString(o);
             c = o != u"keep";
             return r;
         }},
        {"toByteArray",
         [](const KqVariant& v, bool& c) {
             std::vector<char> o{'k'};
             bool r = v.toByteArray(o);
             c = o != std::vector<char>{'k'};
             return r;
         }},
        {"toUCharArray",
         [](const KqVariant& v, bool& c) {
             std::vector<unsigned char> o{3};
             bool r = v.toUCharArray(o);
             c = o != std::vector<unsigned char>{3};
             return r;
         }},
        {"toVec2",
         [](const KqVariant& v, bool& c) {
             vec2 o(1, 2);
             bool r = v.toVec2(o);
             c = o.x != 1 || o.y != 2;
             return r;
         }},
        {"toVec3",
         [](const KqVariant& v, bool& c) {
             vec3 o(1, 2, 3);
             bool r = v.toVec3(o);
             c = o.x != 1 || o.z != 3;
             return r;
         }},
        {"toVec4",
         [](const KqVariant& v, bool& c) {
             vec4 o(1, 2, 3, 4);
             bool r = v.toVec4(o);
             c = o.x != 1 || o.w != 4;
             return r;
         }},
        {"toMat3",
         [](const KqVariant& v, bool& c) {
             mat3 o{};
             o[8] = 5;
             bool r = v.toMat3(o);
             c = o[8] != 5;
             return r;
         }},
        {"toMat4",
         [](const KqVariant& v, bool& c) {
             mat4 o{};
             o[15] = 5;
             bool r = v.toMat4(o);
             c = o[15] != 5;
             return r;
         }},
        {"toList",
         [](const KqVariant& v, bool& c) {
             // Two unset elements are the sentinel. Only the size is compared, so a replacement
             // that also had two elements would not count as a change.
             KqVariantArray o(2);
             bool r = v.toList(o);
             c = o.size() != 2;
             return r;
         }},
        {"toArray",
         [](const KqVariant& v, bool& c) {
             KqVariantArray o(2);
             bool r = v.toArray(o);
             c = o.size() != 2;
             return r;
         }},
        {"toMap",
         [](const KqVariant& v, bool& c) {
             KqVariantMap o;
             // The target holds one entry, so both a cleared map and one with additional entries
             // count as changed.
             KqVariantMapInsert(o, "iKeep", KqVariantFromInt(1));
             bool r = v.toMap(o);
             c = o.Size() != 1 || !KqVariantMapContains(o, "iKeep");
             return r;
         }},
        {"toEnum",
         [](const KqVariant& v, bool& c) {
             // The sentinel is a named enumerator with the value 7; a stored integer other than 7
             // would show as a change.
             Colour o = Colour::Red;
             bool r = v.toEnum(o);
             c = o != Colour::Red;
             return r;
         }},
    };
}

} // namespace

TEST(KqVariant, DefaultIsEmpty)
{
    const KqVariant value;
    EXPECT_EQ(value.Kind(), 0);
    EXPECT_EQ(value.Size(), 0u);
    EXPECT_FALSE(KqVariantIsSet(value));
}

TEST(KqVariant, BuildersWriteLittleEndianPayloads)
{
    mat3 m3;
    // Element i holds float(i). Element 7 is therefore 7.0f, bits 0x40E00000, and as the payload
    // is little-endian its high byte 0x40 lies at offset 4 * 7 + 3 = 31.
    for (int i = 0; i < 9; ++i)
        m3[i] = float(i);
    // The zero in the middle shows that the length argument decides how much is stored, not a
    // terminator.
    const char raw[] = {'a', 0, 'b'};
    // The expected bytes have the low byte first: 0x01020304 becomes 4, 3, 2, 1, and -2 becomes FE
    // FF FF FF in two's complement. Texts carry no terminator, and a wide text takes two bytes per
    // UTF-16 unit, so U+20AC is stored as AC 20.
    const std::vector<BuilderCase> cases = {
        {"bool", KqVariantFromBool(true), 1, {1}},
        {"char", KqVariantFromChar(char(-2)), 2, {0xFE}},
        {"uchar", KqVariantFromUChar(200), 3, {200}},
        {"int", KqVariantFromInt(-2), 4, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"uint", KqVariantFromUInt(0x01020304u), 5, {4, 3, 2, 1}},
        {"float", KqVariantFromFloat(1.5f), 6, {0, 0, 0xC0, 0x3F}},
        {"double", KqVariantFromDouble(1.5), 7, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {"string", KqVariantFromString("ab"), 8, {'a', 'b'}},
        {"wstring", KqVariantFromWString(u"a\u20AC"), 9, {'a', 0, 0xAC, 0x20}},
        {"vec2", KqVariantFromVec2(vec2(1.5f, 0)), 10, {0, 0, 0xC0, 0x3F, 0, 0, 0, 0}},
        {"bytes", KqVariantFromByteArray(raw, 3), 15, {'a', 0, 'b'}},
        {"empty bytes", KqVariantFromByteArray(nullptr, 0), 15, {}},
    };
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.Kind(), c.kind);
        EXPECT_EQ(Bytes(c.value), c.bytes);
    }

    // Matrices keep their column-major storage order.
    const KqVariant mat = KqVariantFromMat3(m3);
    ASSERT_EQ(mat.Size(), 36u);
    EXPECT_EQ(mat.Data()[4 * 7 + 3], 0x40); // element 7 = 6.0f = 0x40C00000
    EXPECT_EQ(KqVariantFromVec3(vec3(0, 0, 0)).Size(), 12u);
    EXPECT_EQ(KqVariantFromVec4(vec4(0, 0, 0, 0)).Size(), 16u);
    EXPECT_EQ(KqVariantFromMat4(mat4{}).Size(), 64u);

    // A null pointer with a length cannot be copied.
    EXPECT_FALSE(KqVariantIsSet(KqVariantFromByteArray(nullptr, 4)));
}

TEST(KqVariant, ReadersReturnWhatWasBuilt)
{
    bool b = false;
    EXPECT_TRUE(KqVariantFromBool(true).toBool(b));
    EXPECT_TRUE(b);
    int i = 0;
    EXPECT_TRUE(KqVariantFromInt(-123456).toInt(i));
    EXPECT_EQ(i, -123456);
    unsigned u = 0;
    // 4000000000 lies above the largest int, 2147483647, so a detour through a signed value would
    // show up here.
    EXPECT_TRUE(KqVariantFromUInt(4000000000u).toUInt(u));
    EXPECT_EQ(u, 4000000000u);
    double d = 0;
    EXPECT_TRUE(KqVariantFromDouble(0.1).toDouble(d));
    // Exact comparison is right although 0.1 has no exact binary form: the stored bits are
    // returned without any arithmetic.
    EXPECT_EQ(d, 0.1);

    std::u16string wide;
    const KqVariant wideValue = KqVariantFromWString(u"h\u00E9llo");
    // Five UTF-16 units at two bytes each; the accented letter needs only one unit.
    EXPECT_EQ(wideValue.Size(), 10u);
    EXPECT_TRUE(wideValue.toWString(wide));
    EXPECT_EQ(wide, u"h\u00E9llo");

    mat4 m{};
    // The added quarter makes each element a distinct non-integer, so a swapped element or a
    // conversion to int would be seen.
    for (int k = 0; k < 16; ++k)
        m[k] = float(k) + 0.25f;
    mat4 back{};
    EXPECT_TRUE(KqVariantFromMat4(m).toMat4(back));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(back[k], m[k]);

    vec3 v(0, 0, 0);
    EXPECT_TRUE(KqVariantFromVec3(vec3(1, -2, 3)).toVec3(v));
    EXPECT_EQ(v.y, -2.0f);

    std::vector<unsigned char> bytes;
    const unsigned char raw[] = {1, 2, 255};
    EXPECT_TRUE(KqVariantFromUCharArray(raw, 3).toUCharArray(bytes));
    EXPECT_EQ(bytes, (std::vector<unsigned char>{1, 2, 255}));

    enum class Unit { Mm = 0, Inch = 2 };
    Unit unit = Unit::Mm;
    // Enums are stored as plain ints; the reader accepts the int kind and converts the number to
    // the enum type.
    EXPECT_TRUE(KqVariantFromInt(2).toEnum(unit));
    EXPECT_EQ(unit, Unit::Inch);
}

TEST(KqVariant, EveryReaderIsSilentOnTheEmptyValue)
{
    for (const ReaderCase& reader : AllReaders()) {
        SCOPED_TRACE(reader.message);
        // Starting from true means that the check at the end passes only if the reader function
        // has really reported an unchanged output.
        bool changed = true;
        QuilvanixTest::WarningCapture printed;
        EXPECT_FALSE(reader.read(KqVariant(), changed));
        EXPECT_EQ(printed.Printed(), "");
        EXPECT_FALSE(changed);
    }
}

TEST(KqVariant, WrongKindPrintsTheReadersLine)
{
    // Kind 17 is unused: no reader accepts it. A double is the wrong kind for
    // every reader but toDouble, a bool for every reader but toBool.
    const std::vector<KqVariant> values = {Raw(17, {1, 2, 3, 4, 5, 6, 7, 8}), KqVariantFromDouble(1.0),
                                           KqVariantFromBool(true)};
    for (const KqVariant& value : values) {
        for (const ReaderCase& reader : AllReaders()) {
            // These two pairs are the matching ones, which would succeed. They are left out so
            // that the loop covers mismatches only.
            if ((value.Kind() == KQVARIANT_DOUBLE && std::string(reader.message) == "toDouble") ||
                (value.Kind() == KQVARIANT_BOOL && std::string(reader.message) == "toBool"))
                continue;
            SCOPED_TRACE(std::string(reader.message) + " on kind " + std::to_string(value.Kind()));
            bool changed = true;
            QuilvanixTest::WarningCapture printed;
            EXPECT_FALSE(reader.read(value, changed));
            EXPECT_EQ(printed.Printed(), std::string("Wrong type-conversion : ") + reader.message + "()\n");
            EXPECT_FALSE(changed);
        }
    }
}

TEST(KqVariant, RightKindWithTooFewBytesFailsWithoutReading)
{
    // Only damaged data has such values; they must not be read past their end.
    const std::vector<std::pair<uint8_t, const char*>> kinds = {
        {KQVARIANT_BOOL, "toBool"},   {KQVARIANT_INT, "toInt"},       {KQVARIANT_UINT, "toUInt"},
        {KQVARIANT_FLOAT, "toFloat"}, {KQVARIANT_DOUBLE, "toDouble"}, {KQVARIANT_VEC2, "toVec2"},
        {KQVARIANT_VEC3, "toVec3"},   {KQVARIANT_VEC4, "toVec4"},     {KQVARIANT_MAT3, "toMat3"},
        {KQVARIANT_MAT4, "toMat4"},   {KQVARIANT_CHAR, "toChar"},     {KQVARIANT_UCHAR, "toUChar"},
        {KQVARIANT_INT, "toEnum"},
    };
    for (const auto& [kind, name] : kinds) {
        // One byte short of the fixed payload (0 bytes for the one-byte kinds).
        const std::vector<uint8_t> bytes = [&] {
            uint64_t full = 0;
            // The sizes follow from the types: a vec3 is 3 * 4 = 12 bytes, a mat3 9 * 4 = 36 and a
            // mat4 16 * 4 = 64. The default covers int, unsigned int and float with 4 bytes.
            switch (kind) {
            case KQVARIANT_BOOL:
            case KQVARIANT_CHAR:
            case KQVARIANT_UCHAR: full = 1; break;
            case KQVARIANT_DOUBLE:
            case KQVARIANT_VEC2: full = 8; break;
            case KQVARIANT_VEC3: full = 12; break;
            case KQVARIANT_VEC4: full = 16; break;
            case KQVARIANT_MAT3: full = 36; break;
            case KQVARIANT_MAT4: full = 64; break;
            default: full = 4;
            }
            // The filler 0x41 differs from the sentinels' bytes, so even a partial copy into the
            // output would be noticed.
            return std::vector<uint8_t>(full - 1, 0x41);
        }();
        const KqVariant value = Raw(kind, bytes);
        for (const ReaderCase& reader : AllReaders()) {
            if (std::string(reader.message) != name)
                continue;
            SCOPED_TRACE(name);
            bool changed = true;
            QuilvanixTest::WarningCapture printed;
            EXPECT_FALSE(reader.read(value, changed));
            // A short payload under the right kind fails silently, as the warning is kept for a
            // wrong kind.
            EXPECT_EQ(printed.Printed(), "");
            EXPECT_FALSE(changed);
        }
    }
}

TEST(KqVariant, SizeZeroTextsAndBytesReadAsFalseSilently)
{
    QuilvanixTest::WarningCapture printed;
    std::string text = "keep";
    // An empty text can be built but reads back as false, so callers cannot tell it from a missing
    // value by the reader's result alone; the output keeps its former contents.
    EXPECT_FALSE(KqVariantFromString("").toString(text));
    std::u16string wide = u"keep";
    EXPECT_FALSE(KqVariantFromWString(u"").toWString(wide));
    std::vector<char> bytes{'k'};
    const KqVariant noBytes = KqVariantFromByteArray(nullptr, 0);
    EXPECT_TRUE(KqVariantIsSet(noBytes));
    EXPECT_FALSE(noBytes.toByteArray(bytes));
    EXPECT_EQ(printed.Printed(), "");
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(wide, u"keep");
    EXPECT_EQ(bytes.size(), 1u);
}

TEST(KqVariant, AssignFromEmptyKeepsTheTarget)
{
    KqVariant target = KqVariantFromInt(5);
    // This function differs from plain assignment: an empty source is ignored, so the int 5
    // survives, whereas any set value replaces both kind and bytes, as the float below does.
    KqVariantAssign(target, KqVariant());
    int i = 0;
    EXPECT_TRUE(target.toInt(i));
    EXPECT_EQ(i, 5);
    KqVariantAssign(target, KqVariantFromFloat(2.0f));
    EXPECT_EQ(target, KqVariantFromFloat(2.0f));

    // Plain copies keep kind and bytes.
    const KqVariant copy = target;
    EXPECT_EQ(copy, target);
}

TEST(KqVariant, ToBytesChecksKindAndBufferSize)
{
    const char raw[] = {1, 2, 3};
    const KqVariant value = KqVariantFromByteArray(raw, 3);
    char buffer[4] = {9, 9, 9, 9};

    // The room given is 2 for 3 bytes. The call refuses before writing, which the untouched first
    // byte shows.
    EXPECT_FALSE(KqVariantToBytes(value, buffer, 2));
    EXPECT_EQ(buffer[0], 9);

    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantToBytes(KqVariantFromInt(1), buffer, 4));
    EXPECT_FALSE(KqVariantToBytes(KqVariant(), buffer, 4));
    // Two calls have failed but only one line appears: the int is a wrong kind and prints, while
    // the empty value is refused without a word.
    EXPECT_EQ(printed.Printed(), "Wrong type-conversion : toByteArray()\n");
    EXPECT_EQ(buffer[0], 9);

    EXPECT_TRUE(KqVariantToBytes(value, buffer, 3));
    EXPECT_EQ(buffer[2], 3);
    // Only the value's 3 bytes are written; the byte after them keeps its 9.
    EXPECT_EQ(buffer[3], 9);
    // Copying zero bytes succeeds even into a null buffer, unlike toByteArray, which returns false
    // for a value of size 0.
    EXPECT_TRUE(KqVariantToBytes(KqVariantFromByteArray(nullptr, 0), nullptr, 0));
}

TEST(KqVariant, ListAndArrayLayouts)
{
    KqVariantArray strings;
    KqVariantArrayAppendIfSet(strings, KqVariantFromString("ab"));
    KqVariantArrayAppendIfSet(strings, KqVariantFromString("c"));
    const KqVariant list = KqVariantFromList(strings);
    EXPECT_EQ(list.Kind(), KQVARIANT_LIST);
    // A list is a 32-bit count, one kind shared by its elements, a 32-bit size for each element
    // and then the payloads without gaps: 4 + 1 + 2 * 4 + 3 = 16 bytes.
    EXPECT_EQ(Bytes(list), (std::vector<uint8_t>{2, 0, 0, 0, 8, 2, 0, 0, 0, 1, 0, 0, 0, 'a', 'b', 'c'}));
    KqVariantArray back;
    ASSERT_TRUE(list.toList(back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], strings[0]);
    EXPECT_EQ(back[1], strings[1]);

    KqVariantArray floats;
    for (float f : {1.0f, 2.0f, 3.0f})
        KqVariantArrayAppendIfSet(floats, KqVariantFromFloat(f));
    const KqVariant array = KqVariantFromArray(floats);
    EXPECT_EQ(array.Kind(), KQVARIANT_ARRAY);
    // An array stores no sizes, only count, kind and payloads: 4 + 1 + 3 * 4 = 17 bytes. The
    // reader has to work out the element size from the total length, which is why the elements
    // must be equally long.
    ASSERT_EQ(array.Size(), 17u);
    EXPECT_EQ(Bytes(array)[0], 3);
    EXPECT_EQ(Bytes(array)[4], KQVARIANT_FLOAT);

    // Two extra bytes: S = (19 - 5) / 3 = 4, the rest is ignored.
    std::vector<uint8_t> padded = Bytes(array);
    // Up to two surplus bytes disappear in the integer division for three elements. A third one
    // would raise the result to (20 - 5) / 3 = 5 and so shift where the elements begin.
    padded.push_back(0xAA);
    padded.push_back(0xBB);
    ASSERT_TRUE(Raw(KQVARIANT_ARRAY, padded).toArray(back));
    ASSERT_EQ(back.size(), 3u);
    float f = 0;
    EXPECT_TRUE(back[2].toFloat(f));
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(back[2].Size(), 4u);
}

TEST(KqVariant, EmptySequencesPackToAZeroCountAndLeaveTheOutput)
{
    for (const KqVariant& packed : {KqVariantFromList({}), KqVariantFromArray({})}) {
        // With no elements there is no kind to record, so both forms consist of the 32-bit count
        // alone.
        EXPECT_EQ(Bytes(packed), (std::vector<uint8_t>{0, 0, 0, 0}));
        KqVariantArray out(1, KqVariantFromInt(4));
        // Reading succeeds but does not clear the output, so a caller who reuses an array has to
        // empty it first.
        EXPECT_TRUE(packed.Kind() == KQVARIANT_LIST ? packed.toList(out) : packed.toArray(out));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], KqVariantFromInt(4));
    }
}

TEST(KqVariant, PackersRefuseWhatTheFormCannotHold)
{
    // Each input breaks a rule of the layout. The single kind byte rules out mixed kinds in both
    // forms, and the array, having no sizes, also rules out elements of different or zero length.
    const KqVariantArray mixedSize = {KqVariantFromString("ab"), KqVariantFromString("c")};
    const KqVariantArray mixedKind = {KqVariantFromInt(1), KqVariantFromFloat(1.0f)};
    const KqVariantArray sizeZero = {KqVariantFromString(""), KqVariantFromString("")};
    struct Case {
        const char* name;
        std::function<KqVariant()> pack;
    };
    const std::vector<Case> cases = {
        {"array of mixed sizes", [&] { return KqVariantFromArray(mixedSize); }},
        {"array of mixed kinds", [&] { return KqVariantFromArray(mixedKind); }},
        {"array of size-0 elements", [&] { return KqVariantFromArray(sizeZero); }},
        {"list of mixed kinds", [&] { return KqVariantFromList(mixedKind); }},
        {"list of empty values", [&] { return KqVariantFromList(KqVariantArray(2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuilvanixTest::WarningCapture printed;
        EXPECT_FALSE(KqVariantIsSet(c.pack()));
        EXPECT_EQ(printed.Printed(), "KqVariant exception : failed in length_error\n");
    }
    // A list's elements may differ in size.
    EXPECT_TRUE(KqVariantIsSet(KqVariantFromList(mixedSize)));
}

TEST(KqVariant, PackersRefuseAnElementOf4GiB)
{
    // The zero-filled payload is never touched, so this costs address space only.
    KqVariant huge(KQVARIANT_BYTEARRAY, nullptr, 0);
    // 2^32 is one more than a 32-bit size can hold. The moves that follow matter as well, since a
    // copy would really need the memory.
    ASSERT_TRUE(KqVariantResize(huge, uint64_t(1) << 32));
    KqVariantArray elements;
    elements.push_back(std::move(huge));
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantIsSet(KqVariantFromList(elements)));
    // The array form has no size field per element, yet it refuses the same element with the same
    // message.
    EXPECT_FALSE(KqVariantIsSet(KqVariantFromArray(elements)));
    EXPECT_EQ(printed.Printed(),
              "KqVariant exception : failed in length_error\nKqVariant exception : failed in length_error\n");
}

TEST(KqVariant, DamagedSequencesAreRejectedWithoutTouchingTheOutput)
{
    struct Case {
        const char* name;
        uint8_t kind;
        std::vector<uint8_t> bytes;
    };
    // Several cases aim at the arithmetic. A list of 2 needs 5 + 2 * 4 = 13 header bytes but gets
    // 9. A count of 0xFFFFFFFF times 4, plus 5, would wrap to 1 in 32 bits. The sizes 0xFFFFFFFF
    // and 2 would wrap to 1, exactly the one payload byte present. For arrays, 4 bytes divided by
    // a count of 0xFFFFFFFF gives an element size of 0.
    const std::vector<Case> cases = {
        {"list count short", KQVARIANT_LIST, {1, 0, 0}},
        {"list header beyond payload", KQVARIANT_LIST, {2, 0, 0, 0, 8, 1, 0, 0, 0}},
        {"list huge count", KQVARIANT_LIST, {0xFF, 0xFF, 0xFF, 0xFF, 8, 1, 0, 0, 0, 'a'}},
        {"list sizes beyond payload", KQVARIANT_LIST, {1, 0, 0, 0, 8, 3, 0, 0, 0, 'a', 'b'}},
        {"list size overflowing", KQVARIANT_LIST, {2, 0, 0, 0, 8, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'a'}},
        // Kind 0 (the empty value) is refused in both sequences alike.
        {"list of kind 0", KQVARIANT_LIST, {2, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'a', 'b'}},
        {"list of kind 0 and size 0", KQVARIANT_LIST, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"array without kind", KQVARIANT_ARRAY, {1, 0, 0, 0}},
        {"array of size-0 elements", KQVARIANT_ARRAY, {7, 0, 0, 0, 6}},
        {"array of kind 0", KQVARIANT_ARRAY, {1, 0, 0, 0, 0, 1, 2, 3, 4}},
        {"array count above bytes", KQVARIANT_ARRAY, {0xFF, 0xFF, 0xFF, 0xFF, 6, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The output starts with one known element, so clearing, resizing or overwriting it before
        // the checks are finished would be seen.
        KqVariantArray out(1, KqVariantFromInt(4));
        const KqVariant value = Raw(c.kind, c.bytes);
        EXPECT_FALSE(c.kind == KQVARIANT_LIST ? value.toList(out) : value.toArray(out));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], KqVariantFromInt(4));
    }
}

TEST(KqVariant, SizingFailuresPrintAndLeaveTheValue)
{
    KqVariant value = KqVariantFromInt(3);
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantResize(value, ~uint64_t(0)));
    // The first request exceeds what the container can ever hold, while this one passes that limit
    // and fails in the allocation, hence the two different messages. In both cases the old int
    // must remain readable.
    EXPECT_FALSE(KqVariantResize(value, uint64_t(1) << 62));
    EXPECT_EQ(printed.Printed(),
              "KqVariant exception : failed in length_error\nKqVariant exception : failed in bad_allocation\n");
    EXPECT_EQ(value, KqVariantFromInt(3));

    KqVariantArray elements(2);
    printed.Clear();
    EXPECT_FALSE(KqVariantArrayResize(elements, ~uint64_t(0)));
    // The array variant of the function prints its own type name in front, so the two sources of a
    // sizing failure can be told apart.
    EXPECT_EQ(printed.Printed(), "KqVariantArray exception : failed in length_error\n");
    EXPECT_EQ(elements.size(), 2u);
}

TEST(KqVariant, ArrayResizeAndAppendIfSet)
{
    KqVariantArray elements(3);
    EXPECT_EQ(elements.size(), 3u);
    // Elements added by resizing are empty values; they have to be filled before packing, since a
    // packer refuses kind 0.
    EXPECT_FALSE(KqVariantIsSet(elements[2]));
    EXPECT_TRUE(KqVariantArrayResize(elements, 1));
    EXPECT_EQ(elements.size(), 1u);
    // An empty value is dropped silently, so after a series of appends an element's index need not
    // match the number of the call that added it.
    KqVariantArrayAppendIfSet(elements, KqVariant());
    EXPECT_EQ(elements.size(), 1u);
    KqVariantArrayAppendIfSet(elements, KqVariantFromInt(1));
    EXPECT_EQ(elements.size(), 2u);
}

namespace {

// Packs the values as a block and element by element: the bytes must be the
// same, and the block reader must give back the values bit for bit from
// either, also when the form is cut short by one byte (then it refuses).
template <typename T, typename Element>
void ExpectBlockMatchesElementWise(const char* name, Element element, const std::vector<T>& values)
{
    SCOPED_TRACE(std::string(name) + " x " + std::to_string(values.size()));
    KqVariantArray elements;
    for (const T& value : values)
        KqVariantArrayAppendIfSet(elements, element(value));
    const KqVariant elementWise = KqVariantFromArray(elements);
    const KqVariant block = KqVariantFromArrayOf(values);
    ASSERT_EQ(block.Kind(), KQVARIANT_ARRAY);
    EXPECT_EQ(Bytes(block), Bytes(elementWise));

    std::vector<T> back;
    ASSERT_TRUE(KqVariantToArrayOf(elementWise, back));
    ASSERT_EQ(back.size(), values.size());
    // Bytes are compared because == would call NaN unequal to itself and -0.0f equal to 0.0f. The
    // test for emptiness comes first since data() of an empty vector may be null, which memcmp
    // must not be given.
    EXPECT_TRUE(values.empty() || std::memcmp(back.data(), values.data(), values.size() * sizeof(T)) == 0);
    KqVariantArray unpacked;
    ASSERT_TRUE(block.toArray(unpacked));
    EXPECT_EQ(unpacked, elements);

    // An empty sequence has no payload byte that could be cut off.
    if (values.empty())
        return;
    std::vector<uint8_t> truncated = Bytes(block);
    // One byte less lowers the computed element size below sizeof(T): for three ints, 11 / 3 = 3,
    // which is less than 4.
    truncated.pop_back();
    std::vector<T> untouched;
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(KqVariantToArrayOf(Raw(KQVARIANT_ARRAY, truncated), untouched));
    EXPECT_EQ(printed.Printed(), "");
    EXPECT_TRUE(untouched.empty());
}

// T is deduced from the generator's return type, so a call names only the count and the function.
template <typename T>
std::vector<T> Series(size_t count, T (*at)(size_t))
{
    std::vector<T> values;
    for (size_t i = 0; i < count; ++i)
        values.push_back(at(i));
    return values;
}

char CharAt(size_t i)
{
    // Starts at -128 and steps by 37, so negative values occur and large indices wrap around the
    // range of a byte.
    return char(int(i * 37) - 128);
}
unsigned char UCharAt(size_t i)
{
    return static_cast<unsigned char>(i * 53);
}
int IntAt(size_t i)
{
    // The large factor spreads the values over the whole 32 bits: index 1 gives 2654435761, which
    // as an int is -1640531535.
    return int(i * 2654435761u);
}
unsigned int UIntAt(size_t i)
{
    // Index 0 gives 0xFF000000 and index 1 already wraps to 0x00020304, so high and low values
    // both occur.
    return unsigned(i) * 0x01020304u + 0xFF000000u;
}
float FloatAt(size_t i)
{
    // Negative zero equals 0.0f under ==, so only the byte comparison proves that its sign bit
    // survives.
    return i == 1 ? -0.0f : float(i) * -1.25e-3f;
}
double DoubleAt(size_t i)
{
    // Sevenths have no exact binary form in general, so the low bits of the doubles are in use too
    // and a detour through float would show.
    return double(i) / 7.0 - 3.0;
}
vec2 Vec2At(size_t i)
{
    return vec2(float(i), -float(i) * 0.5f);
}
vec3 Vec3At(size_t i)
{
    return vec3(float(i), 2.0f, -float(i));
}
vec4 Vec4At(size_t i)
{
    return vec4(1.0f, float(i), 3.0f, 0.25f);
}

mat3 Mat3At(size_t i)
{
    mat3 m{};
    for (int k = 0; k < 9; ++k)
        m[k] = float(i * 9 + k);
    return m;
}

mat4 Mat4At(size_t i)
{
    mat4 m{};
    for (int k = 0; k < 16; ++k)
        m[k] = float(i) - float(k);
    return m;
}

} // namespace

TEST(KqVariant, BlockArraysAreTheElementWiseBytes)
{
    // Odd counts and odd element sizes, so that no element sits aligned.
    for (size_t count : {0, 1, 3, 7, 1001}) {
        ExpectBlockMatchesElementWise("char", KqVariantFromChar, Series(count, CharAt));
        ExpectBlockMatchesElementWise("uchar", KqVariantFromUChar, Series(count, UCharAt));
        ExpectBlockMatchesElementWise("int", KqVariantFromInt, Series(count, IntAt));
        ExpectBlockMatchesElementWise("uint", KqVariantFromUInt, Series(count, UIntAt));
        ExpectBlockMatchesElementWise("float", KqVariantFromFloat, Series(count, FloatAt));
        ExpectBlockMatchesElementWise("double", KqVariantFromDouble, Series(count, DoubleAt));
        ExpectBlockMatchesElementWise("vec2", KqVariantFromVec2, Series(count, Vec2At));
        ExpectBlockMatchesElementWise("vec3", KqVariantFromVec3, Series(count, Vec3At));
        ExpectBlockMatchesElementWise("vec4", KqVariantFromVec4, Series(count, Vec4At));
        ExpectBlockMatchesElementWise("mat3", KqVariantFromMat3, Series(count, Mat3At));
        ExpectBlockMatchesElementWise("mat4", KqVariantFromMat4, Series(count, Mat4At));
    }
    // NaN payloads travel bit for bit.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The negated NaN differs from the first in its sign bit alone, which the comparison of bytes
    // can see.
    ExpectBlockMatchesElementWise("NaN", KqVariantFromFloat,
                                  std::vector<float>{nan, -nan, std::numeric_limits<float>::infinity()});
}

TEST(KqVariant, BlockArraysOfNoElements)
{
    EXPECT_EQ(Bytes(KqVariantFromArrayOf(std::vector<float>())), (std::vector<uint8_t>{0, 0, 0, 0}));
    const float* none = nullptr;
    EXPECT_EQ(Bytes(KqVariantFromArrayOf(none, 0)), (std::vector<uint8_t>{0, 0, 0, 0}));
    // A null pointer that claims elements gives the empty value.
    EXPECT_FALSE(KqVariantIsSet(KqVariantFromArrayOf(none, 3)));
    // As with toArray, a count of 0 leaves the output as it was.
    std::vector<float> out = {9.0f};
    EXPECT_TRUE(KqVariantToArrayOf(KqVariantFromArray({}), out));
    EXPECT_EQ(out, std::vector<float>{9.0f});
}

TEST(KqVariant, BlockArraysTooLargeForTheFormAreRefused)
{
    // 2^30 floats need 4 GiB and 5 bytes; the count is refused before anything is read.
    const float one = 1.0f;
    QuilvanixTest::WarningCapture printed;
    // Only one float exists behind the pointer, so the size check has to come before the copy. The
    // payload alone is 2^30 * 4 = 2^32 bytes, past the 32-bit limit.
    EXPECT_FALSE(KqVariantIsSet(KqVariantFromArrayOf(&one, size_t(1) << 30)));
    EXPECT_EQ(printed.Printed(), "KqVariant exception : failed in length_error\n");
}

TEST(KqVariant, BlockReaderRefusesWhatTheElementReadersWouldNotRead)
{
    struct Case {
        const char* name;
        KqVariant value;
        const char* printed;
    };
    // Two sorts of refusal are listed. Damaged layouts stay silent, such as two elements in 6
    // bytes, which leaves 3 bytes each for a float. Intact values of another type print a line:
    // toArray() if the value is no array, and the element reader's name if the elements have
    // another kind.
    const std::vector<Case> cases = {
        {"empty value", KqVariant(), ""},
        {"a list", KqVariantFromList({KqVariantFromFloat(1.0f)}), "Wrong type-conversion : toArray()\n"},
        {"count short", Raw(KQVARIANT_ARRAY, {1, 0, 0}), ""},
        {"without kind", Raw(KQVARIANT_ARRAY, {1, 0, 0, 0}), ""},
        {"kind 0", Raw(KQVARIANT_ARRAY, {1, 0, 0, 0, 0, 1, 2, 3, 4}), ""},
        {"count above bytes", Raw(KQVARIANT_ARRAY, {0xFF, 0xFF, 0xFF, 0xFF, 6, 1, 2, 3, 4}), ""},
        {"elements of 3 bytes", Raw(KQVARIANT_ARRAY, {2, 0, 0, 0, 6, 1, 2, 3, 4, 5, 6}), ""},
        {"ints", KqVariantFromArrayOf(std::vector<int>{1, 2}), "Wrong type-conversion : toFloat()\n"},
        {"vec2s", KqVariantFromArrayOf(std::vector<vec2>{vec2(1, 2)}), "Wrong type-conversion : toFloat()\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> out = {9.0f};
        QuilvanixTest::WarningCapture printed;
        EXPECT_FALSE(KqVariantToArrayOf(c.value, out));
        EXPECT_EQ(printed.Printed(), c.printed);
        // The earlier contents have to survive each refusal, so the output may be changed only
        // after the checks have passed.
        EXPECT_EQ(out, std::vector<float>{9.0f});
    }
}

TEST(KqVariant, BlockReaderReadsLongerElementsAsTheElementReadersDo)
{
    // Two floats stored in 6-byte elements, and one byte left over: each
    // element gives its leading 4 bytes, the remainder is ignored.
    std::vector<uint8_t> bytes = {2, 0, 0, 0, KQVARIANT_FLOAT};
    for (float f : {1.0f, -10.0f}) {
        for (uint8_t byte : Bytes(KqVariantFromFloat(f)))
            bytes.push_back(byte);
        bytes.push_back(0xAA);
        bytes.push_back(0xBB);
    }
    bytes.push_back(1);
    // The payload has 13 bytes for two elements, so the element size is 13 / 2 = 6 and the second
    // float starts at offset 5 + 6 = 11. Stepping by sizeof(float) instead would start it on the
    // filler bytes 0xAA and 0xBB.
    const KqVariant value = Raw(KQVARIANT_ARRAY, bytes);
    std::vector<float> block;
    ASSERT_TRUE(KqVariantToArrayOf(value, block));
    KqVariantArray elements;
    ASSERT_TRUE(value.toArray(elements));
    ASSERT_EQ(elements.size(), 2u);
    float first = 0;
    float second = 0;
    ASSERT_TRUE(elements[0].toFloat(first));
    ASSERT_TRUE(elements[1].toFloat(second));
    // Compared first with what the element readers return and then with the known numbers, so that
    // both readers going wrong in the same way would still fail the test.
    EXPECT_EQ(block, (std::vector<float>{first, second}));
    EXPECT_EQ(block, (std::vector<float>{1.0f, -10.0f}));
}
