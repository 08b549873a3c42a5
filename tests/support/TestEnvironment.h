#pragma once

#include <deque>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

class QTemporaryDir;

#include "Source/Common/KqAssert.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Common/ReportSender.h"

namespace QuilvanixTest {

// Points the user's data, settings and cache folders into userFolders, so
// tests never touch the real ones, and names the organisation and
// application for the settings. Called before the application object is
// made: the platform may read the folders while it starts. False when
// userFolders could not be made.
bool UseTemporaryUserFolders(const QTemporaryDir& userFolders);

// Registers the GoogleTest listener that, around every test:
// - turns every failed assertion (kqAssert and its kin) into a test failure
//   naming the source and line, unless an ExpectAssertions guard is active;
// - installs a fresh RecordingMessagePresenter, so no message blocks;
// - resets the process-wide error switches (no exceptions, no silent
//   uploads, no pause after a fatal error) and starts with no bug reports;
// - gives the test empty settings of its own (a new store in the run's
//   folder) and turns the standard paths' test mode off;
// - empties every install point of the services record (ResetServices), so a
//   test installs the fakes it needs and never resets them itself;
// - after the test, destroys the Library and then the element registry. The
//   registry keeps counting, so IDs are never reused within a run. Elements
//   still registered then were leaked by the test and fail it.
// A test that deliberately leaves leak records (an element destroyed while
// referenced) destroys the Library itself inside an ExpectAssertions guard.
void InstallTestEnvironment();

// A message presenter that records every box the code asks for and answers
// from a queue (then with the default answer, 0 at start).
class RecordingMessagePresenter : public Quilvane::MessagePresenter {
public:
    struct Entry {
        Quilvane::MessageRequest request;
        // The Library's view-interaction flag while the box was up.
        bool viewInteractionEnabled = true;
    };

    int Show(const Quilvane::MessageRequest& request) override;
    QString GetReportDescription() const override { return reportDescription; }

    void QueueAnswer(int answer) { answers.push_back(answer); }
    void SetDefaultAnswer(int answer) { defaultAnswer = answer; }
    void SetReportDescription(const QString& text) { reportDescription = text; }

    const std::vector<Entry>& Entries() const { return entries; }
    // The texts of the boxes, in order.
    QStringList Texts() const
    {
        QStringList texts;
        for (const Entry& entry : entries)
            texts << entry.request.text;
        return texts;
    }
    int Count() const { return static_cast<int>(entries.size()); }
    // The last request; a test must check Count() first.
    const Quilvane::MessageRequest& Last() const { return entries.back().request; }
    void Reset();

private:
    std::vector<Entry> entries;
    std::deque<int> answers;
    int defaultAnswer = 0;
    QString reportDescription;
};

// The presenter installed for the current test.
RecordingMessagePresenter& Messages();

// A report sender that keeps what it is given. The Library owns it; the
// pointer lives until the Library is destroyed (at the latest after the test).
class RecordingReportSender : public Quilvane::ReportSender {
public:
    void Send(const Quilvane::ErrorReport& report) override { reports.push_back(report); }
    std::vector<Quilvane::ErrorReport> reports;
};

// Makes one, hands it to the Library and returns it.
RecordingReportSender* InstallRecordingReportSender();

// The bug report files written so far in this test, by name.
QStringList ListBugReports();

// While alive, failed assertions are counted instead of failing the test
// (and, as under the test handler, write no report, show nothing and do not
// quit). The previous handler comes back when the guard goes.
class ExpectAssertions {
public:
    struct Failure {
        std::string source;
        int line = 0;
        QString message;
    };

    ExpectAssertions();
    ~ExpectAssertions();
    ExpectAssertions(const ExpectAssertions&) = delete;
    ExpectAssertions& operator=(const ExpectAssertions&) = delete;

    int Count() const { return static_cast<int>(failures.size()); }
    const std::vector<Failure>& Failures() const { return failures; }

private:
    std::vector<Failure> failures;
    Quilvane::AssertHandler previous;
};

} // namespace QuilvanixTest
