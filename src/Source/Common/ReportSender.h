#pragma once

#include <QString>
#include <QStringList>

namespace Quilvane {

// One error report as it leaves the program: what the user saw, what the
// user wrote about it, the error code ("E11000" for a failed assertion, E12…
// errors, W14… warnings) and the files that go with it (the bug report
// first).
struct ErrorReport {
    QString message;
    QString description;
    QString errorCode;
    QStringList attachments;
    // Sent without a box, by an assertion that shows nothing.
    bool silent = false;
    // An issue the user reports about the application (the title bar's
    // issue reporting), not an error the program met.
    bool applicationReport = false;
    // The service may answer an application report with a page of the
    // program's site for the user to go on with; opened in the browser.
    bool openReplyPage = false;
};

// Delivers error reports to the report service. The Library holds at most
// one; without one nothing leaves the machine. It is only called for a
// report the user agreed to send (the accepting button of a report box, or
// the opt-in setting for silent reports). Send returns when the report has
// been handed over or has failed; failures are the sender's own to log.
class ReportSender {
public:
    virtual ~ReportSender();
    virtual void Send(const ErrorReport& report) = 0;
};

} // namespace Quilvane
