/*
 * Exercises the folders a process works in: numbered work folders under the temporary root,
 * autosave folders with their instance locks, the assets folder, and the clean-up of what dead
 * processes left. The fixture points TMPDIR at a folder of its own and replaces the source of
 * folder numbers, so expected paths can be spelled out exactly. Ids above the kernel's largest
 * stand for dead processes, while this process and process 1 stand for live ones. Many cases put a
 * link, a regular file or an oddly named folder where a process folder would be, then check that
 * it and whatever it points to are still there. What lands in the assets folder lies outside the
 * fixture's temporary folder, so those tests remove it themselves.
 */
#include "Source/Common/WorkFolders.h"

#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Common/MessagePresenter.h"
#include "Source/Common/ProcessUtility.h"
#include "support/TestFiles.h"

#include <unistd.h>

using namespace Quilvane;
using QuilvanixTest::Messages;

using QuilvanixTest::WriteTestFile;

namespace {

// Gives an existing file a chosen modification time; Qt sets it through an open file, hence the
// open. An ASSERT in a helper leaves only the helper, so after a failure here the calling test is
// marked failed but still runs on.
void SetModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// A process id that no process can have: above the kernel's largest.
int64_t DeadProcessId(int offset)
{
    QFile maxFile(QStringLiteral("/proc/sys/kernel/pid_max"));
    // Used when the file cannot be read: 4194304 is 2^22, the highest limit a 64-bit Linux kernel
    // accepts.
    int64_t pidMax = 4194304;
    if (maxFile.open(QIODevice::ReadOnly))
        pidMax = maxFile.readAll().trimmed().toLongLong();
    // Each offset gives another dead id, so one test can use several: with a limit of 4194304,
    // offset 0 gives 4194305 and offset 2 gives 4194307.
    return pidMax + 1 + offset;
}

// Gives each test an empty temporary folder and restores TMPDIR afterwards, since the environment
// belongs to the whole test process.
class WorkFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Test mode moves Qt's standard locations to separate test folders, away from the user's
        // real ones.
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(root.isValid());
        // qgetenv returns a null array for an unset variable and an empty one for a variable set
        // to nothing. TearDown relies on that difference to unset or restore it.
        oldTemp = qgetenv("TMPDIR");
        QDir().mkpath(Path("tmp"));
        qputenv("TMPDIR", QFile::encodeName(Path("tmp")));
        // Folder numbers come from the counter and run 1000, 1001, 1002 and so on, which lets the
        // tests name the exact folder a call will get.
        SetFolderNumberSource([this] { return counter++; });
    }
    void TearDown() override
    {
        if (oldTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
    }

    // Joins with one slash and keeps a trailing one, because the functions under test take and
    // return folder paths that end with a slash.
    QString Path(const QString& relative) const { return root.path() + QLatin1Char('/') + relative; }
    QString Pid() const { return QString::number(GetCurrentProcessId()); }

    // Deletes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir root;
    QByteArray oldTemp;
    int counter = 1000;
};

TEST_F(WorkFoldersTest, PermissionCheckWritesReadsAndRemovesItsFile)
{
    QDir().mkpath(Path("ok"));
    QString log;
    EXPECT_TRUE(CheckReadWritePermission(Path("ok/"), log));
    EXPECT_TRUE(log.isEmpty());
    // Hidden entries are listed too, so a leftover probe file with a leading dot would also be
    // noticed.
    EXPECT_TRUE(QDir(Path("ok")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // The log is still empty from the successful call, so the exact comparison below sees the text
    // of this failure alone. The missing folder is not created.
    EXPECT_FALSE(CheckReadWritePermission(Path("missing/"), log));
    EXPECT_EQ(log, QStringLiteral("write file open fail,"));

    // A file of the folder's own that has the test file's usual name stays.
    QFile own(Path("ok/checkpermissions.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's notes");
    own.close();
    log.clear();
    EXPECT_TRUE(CheckReadWritePermission(Path("ok/"), log));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("the user's notes"));
    // The listing must hold this one name: the check had to use another name for its own file and
    // take that file away again.
    EXPECT_EQ(QDir(Path("ok")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("checkpermissions.txt")});
}

TEST_F(WorkFoldersTest, EveryCallGetsAFreshNumberedWorkFolder)
{
    // The process folder is the temporary root plus this process's id, and it ends with a slash.
    // The paths expected below are built on it.
    const QString process = GetProcessDataFolder(false);
    const QString tempRoot = QDir(Path("tmp")).absolutePath() + QLatin1Char('/');
    EXPECT_TRUE(process.startsWith(tempRoot)) << process.toStdString();
    EXPECT_TRUE(process.endsWith(QLatin1Char('/') + Pid() + QLatin1Char('/')));

    // The folder numbered 1000 is taken already: the next free number is used.
    QDir().mkpath(process + QStringLiteral("1000"));
    QString first;
    ASSERT_TRUE(GetWritableWorkFolder(first));
    EXPECT_EQ(first, process + QStringLiteral("1001/"));
    // Numbering goes on from the last number used, so a second call never gets the first call's
    // folder.
    const QString second = GetWorkFolder();
    EXPECT_EQ(second, process + QStringLiteral("1002/"));
    EXPECT_TRUE(QFileInfo(second).isDir());

    // Each of these three helpers takes a fresh folder, hence 1003, 1004 and 1005. The backslashes
    // of a Windows path count as separators here too, so only coat.zprj is kept and .tmp is added.
    EXPECT_EQ(MakeTempFilePath(QStringLiteral("C:\\old\\coat.zprj")), process + QStringLiteral("1003/coat.zprj.tmp"));
    EXPECT_EQ(MakeWorkCopyPath(QStringLiteral("/a/b/shirt.avt")), process + QStringLiteral("1004/shirt.avt"));
    // The last part of this path is "..", which would climb out of the folder as a file name; it
    // is replaced by an underscore.
    EXPECT_EQ(GetFilePathForMakeContentToFile(QStringLiteral("a/..")), process + QStringLiteral("1005/_"));

    // The temporary root is private to the user.
    const QFileInfo rootInfo(GetTempRootFolder().chopped(1));
    EXPECT_EQ(rootInfo.absoluteFilePath() + QLatin1Char('/') + Pid() + QLatin1Char('/'), process);
    EXPECT_EQ(rootInfo.ownerId(), ::geteuid());
    EXPECT_FALSE(rootInfo.permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther));
}

TEST_F(WorkFoldersTest, HeadlessRunWithoutAWritableFolderFailsWithItsCode)
{
    // A temporary folder under a regular file can never be created.
    WriteTestFile(Path("blocker"), "x");
    // The path runs through a regular file, so creating it fails even for root, whom permission
    // bits would not stop.
    qputenv("TMPDIR", QFile::encodeName(Path("blocker/tmp")));

    // The old value shows that a failed call clears the output instead of leaving it.
    QString path = QStringLiteral("stale");
    EXPECT_FALSE(GetWritableWorkFolder(path));
    EXPECT_TRUE(path.isEmpty());
    // Counted before any further call, so exactly one message belongs to the single failed request
    // above.
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("E12014"));
    EXPECT_TRUE(Messages().Last().text.startsWith(QStringLiteral("There is no read/write permission in - ")));

    // Without a work folder each helper has its own fallback: an empty path, the .tmp name beside
    // the original file, or the bare file name. A caller of MakeWorkCopyPath then gets a relative
    // path.
    EXPECT_EQ(GetWorkFolder(), QString());
    EXPECT_EQ(MakeTempFilePath(QStringLiteral("/x/a.zprj")), QStringLiteral("/x/a.zprj.tmp"));
    EXPECT_EQ(MakeWorkCopyPath(QStringLiteral("/x/a.zprj")), QStringLiteral("a.zprj"));
    EXPECT_EQ(GetFilePathForMakeContentToFile(QStringLiteral("/x/a.zprj")), QString());
    EXPECT_EQ(AskTempFolder(QString()), QString());
}

TEST_F(WorkFoldersTest, WithAFolderChooserTheUserIsAskedUntilAFolderWorks)
{
    WriteTestFile(Path("blocker"), "x");
    qputenv("TMPDIR", QFile::encodeName(Path("blocker/tmp")));
    QDir().mkpath(Path("chosen"));
    // Three rounds: a cancelled chooser, a regular file where no folder can be made, and at last a
    // folder that works.
    QStringList answers = {QString(), Path("blocker"), Path("chosen")};
    int asked = 0;
    // The lambda holds the local list and counter by reference. value() returns an empty string
    // past the end of the list, so a surplus question would read as another cancel and show up in
    // the count.
    SetTempFolderChooser([&](const QString& title, const QString&) {
        EXPECT_EQ(title, QStringLiteral("Temp Folder"));
        return answers.value(asked++);
    });
    Messages().QueueAnswer(2); // "Cancel" first: asked again

    // A chosen folder gets a temp folder below it, and the result carries no process id, unlike
    // the path under TMPDIR.
    EXPECT_EQ(GetProcessDataFolder(true), Path("chosen") + QStringLiteral("/temp/"));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(Messages().Count(), 4);
    EXPECT_EQ(Messages().Last().type, 14);
    EXPECT_TRUE(QFileInfo(Path("chosen/temp")).isDir());
}

TEST_F(WorkFoldersTest, AFolderChooserWithoutAMessagePresenterFailsInsteadOfAskingForever)
{
    WriteTestFile(Path("blocker"), "x");
    qputenv("TMPDIR", QFile::encodeName(Path("blocker/tmp")));
    int asked = 0;
    // This chooser would cancel every time, so a loop that kept asking would never return. The
    // count of 0 shows that the call gives up before the first question.
    SetTempFolderChooser([&](const QString&, const QString&) {
        ++asked;
        return QString();
    });
    SetMessagePresenter(nullptr);

    EXPECT_EQ(GetProcessDataFolder(true), QString());
    EXPECT_EQ(asked, 0);
}

TEST_F(WorkFoldersTest, ATemporaryRootThatIsALinkIsRefused)
{
    // The first call creates the root and tells its path. The folder is then replaced by a link of
    // the same name; the slash is chopped because a link's name cannot end with one.
    const QString rootPath = GetTempRootFolder();
    ASSERT_FALSE(rootPath.isEmpty());
    ASSERT_TRUE(QDir(rootPath).removeRecursively());
    QDir().mkpath(Path("elsewhere"));
    ASSERT_TRUE(QFile::link(Path("elsewhere"), rootPath.chopped(1)));
    // Refused although the link leads to a writable folder. The check further down, that the
    // folder elsewhere is still empty, shows that nothing was created through the link.
    EXPECT_EQ(GetTempRootFolder(), QString());
    QString path;
    EXPECT_FALSE(GetWritableWorkFolder(path));
    EXPECT_TRUE(QDir(Path("elsewhere")).isEmpty());
}

// Cleaning goes by the name of each entry and by its kind. Only a real folder whose name is
// exactly the id of a process that no longer runs may be removed.
TEST_F(WorkFoldersTest, StaleCleanupOnlyTouchesFoldersOfDeadProcesses)
{
    const QString parent = Path("procs/");
    const QString dead = QString::number(DeadProcessId(0));
    const QString deadLink = QString::number(DeadProcessId(1));
    const QString deadFile = QString::number(DeadProcessId(2));
    WriteTestFile(parent + dead + "/1000/data.bin", "work");
    WriteTestFile(parent + Pid() + "/1000/mine.bin", "mine");
    WriteTestFile(parent + "1/running.bin", "init runs"); // process 1 always runs
    WriteTestFile(parent + "notes/keep.txt", "not a process folder");
    // With a leading zero the name still parses as the dead id, so comparing numbers alone would
    // remove it. The name has to match the way ids are written.
    WriteTestFile(parent + "0" + dead + "/keep.txt", "not written by us");
    WriteTestFile(parent + deadFile, "a file, not a folder");
    WriteTestFile(Path("outside/precious.txt"), "precious");
    // A link named by a dead id: removing it recursively could empty the folder it points to.
    ASSERT_TRUE(QFile::link(Path("outside"), parent + deadLink));

    // Of the seven entries in the parent just one qualifies, and the return value counts the
    // folders removed.
    EXPECT_EQ(RemoveStaleProcessFolders(parent), 1);
    EXPECT_FALSE(QFileInfo::exists(parent + dead));
    EXPECT_TRUE(QFileInfo::exists(parent + Pid() + "/1000/mine.bin"));
    EXPECT_TRUE(QFileInfo::exists(parent + "1/running.bin"));
    EXPECT_TRUE(QFileInfo::exists(parent + "notes/keep.txt"));
    EXPECT_TRUE(QFileInfo::exists(parent + "0" + dead + "/keep.txt"));
    EXPECT_TRUE(QFileInfo::exists(parent + deadFile));
    // isSymLink looks at the link itself, whereas exists would follow it to the target.
    EXPECT_TRUE(QFileInfo(parent + deadLink).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(Path("outside/precious.txt")));
    EXPECT_TRUE(QFileInfo(parent).isDir());

    // With no process folder left to remove, the parent still stays.
    QDir(parent).removeRecursively();
    QDir().mkpath(parent);
    EXPECT_EQ(RemoveStaleProcessFolders(parent), 0);
    EXPECT_TRUE(QFileInfo(parent).isDir());

    EXPECT_TRUE(IsProcessRunning(GetCurrentProcessId()));
    EXPECT_FALSE(IsProcessRunning(DeadProcessId(0)));
}

// The search returns one file per dead process folder, sorted by modification time, and removes
// dead folders that hold no autosave. RemoveAutosaveFolderOf then discards a whole process folder,
// given the path of a file in it.
TEST_F(WorkFoldersTest, AutosavesOfDeadInstancesAreOfferedOldestFirst)
{
    const QString folder = Path("autosave/");
    const QString older = QString::number(DeadProcessId(0));
    const QString newer = QString::number(DeadProcessId(1));
    const QString same = QString::number(DeadProcessId(2));
    const QString empty = QString::number(DeadProcessId(3));
    const QString running = QString::number(DeadProcessId(4));
    const QString linked = QString::number(DeadProcessId(5));
    WriteTestFile(folder + newer + "/autosave.ZPrj", "p");
    // This folder holds both kinds of autosave and only the .ZPrj is offered. The .vadi keeps its
    // current time, far later than the times set below, so sorting by it would put this folder
    // last.
    WriteTestFile(folder + newer + "/autosave.vadi", "v");
    WriteTestFile(folder + older + "/autosave.vadi", "v");
    WriteTestFile(folder + same + "/autosave.ZPrj", "p");
    QDir().mkpath(folder + empty);
    // Not made by this instance: an earlier run's of the same id.
    WriteTestFile(folder + Pid() + "/autosave.ZPrj", "a crashed run's");
    WriteTestFile(folder + running + "/autosave.ZPrj", "a running copy's");
    WriteTestFile(folder + "readme.txt", "user file");
    // The user may point the autosave folder anywhere: folders not named by
    // a process id, and links, are not the program's.
    WriteTestFile(folder + "notes/keep.txt", "user folder");
    WriteTestFile(folder + "0" + empty + "/keep.txt", "not written by us");
    WriteTestFile(Path("outside/precious.txt"), "precious");
    ASSERT_TRUE(QFile::link(Path("outside"), folder + linked));
    const QDateTime base(QDate(2024, 5, 1), QTime(12, 0));
    SetModified(folder + older + "/autosave.vadi", base);
    SetModified(folder + newer + "/autosave.ZPrj", base.addSecs(60));
    // The same time as the folder before it, so the order of these two is open. They are checked
    // with contains rather than by index.
    SetModified(folder + same + "/autosave.ZPrj", base.addSecs(60));
    SetModified(folder + Pid() + "/autosave.ZPrj", base.addSecs(120));

    QStringList paths;
    // The list names ids to be taken as running. That number belongs to no process, so the folder
    // stays out of the result because of the list alone.
    ASSERT_TRUE(FindRecoverableAutosaves(folder, {running}, paths));
    // The four are older, newer, same and this process's own id, whose folder was left by an
    // earlier run.
    ASSERT_EQ(paths.size(), 4);
    EXPECT_EQ(paths[0], folder + older + "/autosave.vadi");
    EXPECT_TRUE(paths.contains(folder + newer + "/autosave.ZPrj"));
    EXPECT_TRUE(paths.contains(folder + same + "/autosave.ZPrj"));
    EXPECT_EQ(paths[3], folder + Pid() + "/autosave.ZPrj");
    // The search itself removes the folder of a dead process that has nothing to recover.
    EXPECT_FALSE(QFileInfo::exists(folder + empty));
    EXPECT_TRUE(QFileInfo::exists(folder + running + "/autosave.ZPrj"));
    EXPECT_TRUE(QFileInfo::exists(folder + "readme.txt"));
    EXPECT_TRUE(QFileInfo::exists(folder + "notes/keep.txt"));
    EXPECT_TRUE(QFileInfo::exists(folder + "0" + empty + "/keep.txt"));
    EXPECT_TRUE(QFileInfo(folder + linked).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(Path("outside/precious.txt")));

    // A recovered autosave takes its process folder with it, and nothing
    // that is not a process folder.
    EXPECT_TRUE(RemoveAutosaveFolderOf(paths[0]));
    EXPECT_FALSE(QFileInfo::exists(folder + older));
    // Refused: a folder not named by a process id, a path through a link, a bare file name without
    // a folder, and an empty path.
    EXPECT_FALSE(RemoveAutosaveFolderOf(folder + "notes/keep.txt"));
    EXPECT_FALSE(RemoveAutosaveFolderOf(folder + linked + "/precious.txt"));
    EXPECT_FALSE(RemoveAutosaveFolderOf(QStringLiteral("autosave.ZPrj")));
    EXPECT_FALSE(RemoveAutosaveFolderOf(QString()));
    EXPECT_TRUE(QFileInfo::exists(folder + "notes/keep.txt"));
    EXPECT_TRUE(QFileInfo::exists(Path("outside/precious.txt")));

    QStringList none;
    // A missing autosave folder gives false.
    EXPECT_FALSE(FindRecoverableAutosaves(Path("no-autosaves/"), none));
}

// Only a running copy of this program keeps its autosave: a process of
// another program that took over a dead instance's id does not.
TEST_F(WorkFoldersTest, AnIdTakenOverByAnotherProgramDoesNotKeepItsAutosave)
{
    const QString folder = Path("autosave/");
    WriteTestFile(folder + "1/autosave.vadi", "v");
    // In a container the test program can itself be process 1. Its folder would then rightly be
    // kept, and the case could not be shown.
    if (FindOtherProcessIds().contains(QStringLiteral("1")))
        GTEST_SKIP() << "process 1 runs this program";
    QStringList paths;
    ASSERT_TRUE(FindRecoverableAutosaves(folder, paths));
    EXPECT_EQ(paths, QStringList{folder + "1/autosave.vadi"});
}

// The lock, not the id, tells who runs: a crashed run's lock file that names
// this very process (a later run in a container has the id of the one
// before), and a lock that a running instance holds under an id that means
// nothing here (another container's).
TEST_F(WorkFoldersTest, TheInstanceLockTellsARunningInstanceFromADeadOneWhateverTheirIds)
{
    // Three folders whose ids would mislead: a live id with a lock nobody holds, a dead id with a
    // held lock, and a dead id with nothing but a leftover lock file.
    const QString folder = Path("autosave/");
    const QString crashed = folder + Pid();
    WriteTestFile(crashed + "/autosave.ZPrj", "p");
    {
        // What a run of this process leaves when it ends without giving its
        // lock up.
        QLockFile model(Path("model.lock"));
        ASSERT_TRUE(model.tryLock(0));
        ASSERT_TRUE(QFile::copy(Path("model.lock"), crashed + "/instance.lock"));
    }
    // Dates the lock a minute back, as one left by an earlier run would be.
    SetModified(crashed + "/instance.lock", QDateTime::currentDateTime().addSecs(-60));
    const QString running = folder + QString::number(DeadProcessId(0)) + "-2";
    WriteTestFile(running + "/autosave.ZPrj", "p");
    // Stays locked until the end of the test, so this folder belongs to a running instance
    // whatever its number says.
    QLockFile held(running + "/instance.lock");
    ASSERT_TRUE(held.tryLock(0));
    const QString emptyCrashed = folder + QString::number(DeadProcessId(1));
    // QLockFile keeps the process id, application name and host name on separate lines. This one
    // names a process on another host.
    WriteTestFile(emptyCrashed + "/instance.lock", "1\nQuilvanixTests\nelsewhere\n");
    SetModified(emptyCrashed + "/instance.lock", QDateTime::currentDateTime().addSecs(-60));

    QStringList paths;
    // Both ids are passed as running, yet only one of the two folders has a held lock. That lock
    // has to decide, so the crashed run's autosave is still offered.
    ASSERT_TRUE(FindRecoverableAutosaves(folder, {Pid(), QString::number(DeadProcessId(0))}, paths));

    EXPECT_EQ(paths, QStringList{crashed + "/autosave.ZPrj"});
    EXPECT_TRUE(QFileInfo::exists(running + "/autosave.ZPrj"));
    EXPECT_TRUE(held.isLocked());
    // A folder holding nothing but a dead lock file counts as empty and is removed by the search.
    EXPECT_FALSE(QFileInfo::exists(emptyCrashed));
}

// An instance never takes over a folder that is there already: beside a dead
// run's of the same id it makes one of its own, which holds its lock, is
// never offered and is the only one its close removes.
TEST_F(WorkFoldersTest, AnInstanceMakesAFolderOfItsOwnBesideADeadOneOfTheSameId)
{
    const QString parent = GetAutosaveFolder();
    const QString crashed = parent + Pid() + QLatin1Char('/');
    WriteTestFile(crashed + "autosave.ZPrj", "a crashed run's work");

    const QString own = GetAutosaveProcessFolder();

    // The plain id is taken by the crashed run's folder, so the first suffix is used.
    EXPECT_EQ(own, parent + Pid() + QStringLiteral("-1/"));
    EXPECT_TRUE(QFileInfo(own + "instance.lock").isFile());
    // Asking again returns the same folder; it does not go on to "-2".
    EXPECT_EQ(GetAutosaveProcessFolder(), own);
    WriteTestFile(own + "autosave.ZPrj", "this run's");
    QStringList paths;
    // No id is passed as running, and still this run's own folder is left out because its lock is
    // held.
    EXPECT_TRUE(FindRecoverableAutosaves(parent, {}, paths));
    EXPECT_EQ(paths, QStringList{crashed + "autosave.ZPrj"});
    EXPECT_FALSE(RemoveAutosaveFolderOf(own + "autosave.ZPrj"));
    RemoveAutosaveProcessFolder();
    EXPECT_FALSE(QFileInfo::exists(own));
    // The 20 bytes are the length of the text written above, so the crashed run's file was neither
    // replaced nor cut.
    EXPECT_EQ(QFile(crashed + "autosave.ZPrj").size(), 20);
    // With nothing in the way the folder is named by the id alone.
    QDir(crashed).removeRecursively();
    EXPECT_EQ(GetAutosaveProcessFolder(), crashed);
    // The autosave folder lies in the shared test location and outlives the fixture, so this run's
    // folder is removed by hand.
    RemoveAutosaveProcessFolder();
}

// A minimal container: the two bytes "KQ", then the content. CreateKqFileChecked asks it about the
// header and reads the content through the same interface as for real containers.
class FakeContainer : public ContainerContentReader {
public:
    explicit FakeContainer(QByteArray bytes) : bytes(std::move(bytes)) {}
    bool IsHeaderValid() const override { return bytes.startsWith("KQ"); }
    // "KQ!" marks a container whose content cannot be read.
    bool ReadContent(QByteArray& content) override
    {
        // The output is filled even when the result is false: "KQ!unreadable" yields
        // "!unreadable". The caller has to go by the return value, not by the content.
        content = bytes.mid(2);
        return !bytes.startsWith("KQ!");
    }

private:
    QByteArray bytes;
};

TEST_F(WorkFoldersTest, ContainerContentGoesIntoAWorkCopy)
{
    const ContainerReaderFactory factory = [](const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return std::make_unique<FakeContainer>(file.readAll());
    };
    WriteTestFile(Path("docs/new.btn"), "KQcontent");
    WriteTestFile(Path("docs/old.btn"), "PKolder form");

    QString contentPath;
    bool copied = false;
    QString log;
    ASSERT_TRUE(CreateKqFileChecked(Path("docs/new.btn"), factory, contentPath, copied, log)) << log.toStdString();
    EXPECT_TRUE(copied);
    EXPECT_TRUE(contentPath.startsWith(GetProcessDataFolder(false)));
    EXPECT_TRUE(contentPath.endsWith(QStringLiteral("/new.btn")));
    QFile content(contentPath);
    ASSERT_TRUE(content.open(QIODevice::ReadOnly));
    EXPECT_EQ(content.readAll(), QByteArray("content"));

    log.clear();
    // Without a valid header the file counts as an old version: it is copied whole, all its bytes
    // included, and the log says so while the call succeeds.
    ASSERT_TRUE(CreateKqFileChecked(Path("docs/old.btn"), factory, contentPath, copied, log));
    EXPECT_TRUE(log.endsWith(QStringLiteral("[old version file],")));
    QFile old(contentPath);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("PKolder form"));

    // A copy that fails takes its work folder with it.
    log.clear();
    WriteTestFile(Path("docs/bad.btn"), "KQ!unreadable");
    // The list of work folders before the failing call, compared again afterwards, shows that the
    // call left no folder of its own behind.
    const QStringList workFolders = QDir(GetProcessDataFolder(false)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_FALSE(CreateKqFileChecked(Path("docs/bad.btn"), factory, contentPath, copied, log));
    EXPECT_FALSE(copied);
    EXPECT_TRUE(log.endsWith(QStringLiteral("[ReadContent fail=%1],").arg(Path("docs/bad.btn"))));
    EXPECT_EQ(QDir(GetProcessDataFolder(false)).entryList(QDir::Dirs | QDir::NoDotAndDotDot), workFolders);

    log.clear();
    EXPECT_FALSE(CreateKqFileChecked(Path("docs/missing.btn"), factory, contentPath, copied, log));
    EXPECT_FALSE(copied);
    // For a missing source the output path is the source path itself, so callers must look at the
    // result or at copied before treating it as a work copy.
    EXPECT_EQ(contentPath, Path("docs/missing.btn"));
    EXPECT_EQ(log, QStringLiteral("[Not exist=%1],").arg(Path("docs/missing.btn")));
}

TEST_F(WorkFoldersTest, RemoveWorkFolderTouchesOnlyThisProcesssFolders)
{
    const QString work = GetWorkFolder();
    WriteTestFile(work + "deep/file.txt", "x");
    WriteTestFile(Path("outside/keep.txt"), "keep");
    const QString linked = GetProcessDataFolder(false) + "linked";
    ASSERT_TRUE(QFile::link(Path("outside"), linked));

    EXPECT_FALSE(RemoveWorkFolder(Path("outside")));
    EXPECT_FALSE(RemoveWorkFolder(linked));
    // Resolves to the temporary root: the first step up leads from the work folder to the process
    // folder, the second one above it. A plain prefix comparison would accept this path.
    EXPECT_FALSE(RemoveWorkFolder(work + "../.."));
    // The process folder itself is refused too; only folders inside it may go.
    EXPECT_FALSE(RemoveWorkFolder(GetProcessDataFolder(false)));
    EXPECT_TRUE(QFileInfo(GetProcessDataFolder(false)).isDir());
    EXPECT_FALSE(RemoveWorkFolder(QString()));
    EXPECT_TRUE(QFileInfo::exists(Path("outside/keep.txt")));
    EXPECT_TRUE(QFileInfo(linked).isSymLink());

    EXPECT_TRUE(RemoveWorkFolder(work));
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST_F(WorkFoldersTest, NamedFoldersOfThisVersionAndProcess)
{
    const QString assets = GetAssetsFolderPath();
    EXPECT_TRUE(assets.endsWith(QStringLiteral("/Assets_ver_4.1.99/")));
    EXPECT_EQ(GetButtonPresetFolder(), assets + QStringLiteral("Preferences/Button_Preset"));
    EXPECT_EQ(GetAutosaveFolder(), assets + QStringLiteral("Autosave/"));
    const QString render = GetRenderTempFolder();
    EXPECT_EQ(render, assets + QStringLiteral("Render/TempFiles/") + Pid() + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(render).isDir());

    const QString autosave = GetAutosaveProcessFolder();
    EXPECT_EQ(autosave, GetAutosaveFolder() + Pid() + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(autosave).isDir());
    RemoveAutosaveProcessFolder();
    EXPECT_FALSE(QFileInfo::exists(autosave));
    // A link in the place of the folder is never followed.
    WriteTestFile(Path("outside/precious.txt"), "precious");
    // The link stands exactly where the autosave folder would be made, so the instance must choose
    // the next name.
    ASSERT_TRUE(QFile::link(Path("outside"), autosave.chopped(1)));
    EXPECT_EQ(GetAutosaveProcessFolder(), autosave.chopped(1) + QStringLiteral("-1/"));
    RemoveAutosaveProcessFolder();
    EXPECT_TRUE(QFileInfo(autosave.chopped(1)).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(Path("outside/precious.txt")));
    // The listing shows that neither a lock nor an autosave was written through the link.
    EXPECT_EQ(QDir(Path("outside")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("precious.txt")});
    // The assets folder is not part of the fixture's temporary folder, so the link would still be
    // there for later tests.
    QFile::remove(autosave.chopped(1));

    EXPECT_TRUE(GetTempCopyFolder().endsWith(QStringLiteral("/Tmp_Copy/")));
    EXPECT_TRUE(EnsureTempCopyFolder());
    EXPECT_TRUE(QFileInfo(GetTempCopyFolder()).isDir());
    RemoveTempCopyFolder();
    EXPECT_FALSE(QFileInfo::exists(GetTempCopyFolder()));
    QDir(render).removeRecursively();
}

} // namespace

TEST_F(WorkFoldersTest, TheShippedLibraryIsInstalledOnceAndAUsersFileStays)
{
    // A data folder of our own, so that the test sees what it copies.
    QDir().mkpath(Path("data/Avatar"));
    QDir().mkpath(Path("data/Project"));
    WriteTestFile(Path("data/Avatar/DefaultAvatar.avt"), QByteArray("avatar"));
    WriteTestFile(Path("data/Project/Untitled_Tz.ZPrj"), QByteArray("project"));
    // Kept so that the variable can be restored at the end, or unset if it was null.
    const QByteArray previous = qgetenv("QV_DATA_DIR");
    qputenv("QV_DATA_DIR", QFile::encodeName(Path("data")));
    // The assets folder of this run's own user folders: the one of the test
    // mode is shared with the tests that run beside this one.
    QStandardPaths::setTestModeEnabled(false);
    QDir(GetAssetsFolderPath()).removeRecursively();
    const QString avatar = GetAssetsFolderPath() + QStringLiteral("Avatar/Avatar/DefaultAvatar.avt");
    const QString project = GetAssetsFolderPath() + QStringLiteral("Garment/Untitled_Tz.ZPrj");
    // The user's file is put in place before installing, under the name the shipped project would
    // get.
    WriteTestFile(project, QByteArray("the user's own"));

    // One of the two shipped files is copied, as the project is there already. The second call
    // finds both and copies nothing.
    EXPECT_EQ(InstallShippedLibrary(), 1);
    EXPECT_EQ(InstallShippedLibrary(), 0);

    QFile avatarFile(avatar), projectFile(project);
    ASSERT_TRUE(avatarFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(projectFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(avatarFile.readAll(), QByteArray("avatar"));
    EXPECT_EQ(projectFile.readAll(), QByteArray("the user's own"));
    QDir(GetAssetsFolderPath()).removeRecursively();
    if (previous.isNull())
        qunsetenv("QV_DATA_DIR");
    else
        qputenv("QV_DATA_DIR", previous);
}
