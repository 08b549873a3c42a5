/*
 * Checks the program's log from the single entry up to the reports that carry it. Some tests drive
 * a LogFile directly with a fixed time, to pin the entry format, the moving of full files and the
 * reading of the tail. Others start the program log in a temporary folder, send messages through
 * Qt's logging categories and read the file back. StartProgramLog and StopProgramLog act on the
 * whole process, so a test must stop the log before it ends.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include "Source/Common/BaseLog.h"
#include "Source/Common/BugReport.h"
#include "Source/Common/CrashHandleService.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/LogFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "support/TestEnvironment.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so tests that care
// about the difference ask QFile::exists as well.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The last newline is cut first, since split would otherwise add an empty line at the end. An
// empty file gives no lines rather than a single empty one.
QList<QByteArray> Lines(const QString& path)
{
    QByteArray bytes = ReadAll(path);
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    return bytes.isEmpty() ? QList<QByteArray>() : bytes.split('\n');
}

// The fixed offset of 3600 seconds makes the written time end in +01:00 on any machine.
const QDateTime kNoon(QDate(2026, 3, 4), QTime(12, 5, 6, 789), QTimeZone(3600));

// The program's log of a temporary folder while alive.
class RunningLog {
public:
    RunningLog() { StartProgramLog(folder.path()); }
    // The destructor body runs before the members are destroyed, so the log is stopped while its
    // folder still exists.
    ~RunningLog() { StopProgramLog(); }
    RunningLog(const RunningLog&) = delete;
    RunningLog& operator=(const RunningLog&) = delete;
    QString Path() const { return folder.filePath(QStringLiteral("quilvanix.log")); }

    QTemporaryDir folder;
};

} // namespace

TEST(LogFile, TheFolderIsTheStateFolderOfTheUserOrItsDefault)
{
    // The environment belongs to the whole process, so the value found here is put back at the end
    // for later tests.
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(GetDefaultLogFolder(), "/somewhere/state/quilvanix");
    // XDG_STATE_HOME counts only as an absolute path; empty or relative falls back to the default.
    for (const char* value : {"", "relative/state"}) {
        qputenv("XDG_STATE_HOME", value);
        EXPECT_EQ(GetDefaultLogFolder(), QDir::homePath() + "/.local/state/quilvanix") << value;
    }
    qputenv("XDG_STATE_HOME", saved);
}

TEST(LogFile, AnEntryCarriesTimeLevelAndCategoryAndIndentsFurtherLines)
{
    EXPECT_EQ(LogFile::FormatEntry(QtWarningMsg, "quilvanix.model", "Pattern 3 has no outline", kNoon),
              "2026-03-04T12:05:06.789+01:00 warning quilvanix.model: Pattern 3 has no outline\n");
    // A null category is written as "default". The newline that ends the message adds no empty
    // line, and the second line is indented by four spaces.
    EXPECT_EQ(LogFile::FormatEntry(QtDebugMsg, nullptr, "first\nsecond\n", kNoon),
              "2026-03-04T12:05:06.789+01:00 debug default: first\n    second\n");
    const std::pair<QtMsgType, const char*> levels[] = {{QtDebugMsg, "debug"},
                                                        {QtInfoMsg, "info"},
                                                        {QtWarningMsg, "warning"},
                                                        {QtCriticalMsg, "critical"},
                                                        {QtFatalMsg, "fatal"}};
    for (const auto& [type, name] : levels)
        EXPECT_STREQ(LogFile::LevelName(type), name);
}

TEST(LogFile, AMessageOfTheProgramGoesToTheFileAndStillToTheTerminal)
{
    // The capture must be installed before the log starts, since the log passes messages on to the
    // handler it finds. Destruction runs the other way round, so the log stops first.
    QuilvanixTest::WarningCapture terminal;
    RunningLog log;
    qCWarning(lcBase) << "The zip member" << 7 << "is damaged";
    qCInfo(lcBase) << "opened";

    const QList<QByteArray> lines = Lines(log.Path());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" warning quilvanix.base: The zip member 7 is damaged")) << lines[0].constData();
    EXPECT_TRUE(lines[1].endsWith(" info quilvanix.base: opened")) << lines[1].constData();
    // The log may hold private text, so neither the group nor others may read it.
    EXPECT_EQ(QFileInfo(log.Path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // The earlier handler (here the capture, else the terminal) sees it as before.
    EXPECT_EQ(terminal.Warnings(), QStringList{"The zip member 7 is damaged"});

    // RunningLog stops the log once more in its destructor, so a second stop has to be harmless.
    StopProgramLog();
    qCWarning(lcBase) << "after";
    EXPECT_EQ(Lines(log.Path()).size(), 2);
    EXPECT_TRUE(terminal.Contains("after"));
    EXPECT_TRUE(GetProgramLogPath().isEmpty());
}

TEST(LogFile, AtItsLimitTheLogMovesUpAndKeepsTheGivenNumberOfOldFiles)
{
    QTemporaryDir folder;
    // An entry here takes 60 bytes, so at most six fit into a file (360 of 400 bytes). The 40
    // entries therefore overflow the three files that may exist, and the oldest ones are dropped.
    const qint64 limit = 400;
    LogFile log(folder.path(), limit, 2);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(
            log.Write(QtInfoMsg, "quilvanix.base", QStringLiteral("entry %1").arg(i, 2, 10, QChar('0')), kNoon));

    EXPECT_FALSE(QFile::exists(log.GetOldPath(3)));
    // Newest last: the old files hold the entries just before the current one.
    QList<QByteArray> all;
    for (const QString& path : {log.GetOldPath(2), log.GetOldPath(1), log.GetPath()}) {
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_LE(QFileInfo(path).size(), limit) << path.toStdString();
        all += Lines(path);
    }
    ASSERT_FALSE(all.isEmpty());
    EXPECT_TRUE(all.last().endsWith("entry 39"));
    // The number of the oldest entry kept is read from the file instead of being fixed here. From
    // there the numbers must rise by one up to 39, so an entry lost or doubled while files move
    // shows up.
    const int first = all.first().right(2).toInt();
    for (int i = 0; i < all.size(); ++i)
        EXPECT_TRUE(all[i].endsWith(QByteArray("entry ") + QByteArray::number(first + i).rightJustified(2, '0')))
            << all[i].constData();

    // Without old files the log starts afresh.
    QTemporaryDir single;
    LogFile alone(single.path(), limit, 0);
    for (int i = 0; i < 40; ++i)
        alone.Write(QtInfoMsg, "quilvanix.base", "entry", kNoon);
    EXPECT_FALSE(QFile::exists(alone.GetOldPath(1)));
    EXPECT_LE(QFileInfo(alone.GetPath()).size(), limit);
}

TEST(LogFile, TheTailStartsAtAnEntryAndReachesIntoTheNewestOldFile)
{
    QTemporaryDir folder;
    LogFile log(folder.path(), 300, 2);
    // Nothing has been written yet, so there is no file, and the tail is simply empty.
    EXPECT_TRUE(log.ReadTail(1000).isEmpty());
    for (int i = 0; i < 12; ++i)
        log.Write(QtWarningMsg, "quilvanix.base", QStringLiteral("line %1").arg(i), kNoon);
    ASSERT_TRUE(QFile::exists(log.GetOldPath(1)));
    const QByteArray current = ReadAll(log.GetPath());

    // The entries of the old file are 61 bytes long, so 80 bytes beyond the current file cover one
    // whole entry and part of another. The part is left out, which is why the tail starts with a
    // time.
    const QByteArray tail = log.ReadTail(current.size() + 80);
    EXPECT_TRUE(tail.endsWith(current));
    EXPECT_GT(tail.size(), current.size());
    EXPECT_TRUE(tail.startsWith("2026-03-04T")) << tail.constData();
    // Five bytes fewer than the file cuts into its first entry, so the tail has to begin at the
    // second one.
    const QByteArray cut = log.ReadTail(current.size() - 5);
    EXPECT_TRUE(cut.startsWith("2026-03-04T")) << cut.constData();
    EXPECT_TRUE(current.endsWith(cut));
}

TEST(LogFile, AnUnwritableFolderLeavesTheTerminalWorkingAndSaysSoOnce)
{
    QTemporaryDir home;
    // A file where the folder should be: nothing can be made there.
    const QString blocked = home.filePath("state");
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LogFile direct(blocked + "/quilvanix");
    // The failure comes back as false, and the tail of a log that could not be made is empty.
    EXPECT_FALSE(direct.Write(QtWarningMsg, "quilvanix.base", "lost", kNoon));
    EXPECT_TRUE(direct.ReadTail(100).isEmpty());

    QuilvanixTest::WarningCapture terminal;
    StartProgramLog(blocked + "/quilvanix");
    qCWarning(lcBase) << "first";
    qCWarning(lcBase) << "second";
    StopProgramLog();
    EXPECT_TRUE(terminal.Contains("first"));
    EXPECT_TRUE(terminal.Contains("second"));
    // Two messages fail to reach the file, but the complaint about it may appear just once, or a
    // full disk would flood the terminal.
    EXPECT_EQ(terminal.Warnings().filter("cannot be written").size(), 1) << terminal.Warnings().join('|').toStdString();
}

TEST(LogFile, MessagesFromSeveralThreadsEachLandWholeInTheFile)
{
    // Keeps the debug lines off the terminal.
    QuilvanixTest::WarningCapture quiet;
    RunningLog log;
    constexpr int kThreads = 4;
    constexpr int kEach = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                qCDebug(lcBase, "thread %d message %d", t, i);
        });
    // The file is read only after the threads have been joined, when the 4 * 150 = 600 messages
    // have been sent. Entries that ran into each other would change the number of lines or break
    // the pattern checked below.
    for (std::thread& thread : threads)
        thread.join();

    const QList<QByteArray> lines = Lines(log.Path());
    ASSERT_EQ(lines.size(), kThreads * kEach);
    for (const QByteArray& line : lines)
        EXPECT_TRUE(line.contains(" debug quilvanix.base: thread ")) << line.constData();
}

// Every report that leaves the program carries the log up to it: the report
// box's notice names it, and a copy goes with the report.
TEST(LogFile, AnAcceptedErrorReportCarriesACopyOfTheLog)
{
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
    RunningLog log;
    qCWarning(lcBase) << "The fabric file is damaged";

    // The answer has to be queued before the box is shown, because the call below already needs
    // it.
    Messages().QueueAnswer(0);
    ShowMessageBoxWithDetails("It failed", 9, "E12013", "/tmp/BugReport_1.txt");
    EXPECT_TRUE(Messages().Last().reportNotice.contains("the last part of the program's log " + log.Path()));
    ASSERT_EQ(sender->reports.size(), 1u);
    // The file named by the caller comes first and the log second. The log goes as a separate file
    // in the bug report folder, so the running log itself is not what gets attached.
    const QStringList attachments = sender->reports[0].attachments;
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0], "/tmp/BugReport_1.txt");
    EXPECT_TRUE(QFileInfo(attachments[1]).fileName().startsWith("Log_"));
    EXPECT_EQ(QFileInfo(attachments[1]).path(), GetBugReportFolder());
    const QByteArray copy = ReadAll(attachments[1]);
    EXPECT_TRUE(copy.contains("warning quilvanix.base: The fabric file is damaged")) << copy.constData();

    // Without a log nothing more goes.
    StopProgramLog();
    ErrorReport plain;
    AttachProgramLog(plain);
    EXPECT_TRUE(plain.attachments.isEmpty());
}

TEST(LogFile, ACrashReportEndsWithTheLastPartOfTheLog)
{
    QTemporaryDir folder;
    const QString reportPath = folder.filePath("crash.txt");
    // ASSERT_GE leaves only this lambda, which must return void for it. O_TRUNC matters for the
    // second call: without it, text of the first report could remain and upset the final check.
    const auto writeReport = [&reportPath] {
        const int fd = ::open(QFile::encodeName(reportPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        WriteCrashReportTo(fd, 11, 1, nullptr);
        ::close(fd);
    };
    {
        // The inner scope stops the log at its end, so the report written after it must have no
        // log section.
        RunningLog log;
        qCCritical(lcBase) << "The solver diverged";
        writeReport();
        const QByteArray report = ReadAll(reportPath);
        EXPECT_TRUE(report.startsWith("Quilvanix crash report"));
        EXPECT_TRUE(report.contains("\nlog (the last part of " + QFile::encodeName(log.Path()) + "):\n"));
        EXPECT_TRUE(report.trimmed().endsWith("critical quilvanix.base: The solver diverged")) << report.constData();
    }
    writeReport();
    EXPECT_FALSE(ReadAll(reportPath).contains("log (the last part"));
}
