/*
 * Checks how Qt strings are stored as bytes in variant maps, arrays and length-prefixed stream
 * records, and read back. Text goes out as UTF-8 and sizes count bytes, not characters. The
 * readers report success by their result and return the text through a parameter, so the tests
 * preset it with "keep" to tell an untouched text from one set to empty.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ValueMapText.h"
#include "support/WarningCapture.h"

using namespace Quilvane;

namespace {

// Returns everything written so far. It leaves the stream at its end, so a caller must rewind
// before reading records.
std::vector<uint8_t> StreamBytes(FILE* stream)
{
    std::fflush(stream);
    std::rewind(stream);
    std::vector<uint8_t> bytes;
    // An int, so that the byte 0xFF stays distinct from EOF.
    int c = 0;
    while ((c = std::fgetc(stream)) != EOF)
        bytes.push_back(uint8_t(c));
    return bytes;
}

} // namespace

TEST(ValueMapText, StoresUtf8BytesAsAByteArray)
{
    KqVariantMap map;
    EXPECT_TRUE(SetValueMapString(map, "qsName", QStringLiteral("Jup\u00E9")));
    const KqVariant& value = KqVariantMapFind(map, "qsName");
    EXPECT_EQ(value.Kind(), KQVARIANT_BYTEARRAY);
    EXPECT_EQ(std::vector<uint8_t>(value.Data(), value.Data() + value.Size()),
              (std::vector<uint8_t>{'J', 'u', 'p', 0xC3, 0xA9}));

    QString text;
    EXPECT_TRUE(GetValueMapString(map, "qsName", text));
    EXPECT_EQ(text, QStringLiteral("Jup\u00E9"));

    // The first value under a key stays.
    EXPECT_FALSE(SetValueMapString(map, "qsName", QStringLiteral("other")));
    EXPECT_TRUE(GetValueMapString(map, "qsName", text));
    EXPECT_EQ(text, QStringLiteral("Jup\u00E9"));
}

TEST(ValueMapText, EmptyAbsentAndOlderTexts)
{
    KqVariantMap map;
    // A null string is stored as a value of size 0, so its key is found later, unlike a key that
    // was never set.
    EXPECT_TRUE(SetValueMapString(map, "qsEmpty", QString()));
    EXPECT_EQ(KqVariantMapFind(map, "qsEmpty").Size(), 0u);
    QString text = QStringLiteral("keep");
    EXPECT_TRUE(GetValueMapString(map, "qsEmpty", text));
    EXPECT_EQ(text, QString());

    text = QStringLiteral("keep");
    EXPECT_FALSE(GetValueMapString(map, "qsMissing", text));
    EXPECT_EQ(text, QStringLiteral("keep"));

    // Bytes from older writers that are not UTF-8 are Windows-1252.
    KqVariantMapInsert(map, "qsOld", KqVariantFromByteArray("caf\xE9 \x80", 6));
    // 0xE9 followed by a blank is not valid UTF-8, so the bytes are read as Windows-1252, where
    // 0x80 is the euro sign.
    EXPECT_TRUE(GetValueMapString(map, "qsOld", text));
    EXPECT_EQ(text, QStringLiteral("caf\u00E9 \u20AC"));
}

TEST(ValueMapText, AnotherKindGivesTheEmptyTextAfterTheLine)
{
    KqVariantMap map;
    KqVariantMapInsert(map, "iCount", KqVariantFromInt(3));
    QString text = QStringLiteral("keep");
    // Created before the call, so that the line printed by the conversion is caught.
    QuilvanixTest::WarningCapture printed;
    EXPECT_FALSE(GetValueMapString(map, "iCount", text));
    EXPECT_EQ(printed.Printed(), "Wrong type-conversion : toByteArray()\n");
    EXPECT_EQ(text, QString());

    text = QStringLiteral("keep");
    // An empty variant fails as well, but unlike the wrong kind above it leaves the text alone.
    EXPECT_FALSE(KqVariantToQString(KqVariant(), text));
    EXPECT_EQ(text, QStringLiteral("keep"));
}

TEST(ValueMapText, ArrayStrings)
{
    KqVariantArray elements;
    AppendValueArrayString(elements, QStringLiteral("a\u00E9"));
    // The empty string still takes a place, so the positions of later elements hold.
    AppendValueArrayString(elements, QString());
    ASSERT_EQ(elements.size(), 2u);
    QString text;
    EXPECT_TRUE(KqVariantToQString(elements[0], text));
    EXPECT_EQ(text, QStringLiteral("a\u00E9"));
    EXPECT_TRUE(KqVariantToQString(elements[1], text));
    EXPECT_EQ(text, QString());
}

TEST(ValueMapText, LengthPrefixedRecords)
{
    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(WriteLengthPrefixedString(stream, QStringLiteral("\u00E9t\u00E9")));
    ASSERT_TRUE(WriteLengthPrefixedString(stream, QString()));
    // A record is a four-byte count, lowest byte first, then the bytes: 5 for three characters,
    // and just four zeros for the empty text.
    EXPECT_EQ(StreamBytes(stream), (std::vector<uint8_t>{5, 0, 0, 0, 0xC3, 0xA9, 't', 0xC3, 0xA9, 0, 0, 0, 0}));

    std::rewind(stream);
    QString text;
    EXPECT_TRUE(ReadLengthPrefixedString(stream, text));
    EXPECT_EQ(text, QStringLiteral("\u00E9t\u00E9"));
    text = QStringLiteral("keep");
    EXPECT_TRUE(ReadLengthPrefixedString(stream, text));
    EXPECT_EQ(text, QString());
    // End of the stream: no count.
    text = QStringLiteral("keep");
    EXPECT_FALSE(ReadLengthPrefixedString(stream, text));
    EXPECT_EQ(text, QStringLiteral("keep"));
    std::fclose(stream);

    EXPECT_FALSE(WriteLengthPrefixedString(nullptr, text));
    EXPECT_FALSE(ReadLengthPrefixedString(nullptr, text));
}

TEST(ValueMapText, ALengthBeyondTheEndIsRefused)
{
    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    // The count reads as 0x7FFFFFFF, the largest positive 32-bit int, with only two bytes behind
    // it. It is not negative, so a sign check would not refuse it.
    const uint8_t record[] = {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'};
    std::fwrite(record, 1, sizeof(record), stream);
    std::rewind(stream);
    QString text = QStringLiteral("keep");
    EXPECT_FALSE(ReadLengthPrefixedString(stream, text));
    EXPECT_EQ(text, QStringLiteral("keep"));
    std::fclose(stream);
}
