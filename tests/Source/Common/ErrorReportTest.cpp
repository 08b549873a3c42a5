/*
 * Checks what WriteErrorLog and kqError leave behind: a report file, an error box and, after OK, a
 * sent report. The path of the written file travels to the box as its attachment and from there to
 * the sender, together with the message, the code and the user's description. Messages() records
 * the boxes and supplies their answers, so an answer has to be queued before the call that shows
 * the box.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Source/Common/BugReport.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ListBugReports;
using QuilvanixTest::Messages;

namespace {

// Gives a marker text when the file cannot be opened, so a missing report is not mistaken for an
// empty one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Puts a plain file where the report folder belongs, so the folder cannot be created and no report
// can be written. The parent is made first because QFile creates no folders.
void BlockReportFolder()
{
    const QString folder = GetBugReportFolder();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
}

} // namespace

TEST(ErrorReport, WriteErrorLogWritesTheAssertionFormAndShowsTheErrorBox)
{
    WriteErrorLog("Failed to unzip the project.", "E12013", "Source/Common/Utility", 310);

    const QStringList reports = ListBugReports();
    ASSERT_EQ(reports.size(), 1);
    // The message reaches the service through the box, not the file.
    EXPECT_EQ(ReadAll(reports[0]), "kqAssert filePath = Source/Common/Utility, line = 310\n");
    ASSERT_EQ(Messages().Count(), 1);
    const MessageRequest& box = Messages().Last();
    EXPECT_EQ(box.type, 9);
    EXPECT_EQ(box.text, "Failed to unzip the project.");
    EXPECT_EQ(box.errorCode, "E12013");
    EXPECT_EQ(box.attachmentPath, reports[0]);
    EXPECT_EQ(box.size, QSize(-1, -1));
}

TEST(ErrorReport, KqErrorWritesItsOwnFormWithTheDetails)
{
    // The three escaped bytes are one UTF-8 character, and the report holds a single '?' for it,
    // not three.
    kqError("Package cannot be unpacked.", "W14009", "Source/Common/Utility", 77,
            QString::fromUtf8("log=[uf==0],[Not exist=\xeb\x8b\xa4.zip],"));

    const QStringList reports = ListBugReports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(ReadAll(reports[0]),
              "kqError filePath = Source/Common/Utility, line = 77\nlog=[uf==0],[Not exist=?.zip],");
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().type, 9);
    EXPECT_EQ(Messages().Last().errorCode, "W14009");
    EXPECT_EQ(Messages().Last().attachmentPath, reports[0]);
}

TEST(ErrorReport, AReportThatCannotBeWrittenStillShowsItsMessage)
{
    BlockReportFolder();
    WriteErrorLog("first", "E12014", "Source/Common/Utility", 1);
    kqError("second", "E12016", "Source/Common/Utility", 2, "details");

    ASSERT_EQ(Messages().Count(), 2);
    EXPECT_EQ(Messages().Entries()[0].request.text, "first");
    EXPECT_EQ(Messages().Entries()[1].request.text, "second");
    // An empty attachment path is how the box learns that there is no report file.
    EXPECT_TRUE(Messages().Entries()[0].request.attachmentPath.isEmpty());
    EXPECT_TRUE(Messages().Entries()[1].request.attachmentPath.isEmpty());
}

TEST(ErrorReport, OnlyOKOfTheErrorBoxSendsTheReport)
{
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();

    // Answer 2 closes the box without sending, and answer 0 below is OK.
    Messages().QueueAnswer(2);
    WriteErrorLog("cancelled", "E12004", "Source/Common/Utility", 1);
    EXPECT_TRUE(sender->reports.empty());

    Messages().QueueAnswer(0);
    Messages().SetReportDescription("opened a file");
    kqError("accepted", "E12005", "Source/Common/Utility", 2, "d");
    ASSERT_EQ(sender->reports.size(), 1u);
    const ErrorReport& report = sender->reports[0];
    EXPECT_EQ(report.message, "accepted");
    EXPECT_EQ(report.errorCode, "E12005");
    EXPECT_EQ(report.description, "opened a file");
    EXPECT_EQ(report.attachments, QStringList{Messages().Last().attachmentPath});
    EXPECT_FALSE(report.silent);
}

TEST(ErrorReport, WithMessageBoxesOffTheReportIsWrittenButNothingShownOrSent)
{
    QuilvanixTest::RecordingReportSender* sender = QuilvanixTest::InstallRecordingReportSender();
    Library::GetInstance()->SetMessageBoxesEnabled(false);

    // With boxes off the result is 0, the same number as OK, yet nothing may be sent.
    EXPECT_EQ(ShowReportMessageBox("x", 9, "E12019", "", QSize(300, 80)), 0);
    WriteErrorLog("y", "E12019", "Source/Common/Utility", 5);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(sender->reports.empty());
    // The single report comes from WriteErrorLog; showing a box writes none.
    EXPECT_EQ(ListBugReports().size(), 1);
}

TEST(ErrorReport, ShowReportMessageBoxPassesEverythingAndReturnsTheAnswer)
{
    // An answer other than 0 shows that the result really comes from the box.
    Messages().QueueAnswer(2);
    EXPECT_EQ(ShowReportMessageBox("text", 10, "E11000", "/path/report.txt", QSize(400, 200)), 2);
    ASSERT_EQ(Messages().Count(), 1);
    const MessageRequest& box = Messages().Last();
    EXPECT_EQ(box.text, "text");
    EXPECT_EQ(box.type, 10);
    EXPECT_EQ(box.errorCode, "E11000");
    EXPECT_EQ(box.attachmentPath, "/path/report.txt");
    EXPECT_EQ(box.size, QSize(400, 200));
    EXPECT_TRUE(box.settingsKey.isEmpty());
}
