/*
 * Tests crash reports from the fault to the sending. Real faults happen in a child program, the
 * probe, and the report it leaves on disk is read back here; requested reports, the offer at the
 * next start and the fatal error path run in this process. A report lies directly in its folder
 * while it waits to be offered, and in the subfolder Kept once it has been offered or when it is
 * not meant to be. Messages() records the boxes and gives the answers queued beforehand, and the
 * recording sender keeps what would have been sent.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Source/Common/CrashHandleService.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers take the fatal signals first (a null store is undefined
// behaviour before it is a fault) and end the process themselves.
constexpr bool kOwnFaultHandling = false;
#else
// A constant checked at run time, so the fault tests are compiled in every build and listed as
// skipped where they cannot run.
constexpr bool kOwnFaultHandling = true;
#endif

// An unreadable file gives a marker text instead of an empty one, so a failed comparison shows the
// reason in its message.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The mask leaves only the nine access bits, so the file type does not disturb the comparison. A
// failed stat gives -1, which equals no mode.
int Permissions(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

// Lists the reports directly in the folder and not those in Kept below it, which is why the tests
// ask for the two separately.
QStringList Reports(const QString& folder)
{
    return CrashHandleService::FindPendingReports(folder);
}

// A pending report as a crash leaves it.
QString PlantReport(const QString& folder, const QString& name)
{
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString path = folder + '/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Quilvanix crash report\nsignal: 11 (SIGSEGV)\n");
    // The file is closed as it goes out of scope here, which writes out its buffer before a caller
    // searches the folder.
    return path;
}

// After a crash, code holds the number of the signal that ended the probe, not an exit code, so it
// has to be read together with status.
struct ProbeEnd {
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    QString standardError;
};

// Starts the probe without a shell, so the folder needs no quoting, and waits up to a minute for
// it to end. QProcess collects the error output meanwhile, and it can be read after the exit.
ProbeEnd RunProbe(const QString& folder, const char* mode)
{
    QProcess probe;
    probe.start(QStringLiteral(QV_CRASH_REPORT_PROBE), {folder, QString::fromLatin1(mode)});
    EXPECT_TRUE(probe.waitForFinished(60000)) << mode;
    return {probe.exitStatus(), probe.exitCode(), QString::fromLocal8Bit(probe.readAllStandardError())};
}

} // namespace

TEST(CrashHandleService, AFatalSignalWritesAPrivateReportWithTheBacktraceAndStillEndsTheProcess)
{
    if (!kOwnFaultHandling)
        GTEST_SKIP() << "the sanitizers handle the faults of this build";
    struct Case {
        const char* mode;
        int signal;
        const char* frame; // a function the backtrace must name, or ""
    };
    // The overflow case needs a handler that runs on a stack of its own, as the faulting one is
    // used up. The thread case faults outside the main thread. For abort no function name is
    // required in the backtrace.
    const Case cases[] = {
        {"segv", SIGSEGV, "QvCrashProbeFault"},
        {"abort", SIGABRT, ""},
        {"overflow", SIGSEGV, "QvCrashProbeRecurse"},
        {"thread", SIGSEGV, "QvCrashProbeFault"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new folder for each case, removed at the end of the round, so exactly one report can
        // be expected.
        QTemporaryDir data;
        const QString folder = data.filePath(QStringLiteral("CrashReports"));
        const ProbeEnd end = RunProbe(folder, c.mode);
        // The handler must let the signal take its course after writing. If it ended the process
        // with an exit call, the parent would see a normal exit and not the crash.
        EXPECT_EQ(end.status, QProcess::CrashExit);
        EXPECT_EQ(end.code, c.signal);

        const QStringList reports = Reports(folder);
        ASSERT_EQ(reports.size(), 1) << end.standardError.toStdString();
        EXPECT_EQ(Permissions(folder), 0700);
        EXPECT_EQ(Permissions(reports[0]), 0600);
        EXPECT_TRUE(end.standardError.contains(reports[0])) << end.standardError.toStdString();
        // The name holds date and time in fixed width, then a number of any length, so names from
        // different seconds sort by time.
        EXPECT_TRUE(QFileInfo(reports[0])
                        .fileName()
                        .contains(QRegularExpression(QStringLiteral("^Crash_\\d{8}_\\d{6}_\\d+\\.txt$"))));

        const QString text = QString::fromLocal8Bit(ReadAll(reports[0]));
        // The program line joins the application name and version that the probe sets on its
        // QCoreApplication.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Quilvanix crash report\nprogram: Quilvanix probe\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\nsignal: %1 (").arg(c.signal))) << text.toStdString();
        // The leading line break ties each heading to the start of a line. A missing heading gives
        // -1, and the two ASSERTs stop there before the positions are used to cut out the
        // sections.
        const qsizetype backtrace = text.indexOf(QStringLiteral("\nbacktrace:\n"));
        const qsizetype mappings = text.indexOf(QStringLiteral("\nexecutable mappings:\n"));
        ASSERT_GT(backtrace, 0);
        ASSERT_GT(mappings, backtrace);
        if (*c.frame != '\0') {
            // Only the text between the two headings is searched, so a match elsewhere in the
            // report does not count.
            EXPECT_TRUE(text.mid(backtrace, mappings - backtrace).contains(QLatin1String(c.frame)))
                << text.toStdString();
        }
        // The probe's own code, so the addresses can be symbolised.
        EXPECT_TRUE(text.mid(mappings).contains(QStringLiteral(" r-xp "))) << text.toStdString();
        EXPECT_TRUE(text.mid(mappings).contains(QStringLiteral("crash_report_probe")));
    }
}

TEST(CrashHandleService, ACrashAfterTheOfferIsTurnedOffIsKeptButNotOfferedAndACleanExitLeavesNothing)
{
    if (!kOwnFaultHandling)
        GTEST_SKIP() << "the sanitizers handle the faults of this build";
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("CrashReports"));
    // Both runs use the same folder. The clean exit must leave it without reports, or the count of
    // 1 after the second run would prove nothing.
    RunProbe(folder, "exit");
    EXPECT_TRUE(Reports(folder).isEmpty());
    EXPECT_TRUE(Reports(folder + "/Kept").isEmpty());

    // In this mode the probe turns the offer off before it faults, so the report goes straight to
    // Kept, with the same private folder mode.
    RunProbe(folder, "kept");
    EXPECT_TRUE(Reports(folder).isEmpty());
    EXPECT_EQ(Reports(folder + "/Kept").size(), 1);
    EXPECT_EQ(Permissions(folder + "/Kept"), 0700);
}

TEST(CrashHandleService, WriteMinidumpKeepsAReportOfTheCallerAndRemembersItsPath)
{
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("CrashReports"));
    // Declared after the temporary folder and therefore destroyed before it, so the service does
    // not outlive the place it writes to.
    CrashHandleService service(folder);
    EXPECT_TRUE(service.GetLastMinidumpPath().isEmpty());

    ASSERT_TRUE(service.WriteMinidump());
    const QString first = service.GetLastMinidumpPath();
    EXPECT_EQ(QFileInfo(first).path(), folder + "/Kept");
    EXPECT_EQ(Permissions(first), 0600);
    const QByteArray text = ReadAll(first);
    // There is no signal behind a requested report, hence number 0, but the backtrace is still
    // written.
    EXPECT_TRUE(text.contains("\nsignal: 0 (none (requested))\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nbacktrace:\n"));
    // Asked for, not crashed: its caller offers it, the next start does not.
    EXPECT_TRUE(Reports(folder).isEmpty());

    // Two in the same second get names of their own.
    ASSERT_TRUE(service.WriteMinidump());
    EXPECT_NE(service.GetLastMinidumpPath(), first);
    EXPECT_EQ(Reports(folder + "/Kept").size(), 2);

    // A folder that cannot be made: false, and the last path stays.
    const QString blocked = data.filePath(QStringLiteral("Blocked"));
    // An ordinary file takes the place of the folder, so creating the folder fails for every user.
    // Withdrawn write permission would not stop root.
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    CrashHandleService other(blocked);
    EXPECT_FALSE(other.IsHandlerInstalled());
    EXPECT_FALSE(other.WriteMinidump());
    EXPECT_TRUE(other.GetLastMinidumpPath().isEmpty());
}

TEST(CrashHandleService, TheNextStartOffersTheNewestReportAndSendsItOnlyOnOK)
{
    // Answer 0 accepts and answer 2 declines; sent is the number of reports the sender must have
    // received afterwards.
    struct Case {
        int answer;
        CrashHandleService::OfferResult result;
        int sent;
    };
    const Case cases[] = {
        {0, CrashHandleService::OfferResult::Accepted, 1},
        {2, CrashHandleService::OfferResult::Declined, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Messages() is shared and the checks below expect a count of 1, so the boxes of the
        // previous round have to go first. The sender is installed anew for the same reason.
        Messages().Reset();
        QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
        QTemporaryDir data;
        const QString folder = data.filePath(QStringLiteral("CrashReports"));
        // Both files are written at nearly the same moment, so it is the names, one day apart,
        // that tell which report is newer.
        PlantReport(folder, "Crash_20261228_101500_42.txt");
        PlantReport(folder, "Crash_20261229_001000_77.txt");
        // Queued before the call, because the offer shows its box and uses the answer before it
        // returns.
        Messages().QueueAnswer(c.answer);

        EXPECT_EQ(CrashHandleService::OfferPendingReports(folder), c.result);

        // The box already names the path in Kept, so the report is moved before the box is shown
        // and the attachment stays valid afterwards.
        const QString newest = folder + "/Kept/Crash_20261229_001000_77.txt";
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Last().type, 9);
        EXPECT_EQ(Messages().Last().attachmentPath, newest);
        EXPECT_TRUE(Messages().Last().text.contains(newest));
        // Two reports are pending and one is attached; the text mentions the other only as a
        // number, 2 - 1 = 1.
        EXPECT_TRUE(Messages().Last().text.contains("1 more crash report"));
        ASSERT_EQ(static_cast<int>(sender->reports.size()), c.sent);
        if (c.sent == 1) {
            EXPECT_EQ(sender->reports[0].attachments, QStringList{newest});
        }

        // Offered once, whatever the answer.
        EXPECT_TRUE(Reports(folder).isEmpty());
        // The older report was moved as well, though it was not attached, so a later start does
        // not offer it.
        EXPECT_EQ(Reports(folder + "/Kept").size(), 2);
        EXPECT_EQ(CrashHandleService::OfferPendingReports(folder), CrashHandleService::OfferResult::NothingPending);
        EXPECT_EQ(Messages().Count(), 1);
    }
}

TEST(CrashHandleService, WithoutABoxToShowTheReportWaitsForAnInteractiveStart)
{
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("CrashReports"));
    const QString report = PlantReport(folder, "Crash_20261229_001000_77.txt");

    MessagePresenter* previous = SetMessagePresenter(nullptr);
    const CrashHandleService::OfferResult result = CrashHandleService::OfferPendingReports(folder);
    // The presenter belongs to the whole process, so the previous one is put back right after the
    // call and ahead of the checks.
    SetMessagePresenter(previous);

    EXPECT_EQ(result, CrashHandleService::OfferResult::NotShown);
    // The report keeps its old path: it is moved to Kept only when a box can be shown, or the user
    // would never hear of it.
    EXPECT_EQ(Reports(folder), QStringList{report});
    EXPECT_TRUE(sender->reports.empty());
}

TEST(CrashHandleService, TheFatalErrorPathWritesADumpThatOnlyItsAcceptedBoxSends)
{
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("CrashReports"));
    CrashHandleService service(folder);
    // Registers a pointer to a local object, which must be withdrawn before the service goes out
    // of scope.
    SetCrashHandleService(&service);
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
    Messages().QueueAnswer(0);

    ShowFatalErrorAndQuit("fatal", "E11000", "/reports/BugReport_1.txt");
    // Done before the first ASSERT, since a failing one returns at once and would leave the
    // pointer to a destroyed service behind.
    SetCrashHandleService(nullptr);

    const QString dump = service.GetLastMinidumpPath();
    ASSERT_FALSE(dump.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dump));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().type, 10);
    ASSERT_EQ(sender->reports.size(), 1u);
    // The file named by the caller comes first, then the dump. The first path does not exist here;
    // it is passed on as given.
    EXPECT_EQ(sender->reports[0].attachments, (QStringList{"/reports/BugReport_1.txt", dump}));
}

TEST(CrashHandleService, TheOfferComesFromTheLoopAfterTheStartUpObjectIsGone)
{
    // The delayed offer takes no folder, so the report has to be planted in the one the program
    // itself uses.
    const QString folder = GetCrashReportFolder();
    ASSERT_FALSE(folder.isEmpty());
    PlantReport(folder, "Crash_20261229_001000_77.txt");
    auto* splash = new QObject;
    CrashHandleService::OfferPendingReportsOnceDestroyed(splash);
    // The loop runs once while the object still exists, to show that its destruction is what
    // triggers the offer and not the next event.
    QCoreApplication::processEvents();
    EXPECT_EQ(Messages().Count(), 0);

    delete splash;
    // Not from inside the deletion.
    EXPECT_EQ(Messages().Count(), 0);
    QElapsedTimer waited;
    waited.start();
    // The offer arrives through the event loop, so events are processed until a box is recorded,
    // for 5 seconds at most. Without that limit a missing offer would hang the test.
    while (Messages().Count() == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().type, 9);
    EXPECT_TRUE(Reports(folder).isEmpty());
    // This is not a temporary folder that removes itself, so it is cleared by hand, together with
    // the report now in Kept.
    QDir(folder).removeRecursively();
}
