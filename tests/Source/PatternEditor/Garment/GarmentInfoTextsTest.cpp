// The earlier garment description texts: the record and the stream forms
// by version, and the changed flag of an assignment.
#include <cstdint>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/PatternEditor/Garment/GarmentInfoTexts.h"

using namespace Quilvane;

namespace {

// A stream of the texts, then the flag byte 0.
FILE* TextStream(const std::vector<QString>& texts, bool withFlag)
{
    // The file removes itself when closed, so each caller has to fclose what it gets.
    FILE* file = std::tmpfile();
    // The layout is a 32-bit count, then each text with its length in front, then the optional
    // flag byte.
    WriteStreamUInt32(file, static_cast<uint32_t>(texts.size()));
    for (const QString& text : texts)
        WriteLengthPrefixedString(file, text);
    if (withFlag)
        WriteStreamBool(file, false);
    // Puts the reader at the count; C also requires a reposition between writing to a stream and
    // reading from it.
    std::rewind(file);
    return file;
}

} // namespace

TEST(GarmentInfoTextsTest, StreamsCarryTextsAndFlagByVersion)
{
    // The two flags say what a version reads: 266 nothing, 267 and 269 the texts, 270 the texts
    // and the flag.
    struct Case {
        int version;
        bool texts;
        bool flag;
    };
    for (const Case& c :
         {Case{266, false, false}, Case{267, true, false}, Case{269, true, false}, Case{270, true, true}}) {
        FILE* file = TextStream({QStringLiteral("ST-1"), QStringLiteral("Coat")}, c.flag);
        GarmentInfoTexts texts;
        ASSERT_TRUE(texts.ReadStream(file, c.version)) << c.version;
        // Version 266 succeeds but leaves the texts empty, even though the stream holds them.
        EXPECT_EQ(texts.GetText(1), c.texts ? QStringLiteral("Coat") : QString()) << c.version;
        // The stream's flag is false, so the value turns false just where the flag is read and
        // otherwise stays true.
        EXPECT_EQ(texts.GetShowDialog(), !c.flag) << c.version;
        std::fclose(file);
    }
}

TEST(GarmentInfoTextsTest, AShortStreamChangesNothing)
{
    // The text is complete but the flag that version 270 expects is missing. The text already read
    // must not replace "before", so nothing may be taken over until the whole read has succeeded.
    FILE* file = TextStream({QStringLiteral("ST-1")}, false);
    GarmentInfoTexts texts;
    texts.SetText(0, QStringLiteral("before"));
    EXPECT_FALSE(texts.ReadStream(file, 270));
    EXPECT_EQ(texts.GetText(0), QStringLiteral("before"));
    EXPECT_TRUE(texts.GetShowDialog());
    std::fclose(file);

    // A count no stream of this length can hold.
    FILE* huge = std::tmpfile();
    // The file is four bytes long and claims 4294967295 texts; the read has to fail on that count.
    WriteStreamUInt32(huge, 0xFFFFFFFFu);
    std::rewind(huge);
    EXPECT_FALSE(texts.ReadStream(huge, 270));
    std::fclose(huge);
}

TEST(GarmentInfoTextsTest, TheRecordKeepsSevenTexts)
{
    KqVariantArray list;
    // Nine texts, "0" to "8", are offered; those at 0 to 6 are kept and the rest dropped.
    for (int i = 0; i < 9; ++i)
        AppendValueArrayString(list, QString::number(i));
    KqVariantMap map;
    KqVariantMapInsert(map, "listDescription", KqVariantFromList(list));
    GarmentInfoTexts texts;
    texts.Load(map);
    EXPECT_EQ(texts.GetText(6), QStringLiteral("6"));
    EXPECT_TRUE(texts.GetText(7).isEmpty());
    EXPECT_TRUE(texts.GetShowDialog());
    // Loading is not an edit, so it does not set the changed flag.
    EXPECT_FALSE(texts.IsChanged());
}

TEST(GarmentInfoTextsTest, AnAssignmentMarksOnlyADifference)
{
    GarmentInfoTexts texts;
    GarmentInfoTexts other;
    other.SetShowDialog(false);
    // The two differ in the dialog flag alone, which does not count as a change.
    texts.AssignIfChanged(other);
    EXPECT_FALSE(texts.IsChanged());
    other.SetText(4, QStringLiteral("Lining"));
    // Now a text differs, so the texts are taken over and marked as changed, while the dialog flag
    // stays as it was.
    texts.AssignIfChanged(other);
    EXPECT_TRUE(texts.IsChanged());
    EXPECT_EQ(texts.GetText(4), QStringLiteral("Lining"));
    EXPECT_TRUE(texts.GetShowDialog());
}
