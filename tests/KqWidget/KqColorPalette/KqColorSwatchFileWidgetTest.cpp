/*
 * Checks reading, reordering and writing of colour swatch files against real files in a temporary
 * folder. Several tests fill the fixture's entry list, let a KqColorSwatchFileSave write it from
 * its constructor, and then look at the result through the fixture's reader or as raw bytes.
 * Others lay out .aco or .ase bytes by hand to give the reader damaged or unsupported content. The
 * dialog tests pass a callback in place of a file dialog and follow the folder path kept in
 * QSettings, so the folder stored beforehand matters to them.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "KqWidget/KqColorPalette/KqColorSwatchFileReader.h"
#include "KqWidget/KqColorPalette/KqColorSwatchFileSave.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "Source/Common/ColorSwatchFileVersions.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/RecordingMainFrame.h"
#include "support/TestFiles.h"
#include "support/layouts/SwatchFileLayout.h"

using namespace Quilvane;
using QuilvanixTest::SwatchFileLayout;
using QuilvanixTest::WriteTestFile;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a comparison of two
// results means something only once both files are known to exist.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Empty when the key is not set. It creates its own QSettings on each call, so it sees what the
// code under test has just stored.
QString RememberedFolder()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    return settings.value(QStringLiteral("CurrentPaletteFolderPath")).toString();
}

// Entries freed with the fixture.
class SwatchFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // The fixture's entries and the reader's are separate objects, so both lists are freed. A test
    // must not put an entry of one list into the other, or it would be deleted twice.
    void TearDown() override
    {
        DeletePaletteColorEntries(entries);
        DeletePaletteColorEntries(reader.GetColorList());
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    // The list owns the new entry; the returned pointer stays usable until TearDown.
    PaletteColorEntry* Add(int space, int a, int b, int c, int d, const QString& name)
    {
        entries.append(new PaletteColorEntry(space, a, b, c, d, name));
        return entries.back();
    }

    QTemporaryDir folder;
    PaletteColorEntryList entries;
    KqColorSwatchFileReader reader;
};

TEST_F(SwatchFileTest, EntriesBuildTheirColorFromTheSpaceCode)
{
    struct Case {
        int space, a, b, c, d;
        QColor color;
    };
    // RGB ignores the fourth component (99 here), Lab takes its first three as red, green and
    // blue, and gray repeats the first one three times. The unknown code 5 gives white.
    const std::vector<Case> cases = {
        {kSwatchSpaceRgb, 10, 20, 30, 99, QColor(10, 20, 30)},
        {kSwatchSpaceHsb, 120, 255, 255, 0, QColor::fromHsv(120, 255, 255)},
        {kSwatchSpaceCmyk, 0, 255, 255, 0, QColor::fromCmyk(0, 255, 255, 0)},
        {kSwatchSpaceLab, 1, 2, 3, 4, QColor(1, 2, 3)},
        {kSwatchSpaceGray, 77, 0, 0, 0, QColor(77, 77, 77)},
        {5, 1, 2, 3, 4, QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        const PaletteColorEntry entry(c.space, c.a, c.b, c.c, c.d, QStringLiteral("n"));
        // Compared through rgba() because QColor's own comparison also looks at the colour model,
        // and an HSV colour would differ from an equal RGB one.
        EXPECT_EQ(entry.GetQColor().rgba(), c.color.rgba()) << c.space;
        EXPECT_EQ(entry.GetQColor().alpha(), 255);
    }
    PaletteColorEntry* red = Add(kSwatchSpaceRgb, 255, 0, 51, 0, QStringLiteral("Red"));
    const KqColor kq = red->ToKqColor();
    EXPECT_EQ(kq.GetName(), QStringLiteral("Red"));
    EXPECT_FLOAT_EQ(kq.GetRed(), 1.0f);
    // Components are scaled by 255, so blue 51 becomes 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(kq.GetBlue(), 0.2f);
    EXPECT_FLOAT_EQ(kq.GetAlpha(), 1.0f);
    PaletteColorEntry copy;
    // Selected before the assignment to show that Assign takes over name and colour but leaves the
    // target's selection as it was.
    copy.Select();
    copy.Assign(*red);
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_EQ(copy.GetName(), QStringLiteral("Red"));
    EXPECT_EQ(copy.GetQColor(), red->GetQColor());
}

TEST_F(SwatchFileTest, MovingAnEntryPutsItBeforeTheTarget)
{
    for (int i = 0; i < 7; ++i)
        Add(kSwatchSpaceRgb, i, 0, 0, 0, QString::number(i));
    const auto order = [this] {
        QString text;
        for (const PaletteColorEntry* entry : entries)
            text += entry->GetName();
        return text;
    };
    struct Case {
        int source, target;
        bool moved;
        const char* order;
    };
    // Both indices count in the list before the move: {2, 5} takes out "2" and puts it in front of
    // "5", giving 0134256. Target 7 equals the size and means the end. Moving an entry before
    // itself or its next neighbour changes nothing yet succeeds, while source 7 or target 8 is out
    // of range and fails.
    for (const Case& c : {Case{2, 5, true, "0134256"}, Case{5, 2, true, "0152346"}, Case{3, 3, true, "0123456"},
                          Case{3, 4, true, "0123456"}, Case{0, 7, true, "1234560"}, Case{7, 0, false, "0123456"},
                          Case{1, 8, false, "0123456"}}) {
        // Only the pointers are copied, which is enough to restore the order for the next case.
        PaletteColorEntryList before = entries;
        EXPECT_EQ(MovePaletteEntryBefore(entries, c.source, c.target), c.moved);
        EXPECT_EQ(order(), QString::fromLatin1(c.order)) << c.source << " " << c.target;
        entries = before;
    }
}

TEST_F(SwatchFileTest, WrittenFilesReadBackEqual)
{
    // The three entries cover three colour spaces, an empty name and a name with characters
    // outside ASCII.
    Add(kSwatchSpaceRgb, 255, 0, 0, 0, QStringLiteral("abc"));
    Add(kSwatchSpaceHsb, 200, 128, 64, 0, QString());
    Add(kSwatchSpaceCmyk, 10, 20, 30, 40, QStringLiteral("Tinte ünd Öl"));
    const QString path = Path(QStringLiteral("Palette.aco"));
    const KqColorSwatchFileSave save(entries, path);
    ASSERT_EQ(save.GetStatus(), KqColorSwatchFileSave::kWritten);

    reader.Read(path);
    EXPECT_TRUE(reader.IsLoaded());
    EXPECT_FALSE(reader.IsDamaged());
    EXPECT_EQ(reader.GetLoadedFileName(), QStringLiteral("Palette.aco"));
    ASSERT_EQ(reader.GetColorList().size(), entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(reader.GetColorList()[i]->GetName(), entries[i]->GetName());
        EXPECT_EQ(reader.GetColorList()[i]->GetQColor().rgb(), entries[i]->GetQColor().rgb()) << i;
    }
    // Written again, the same bytes.
    const QString again = Path(QStringLiteral("Again.aco"));
    // Saving what was read must not shift any component by rounding, nor change a name; equal
    // bytes prove both at once.
    EXPECT_EQ(KqColorSwatchFileSave(reader.GetColorList(), again).GetStatus(), KqColorSwatchFileSave::kWritten);
    EXPECT_EQ(ReadAll(again), ReadAll(path));
}

TEST_F(SwatchFileTest, ReadingAppendsAndFlagsWhatItCannotUse)
{
    // The upper-case extension must be recognised too. Each read adds just the RGB colour and
    // reports the Lab one through HasLabColors(), so two reads leave two entries.
    const QString plain = Path(QStringLiteral("Plain.ACO"));
    SwatchFileLayout layout;
    layout.Word(1).Word(2).AcoColor(kSwatchSpaceRgb, 0xFFFF, 0, 0, 0).AcoColor(kSwatchSpaceLab, 1, 2, 3, 4);
    WriteTestFile(plain, layout.bytes);
    reader.Read(plain);
    reader.Read(plain);
    EXPECT_TRUE(reader.IsLoaded());
    EXPECT_TRUE(reader.HasLabColors());
    EXPECT_EQ(reader.GetColorList().size(), 2);

    // An empty path, a missing file and a folder are all refused, and the colours from earlier
    // reads stay in the list.
    for (const QString& refused : {QString(), Path(QStringLiteral("missing.aco")), folder.path()}) {
        reader.Read(refused);
        EXPECT_FALSE(reader.IsLoaded()) << refused.toStdString();
    }
    EXPECT_EQ(reader.GetColorList().size(), 2);
    // Another extension: loaded, no colours.
    const QString text = Path(QStringLiteral("Plain.txt"));
    WriteTestFile(text, layout.bytes);
    // The bytes are the same as before, so it is the extension that decides whether colours are
    // looked for.
    reader.Read(text);
    EXPECT_TRUE(reader.IsLoaded());
    EXPECT_EQ(reader.GetColorList().size(), 2);
}

TEST_F(SwatchFileTest, HostileFilesAreClampedAndFlagged)
{
    SwatchFileLayout counts;
    // The header announces 65535 colours but only two follow, and the second claims a name of
    // 0x7FFFFFFF characters with nothing behind it. The complete first colour is kept and the file
    // is flagged as damaged.
    counts.Word(2).Word(0xFFFF).AcoColor(kSwatchSpaceRgb, 0, 0xFFFF, 0, 0).AcoName(QStringLiteral("kept"));
    counts.AcoColor(kSwatchSpaceRgb, 0, 0, 0, 0).Long(0x7FFFFFFFu);
    const QString aco = Path(QStringLiteral("counts.aco"));
    WriteTestFile(aco, counts.bytes);
    reader.Read(aco);
    EXPECT_TRUE(reader.IsLoaded());
    EXPECT_TRUE(reader.IsDamaged());
    ASSERT_EQ(reader.GetColorList().size(), 1);
    EXPECT_EQ(reader.GetColorList()[0]->GetName(), QStringLiteral("kept"));

    SwatchFileLayout floats;
    // Out-of-range components are clamped and NaN counts as 0: NaN, 1e10 and -1e10 become 0, 255
    // and 0, which is pure green. The colour lands at index 1, after the one from the .aco file.
    floats.AseHeader(2).AseColor(QStringLiteral("nan"), "RGB ",
                                 {std::numeric_limits<float>::quiet_NaN(), 1e10f, -1e10f});
    const QString ase = Path(QStringLiteral("floats.ase"));
    WriteTestFile(ase, floats.bytes);
    reader.Read(ase);
    EXPECT_TRUE(reader.IsDamaged());
    ASSERT_EQ(reader.GetColorList().size(), 2);
    EXPECT_EQ(reader.GetColorList()[1]->GetQColor().rgb(), QColor(0, 255, 0).rgb());
    // The flag is the last file's.
    reader.Read(Path(QStringLiteral("missing.aco")));
    EXPECT_FALSE(reader.IsDamaged());
    EXPECT_EQ(reader.GetColorList().size(), 2);
}

TEST_F(SwatchFileTest, MoreColorsThanTheFileHoldsLeaveTheOldFile)
{
    const QString path = Path(QStringLiteral("Kept.aco"));
    WriteTestFile(path, QByteArray("old bytes"));
    // The colour count in the file is a 16-bit word, at most 65535, so 70000 entries cannot be
    // stored. The save has to refuse before it touches the existing file.
    for (int i = 0; i < 70000; ++i)
        Add(kSwatchSpaceRgb, i % 256, 0, 0, 0, QString());
    EXPECT_EQ(KqColorSwatchFileSave(entries, path).GetStatus(), KqColorSwatchFileSave::kNotWritten);
    EXPECT_EQ(ReadAll(path), QByteArray("old bytes"));
}

TEST_F(SwatchFileTest, FoldersThatRefuseTheFileWriteNothing)
{
    Add(kSwatchSpaceRgb, 1, 2, 3, 0, QStringLiteral("x"));
    WriteTestFile(Path(QStringLiteral("plain-file")), QByteArray("x"));
    // In turn: a parent folder that does not exist, a parent that is a plain file, and a path that
    // is itself a folder.
    for (const QString& path :
         {Path(QStringLiteral("missing/Palette.aco")), Path(QStringLiteral("plain-file/p.aco")), folder.path()}) {
        EXPECT_EQ(KqColorSwatchFileSave(entries, path).GetStatus(), KqColorSwatchFileSave::kNotWritten)
            << path.toStdString();
    }
    // A refused save creates no folders on the way and leaves no partial or temporary file behind.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("missing"))));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("plain-file")});
}

TEST_F(SwatchFileTest, TheSaveDialogStartsInTheRememberedFolderAndRemembersTheChoice)
{
    Add(kSwatchSpaceRgb, 1, 2, 3, 0, QStringLiteral("x"));
    RecordingMainFrame frame;
    QStringList asked;
    bool suspendedWhileAsked = false;
    const auto ask = [&](const QString& caption, const QString& start, const QString& filter) {
        asked << caption << start << filter;
        // Sampled inside the callback, because view interaction is switched off only while the
        // question is open and is back on once the constructor returns.
        suspendedWhileAsked = !Library::GetInstance()->IsViewInteractionEnabled();
        return Path(QStringLiteral("Chosen"));
    };
    // The empty path is what makes the save ask. The answer "Chosen" has no extension, so ".aco"
    // is appended.
    const KqColorSwatchFileSave save(entries, QString(), ask);
    EXPECT_EQ(save.GetStatus(), KqColorSwatchFileSave::kWritten);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Save Palette"), GetAssetsFolderPath() + QStringLiteral("Palette/"),
                                  QStringLiteral("Palette Files (*.aco)")}));
    EXPECT_TRUE(suspendedWhileAsked);
    EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled());
    EXPECT_EQ(save.GetFilePath(), Path(QStringLiteral("Chosen.aco")));
    // One colour named "x" takes 14 bytes in the version 1 section (2 + 2 + 10) and 22 in the
    // version 2 section (2 + 2 + 10, a 4-byte length, and "x" with its terminator in 4), 36
    // together.
    EXPECT_EQ(ReadAll(save.GetFilePath()).size(), 36);
    EXPECT_EQ(RememberedFolder(), folder.path() + QStringLiteral("/"));

    // Cancelled: nothing written, the folder kept, the views back.
    asked.clear();
    const KqColorSwatchFileSave cancelled(entries, QString(),
                                          [&](const QString&, const QString& start, const QString&) {
                                              // The second dialog must start in the folder the
                                              // first save remembered. The empty answer stands for
                                              // a cancelled dialog.
                                              asked << start;
                                              return QString();
                                          });
    EXPECT_EQ(cancelled.GetStatus(), KqColorSwatchFileSave::kCancelled);
    EXPECT_EQ(asked, QStringList{folder.path() + QStringLiteral("/")});
    EXPECT_EQ(RememberedFolder(), folder.path() + QStringLiteral("/"));
    EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Chosen.aco")});
}

TEST_F(SwatchFileTest, OpeningWithTheDialogRemembersTheFolder)
{
    const QString path = Path(QStringLiteral("Open.aco"));
    Add(kSwatchSpaceRgb, 1, 2, 3, 0, QStringLiteral("x"));
    ASSERT_EQ(KqColorSwatchFileSave(entries, path).GetStatus(), KqColorSwatchFileSave::kWritten);
    QString filter;
    reader.OpenWithDialog([&](const QString&, const QString&, const QString& offered) {
        filter = offered;
        return path;
    });
    EXPECT_TRUE(filter.contains(QStringLiteral("*.aco")) && filter.contains(QStringLiteral("*.ase")));
    EXPECT_TRUE(reader.IsLoaded());
    EXPECT_EQ(reader.GetColorList().size(), 1);
    EXPECT_EQ(RememberedFolder(), folder.path() + QStringLiteral("/"));

    // Unlike a cancelled save, a cancelled open does not keep the remembered folder: it returns to
    // the default one under the assets folder.
    reader.OpenWithDialog([](const QString&, const QString&, const QString&) { return QString(); });
    EXPECT_FALSE(reader.IsLoaded());
    EXPECT_EQ(RememberedFolder(), GetAssetsFolderPath() + QStringLiteral("Palette/"));
}

} // namespace
