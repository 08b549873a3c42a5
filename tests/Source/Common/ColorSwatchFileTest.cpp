/*
 * Pins the bytes written for ACO swatch files and the records read from ACO and ASE bytes. Input
 * comes from AcoBytes or is laid out field by field with SwatchFileLayout, which can also build
 * files the writer does not produce. Reading gives the records, a damaged flag for data that
 * breaks off too early, and labFound for Lab colours, which yield no record. ReadSwatchBytes
 * chooses the format by the suffix it is given, while ReadAcoBytes and ReadAseBytes are called
 * directly where the format is fixed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <QStringList>

#include "Source/Common/ColorSwatchFile.h"
#include "Source/Common/ColorSwatchFileVersions.h"
#include "support/layouts/SwatchFileLayout.h"

using namespace Quilvane;
using QuilvanixTest::SwatchFileLayout;

namespace {

// QByteArray::fromHex passes over characters that are not hex digits instead of failing, so a
// typing slip in a literal shows up as shorter bytes.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Covers a plain name, an empty one and one outside Latin-1. The last colour has three different
// channels, so a swapped order would be noticed.
std::vector<SwatchColor> ThreeColors()
{
    return {{255, 0, 0, QStringLiteral("Rot")}, {0, 128, 255, QString()}, {17, 34, 51, QStringLiteral("Blé ✓")}};
}

// Set named to false for data read from a version-1 section, which holds no names; each name must
// then be empty. The ASSERT on the size leaves only this helper, not the calling test, but it
// keeps the loop from reading past the records.
void ExpectColors(const SwatchFileContent& content, const std::vector<SwatchColor>& colors, bool named)
{
    ASSERT_EQ(content.records.size(), colors.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        const SwatchRecord& record = content.records[i];
        EXPECT_EQ(record.space, kSwatchSpaceRgb);
        EXPECT_EQ(record.values[0], colors[i].red);
        EXPECT_EQ(record.values[1], colors[i].green);
        EXPECT_EQ(record.values[2], colors[i].blue);
        EXPECT_EQ(record.name, named ? colors[i].name : QString());
    }
}

TEST(ColorSwatchFile, WritesTheEightAndFortyByteFiles)
{
    // Both sections are written even with no colours: a version word and a zero count each, 8
    // bytes. One colour named "abc" takes 4 + 10 bytes in the first section and 4 + 10 + 4 + 8 in
    // the second, 40 in all. The name length is 4 because it counts the closing zero, and a
    // channel of 255 is stored as FFFF.
    EXPECT_EQ(AcoBytes({}), Hex("0001000000020000"));
    EXPECT_EQ(AcoBytes({{255, 0, 0, QStringLiteral("abc")}}), Hex("00010001"
                                                                  "0000FFFF000000000000"
                                                                  "00020001"
                                                                  "0000FFFF000000000000"
                                                                  "00000004"
                                                                  "0061006200630000"));
}

TEST(ColorSwatchFile, WrittenColorsReadBackThroughTheNamedSection)
{
    const std::optional<QByteArray> bytes = AcoBytes(ThreeColors());
    ASSERT_TRUE(bytes);
    const SwatchFileContent content = ReadSwatchBytes(*bytes, QStringLiteral("ACO"));
    EXPECT_FALSE(content.damaged);
    EXPECT_FALSE(content.labFound);
    ExpectColors(content, ThreeColors(), true);
}

TEST(ColorSwatchFile, ChoosesTheSectionAsTheWriterLaysItOut)
{
    SwatchFileLayout plain;
    // 0x8080 is 128 * 257, so it reads back as exactly 128.
    plain.Word(1).Word(2).AcoColor(0, 0xFFFF, 0, 0, 0).AcoColor(0, 0, 0x8080, 0xFFFF, 0);
    const std::vector<SwatchColor> two = {{255, 0, 0, {}}, {0, 128, 255, {}}};
    // Version 1 alone, and followed by nothing, by one byte or by a word other than 2.
    for (const QByteArray& tail : {QByteArray(), Hex("00"), Hex("0003"), Hex("00010002")}) {
        const SwatchFileContent content = ReadAcoBytes(plain.bytes + tail);
        EXPECT_FALSE(content.damaged);
        ExpectColors(content, two, false);
    }
    // A file may also start with version 2 and have no plain section before it; the names are then
    // read at once.
    SwatchFileLayout named;
    named.Word(2).Word(2).AcoColor(0, 0xFFFF, 0, 0, 0).AcoName(QStringLiteral("a"));
    named.AcoColor(0, 0, 0x8080, 0xFFFF, 0).AcoName(QString());
    const SwatchFileContent content = ReadAcoBytes(named.bytes);
    ASSERT_EQ(content.records.size(), 2u);
    EXPECT_EQ(content.records[0].name, QStringLiteral("a"));
    EXPECT_EQ(content.records[1].name, QString());
    EXPECT_FALSE(content.damaged);
}

TEST(ColorSwatchFile, TurnsEachColorSpaceIntoItsEntryCode)
{
    // The words w to z are the four stored channels, whose meaning depends on the space; values
    // lists all four numbers of the record, unused ones as 0.
    struct Case {
        uint16_t space, w, x, y, z;
        int code;
        std::vector<int> values; // empty: no record
    };
    // RGB words are divided by 257, so 257 gives 1 and 9 gives 0. A full hue word ends at 358.
    // CMYK is stored inverted: 0 is full ink, 255, and 0x8080 gives 255 - 128 = 127. Gray runs
    // from 0 for white to 10000 for black, and 5000 gives 127 after the fraction is dropped.
    const std::vector<Case> cases = {
        {0, 0xFFFF, 257, 0, 9, kSwatchSpaceRgb, {255, 1, 0, 0}},
        {1, 65535, 0xFFFF, 0x8080, 0, kSwatchSpaceHsb, {358, 255, 128, 0}},
        {2, 65535, 0, 0x8080, 65535, kSwatchSpaceCmyk, {0, 255, 127, 0}},
        {8, 0, 0, 0, 0, kSwatchSpaceGray, {255, 0, 0, 0}},
        {8, 10000, 0, 0, 0, kSwatchSpaceGray, {0, 0, 0, 0}},
        {8, 5000, 0, 0, 0, kSwatchSpaceGray, {127, 0, 0, 0}},
        // Past full black, as black rather than a negative channel.
        {8, 65535, 0, 0, 0, kSwatchSpaceGray, {0, 0, 0, 0}},
        {7, 1, 2, 3, 4, 0, {}},
        {3, 1, 2, 3, 4, 0, {}},
    };
    for (const Case& c : cases) {
        SwatchFileLayout named;
        // A skipped record still steps over its name: the next one is read in step.
        named.Word(2).Word(2).AcoColor(c.space, c.w, c.x, c.y, c.z).AcoName(QStringLiteral("first"));
        named.AcoColor(0, 0, 0, 0xFFFF, 0).AcoName(QStringLiteral("after"));
        const SwatchFileContent content = ReadAcoBytes(named.bytes);
        SCOPED_TRACE(c.space);
        EXPECT_FALSE(content.damaged);
        // Space 7 is the one that sets the flag; space 3 is skipped without a sign, and neither
        // makes the file damaged.
        EXPECT_EQ(content.labFound, c.space == 7);
        ASSERT_EQ(content.records.size(), c.values.empty() ? 1u : 2u);
        EXPECT_EQ(content.records.back().name, QStringLiteral("after"));
        // The second colour is pure blue, so 255 in its third channel shows that reading resumed
        // at the right byte after the first record.
        EXPECT_EQ(content.records.back().values[2], 255);
        if (c.values.empty())
            continue;
        EXPECT_EQ(content.records[0].space, c.code);
        // The record keeps its values in a plain array, which is copied into a vector so that all
        // four are compared and printed together.
        EXPECT_EQ(std::vector<int>(content.records[0].values, content.records[0].values + 4), c.values);
        EXPECT_EQ(content.records[0].name, QStringLiteral("first"));
    }
}

TEST(ColorSwatchFile, OtherVersionsAndEmptyCountsGiveNoColors)
{
    // The first two literals join into one string, so there are three inputs: version 3 with a
    // complete colour, then versions 1 and 2 with a count of zero.
    for (const char* hex : {"00030001"
                            "0000FFFF000000000000",
                            "00010000", "00020000"}) {
        const SwatchFileContent content = ReadAcoBytes(Hex(hex));
        EXPECT_TRUE(content.records.empty()) << hex;
        EXPECT_FALSE(content.damaged) << hex;
    }
    // The bytes are valid ACO, yet the suffix alone decides: with "txt" they are not examined as a
    // swatch file.
    EXPECT_TRUE(ReadSwatchBytes(*AcoBytes(ThreeColors()), QStringLiteral("txt")).records.empty());
}

// Every prefix of a written file keeps only colours read whole, in order,
// and is flagged unless it ends where a plain version-1 file may end.
TEST(ColorSwatchFile, TruncatedPrefixesKeepWholeColorsAndAreFlagged)
{
    const std::vector<SwatchColor> colors = ThreeColors();
    const QByteArray full = *AcoBytes(colors);
    // A version word, a count and three colours of 10 bytes end at byte 34. A cut at 34 or 35
    // looks like a finished plain file, since one odd byte cannot form a version word. At 36 the
    // word 2 is there, and the named section it announces is cut off.
    const qsizetype plainEnd = 4 + 10 * qsizetype(colors.size());
    for (qsizetype length = 0; length < full.size(); ++length) {
        const SwatchFileContent content = ReadAcoBytes(full.left(length));
        SCOPED_TRACE(length);
        const bool plainFile = length == plainEnd || length == plainEnd + 1;
        EXPECT_EQ(content.damaged, !plainFile);
        // This has to stop the test on failure, because the loop below uses the record index on
        // colors.
        ASSERT_LE(content.records.size(), colors.size());
        if (plainFile) {
            EXPECT_EQ(content.records.size(), colors.size());
        }
        for (size_t i = 0; i < content.records.size(); ++i) {
            EXPECT_EQ(content.records[i].values[0], colors[i].red);
            // An empty name is allowed because the plain section has none; a name cut short is
            // not.
            EXPECT_TRUE(content.records[i].name.isEmpty() || content.records[i].name == colors[i].name);
        }
    }
}

TEST(ColorSwatchFile, CountsAndNameLengthsPastTheEndAreBounded)
{
    SwatchFileLayout counted;
    counted.Word(2).Word(0xFFFF).AcoColor(0, 0xFFFF, 0, 0, 0).AcoName(QStringLiteral("kept"));
    // The second name claims 0xFFFFFFFF characters, which would be -1 as a signed number, with
    // only one behind it. That colour is dropped, and the count of 65535 does not make the reader
    // go on past the end.
    counted.AcoColor(0, 0, 0xFFFF, 0, 0).Long(0xFFFFFFFFu).Word('x');
    const SwatchFileContent content = ReadAcoBytes(counted.bytes);
    EXPECT_TRUE(content.damaged);
    ASSERT_EQ(content.records.size(), 1u);
    EXPECT_EQ(content.records[0].name, QStringLiteral("kept"));
}

TEST(ColorSwatchFile, MoreColorsThanTheCountsHoldAreRefused)
{
    // Checks both sides of the limit: one colour too many gives no bytes at all rather than a
    // shortened file, and exactly the limit is written and read back in full.
    EXPECT_FALSE(AcoBytes(std::vector<SwatchColor>(kAcoMaxColors + 1)));
    const std::optional<QByteArray> largest = AcoBytes(std::vector<SwatchColor>(kAcoMaxColors));
    ASSERT_TRUE(largest);
    EXPECT_EQ(ReadAcoBytes(*largest).records.size(), size_t(kAcoMaxColors));
}

TEST(ColorSwatchFile, ReadsAseColorEntriesClampingTheirValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SwatchFileLayout ase;
    // The count covers all blocks, not just colours: group start, five colours, group end and the
    // last colour make 8.
    ase.AseHeader(8).AseGroupStart(QStringLiteral("Group"));
    ase.AseColor(QStringLiteral("Red"), "RGB ", {1.0f, 0.999f, 0.0f});
    // NaN becomes 0, 1e10 becomes 255 and -5 becomes 0. The limits must be applied before the
    // conversion, as turning such a float into an int is undefined in C++.
    ase.AseColor(QStringLiteral("Odd"), "RGB ", {nan, 1e10f, -5.0f});
    ase.AseColor(QStringLiteral("Ink"), "CMYK", {0.5f, 0.0f, 1.0f, 0.25f});
    ase.AseColor(QStringLiteral("Lab"), "LAB ", {50.0f, 10.0f, 10.0f});
    ase.AseColor(QStringLiteral("Grey"), "Gray", {0.5f});
    ase.AseGroupEnd();
    ase.AseColor(QStringLiteral("Last"), "RGB ", {0.0f, 0.0f, 1.0f});
    const SwatchFileContent content = ReadSwatchBytes(ase.bytes, QStringLiteral("ase"));
    EXPECT_FALSE(content.damaged);
    EXPECT_TRUE(content.labFound);
    ASSERT_EQ(content.records.size(), 4u);
    // Fractions are cut off, not rounded: 0.999 * 255 is 254.7 and gives 254, 0.5 gives 127 and
    // 0.25 gives 63. "Lab" and "Grey" have no row because neither yields a record.
    const std::vector<std::vector<int>> expected = {
        {255, 254, 0, 0}, {0, 255, 0, 0}, {127, 0, 255, 63}, {0, 0, 255, 0}};
    const QStringList names = {QStringLiteral("Red"), QStringLiteral("Odd"), QStringLiteral("Ink"),
                               QStringLiteral("Last")};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::vector<int>(content.records[i].values, content.records[i].values + 4), expected[i]) << i;
        EXPECT_EQ(content.records[i].name, names[qsizetype(i)]);
    }
    EXPECT_EQ(content.records[2].space, kSwatchSpaceCmyk);
}

TEST(ColorSwatchFile, AseCountsAreBoundedByTheBytes)
{
    // A count of zero or below means no blocks: the colour that follows is ignored and the data is
    // not flagged.
    for (const int32_t count : {0, -1, std::numeric_limits<int32_t>::min()}) {
        SwatchFileLayout ase;
        ase.AseHeader(count).AseColor(QStringLiteral("x"), "RGB ", {1.0f, 1.0f, 1.0f});
        const SwatchFileContent content = ReadAseBytes(ase.bytes);
        EXPECT_TRUE(content.records.empty()) << count;
        EXPECT_FALSE(content.damaged) << count;
    }
    SwatchFileLayout past;
    past.AseHeader(1000000).AseColor(QStringLiteral("kept"), "RGB ", {1.0f, 0.0f, 0.0f});
    past.AseColor(QStringLiteral("cut"), "RGB ", {1.0f, 0.0f, 0.0f});
    // Cuts into the last block, so the second colour is incomplete. The first one survives
    // although the header promises a million.
    past.bytes.chop(3);
    SwatchFileContent content = ReadAseBytes(past.bytes);
    EXPECT_TRUE(content.damaged);
    ASSERT_EQ(content.records.size(), 1u);
    EXPECT_EQ(content.records[0].name, QStringLiteral("kept"));

    SwatchFileLayout many;
    // 70000 is more than 16 bits can count, so the limit of the ACO format must not be applied to
    // ASE data.
    many.AseHeader(70000);
    for (int i = 0; i < 70000; ++i)
        many.AseColor(QString(), "RGB ", {0.0f, 1.0f, 0.0f});
    content = ReadAseBytes(many.bytes);
    EXPECT_FALSE(content.damaged);
    EXPECT_EQ(content.records.size(), 70000u);
}

} // namespace
