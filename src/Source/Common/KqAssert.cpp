/*
 * Handles failed assertions and holds the switch that turns fatal errors into exceptions. A
 * failure goes first to the installed handler, which may take it over; otherwise a bug report is
 * written through the document hooks and the program is told to quit, either with a message or, in
 * the variant without a dialog, after a log line and an optional silent upload. The handler and
 * the switch are plain globals without a lock.
 */
#include "Source/Common/KqAssert.h"

#include <stdexcept>

#include <QDebug>

#include "Source/Common/BaseLog.h"
#include "Source/Common/BugReport.h"
#include "Source/Common/DocumentHooks.h"
#include "Source/Common/ErrorReport.h"
#include "Source/Common/LogFile.h"
#include "Source/Common/ReportSender.h"

namespace Quilvane {

namespace {

AssertHandler assertHandler;
int errorsAsExceptions = 0;

} // namespace

AssertHandler SetAssertHandler(AssertHandler handler)
{
    // Moving from a std::function leaves its content unspecified, so the assignment below is
    // needed even when the new handler is empty.
    AssertHandler previous = std::move(assertHandler);
    assertHandler = std::move(handler);
    return previous;
}

void kqAssertFailed(const char* source, int line)
{
    kqAssertWithMessageFailed(source, line, QString());
}

void kqAssertWithMessageFailed(const char* source, int line, const QString& message)
{
    if (assertHandler && assertHandler(source, line, message))
        return;
    const QString path = GetDocumentHooks().writeBugReport(source, line, message);
    QString text = GetFatalErrorText();
    if (!path.isEmpty())
        text += QLatin1Char('\n') + path;
    ShowFatalErrorAndQuit(text, QStringLiteral("E11000"), path);
}

void kqAssertWithoutDialogFailed(const char* source, int line, const QString& message)
{
    if (assertHandler && assertHandler(source, line, message))
        return;
    const QString title = QStringLiteral("kqAssertWithoutDialog called. See the bug report for the detail.");
    const QString path = GetDocumentHooks().writeBugReport(source, line, message);
    // No box shows this failure, so the log is where it is seen.
    if (path.isEmpty())
        qCCritical(lcBase).noquote() << title << GetReportSourcePath(source) << line << message;
    else
        qCCritical(lcBase).noquote() << title << path;

    ReportSender* sender = GetDocumentHooks().getReportSender();
    // An upload needs a sender, a written report to attach and the user's opt-in; when one is
    // missing, the quit request below still follows.
    if (sender && !path.isEmpty() && IsSilentReportUploadEnabled()) {
        ErrorReport report;
        report.message = title;
        report.errorCode = QStringLiteral("E11000");
        report.attachments.append(path);
        report.silent = true;
        AttachProgramLog(report);
        sender->Send(report);
    }

    QuitAfterFatalError();
}

void SetErrorsAsExceptions(int on)
{
    errorsAsExceptions = on;
}

bool AreErrorsExceptions()
{
    return errorsAsExceptions != 0;
}

void RaiseIfErrorsAsExceptions(const char* text)
{
    // Building a std::runtime_error from a null pointer is undefined, so null becomes an empty
    // text.
    if (errorsAsExceptions)
        throw std::runtime_error(text ? text : "");
}

} // namespace Quilvane
