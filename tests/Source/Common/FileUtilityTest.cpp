/*
 * Checks the file helpers against a real temporary folder: existence, opening, removal, copying,
 * whole-file writing, searching, access checks, listing and gzip streams. Each test builds its
 * files with Write, calls a helper and looks at the disk again with Read, so side effects count as
 * much as return values. Links, named pipes and permission bits play a large part, which ties the
 * tests to a Unix-like system. Most helpers report failure by their return value, and the tests
 * then also check that nothing was changed or left over.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include <sys/stat.h>

#include "Source/Common/FileUtility.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Common/TextUtility.h"

using namespace Quilvane;

namespace {

// Stands in for the message window: keeps the texts in order and answers 0 at once, so no test
// waits for a user.
class RecordingPresenter : public MessagePresenter {
public:
    int Show(const MessageRequest& request) override
    {
        texts.append(request.text);
        return 0;
    }
    QStringList texts;
};

// Owns the temporary folder, which is removed with its contents when the test ends.
class FileUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    // Joins the text without tidying it, so a closing slash or a ".." reaches the tested function
    // unchanged.
    QString Path(const QString& relative) const { return temp.path() + "/" + relative; }

    // Creates missing parent folders first. The file closes on return, so the bytes are on disk
    // for the next call.
    void Write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The marker text keeps a missing file apart from an empty one in comparisons.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Takes the name of the temporary folder out of the paths, since it differs from run to run.
    static QStringList Relative(const QStringList& paths, const QString& base)
    {
        QStringList result;
        for (const QString& path : paths)
            result.append(QDir(base).relativeFilePath(path));
        return result;
    }

    QTemporaryDir temp;
};

} // namespace

TEST_F(FileUtilityTest, ExistenceChecksTellFilesFromFolders)
{
    Write("f.txt", "x");
    EXPECT_TRUE(FileExists(Path("f.txt")));
    // A folder exists but is no file, and the check below holds the reverse.
    EXPECT_FALSE(FileExists(temp.path()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(FolderExists(temp.path()));
    EXPECT_FALSE(FolderExists(Path("f.txt")));
    EXPECT_FALSE(FolderExists(""));
}

TEST_F(FileUtilityTest, StreamsOpenWithUnicodePaths)
{
    const QString path = Path(QString::fromUtf8("übung 日本.txt"));
    FILE* out = OpenFileWide(path, "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("hello", out);
    std::fclose(out);

    QString name;
    FILE* in = OpenFileForReading(path, name);
    ASSERT_NE(in, nullptr);
    // Filled with zeros and longer than the five bytes read, so the text is terminated for
    // EXPECT_STREQ.
    char buffer[16] = {};
    EXPECT_EQ(std::fread(buffer, 1, sizeof(buffer), in), 5u);
    std::fclose(in);
    EXPECT_STREQ(buffer, "hello");
    // The second argument receives the name without its folder.
    EXPECT_EQ(name, QString::fromUtf8("übung 日本.txt"));
    EXPECT_EQ(OpenFileWide("", "rb"), nullptr);
    EXPECT_EQ(OpenFileWide(Path("missing"), "rb"), nullptr);
}

TEST_F(FileUtilityTest, ForcedRemovalClearsReadOnlyButNeverTouchesALinkTarget)
{
    Write("ro.txt", "x");
    QFile::setPermissions(Path("ro.txt"), QFileDevice::ReadOwner);
    EXPECT_TRUE(RemoveFileForced(Path("ro.txt")));
    EXPECT_FALSE(QFileInfo::exists(Path("ro.txt")));

    // Changing permissions through a link acts on its target. Clearing the read-only state before
    // removing the link would therefore make the target writable, and the checks below would show
    // it.
    Write("target.txt", "keep");
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(Path("target.txt"), readOnly);
    ASSERT_TRUE(QFile::link(Path("target.txt"), Path("link.txt")));
    EXPECT_TRUE(RemoveFileForced(Path("link.txt")));
    EXPECT_FALSE(QFileInfo(Path("link.txt")).isSymLink());
    EXPECT_EQ(Read(Path("target.txt")), "keep");
    // Qt also reports permissions of the current user beside those of the owner. They are masked
    // out, so the comparison covers what was set above.
    EXPECT_EQ(QFile::permissions(Path("target.txt")) & ~QFileDevice::Permissions(0x0F00), readOnly);

    EXPECT_FALSE(RemoveFileForced(""));
    EXPECT_FALSE(RemoveFileForced(Path("missing")));
    // A folder is refused, though the temporary folder exists and belongs to the user.
    EXPECT_FALSE(RemoveFileForced(temp.path()));
    EXPECT_TRUE(QFileInfo(temp.path()).isDir());

    Write("d.txt", "x");
    // The result is 0 for success and -1 for failure, the reverse of a truth value.
    EXPECT_EQ(DeleteFileWide(Path("d.txt")), 0);
    EXPECT_EQ(DeleteFileWide(Path("d.txt")), -1);
    QDir().mkpath(Path("folder"));
    // Even an empty folder is not deleted.
    EXPECT_EQ(DeleteFileWide(Path("folder")), -1);
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
}

TEST_F(FileUtilityTest, OnlyRegularFilesWithinTheCapOpenForReading)
{
    Write("four.bin", QByteArray("abcd"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(Path("four.bin"), Path("link.bin")));
    // The cap is inclusive: four bytes open with a cap of 4 and are refused with 3.
    const struct {
        QString path;
        qint64 cap;
        bool opens;
    } cases[] = {
        {Path("four.bin"), 4, true},
        // A link to a regular file reads that file.
        {Path("link.bin"), 4, true},
        {Path("four.bin"), 3, false},
        {Path("missing.bin"), 100, false},
        {temp.path(), 100, false},
        // Neither waits for a writer nor for input.
        {Path("pipe"), 100, false},
        {QStringLiteral("/dev/zero"), 100, false},
        {QString(), 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FILE* stream = OpenRegularFileForReading(c.path, c.cap);
        EXPECT_EQ(stream != nullptr, c.opens);
        if (stream != nullptr) {
            char bytes[8] = {};
            // Asking for eight bytes and getting four shows that the stream stands at the start
            // and ends with the file.
            EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, stream), 4u);
            std::fclose(stream);
        }
        // Begins with old content because a refused read has to empty the result, not leave it as
        // it was.
        QByteArray read("left over");
        EXPECT_EQ(ReadRegularFile(c.path, c.cap, read), c.opens);
        EXPECT_EQ(read, c.opens ? QByteArray("abcd") : QByteArray());
    }
}

TEST_F(FileUtilityTest, MakePathCreatesEveryMissingLevel)
{
    EXPECT_TRUE(MakePath(Path("a/b/c")));
    EXPECT_TRUE(QFileInfo(Path("a/b/c")).isDir());
    // A path that exists already counts as success, with or without the closing slash.
    EXPECT_TRUE(MakePath(Path("a/b/c/")));
    EXPECT_FALSE(MakePath(""));
    Write("file", "x");
    // A plain file stands where a folder is needed, so the level below it cannot be made.
    EXPECT_FALSE(MakePath(Path("file/sub")));
}

TEST_F(FileUtilityTest, CopyFolderRecursivelyCopiesTheTreeWithHiddenEntries)
{
    Write("src/a.txt", "a");
    Write("src/.hidden", "h");
    Write("src/sub/deep/b.txt", "b");
    ASSERT_TRUE(CopyFolderRecursively(Path("src"), Path("dst")));
    EXPECT_EQ(Read(Path("dst/a.txt")), "a");
    EXPECT_EQ(Read(Path("dst/.hidden")), "h");
    EXPECT_EQ(Read(Path("dst/sub/deep/b.txt")), "b");

    // A single file is copied, but never over an existing one.
    EXPECT_TRUE(CopyFolderRecursively(Path("src/a.txt"), Path("single.txt")));
    // The refused copy must leave the first content in place, which the next line checks.
    EXPECT_FALSE(CopyFolderRecursively(Path("src/sub/deep/b.txt"), Path("single.txt")));
    EXPECT_EQ(Read(Path("single.txt")), "a");
}

TEST_F(FileUtilityTest, CopyFolderRecursivelyRefusesRootsLoopsAndOutsideLinks)
{
    Write("src/a.txt", "a");
    EXPECT_FALSE(CopyFolderRecursively(Path("src"), "/"));
    // A copy into its own source would keep finding the files it has just made. It is refused
    // before the target folder is created.
    EXPECT_FALSE(CopyFolderRecursively(Path("src"), Path("src/inner")));
    EXPECT_FALSE(QFileInfo::exists(Path("src/inner")));
    EXPECT_FALSE(CopyFolderRecursively(Path("src"), Path("src")));
    EXPECT_FALSE(CopyFolderRecursively(Path("missing"), Path("dst")));

    Write("outside/secret.txt", "s");
    ASSERT_TRUE(QFile::link(Path("outside"), Path("src/outside-link")));
    // This link leads back to the folder that holds it, so following it would never end. Links of
    // this sort are left out and the copy of the rest still succeeds.
    ASSERT_TRUE(QFile::link(Path("src"), Path("src/loop")));
    ASSERT_TRUE(CopyFolderRecursively(Path("src"), Path("dst")));
    EXPECT_EQ(Read(Path("dst/a.txt")), "a");
    EXPECT_FALSE(QFileInfo::exists(Path("dst/outside-link")));
    EXPECT_FALSE(QFileInfo::exists(Path("dst/loop")));
}

TEST_F(FileUtilityTest, CopyFolderContentsReplacesOnlyWhenAsked)
{
    Write("src/a.txt", "new");
    Write("src/sub/b.txt", "b");
    Write("dst/a.txt", "old");
    // Without replacing, an existing file is passed over and the call still reports success.
    ASSERT_TRUE(CopyFolderContents(Path("src"), Path("dst"), false));
    EXPECT_EQ(Read(Path("dst/a.txt")), "old");
    EXPECT_EQ(Read(Path("dst/sub/b.txt")), "b");
    ASSERT_TRUE(CopyFolderContents(Path("src"), Path("dst"), true));
    EXPECT_EQ(Read(Path("dst/a.txt")), "new");
    // The target lies inside the source, which is refused here as well, although the folder exists
    // already.
    EXPECT_FALSE(CopyFolderContents(Path("src"), Path("src/sub"), true));
}

TEST_F(FileUtilityTest, WholeFileWritesReplaceTheOldFileOnlyWhenComplete)
{
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end. The two missing folders are created on the way.
    ASSERT_TRUE(WriteBytesToFile(Path("new/folder/out.bin"), QByteArray("\x00\x01\x02", 3)));
    EXPECT_EQ(Read(Path("new/folder/out.bin")), QByteArray("\x00\x01\x02", 3));
    EXPECT_TRUE(WriteBytesToFile(Path("new/folder/out.bin"), std::string("text")));
    EXPECT_EQ(Read(Path("new/folder/out.bin")), "text");
    // A null array is refused and creates no file, while an empty one that is not null writes an
    // empty file.
    EXPECT_FALSE(WriteBytesToFile(Path("null.bin"), QByteArray()));
    EXPECT_FALSE(QFileInfo::exists(Path("null.bin")));
    EXPECT_TRUE(WriteBytesToFile(Path("empty.bin"), QByteArray("")));
    EXPECT_TRUE(QFileInfo(Path("empty.bin")).isFile());

    // A read-only file is overwritten, as a forced removal would allow, and
    // stays read-only; so does one whose save fails (its folder takes no new
    // file).
    Write("ro.bin", "old");
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(Path("ro.bin"), readOnly);
    EXPECT_TRUE(WriteBytesToFile(Path("ro.bin"), QByteArray("new")));
    EXPECT_EQ(Read(Path("ro.bin")), "new");
    EXPECT_EQ(QFile::permissions(Path("ro.bin")) & ~QFileDevice::Permissions(0x0F00), readOnly);
    Write("closed/ro.bin", "old");
    QFile::setPermissions(Path("closed/ro.bin"), readOnly);
    const QFileDevice::Permissions folderMode = QFile::permissions(Path("closed"));
    // Without the right to write, the folder takes no new file, so a save that goes through a
    // second file cannot begin.
    QFile::setPermissions(Path("closed"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool closedSaved = WriteBufferToFile(Path("closed/ro.bin"), "new", 3);
    const QFileDevice::Permissions closedMode = QFile::permissions(Path("closed/ro.bin"));
    // The folder gets its old mode back before the checks, since otherwise the temporary folder
    // could not be cleared away. The results were therefore taken beforehand.
    QFile::setPermissions(Path("closed"), folderMode);
    if (!closedSaved) { // a user who may write anywhere saves it
        EXPECT_EQ(Read(Path("closed/ro.bin")), "old");
    }
    // Holds whether or not the save succeeded: the file must end up read-only.
    EXPECT_EQ(closedMode & ~QFileDevice::Permissions(0x0F00), readOnly);

    // A target that cannot be written is reported and nothing is left over.
    QDir().mkpath(Path("busy/occupied"));
    // Hidden entries are listed too, so a leftover temporary file would show under any name.
    const QStringList before = QDir(Path("busy")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_FALSE(WriteBytesToFile(Path("busy/occupied"), QByteArray("x")));
    EXPECT_FALSE(WriteBufferToFile(Path("busy/occupied"), "x", 1));
    EXPECT_EQ(QDir(Path("busy")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    EXPECT_TRUE(QFileInfo(Path("busy/occupied")).isDir());

    // The count decides, not the end of the text: four of the six characters are written.
    EXPECT_TRUE(WriteBufferToFile(Path("buffer.bin"), "abcdef", 4));
    EXPECT_EQ(Read(Path("buffer.bin")), "abcd");
    EXPECT_FALSE(WriteBufferToFile(Path("bad.bin"), nullptr, 4));
    // Unlike WriteBytesToFile, this function does not create the missing folder.
    EXPECT_FALSE(WriteBufferToFile(Path("missing-folder/x.bin"), "x", 1));
}

TEST_F(FileUtilityTest, MissingReferencedFileIsFoundInTheSearchFolders)
{
    const QString recorded = "D:/old/tex/wood.png";
    // One form of search folder keeps each file in a sub-folder named after the MD5 text of the
    // recorded path. The digest covers the path as it was recorded, so the slashes and the drive
    // letter count.
    Write("search/" + GetMD5HexString(recorded) + "/wood.png", "digest");
    QString path = recorded;
    ResolveMissingFilePath(path, Path("search"));
    EXPECT_EQ(path, Path("search/") + GetMD5HexString(recorded) + "/wood.png");

    Write("other/tex/wood.png", "nested");
    // Quotes and backslashes are tolerated. The last folder and the name, tex/wood.png, are then
    // looked up below each search folder, and one that does not exist is passed over.
    path = "\"D:\\old\\tex\\wood.png\"";
    ResolveMissingFilePath(path, QStringList{Path("empty-or-missing"), Path("other/")});
    EXPECT_EQ(Read(path), "nested");

    Write("flat/wood.png", "flat");
    path = recorded;
    // Both folders hold a match, and the earlier one in the list wins, even though the later one
    // also matches the folder name.
    ResolveMissingFilePath(path, QStringList{Path("flat"), Path("other")});
    EXPECT_EQ(Read(path), "flat");

    // A path that exists loses only its quotes.
    path = "\"" + Path("flat/wood.png") + "\"";
    ResolveMissingFilePath(path, Path("other"));
    EXPECT_EQ(path, Path("flat/wood.png"));

    path = "D:/old/tex/absent.png";
    ResolveMissingFilePath(path, QStringList{Path("flat"), Path("other")});
    // When nothing is found the path stays as it was, so the recorded place is not lost.
    EXPECT_EQ(path, "D:/old/tex/absent.png");
}

TEST_F(FileUtilityTest, FilesBesideADocumentStayInsideItsFolder)
{
    Write("doc/wood.png", "inside");
    Write("doc/sub/inner.png", "nested");
    Write("secret.png", "outside");
    ASSERT_TRUE(QFile::link(Path("secret.png"), Path("doc/link.png")));
    // A folder link out of the document's folder: through it, up/secret.png would reach the file
    // outside.
    ASSERT_TRUE(QFile::link(Path("."), Path("doc/up")));

    const QString folder = Path("doc");
    struct Case {
        QString recorded;
        QString expected;
    };
    // Names match without regard to case, and the result carries the spelling on disk. Recorded
    // folders are dropped, so "sub/../../secret.png" is a search for secret.png, which the folder
    // does not hold. A link is refused in either spelling, since a second lookup by case must not
    // let it through.
    const Case cases[] = {
        {"wood.png", Path("doc/wood.png")},
        {"WOOD.PNG", Path("doc/wood.png")},
        // Only the file-name part of a recorded path counts.
        {"D:\\old\\wood.png", Path("doc/wood.png")},
        {Path("secret.png"), ""},
        {"../secret.png", ""},
        {"..", ""},
        {"sub/../../secret.png", ""},
        {"link.png", ""},
        {"LINK.png", ""},
        {"up/secret.png", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFileInFolder(folder, c.recorded), c.expected) << qPrintable(c.recorded);

    // The search of a missing file follows no link either, nor a linked
    // sub-folder named after the recorded path's last folder.
    QString path = "/gone/up/secret.png";
    ResolveMissingFilePath(path, folder);
    EXPECT_EQ(path, "/gone/up/secret.png");
    path = "/gone/link.png";
    ResolveMissingFilePath(path, folder);
    EXPECT_EQ(path, "/gone/link.png");
    // A real sub-folder named like the recorded one is searched, so the refusals above are due to
    // the links.
    path = "/gone/sub/inner.png";
    ResolveMissingFilePath(path, folder);
    EXPECT_EQ(path, Path("doc/sub/inner.png"));
}

TEST_F(FileUtilityTest, ReadabilityChecksLogWhatFailed)
{
    QString log;
    EXPECT_FALSE(IsReadableFilePath("", log));
    EXPECT_EQ(log, "[IsReadableFilePath=],path is empty,");

    log.clear();
    EXPECT_FALSE(IsReadableFilePath(temp.path(), log));
    EXPECT_TRUE(log.endsWith("file_info.exists() && file_info.isFile() is false,"));

    Write("ok.txt", "x");
    log.clear();
    EXPECT_TRUE(IsReadableFilePath(Path("ok.txt"), log));
    // The function's name and the path are logged on success too; a failure adds the condition
    // that did not hold.
    EXPECT_EQ(log, "[IsReadableFilePath=" + Path("ok.txt") + "],");

    Write("empty.txt", "");
    EXPECT_TRUE(IsEmptyReadableFile(Path("empty.txt")));
    EXPECT_FALSE(IsEmptyReadableFile(Path("ok.txt")));
    // A missing file does not count as empty, so a false answer does not prove that there is
    // content.
    EXPECT_FALSE(IsEmptyReadableFile(Path("missing")));
}

TEST_F(FileUtilityTest, LoadableFileCheckShowsWhyAFileCannotBeLoaded)
{
    RecordingPresenter presenter;
    SetMessagePresenter(&presenter);
    Write("empty.txt", "");
    Write("full.txt", "x");
    // A result of 1 means that the file cannot be loaded. Missing and empty files share it and
    // differ just in the text shown.
    EXPECT_EQ(CheckLoadableFile(Path("missing")), 1);
    EXPECT_EQ(CheckLoadableFile(Path("empty.txt")), 1);
    EXPECT_EQ(CheckLoadableFile(Path("full.txt")), 0);
    EXPECT_EQ(presenter.texts, QStringList({"Failed to load. Invalid file path.", "Failed to load. Corrupted File."}));
}

TEST_F(FileUtilityTest, WritabilityChecksLeaveNothingBehind)
{
    Write("folder/existing.txt", "content");
    // A file of the user's with the name a test file would take stays.
    Write("folder/checkpermissions.txt", "notes");
    // Time and content are compared afterwards, because a check that opened the file for writing
    // could change either.
    const QDateTime modified = QFileInfo(Path("folder/existing.txt")).lastModified();
    EXPECT_TRUE(IsWritableFilePath(Path("folder/existing.txt")));
    EXPECT_TRUE(IsWritableFilePath(Path("folder/new.txt")));
    EXPECT_EQ(Read(Path("folder/existing.txt")), "content");
    EXPECT_EQ(QFileInfo(Path("folder/existing.txt")).lastModified(), modified);
    // new.txt was judged writable above but must not appear in the folder.
    EXPECT_EQ(QDir(Path("folder")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"checkpermissions.txt", "existing.txt"}));
    EXPECT_EQ(Read(Path("folder/checkpermissions.txt")), "notes");
    EXPECT_FALSE(IsWritableFilePath(""));
    // A bare name has no folder part to test and is refused, not looked up in the working folder.
    EXPECT_FALSE(IsWritableFilePath("no-folder.txt"));
    EXPECT_FALSE(IsWritableFilePath(Path("missing/new.txt")));

    EXPECT_TRUE(IsFolderWritable(Path("folder/")));
    EXPECT_FALSE(IsFolderWritable(""));
    EXPECT_FALSE(IsFolderWritable("relative.txt"));
}

TEST_F(FileUtilityTest, AWriteProblemNamesWhereAndWhyAndTellsAMissingFolder)
{
    Write("folder/existing.txt", "content");
    Write("file.txt", "x");
    struct Case {
        const char* name;
        QString path;
        QString where; // empty: no problem
        QString reason;
        bool folderMissing;
    };
    // The reasons come from strerror, so they fit the system's wording and language. A plain file
    // in the folder's place counts as a missing folder too, with a reason of its own.
    const Case cases[] = {
        {"new file", Path("folder/new.txt"), QString(), QString(), false},
        {"existing file", Path("folder/existing.txt"), QString(), QString(), false},
        {"missing folder", Path("missing/new.txt"), Path("missing/"), QString::fromLocal8Bit(std::strerror(ENOENT)),
         true},
        {"a file for a folder", Path("file.txt/new.txt"), Path("file.txt/"),
         QString::fromLocal8Bit(std::strerror(ENOTDIR)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with the wrong answer, so a function that forgets to set it fails the test.
        bool missing = !c.folderMissing;
        const QString problem = GetWriteAccessProblem(c.path, &missing);
        EXPECT_EQ(missing, c.folderMissing);
        if (c.where.isEmpty()) {
            EXPECT_EQ(problem, QString());
            continue;
        }
        EXPECT_EQ(problem, c.where + QStringLiteral(": ") + c.reason);
    }
}

TEST_F(FileUtilityTest, PermissionStringListsOwnerGroupAndOthers)
{
    Write("p.txt", "x");
    QFile::setPermissions(Path("p.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ExeOther);
    const QString permissions = GetPermissionString(Path("p.txt"));
    ASSERT_EQ(permissions.size(), 12);
    EXPECT_EQ(permissions.left(3), "rw-");
    // Two groups of three: "r--" for the group and "--x" for the others. The characters 3 to 5 are
    // not compared.
    EXPECT_EQ(permissions.mid(6), "r----x");
}

TEST_F(FileUtilityTest, ListingOrdersFoldersByModeAndNeverEntersLinks)
{
    Write("x/f", "f");
    Write("x/.h", "h");
    Write("x/s/g", "g");
    Write("outside/o", "o");
    ASSERT_TRUE(QFile::link(Path("outside"), Path("x/link")));
    const QString base = Path("x");

    QStringList list;
    EXPECT_TRUE(ListFilesRecursively(base, list, kListFoldersAfterContents));
    QStringList relative = Relative(list, base);
    // The five are f, .h, link, s and s/g. The link is listed as an entry, but the file behind it
    // is not.
    EXPECT_EQ(relative.size(), 5);
    EXPECT_TRUE(relative.contains("f") && relative.contains(".h") && relative.contains("link"));
    // With folders after their contents, a caller can delete in list order and find each folder
    // empty.
    EXPECT_LT(relative.indexOf("s/g"), relative.indexOf("s"));
    EXPECT_FALSE(relative.contains("link/o"));

    list.clear();
    // The closing slash of the base must not change the paths in the list.
    ListFilesRecursively(base + "/", list, kListFoldersBeforeContents);
    relative = Relative(list, base);
    EXPECT_EQ(relative.size(), 5);
    EXPECT_LT(relative.indexOf("s"), relative.indexOf("s/g"));

    list.clear();
    // With mode 1 neither the folder s nor its content is listed. The result is sorted because the
    // order on disk is not fixed.
    ListFilesRecursively(base, list, 1);
    relative = Relative(list, base);
    relative.sort();
    EXPECT_EQ(relative, QStringList({".h", "f", "link"}));
}

TEST_F(FileUtilityTest, SortingByAgeKeepsFilesOfTheSameTime)
{
    const QDateTime base = QDateTime::fromMSecsSinceEpoch(1700000000000);
    const struct {
        const char* name;
        // Two files share one time, with tie-a before tie-b in the input. They must both survive
        // the sort and keep this order; a map keyed by time would lose one.
        int offsetSeconds;
    } files[] = {{"newest", 30}, {"tie-a", 10}, {"oldest", 0}, {"tie-b", 10}};
    QStringList paths;
    for (const auto& f : files) {
        Write(f.name, "x");
        QFile file(Path(f.name));
        // The file must be open for its time to be set, and opening it for reading as well keeps
        // its content.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(base.addSecs(f.offsetSeconds), QFileDevice::FileModificationTime));
        paths.append(Path(f.name));
    }
    EXPECT_TRUE(SortFilesByModifiedTime(paths));
    EXPECT_EQ(Relative(paths, temp.path()), QStringList({"oldest", "tie-a", "tie-b", "newest"}));
}

TEST_F(FileUtilityTest, SkipLineEndsStopsAtTheNextLine)
{
    Write("lines.txt", "abc\r\n\r\nxyz");
    FILE* file = OpenFileWide(Path("lines.txt"), "rb");
    ASSERT_NE(file, nullptr);
    // Passes the rest of "abc", its line end and the blank line, so the next character read is the
    // x.
    SkipLineEnds(file);
    EXPECT_EQ(std::fgetc(file), 'x');
    // Now "yz" is left without a line end, and the skipping has to stop at the end of the file.
    SkipLineEnds(file);
    EXPECT_EQ(std::fgetc(file), EOF);
    std::fclose(file);
    SkipLineEnds(nullptr);
}

TEST_F(FileUtilityTest, GzipStreamCopiesRoundTrip)
{
    QByteArray content;
    for (int i = 0; i < 50000; ++i)
        content.append(static_cast<char>((i * 7919) % 251));
    Write("plain.bin", content);

    FILE* plain = OpenFileWide(Path("plain.bin"), "rb");
    gzFile packed = gzopen(QFile::encodeName(Path("packed.gz")).constData(), "wb");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(packed, nullptr);
    EXPECT_TRUE(GzipFileToStream(plain, packed));
    std::fclose(plain);
    // gzclose writes the last packed bytes, so it has to succeed before the file is opened again.
    ASSERT_EQ(gzclose(packed), Z_OK);

    packed = gzopen(QFile::encodeName(Path("packed.gz")).constData(), "rb");
    FILE* unpacked = OpenFileWide(Path("unpacked.bin"), "wb");
    ASSERT_NE(packed, nullptr);
    ASSERT_NE(unpacked, nullptr);
    EXPECT_TRUE(GunzipStreamToFile(packed, unpacked));
    gzclose(packed);
    // Closing hands the buffered bytes to the file, which Read then opens separately.
    std::fclose(unpacked);
    EXPECT_EQ(Read(Path("unpacked.bin")), content);

    EXPECT_FALSE(GzipFileToStream(nullptr, nullptr));
    EXPECT_FALSE(GunzipStreamToFile(nullptr, nullptr));
}

TEST_F(FileUtilityTest, DebugListTexts)
{
    // Positions are written as they are, but the values are raised by one: 0 and 41 appear as 1
    // and 42.
    ASSERT_TRUE(WriteIndexListText(Path("i.txt"), "indices", {0, 41}));
    EXPECT_EQ(Read(Path("i.txt")), "indices\nindex 0: 1\nindex 1: 42\n");
    ASSERT_TRUE(WritePointListText(Path("p.txt"), "points", std::vector<vec2>{{1.5f, -2.0f}}));
    EXPECT_EQ(Read(Path("p.txt")), "points\nx: 1.5 -2\n");
    // Numbers have six significant digits: a third becomes 0.333333 and ten million 1e+07. The
    // text is therefore for reading and does not give the exact values back.
    ASSERT_TRUE(WritePointListText(Path("q.txt"), "points", std::vector<vec3>{{1.0f / 3.0f, 0.0f, 1e7f}}));
    EXPECT_EQ(Read(Path("q.txt")), "points\nx: 0.333333 0 1e+07\n");
}
