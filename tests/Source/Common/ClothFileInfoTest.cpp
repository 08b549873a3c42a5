// The save history entry of a garment: its scrambler, its check value, the
// map form, the forms of older files and the history list.
#include <gtest/gtest.h>

#include <vector>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ClothFileInfo.h"
#include "Source/Common/ValueMapText.h"
#include "support/layouts/ClothFileInfoLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using namespace QuilvanixTest;

TEST(ClothFileInfoText, Md5HexIsTheLowercaseDigestOfTheLatin1Bytes)
{
    // Empty input still has a digest, so an empty text gives 32 hex digits rather than an empty
    // string.
    EXPECT_EQ(Md5Hex(QString()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex(QStringLiteral("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // A character outside Latin-1 counts as '?'.
    EXPECT_EQ(Md5Hex(QString(QChar(0x263a))), Md5Hex(QStringLiteral("?")));
}

TEST(ClothFileInfoText, TheScramblersRestoreEveryCodeUnit)
{
    QString all;
    // The counter is an int because a 16-bit one would wrap from 0xffff to 0 and never end the
    // loop. The range takes in lone surrogates, which a QString can hold and which a detour
    // through UTF-8 would lose.
    for (int unit = 0; unit <= 0xffff; ++unit)
        all += QChar(static_cast<char16_t>(unit));
    QString scrambled;
    QString back;
    ScrambleWide(all, scrambled);
    // Each 16-bit unit becomes four hex digits, so the 65536 units give 262144 characters.
    EXPECT_EQ(scrambled.size(), 4 * all.size());
    for (QChar c : scrambled)
        ASSERT_TRUE(QStringLiteral("0123456789abcdef").contains(c));
    UnscrambleWide(scrambled, back);
    EXPECT_EQ(back, all);

    // Two hex digits carry one byte, so the narrow form is tried only with units 0 to 255. Both
    // output strings still hold the wide results; the size and equality checks show that they are
    // replaced, not appended to.
    const QString narrow = all.left(256);
    ScrambleNarrow(narrow, scrambled);
    EXPECT_EQ(scrambled.size(), 2 * narrow.size());
    UnscrambleNarrow(scrambled, back);
    EXPECT_EQ(back, narrow);

    ScrambleWide(QString(), scrambled);
    EXPECT_TRUE(scrambled.isEmpty());
    UnscrambleWide(QString(), back);
    EXPECT_TRUE(back.isEmpty());
    // A remainder short of a whole group is dropped; stray characters give
    // wrong code units, never a failure.
    UnscrambleWide(QStringLiteral("zz!"), back);
    EXPECT_TRUE(back.isEmpty());
    // Four characters make one whole group, so one unit comes out although none of them is a hex
    // digit.
    UnscrambleWide(QStringLiteral("zz!~"), back);
    EXPECT_EQ(back.size(), 1);
}

TEST(ClothFileInfo, ASavedEntryLoadsAgainAsTest)
{
    ClothFileInfo entry;
    entry.SetID(QStringLiteral("alice"));
    entry.SetModifCount(12);
    entry.SetFileVersion(1000);
    entry.SetClientVersion(QStringLiteral("3.1.4.15"));
    KqVariantMap map;
    // Saving changes the entry as well as the map: "alice" is gone from both afterwards. Code that
    // still needs the user's name has to take it before this call.
    entry.SaveToMap(map);
    EXPECT_EQ(entry.GetID(), "test"); // the entry in memory keeps it too

    ClothFileInfo read;
    ASSERT_TRUE(read.LoadFromMap(map));
    EXPECT_EQ(read.GetID(), "test");
    EXPECT_EQ(read.GetModifCount(), 12);
    EXPECT_EQ(read.GetFileVersion(), 1000);
    EXPECT_EQ(read.GetClientVersion(), "3.1.4.15");

    // An empty ID is replaced by the same fallback name, so GetID does not return an empty string
    // here.
    ClothFileInfo unnamed;
    unnamed.SetID(QString());
    EXPECT_EQ(unnamed.GetID(), "test");
}

TEST(ClothFileInfo, AChangedOrMissingStoredFormFailsItsCheck)
{
    ClothFileInfo entry;
    entry.SetModifCount(3);
    KqVariantMap map;
    entry.SaveToMap(map);
    QString stored;
    ASSERT_TRUE(GetValueMapString(map, "qsEncKey", stored));
    // Acceptances are counted and compared once after the loop, so a failure tells how many
    // altered forms got through.
    int accepted = 0;
    for (int i = 0; i < stored.size(); ++i) {
        QString changed = stored;
        // A '0' becomes '1' and everything else becomes '0', so the character at this position
        // differs every time while the length stays the same. Each variant goes into a new map and
        // a new entry, and nothing carries over.
        changed[i] = changed[i] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        KqVariantMap tampered;
        SetValueMapString(tampered, "qsEncKey", changed);
        accepted += ClothFileInfo().LoadFromMap(tampered) ? 1 : 0;
    }
    // Also a number turned into something else fails, rather than being
    // read as 0 and checked as 0.
    EXPECT_EQ(accepted, 0);

    // First the key is missing, then it is present with an empty text; both count as a failed
    // load.
    KqVariantMap empty;
    EXPECT_FALSE(ClothFileInfo().LoadFromMap(empty));
    SetValueMapString(empty, "qsEncKey", QString());
    EXPECT_FALSE(ClothFileInfo().LoadFromMap(empty));
}

TEST(ClothFileInfo, OlderFilesHoldTheFormOfTheirVersion)
{
    struct Case {
        const char* what;
        unsigned version;
        QString text;
        bool accepted;
        int modifCount;
        QString id;
        int fileVersion;
        QString client;
    };
    // The third number is the save count, hence 3 in the table; the first two are the old counters
    // checked after the loop. The same text serves versions 40 and 54, which wrap it differently.
    const QString oldest = CheckedRecordText(QStringLiteral("1 2 3 w x y z "));
    const Case cases[] = {
        {"a word with the three counters", 40, oldest, true, 3, "test", 0, "0.0.0.0"},
        {"length-prefixed, narrow", 54, oldest, true, 3, "test", 0, "0.0.0.0"},
        {"a counter short", 54, CheckedRecordText(QStringLiteral("1 2 w x y z ")), false, 0, "test", 0, "0.0.0.0"},
        {"version 55 is never checked", 55, QStringLiteral("anything"), true, 0, "test", 0, "0.0.0.0"},
        {"count and user, narrow", 56, CheckedRecordText(QStringLiteral("5 bob ")), true, 5, "bob", 0, "0.0.0.0"},
        {"count and user, wide", 57, CheckedRecordText(QStringLiteral("6 eve ")), true, 6, "eve", 0, "0.0.0.0"},
        {"with the user", 100, CheckedRecordText(QStringLiteral("7 bob 1000 42 ")), true, 7, "bob", 1000, "42"},
        {"without the user, two spaces", 100, CheckedRecordText(QStringLiteral("8  900 43 ")), true, 8, "test", 900,
         "43"},
        // Checked with a single space, where the form has two.
        {"without the user, one space", 100, CheckedRecordText(QStringLiteral("8 900 43 ")), false, 8, "test", 900,
         "0.0.0.0"},
        {"three parts", 100, QStringLiteral("1 2 3"), false, 0, "test", 0, "0.0.0.0"},
        {"the map form", 250, CheckedRecordText(QStringLiteral("9 test 1000 1.2.3.4 ")), true, 9, "test", 1000,
         "1.2.3.4"},
        {"a wrong check", 250, QStringLiteral("9 test 1000 1.2.3.4 ") + QString(32, QLatin1Char('0')), false, 9, "test",
         1000, "1.2.3.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The version goes to both the builder and the reader, since it decides how the text is
        // wrapped and how it is parsed. A new entry for each case keeps values of the previous one
        // from passing as results.
        StreamFile file(OlderClothFileInfoEntry(c.version, c.text));
        ClothFileInfo entry;
        EXPECT_EQ(entry.ReadFromFile(file.get(), c.version), c.accepted);
        EXPECT_EQ(entry.GetModifCount(), c.modifCount);
        EXPECT_EQ(entry.GetID(), c.id);
        EXPECT_EQ(entry.GetFileVersion(), c.fileVersion);
        EXPECT_EQ(entry.GetClientVersion(), c.client);
    }
    // The table has no columns for the two old counters, so the version 40 entry is read once
    // more, from a new stream and into a new object.
    StreamFile oldestFile(OlderClothFileInfoEntry(40, oldest));
    ClothFileInfo counters;
    ASSERT_TRUE(counters.ReadFromFile(oldestFile.get(), 40));
    EXPECT_EQ(counters.GetOldCounter1(), 1);
    EXPECT_EQ(counters.GetOldCounter2(), 2);
}

TEST(ClothFileInfo, OlderEntriesThatCannotBeReadAreRefused)
{
    // A word longer than 1023 bytes, a length beyond the end, nothing at all.
    StreamFile longWord(QByteArray(1100, '7') + "\n");
    EXPECT_FALSE(ClothFileInfo().ReadFromFile(longWord.get(), 40));
    // The entry is built whole and then loses its last 10 bytes, so the length written in front
    // promises more than the stream still holds.
    QByteArray cut = OlderClothFileInfoEntry(100, CheckedRecordText(QStringLiteral("7 bob 1000 42 ")));
    cut.chop(10);
    StreamFile cutFile(cut);
    EXPECT_FALSE(ClothFileInfo().ReadFromFile(cutFile.get(), 100));
    StreamFile empty{QByteArray()};
    EXPECT_FALSE(ClothFileInfo().ReadFromFile(empty.get(), 40));
    // A null file is refused too, here with a version that uses the map form.
    EXPECT_FALSE(ClothFileInfo().ReadFromFile(nullptr, 250));
}

TEST(ClothFileInfoList, TheHistoryGrowsPerUserAndTravelsInTheMetaMap)
{
    std::vector<ClothFileInfo> history;
    // The same user and client version come three times and share one entry: 4 + 3 = 7. The -1
    // adds nothing to an entry that exists, whereas a new entry made with -1 starts at 1, as the
    // next save shows. AddSave sets the file version itself.
    ClothFileInfo::AddSave(history, QStringLiteral("alice"), 4, QStringLiteral("1.0.0.2"));
    ClothFileInfo::AddSave(history, QStringLiteral("alice"), 3, QStringLiteral("1.0.0.2"));
    ClothFileInfo::AddSave(history, QStringLiteral("alice"), -1, QStringLiteral("1.0.0.2"));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].GetModifCount(), 7);
    EXPECT_EQ(history[0].GetFileVersion(), 1000);

    KqVariantMap meta;
    ClothFileInfo::SaveList(history, meta);
    // Saving stores every user as "test", so alice's next save is new.
    ClothFileInfo::AddSave(history, QStringLiteral("alice"), -1, QStringLiteral("1.0.0.3"));
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].GetModifCount(), 1);
    // The map already holds the one-entry list from the first save. Two entries come back below,
    // not three, so saving replaces the stored list.
    ClothFileInfo::SaveList(history, meta);

    std::vector<ClothFileInfo> read;
    ASSERT_TRUE(ClothFileInfo::LoadList(meta, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].GetClientVersion(), "1.0.0.3");

    // One bad entry refuses the whole history.
    KqVariantArray list;
    // The stored list is taken out, extended by an entry whose text cannot pass its check, and put
    // back. The old value is removed before the insert, so the result does not depend on what an
    // insert does with a key already there.
    ASSERT_TRUE(KqVariantMapGetList(meta, "listClothFileInfo", list));
    KqVariantMap bad;
    SetValueMapString(bad, "qsEncKey", QStringLiteral("0123"));
    list.push_back(KqVariantFromMap(bad));
    KqVariantMapRemove(meta, "listClothFileInfo");
    KqVariantMapInsert(meta, "listClothFileInfo", KqVariantFromList(list));
    EXPECT_FALSE(ClothFileInfo::LoadList(meta, read));
    // The vector held two entries from the load above; a refusal empties it, so no part of a
    // history is left to be used by mistake.
    EXPECT_TRUE(read.empty());

    KqVariantMap none;
    // One entry is put in beforehand so that the clearing can be seen. A map without the key is a
    // file with no history: it loads successfully, unlike a list with a bad entry.
    read.resize(1);
    EXPECT_TRUE(ClothFileInfo::LoadList(none, read));
    EXPECT_TRUE(read.empty());
}
