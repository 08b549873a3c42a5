/*
 * Takes a failure from its message to the report box and, when fatal, on to the end of the event
 * loop. Ordinary errors write a bug report first, pass its path to the shared box function and
 * return to the caller. The fatal path receives a report path, asks the crash service for a
 * further report, shows its box and requests the quit.
 */
#include "Source/Common/ErrorReport.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include "Source/Common/BugReport.h"
#include "Source/Common/DocumentHooks.h"
#include "Source/Common/ICrashHandleService.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/MessageBoxHelpers.h"

namespace Quilvane {

namespace {

int fatalQuitPause = 3000;
bool silentReportUploadEnabled = false;

} // namespace

void SetFatalQuitPause(int milliseconds)
{
    fatalQuitPause = milliseconds;
}

int GetFatalQuitPause()
{
    return fatalQuitPause;
}

void SetSilentReportUploadEnabled(bool enabled)
{
    silentReportUploadEnabled = enabled;
}

bool IsSilentReportUploadEnabled()
{
    return silentReportUploadEnabled;
}

QString GetFatalErrorText()
{
    return QObject::tr("The program has experienced an unexpected error and needs to close. We are sorry for the "
                       "inconvenience. Please describe the course of action taken before the error occurred to our "
                       "Support Team.");
}

// The report goes through the document hooks, so it can carry the document's part; an empty path
// still brings up the box.
void WriteErrorLog(const QString& message, const QString& code, const char* source, int line)
{
    const QString path = GetDocumentHooks().writeBugReport(source, line, QString());
    ShowErrorReportBox(message, code, path);
}

// Unlike WriteErrorLog, this bypasses the hooks and composes the content itself from source, line
// and details.
void kqError(const QString& message, const QString& code, const char* source, int line, const QString& details)
{
    const QByteArray content = "kqError filePath = " + ToLatin1Report(GetReportSourcePath(source)) +
                               ", line = " + QByteArray::number(line) + '\n' + ToLatin1Report(details);
    ShowErrorReportBox(message, code, WriteNewBugReport(content));
}

void ShowErrorReportBox(const QString& message, const QString& code, const QString& reportPath)
{
    ShowReportMessageBox(message, 9, code, reportPath);
}

int ShowReportMessageBox(const QString& message, int type, const QString& code, const QString& reportPath, QSize size)
{
    return ShowMessageBoxWithDetails(message, type, code, reportPath, size);
}

void ShowFatalErrorAndQuit(const QString& message, const QString& code, const QString& reportPath)
{
    // Throws before the crash report, the box and the quit request, so a caller can catch the
    // failure and go on.
    if (AreErrorsExceptions())
        throw std::runtime_error(ToLocal8Bit(message).toStdString());
    // The state of the process goes with the report; this box offers it, so
    // the next start does not.
    if (ICrashHandleService* crash = GetCrashHandleService()) {
        crash->SetLaunchCrashDialog(false);
        crash->WriteMinidump();
    }
    ShowReportMessageBox(message, 10, code, reportPath);
    QuitAfterFatalError();
}

void QuitAfterFatalError()
{
    // Only the event loop is asked to end: the caller's code runs on until
    // control is back in the loop, and main returns normally.
    QCoreApplication::quit();
    // Zero or less skips the wait; cast to unsigned, a negative pause would become a huge sleep.
    if (fatalQuitPause > 0)
        QThread::msleep(static_cast<unsigned long>(fatalQuitPause));
}

} // namespace Quilvane
