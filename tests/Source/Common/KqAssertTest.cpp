/*
 * Drives failed assertions to their possible ends: a handler that takes over, the fatal path with
 * report and box, a silent report, or an exception. The installed handler is shared state that
 * decides the route, so RealAssertions swaps it out for one test and puts it back. On the
 * program's own path a failure leaves a report on disk, and the presenter, the box switch and the
 * answer then decide whether a box is shown and the report sent. The tests count boxes and report
 * files, so both have to start from zero.
 */
#include <gtest/gtest.h>

#include <exception>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "Source/Common/BugReport.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ExpectAssertions;
using QuilvanixTest::ListBugReports;
using QuilvanixTest::Messages;

namespace {

// Lets failed assertions take the program's own path for one test.
class RealAssertions {
public:
    // An empty handler is installed, and the one it replaces is kept so that the destructor can
    // move it back even when an ASSERT leaves the test early.
    RealAssertions() : previous(SetAssertHandler(AssertHandler())) {}
    ~RealAssertions() { SetAssertHandler(std::move(previous)); }

private:
    AssertHandler previous;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // The marker keeps a report that cannot be opened from passing for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The report service reads the source file name and the line back from the
// first line of a report: the line number follows "= " behind the last
// comma, the file name is the last backslash-separated part before the
// first comma.
struct ParsedFirstLine {
    bool ok = false;
    QString fileName;
    int line = -1;
};

// For "kqAssert filePath = C:\build\Source\Ingredient\Instance.cpp, line = 117" the result is
// "Instance.cpp" and 117. Without a backslash lastIndexOf gives -1, so mid starts at 0 and the
// whole path is kept.
ParsedFirstLine ParseFirstLine(const QByteArray& content)
{
    ParsedFirstLine parsed;
    const QString first = QString::fromLatin1(content.left(content.indexOf('\n')));
    if (!first.contains("filePath") || !first.contains("line"))
        return parsed;
    const QString linePart = first.mid(first.lastIndexOf(',') + 1);
    const QString sourcePart = first.left(first.indexOf(','));
    const QString afterEquals = sourcePart.mid(sourcePart.indexOf("= ") + 2);
    parsed.fileName = afterEquals.mid(afterEquals.lastIndexOf('\\') + 1);
    parsed.line = linePart.mid(linePart.indexOf("= ") + 2).toInt(&parsed.ok);
    return parsed;
}

// Puts a file where the report folder belongs, so no report can be written.
void BlockReportFolder()
{
    const QString folder = GetBugReportFolder();
    // The parent has to exist, or the blocking file itself could not be created.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
}

} // namespace

TEST(KqAssert, AHoldingConditionDoesNothing)
{
    RealAssertions real;
    kqAssert(true, "Source/Ingredient/Instance", 1);
    kqAssertWithMessage(true, "Source/Ingredient/Instance", 2, "m");
    kqAssertWithoutDialog(true, "Source/Ingredient/Instance", 3, "m");
    KQ_ASSERT(1 + 1 == 2);
    EXPECT_TRUE(ListBugReports().isEmpty());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(KqAssert, TheHandlerTakesOverWithSourceLineAndMessage)
{
    ExpectAssertions guard;
    kqAssert(false, "Source/Ingredient/Transformer", 11);
    kqAssertWithMessage(false, "Source/Ingredient/Instance", 12, "with message");
    kqAssertWithoutDialog(false, "Source/Ingredient/Library", 13, "silent");
    // Has to stay directly above the macro call, since the expected line is counted from here.
    const int macroLine = __LINE__ + 1;
    KQ_ASSERT(2 + 2 == 5);

    ASSERT_EQ(guard.Count(), 4);
    EXPECT_EQ(guard.Failures()[0].source, "Source/Ingredient/Transformer");
    EXPECT_EQ(guard.Failures()[0].line, 11);
    EXPECT_TRUE(guard.Failures()[0].message.isEmpty());
    EXPECT_EQ(guard.Failures()[1].message, "with message");
    EXPECT_EQ(guard.Failures()[2].message, "silent");
    EXPECT_EQ(guard.Failures()[3].source, __FILE__);
    EXPECT_EQ(guard.Failures()[3].line, macroLine);
    // Taken over: no report, no box.
    EXPECT_TRUE(ListBugReports().isEmpty());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(KqAssert, AHandlerThatDeclinesLeavesTheFailureToTheFatalPath)
{
    int calls = 0;
    // Returning false declines the failure, which then goes on to the report and the box as if no
    // handler were set.
    AssertHandler previous = SetAssertHandler([&calls](const char*, int, const QString&) {
        ++calls;
        return false;
    });
    kqAssert(false, "Source/Ingredient/Instance", 5);
    // Put back before the checks, because the lambda refers to the local calls counter.
    SetAssertHandler(std::move(previous));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ListBugReports().size(), 1);
    EXPECT_EQ(Messages().Count(), 1);
}

TEST(KqAssert, AFailureWritesOneLineReportAndShowsTheFatalBox)
{
    RealAssertions real;
    kqAssert(false, "Source/Ingredient/Instance", 42);

    const QStringList reports = ListBugReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(ReadAll(reports[0]), "kqAssert filePath = Source/Ingredient/Instance, line = 42\n");
    ASSERT_EQ(Messages().Count(), 1);
    const MessageRequest& box = Messages().Last();
    EXPECT_EQ(box.type, 10);
    EXPECT_EQ(box.errorCode, "E11000");
    EXPECT_EQ(box.attachmentPath, reports[0]);
    // The box names the report on a second line; without a report the fatal text stands alone.
    EXPECT_EQ(box.text, GetFatalErrorText() + "\n" + reports[0]);
    EXPECT_TRUE(box.text.startsWith("The program has experienced an unexpected error and needs to close."));
}

TEST(KqAssert, TwoFailuresInOneSecondWriteTwoReports)
{
    RealAssertions real;
    kqAssert(false, "Source/Ingredient/Instance", 1);
    // Both failures normally fall into the same second, so the time in seconds is not enough to
    // tell their reports apart.
    kqAssert(false, "Source/Ingredient/Instance", 2);
    const QStringList reports = ListBugReports();
    ASSERT_EQ(reports.size(), 2);
    // The order of the list is not taken for granted, so either report may be the first one.
    EXPECT_TRUE(ReadAll(reports[0]).endsWith("line = 1\n") || ReadAll(reports[1]).endsWith("line = 1\n"));
    EXPECT_NE(ReadAll(reports[0]), ReadAll(reports[1]));
}

TEST(KqAssert, TheFirstLineParsesIntoFileNameAndLine)
{
    RealAssertions real;
    kqAssert(false, "C:\\build\\Source\\Ingredient\\Instance.cpp", 117);
    // The message has a comma and an equals sign of its own. It starts on the second line, so it
    // must not disturb the parsing of the first.
    kqAssertWithMessage(false, "Source/Ingredient/Transformer", 9, "a, b = 3");
    const QStringList reports = ListBugReports();
    ASSERT_EQ(reports.size(), 2);

    QList<ParsedFirstLine> parsed;
    for (const QString& path : reports)
        parsed.append(ParseFirstLine(ReadAll(path)));
    // Sorting by line number makes the checks independent of the listing order: 9 comes before
    // 117.
    std::sort(parsed.begin(), parsed.end(), [](auto& a, auto& b) { return a.line < b.line; });
    ASSERT_TRUE(parsed[0].ok && parsed[1].ok);
    EXPECT_EQ(parsed[0].line, 9);
    EXPECT_EQ(parsed[0].fileName, "Source/Ingredient/Transformer");
    EXPECT_EQ(parsed[1].line, 117);
    EXPECT_EQ(parsed[1].fileName, "Instance.cpp");
}

TEST(KqAssert, TheMessageFollowsTheFirstLineInLatin1)
{
    RealAssertions real;
    // The two UTF-8 bytes c3 a9 become the single Latin-1 byte e9. The euro sign has no place in
    // Latin-1 and turns into a question mark.
    kqAssertWithMessage(false, "Source/Ingredient/Instance", 7, QString::fromUtf8("d\xc3\xa9tail \xe2\x82\xac end"));
    const QStringList reports = ListBugReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(ReadAll(reports[0]), "kqAssert filePath = Source/Ingredient/Instance, line = 7\nd\xe9tail ? end");
    EXPECT_EQ(Messages().Count(), 1);
}

TEST(KqAssert, AReportThatCannotBeWrittenStillShowsTheFatalBox)
{
    RealAssertions real;
    BlockReportFolder();
    kqAssertWithMessage(false, "Source/Ingredient/Instance", 3, "lost");
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().type, 10);
    EXPECT_EQ(Messages().Last().text, GetFatalErrorText());
    EXPECT_TRUE(Messages().Last().attachmentPath.isEmpty());
}

TEST(KqAssert, TheFatalPathEndsTheEventLoopWithExitCodeZero)
{
    RealAssertions real;
    Library::GetInstance()->SetMessageBoxesEnabled(false);
    // The zero timer fires once exec() runs, so the assertion fails inside the event loop that it
    // has to end.
    QTimer::singleShot(0, [] { kqAssert(false, "Source/Ingredient/Transformer", 21); });
    // If the fatal path does not end the loop, this does so after ten seconds with code 99, and
    // the test fails instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);

    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(ListBugReports().size(), 1);
}

TEST(KqAssert, OnlyAnAcceptedFatalBoxSendsTheReport)
{
    // Answer 0 accepts the box and answer 2 cancels it. The last two cases queue 0 as well, but no
    // box is shown, so the queued answer must not count as consent.
    struct Case {
        const char* name;
        bool presenter;
        bool boxesEnabled;
        int answer;
        bool sent;
    };
    const Case cases[] = {
        {"Report and Quit", true, true, 0, true},
        {"Cancel", true, true, 2, false},
        {"no presenter", false, true, 0, false},
        {"boxes off", true, false, 0, false},
    };
    RealAssertions real;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round drops the Library instance and installs a sender again, since the size check
        // below expects to see the reports of this round alone.
        Library::DestroyInstance();
        QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
        Library::GetInstance()->SetMessageBoxesEnabled(c.boxesEnabled);
        Messages().Reset();
        Messages().QueueAnswer(c.answer);
        Messages().SetReportDescription("I pressed save");
        MessagePresenter* installed = SetMessagePresenter(c.presenter ? &Messages() : nullptr);

        kqAssert(false, "Source/Ingredient/Instance", 8);
        // The earlier presenter goes back before the first ASSERT, which could otherwise leave the
        // test with none installed.
        SetMessagePresenter(installed);

        ASSERT_EQ(sender->reports.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            const ErrorReport& report = sender->reports[0];
            EXPECT_EQ(report.errorCode, "E11000");
            EXPECT_EQ(report.description, "I pressed save");
            EXPECT_EQ(report.message, Messages().Last().text);
            ASSERT_EQ(report.attachments.size(), 1);
            EXPECT_EQ(report.attachments[0], Messages().Last().attachmentPath);
            EXPECT_FALSE(report.silent);
        }
    }
}

TEST(KqAssert, ASilentFailureShowsNothingAndSendsOnlyWhenOptedIn)
{
    RealAssertions real;
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();

    // Upload has not been switched on yet, so the report is written to disk but not sent.
    kqAssertWithoutDialog(false, "Source/Ingredient/Library", 4, "leak text");
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(sender->reports.empty());
    QStringList reports = ListBugReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(ReadAll(reports[0]), "kqAssert filePath = Source/Ingredient/Library, line = 4\nleak text");

    SetSilentReportUploadEnabled(true);
    kqAssertWithoutDialog(false, "Source/Ingredient/Library", 5, "again");
    EXPECT_EQ(Messages().Count(), 0);
    ASSERT_EQ(sender->reports.size(), 1u);
    EXPECT_TRUE(sender->reports[0].silent);
    EXPECT_EQ(sender->reports[0].errorCode, "E11000");
    // The sent message is a fixed text; the detail given to the call stands in the attached
    // report.
    EXPECT_EQ(sender->reports[0].message, "kqAssertWithoutDialog called. See the bug report for the detail.");
    reports = ListBugReports();
    ASSERT_EQ(reports.size(), 2);
    // value(0) gives an empty string when there is no attachment, so the check fails without
    // reading past the list.
    EXPECT_TRUE(reports.contains(sender->reports[0].attachments.value(0)));
}

TEST(KqAssert, ErrorsAsExceptionsRaiseInsteadOfShowingTheBox)
{
    RealAssertions real;
    // While the switch is off the call has to return normally.
    EXPECT_NO_THROW(RaiseIfErrorsAsExceptions("off"));

    SetErrorsAsExceptions(1);
    try {
        kqAssert(false, "Source/Ingredient/Instance", 6);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        // The exception carries the text that the box would have shown, so it begins with the
        // fatal text.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(GetFatalErrorText()));
    }
    EXPECT_EQ(Messages().Count(), 0);
    // The report exists all the same.
    EXPECT_EQ(ListBugReports().size(), 1);

    try {
        RaiseIfErrorsAsExceptions("on");
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "on");
    }
}
