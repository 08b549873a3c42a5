#pragma once

#include <QSize>
#include <QString>

// Reports of failed operations and the fatal-error path. A reported error is
// not fatal: it writes a bug report and shows the message with its code (E12…
// errors, W14… warnings). A report is sent only when the user accepts the
// box and a report sender is installed.

namespace Quilvane {

// Bug report naming the source and line, then the error box (type 9) with
// the message, the code and the report. The caller goes on.
void WriteErrorLog(const QString& message, const QString& code, const char* source, int line);

// Bug report of the form "kqError filePath = <source>, line = <line>\n" +
// details, then the error box (type 9). The box is shown even when the
// report could not be written.
void kqError(const QString& message, const QString& code, const char* source, int line, const QString& details);

// The error box (type 9, default size) for a report file; "" when there is none.
void ShowErrorReportBox(const QString& message, const QString& code, const QString& reportPath);
inline void ShowErrorReport(const QString& message, const QString& code, const QString& reportPath)
{
    ShowErrorReportBox(message, code, reportPath);
}

// A report box of the given type (9 error, 10 fatal error); nothing shown and
// 0 while message boxes are off. Its result.
int ShowReportMessageBox(const QString& message, int type, const QString& code, const QString& reportPath,
                         QSize size = QSize(-1, -1));

// The end of a failed assertion: the fatal box (type 10), then a request to
// the event loop to end, then the fatal pause. It returns to its caller; it
// never exits or aborts. While errors are exceptions, it raises one carrying
// the message instead.
void ShowFatalErrorAndQuit(const QString& message, const QString& code, const QString& reportPath);

// Asks the event loop to end, then waits the fatal pause.
void QuitAfterFatalError();

// Milliseconds the fatal path waits after its quit request (3000 at start).
void SetFatalQuitPause(int milliseconds);
int GetFatalQuitPause();

// Whether an assertion that shows no box may send its report (off at start:
// the user has not agreed to anything).
void SetSilentReportUploadEnabled(bool enabled);
bool IsSilentReportUploadEnabled();

// The translated fatal-error text, without the report path.
QString GetFatalErrorText();

} // namespace Quilvane
