// Value-map files: one written by the program with a value of every kind,
// hand-laid maps the writer never makes, and damaged ones.

#include "support/corpora/CorpusCatalogue.h"

#include <cstring>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "support/layouts/ValueMapLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("ValueMap");

// Gives each value its own key, then saves the collections last: a list of strings, an array of
// floats, a list of maps and a map directly inside the map. The same inner map is used three
// times, twice in the list and once under its own key, so nesting is covered both inside a list
// and as a plain value.
KqVariantMap AllKinds()
{
    KqVariantMap inner;
    KqVariantMapInsert(inner, "iDepth", KqVariantFromInt(2));
    KqVariantArray list{KqVariantFromString("a"), KqVariantFromString("bc")};
    KqVariantArray array{KqVariantFromFloat(1.5f), KqVariantFromFloat(-2.5f), KqVariantFromFloat(4.0f)};
    KqVariantArray maps{KqVariantFromMap(inner), KqVariantFromMap(inner)};
    // The elements count up from 1 to 9 in the small matrix and down from 16 to 1 in the large
    // one. No two elements of a matrix are equal, so a swapped row and column or a shifted element
    // changes the saved bytes.
    mat3 m3;
    mat4 m4;
    for (int i = 0; i < 9; ++i)
        m3[i] = static_cast<float>(i + 1);
    for (int i = 0; i < 16; ++i)
        m4[i] = static_cast<float>(16 - i);
    // The first byte is zero, so the length has to travel with the data as sizeof(bytes), which is
    // 4 here. Taken as a C string, the value would be empty.
    const char bytes[] = {'\x00', '\x01', '\xFE', '\xFF'};

    KqVariantMap map;
    KqVariantMapInsert(map, "bFlag", KqVariantFromBool(true));
    KqVariantMapInsert(map, "cChar", KqVariantFromChar('q'));
    // 200 does not fit a signed char, so mixing up the two character kinds would change the value.
    KqVariantMapInsert(map, "ucByte", KqVariantFromUChar(200));
    KqVariantMapInsert(map, "iValue", KqVariantFromInt(-42));
    // Above 2147483647, the largest signed 32-bit number, so this value survives only as unsigned.
    KqVariantMapInsert(map, "uiValue", KqVariantFromUInt(4000000000u));
    KqVariantMapInsert(map, "fValue", KqVariantFromFloat(0.1f));
    // Too small for a float, which would turn it into zero; it shows that doubles keep their full
    // width.
    KqVariantMapInsert(map, "dValue", KqVariantFromDouble(-1.0e-300));
    // The accented letters take two UTF-8 bytes each here, while the wide string below holds its
    // own in a single 16-bit unit.
    KqVariantMapInsert(map, "strName", KqVariantFromString("Twill \xc3\xa9t\xc3\xa9"));
    KqVariantMapInsert(map, "wsName", KqVariantFromWString(u"Wide \u00e9"));
    KqVariantMapInsert(map, "v2Point", KqVariantFromVec2(vec2(1.0f, -2.0f)));
    KqVariantMapInsert(map, "v3Point", KqVariantFromVec3(vec3(3.0f, 4.0f, 5.0f)));
    KqVariantMapInsert(map, "v4Color", KqVariantFromVec4(vec4(0.25f, 0.5f, 0.75f, 1.0f)));
    KqVariantMapInsert(map, "m3Matrix", KqVariantFromMat3(m3));
    KqVariantMapInsert(map, "m4Matrix", KqVariantFromMat4(m4));
    KqVariantMapInsert(map, "baBytes", KqVariantFromByteArray(bytes, sizeof(bytes)));
    KqVariantMapInsert(map, "listNames", KqVariantFromList(list));
    KqVariantMapInsert(map, "arrFloats", KqVariantFromArray(array));
    KqVariantMapInsert(map, "listMaps", KqVariantFromList(maps));
    KqVariantMapInsert(map, "mapInner", KqVariantFromMap(inner));
    return map;
}

// The four bytes of the value, lowest first: 7 becomes 07 00 00 00. It also serves for unsigned
// entries, since only the bit pattern counts.
QByteArray IntPayload(int32_t value)
{
    QByteArray payload(4, '\0');
    // The cast to unsigned comes before the shift so that a negative value is taken apart by its
    // bits, without sign extension.
    for (int i = 0; i < 4; ++i)
        payload[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return payload;
}

// Builds the map and saves it through the program's own writer on every call, so the damaged
// variants below can each start from a whole file.
QByteArray AllKindsFile()
{
    return WrittenBy(QStringLiteral("all-kinds.map"),
                     [](const QString& path) { return KqVariantMapSaveFile(AllKinds(), path); });
}

} // namespace

std::vector<CorpusFile> ValueMapCorpus()
{
    // The truncated and trailing-byte files are that written file one byte shorter and one byte
    // longer, so everything before the end is still valid.
    return {
        {kFolder, QStringLiteral("all-kinds.map"), AllKindsFile},
        // Two entries under one key: the first stays.
        {kFolder, QStringLiteral("repeated-key.map"),
         [] {
             // The values 7 and 9 differ so that a reader shows which one it kept, and the entry
             // after them shows whether it went on past the repeat.
             return ValueMapBytes({{"iValue", KQVARIANT_INT, IntPayload(7)},
                                   {"iValue", KQVARIANT_INT, IntPayload(9)},
                                   {"uiOther", KQVARIANT_UINT, IntPayload(3)}});
         }},
        // A kind this program does not know (a newer writer's): kept, read by no reader.
        {kFolder, QStringLiteral("unknown-kind.map"),
         [] {
             return ValueMapBytes({{"iValue", KQVARIANT_INT, IntPayload(5)}, {"xFuture", 99, QByteArray("abcdef")}});
         }},
        {kFolder, QStringLiteral("truncated.map"), [] { return AllKindsFile().chopped(1); }},
        {kFolder, QStringLiteral("trailing-byte.map"), [] { return AllKindsFile() + '\x00'; }},
        {kFolder, QStringLiteral("size-beyond-file.map"),
         [] {
             // The payload still has four bytes, but the size given is 2147483632. That is
             // positive as a signed 32-bit number, yet adding more than 15 to it overflows one.
             return ValueMapBytes({{"iValue", KQVARIANT_INT, IntPayload(5), 0x7FFFFFF0}});
         }},
        {kFolder, QStringLiteral("header-beyond-file.map"), [] { return QByteArray("\xC8\x01\x02", 3); }},
        // A map value whose own byte form is damaged inside a sound file.
        {kFolder, QStringLiteral("damaged-inner-map.map"),
         [] {
             return ValueMapBytes(
                 {{"iValue", KQVARIANT_INT, IntPayload(5)}, {"mapInner", KQVARIANT_MAP, QByteArray("\x05\x01", 2)}});
         }},
    };
}

} // namespace QuilvanixTest
