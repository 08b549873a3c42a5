/*
 * Checks how bug reports are named, stored and encoded. The fixture removes the report folder
 * before and after each of its tests, so the writer has to create it or deal with what the test
 * has put in its place. One fixed time is passed to the writer throughout, which makes names
 * collide on purpose and lets the tests predict the sequence number. A written report is
 * identified by the returned path, and an empty path means that it was refused. The last two tests
 * need no folder: they cover the conversion to Latin-1 and the shortening of source paths.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Source/Common/BugReport.h"

using namespace Quilvane;

namespace {

// Month, day, minute and second have one digit and the hour is past noon, so the expected names
// show both the zero padding and the 24-hour clock.
const QDateTime kTime(QDate(2024, 3, 5), QTime(17, 8, 9));

// The marker keeps a file that can't be opened apart from an empty report.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Starts every test with no report folder at all.
class BugReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = GetBugReportFolder();
        ASSERT_FALSE(folder.isEmpty());
        // A report left by an earlier run would hold the first name and shift every sequence
        // number expected below.
        RemoveFolder();
    }
    void TearDown() override { RemoveFolder(); }

    // Tests leave a folder, a link or a plain file at this path, and removeRecursively deals only
    // with a real folder.
    void RemoveFolder()
    {
        // A link is removed itself, never followed.
        if (QFileInfo(folder).isSymLink() || QFileInfo(folder).isFile())
            QFile::remove(folder);
        else
            QDir(folder).removeRecursively();
    }

    QString folder;
};

} // namespace

TEST_F(BugReportTest, NamesCarryTheSecondOnA24HourClockAndASequenceAfterTheFirst)
{
    EXPECT_EQ(GetBugReportFileName(kTime, 1), "BugReport_2024_03_05_17_08_09.txt");
    EXPECT_EQ(GetBugReportFileName(kTime, 2), "BugReport_2024_03_05_17_08_09_2.txt");
    EXPECT_EQ(GetBugReportFileName(QDateTime(QDate(2024, 12, 31), QTime(0, 0, 0)), 1),
              "BugReport_2024_12_31_00_00_00.txt");
}

TEST_F(BugReportTest, TestRunsKeepReportsOutOfTheUsersFolders)
{
    EXPECT_TRUE(folder.startsWith(QDir::tempPath() + "/")) << folder.toStdString();
    EXPECT_TRUE(folder.endsWith("/BugReports"));
}

TEST_F(BugReportTest, ReportsOfTheSameSecondGetFilesOfTheirOwn)
{
    const QString first = WriteNewBugReport("first", kTime);
    const QString second = WriteNewBugReport("second", kTime);
    const QString third = WriteNewBugReport("third", kTime);
    EXPECT_EQ(first, folder + "/BugReport_2024_03_05_17_08_09.txt");
    EXPECT_EQ(second, folder + "/BugReport_2024_03_05_17_08_09_2.txt");
    EXPECT_EQ(third, folder + "/BugReport_2024_03_05_17_08_09_3.txt");
    EXPECT_EQ(ReadAll(first), "first");
    EXPECT_EQ(ReadAll(second), "second");
    EXPECT_EQ(ReadAll(third), "third");
}

// The mask 0777 drops the file type bits from st_mode, leaving the permissions: 0700 for the
// folder, 0600 for the report.
TEST_F(BugReportTest, FolderAndFilesAreTheOwnersOnly)
{
    const QString path = WriteNewBugReport("x", kTime);
    ASSERT_FALSE(path.isEmpty());
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(BugReportTest, AnExistingFolderOpenToOthersIsNarrowed)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    // The mode is set explicitly because the one mkpath gives depends on the process's umask.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_FALSE(WriteNewBugReport("x", kTime).isEmpty());
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(BugReportTest, ALinkAtTheReportNameIsNeverFollowed)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("victim.txt");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("original");
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString linkPath = folder + "/" + GetBugReportFileName(kTime, 1);
    ASSERT_TRUE(QFile::link(target, linkPath));

    // The link takes up the first name, so the report must move on to sequence number 2, leaving
    // both the link and the file behind it as they were.
    const QString path = WriteNewBugReport("report", kTime);
    EXPECT_EQ(path, folder + "/" + GetBugReportFileName(kTime, 2));
    EXPECT_EQ(ReadAll(target), "original");
    EXPECT_TRUE(QFileInfo(linkPath).isSymLink());
    EXPECT_EQ(ReadAll(path), "report");
}

// A check that follows links would call this name free, as the target doesn't exist, and a plain
// open for writing would then create the target.
TEST_F(BugReportTest, ADanglingLinkAtTheReportNameCreatesNothingAtItsTarget)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("planted.txt");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(target, folder + "/" + GetBugReportFileName(kTime, 1)));

    EXPECT_FALSE(WriteNewBugReport("report", kTime).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(BugReportTest, AReportFolderThatIsALinkOrAFileIsRefused)
{
    QTemporaryDir elsewhere;
    // Only the parent is created, which leaves the folder's own name free for the link.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_TRUE(WriteNewBugReport("report", kTime).isEmpty());
    EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::Files).isEmpty());
    // Clears the link so that a plain file can take the same path for the second half.
    RemoveFolder();

    {
        QFile file(folder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(WriteNewBugReport("report", kTime).isEmpty());
}

TEST(BugReportText, CharactersOutsideLatin1BecomeOneQuestionMarkEach)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // The accented letters lie within Latin-1 and stay single bytes, up to 0xFF, its last. The
    // emoji takes two UTF-16 units but must give one question mark, so surrogate pairs have to be
    // read together. Its literal is split because the b would otherwise be read as part of the hex
    // escape.
    const Case cases[] = {
        {QString(), QByteArray()},
        {"plain ASCII\n", "plain ASCII\n"},
        {QString::fromUtf8("caf\xc3\xa9 \xc3\xbf"), "caf\xe9 \xff"},
        {QString::fromUtf8("\xe2\x82\xac 5"), "? 5"}, // euro sign
        {QString::fromUtf8("a\xf0\x9f\x98\x80"
                           "b"),
         "a?b"}, // outside the basic plane
        {QString::fromUtf8("\xed\x95\x9c\xea\xb8\x80"), "??"}, // Hangul
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToLatin1Report(c.text), c.bytes) << c.text.toStdString();
}

// Only a path inside the source tree is shortened. One that is already relative and one in Windows
// form come back unchanged, and a null pointer gives an empty text.
TEST(BugReportText, CompilerPathsLoseTheTreeFolderOtherPathsStay)
{
    EXPECT_EQ(GetReportSourcePath(__FILE__), "tests/Source/Common/BugReportTest.cpp");
    EXPECT_EQ(GetReportSourcePath("Source/Ingredient/Instance"), "Source/Ingredient/Instance");
    EXPECT_EQ(GetReportSourcePath("C:\\work\\Source\\X.cpp"), "C:\\work\\Source\\X.cpp");
    EXPECT_EQ(GetReportSourcePath(nullptr), "");
}
