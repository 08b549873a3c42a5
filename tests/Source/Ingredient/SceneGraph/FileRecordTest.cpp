// File records: filling one from the file system, telling a file already
// loaded, and the Library's eighteen records with its other plain state.
#include <gtest/gtest.h>

#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "support/TestFiles.h"

using namespace Quilvane;
using QuilvanixTest::WriteTestFile;

// A record starts with size −1, which tells it apart from one set from a missing file, where the
// size is 0.
TEST(FileRecord, SetFromPathFillsEveryFieldAndClearsChanged)
{
    QTemporaryDir folder;
    // The path used below goes through sub/.., and a Unix file system resolves that only if sub
    // really exists.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    // Not normalised: the path stays as given, the parts come from its text.
    const QString path = folder.path() + QStringLiteral("/sub/../shirt.Zprj");
    WriteTestFile(folder.filePath(QStringLiteral("shirt.Zprj")), QByteArray(37, 'x'));

    FileRecord record;
    EXPECT_EQ(record.size, -1);
    // Set beforehand, so that the last check shows SetFromPath clearing the flag and not merely
    // leaving it alone.
    record.changed = true;
    record.SetFromPath(path);
    EXPECT_EQ(record.path, path);
    EXPECT_EQ(record.fileName, QStringLiteral("shirt.Zprj"));
    EXPECT_EQ(record.suffix, QStringLiteral("Zprj"));
    // The folder part keeps its "/sub/.." as well, since it is cut from the text, while size and
    // time come from the file that the path leads to.
    EXPECT_EQ(record.dirPath, folder.path() + QStringLiteral("/sub/.."));
    EXPECT_EQ(record.size, 37);
    EXPECT_TRUE(record.exists);
    EXPECT_EQ(record.lastModified, QFileInfo(path).lastModified());
    EXPECT_TRUE(record.bundleName.isEmpty());
    EXPECT_FALSE(record.changed);
}

TEST(FileRecord, PathsOfNoFileKeepTheirNamesAndLeaveNothingOfTheLastFile)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("avatar.avt"));
    WriteTestFile(existing, "1234");
    struct Case {
        QString path;
        QString fileName;
        QString suffix;
        QString dirPath;
    };
    // A bare name has no folder in its text and gives "." for it, and a name without a dot gives
    // an empty suffix.
    const std::vector<Case> cases = {
        // The mark for no current file, an ordinary relative name otherwise.
        {QStringLiteral("NULL"), QStringLiteral("NULL"), QString(), QStringLiteral(".")},
        {QStringLiteral("/no/such/folder/pose.Pos"), QStringLiteral("pose.Pos"), QStringLiteral("Pos"),
         QStringLiteral("/no/such/folder")},
        {QString(), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FileRecord record;
        // The record first holds a real file, so that any field SetFromPath fails to reset would
        // still show that file's data.
        record.SetFromPath(existing);
        record.changed = true;
        record.SetFromPath(c.path);
        EXPECT_EQ(record.path, c.path);
        EXPECT_EQ(record.fileName, c.fileName);
        EXPECT_EQ(record.suffix, c.suffix);
        // The folder is left open for the empty path, where only the other fields are fixed.
        if (!c.path.isEmpty())
            EXPECT_EQ(record.dirPath, c.dirPath);
        EXPECT_FALSE(record.exists);
        EXPECT_EQ(record.size, 0);
        EXPECT_FALSE(record.lastModified.isValid());
        EXPECT_FALSE(record.changed);
        // Compared with the very file the record held before, which would match if its name, size
        // and time had survived.
        EXPECT_FALSE(FileRecord::MatchesFile(record, QFileInfo(existing)));
    }
}

// The comparison uses the file name without its folder, the size and the modification time. It
// does not read the contents: "1234" and "abcd" count as the same file once their times agree.
TEST(FileRecord, SameFileNeedsTheSameNameSizeAndTime)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("avatar.avt"));
    WriteTestFile(path, "1234");
    FileRecord record;
    record.SetFromPath(path);
    EXPECT_TRUE(FileRecord::MatchesFile(record, QFileInfo(path)));

    // A copy elsewhere with the same name, size and time is the same file.
    const QString other = folder.filePath(QStringLiteral("copy/avatar.avt"));
    WriteTestFile(other, "abcd");
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::ReadWrite));
    // The time is set after the writing, because writing would replace it with the current time.
    // Qt needs the file to be open for this.
    ASSERT_TRUE(otherFile.setFileTime(record.lastModified, QFileDevice::FileModificationTime));
    otherFile.close();
    EXPECT_TRUE(FileRecord::MatchesFile(record, QFileInfo(other)));

    // Another size, or another time, or another name, or no file, is not.
    WriteTestFile(path, "12345");
    EXPECT_FALSE(FileRecord::MatchesFile(record, QFileInfo(path)));
    // Back to four bytes, so that the size agrees again and the time alone, moved back by a
    // minute, makes the difference.
    WriteTestFile(path, "1234");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(record.lastModified.addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(FileRecord::MatchesFile(record, QFileInfo(path)));
    const QString renamed = folder.filePath(QStringLiteral("copy/avatar2.avt"));
    // Renaming keeps size and time, so only the name differs now. It also leaves nothing at the
    // old path, which the second check below uses as its missing file.
    ASSERT_TRUE(QFile::rename(other, renamed));
    EXPECT_FALSE(FileRecord::MatchesFile(record, QFileInfo(renamed)));
    EXPECT_FALSE(FileRecord::MatchesFile(record, QFileInfo(other)));

    FileRecord none;
    none.SetFromPath(QStringLiteral("NULL"));
    // Both sides have the name "NULL" and neither exists; agreeing on that must not count as a
    // match.
    EXPECT_FALSE(FileRecord::MatchesFile(none, QFileInfo(folder.filePath(QStringLiteral("NULL")))));
}

// Valid indices run from 0 to kFileRecordCount − 1, and both neighbours of that range give a null
// pointer, so a caller with a computed index has to check the result.
TEST(FileRecord, TheLibraryKeepsEighteenRecordsFromTheNullPath)
{
    Library* library = Library::GetInstance();
    for (int index = 0; index < Library::kFileRecordCount; ++index) {
        FileRecord* record = library->GetFileRecord(index);
        ASSERT_NE(record, nullptr) << index;
        EXPECT_EQ(record->path, QStringLiteral("NULL")) << index;
        EXPECT_FALSE(record->exists) << index;
        EXPECT_FALSE(record->changed) << index;
    }
    EXPECT_EQ(library->GetFileRecord(-1), nullptr);
    EXPECT_EQ(library->GetFileRecord(Library::kFileRecordCount), nullptr);
    const Library& constLibrary = *library;
    // The const overload hands out the same object and not a copy: the two addresses are compared.
    EXPECT_EQ(constLibrary.GetFileRecord(Library::kProjectFileRecord),
              library->GetFileRecord(Library::kProjectFileRecord));
    EXPECT_EQ(constLibrary.GetFileRecord(18), nullptr);

    // Records are kept apart.
    library->GetFileRecord(Library::kFabricFileRecord)->SetFromPath(QStringLiteral("/no/such/fabric.zfab"));
    EXPECT_EQ(library->GetFileRecord(Library::kFabricFileRecord)->fileName, QStringLiteral("fabric.zfab"));
    EXPECT_EQ(library->GetFileRecord(Library::kFabricFileRecord + 1)->path, QStringLiteral("NULL"));
}

TEST(FileRecord, AFreshLibraryHoldsTheInitialStateValues)
{
    // Both times are taken before the new Library exists, so its own timestamps have to fall
    // between them and the moment of the check.
    const QDateTime before = QDateTime::currentDateTime();
    const double tickBefore = Library::TickCountMilliseconds();
    // Other tests may have changed the shared instance, so it is replaced by a new one. Library
    // pointers obtained before this call must not be used afterwards.
    Library::DestroyInstance();
    Library* library = Library::GetInstance();
    EXPECT_EQ(library->GetHeldMouseButtons(), 0);
    library->SetHeldMouseButtons(Qt::LeftButton | Qt::RightButton);
    // The buttons are held as a bit mask: left is 1 and right is 2, together 3.
    EXPECT_EQ(library->GetHeldMouseButtons(), 3);
    EXPECT_TRUE(library->GetLoadedPans().empty());
    EXPECT_TRUE(library->GetLoadedArrangements().empty());
    EXPECT_EQ(library->GetSewingLengthTolerance(), 5.0f);
    EXPECT_EQ(library->GetSewingRatioTolerance(), 0.1f);
    EXPECT_TRUE(library->IsSewingLengthChecked());
    EXPECT_TRUE(library->IsSewingRatioChecked());
    EXPECT_EQ(library->GetArrangementType(), 1);
    EXPECT_EQ(library->GetArrangementPointRadius(), 18.0f);
    EXPECT_EQ(library->GetClothFileInfoText(), QStringLiteral("Default"));
    EXPECT_TRUE(library->IsThreadSeamLineColour());
    EXPECT_TRUE(library->IsDropEnabled());
    EXPECT_TRUE(library->IsAutoSaveEnabled());
    EXPECT_TRUE(library->GetMaterialRefresh());
    EXPECT_TRUE(library->IsSpreadCutPatternsAutomatically());
    EXPECT_EQ(library->GetGizmoScale(), 1.0f);
    EXPECT_EQ(library->GetNextButtonStyleNumber(), 1);
    EXPECT_EQ(library->GetNextButtonHoleStyleNumber(), 1);
    EXPECT_GE(library->GetSessionTime(), before);
    EXPECT_GE(library->GetLastAutoSaveTime(), tickBefore);
    EXPECT_LE(library->GetLastAutoSaveTime(), Library::TickCountMilliseconds());

    for (int index = 0; index < Library::kProjectLoadFlagCount; ++index)
        EXPECT_FALSE(library->GetProjectLoadFlag(index)) << index;
    // Index 6 is accepted, while 7 and −1 are outside the range: setting them does nothing and
    // reading them gives false.
    library->SetProjectLoadFlag(6, true);
    library->SetProjectLoadFlag(7, true);
    library->SetProjectLoadFlag(-1, true);
    EXPECT_TRUE(library->GetProjectLoadFlag(6));
    EXPECT_FALSE(library->GetProjectLoadFlag(7));
    EXPECT_FALSE(library->GetProjectLoadFlag(-1));
    // A neighbour that was never set, to show that writing flag 6 touched no other flag beside it.
    EXPECT_FALSE(library->GetProjectLoadFlag(5));
}
