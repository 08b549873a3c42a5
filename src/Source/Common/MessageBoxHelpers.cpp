/*
 * Shows messages through the registered presenter and decides what the caller gets when no box
 * appears. The public functions fill a MessageRequest keyed by a numeric type and pass it to
 * Present, which either shows it or logs it and returns an empty optional. Callers that need an
 * answer then fall back to UnshownAnswer. Report types additionally get a notice of what would be
 * sent, and a report leaves only after a real accepting answer.
 */
#include "Source/Common/MessageBoxHelpers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QSettings>

#include "Source/Common/BaseLog.h"
#include "Source/Common/DocumentHooks.h"
#include "Source/Common/ICrashHandleService.h"
#include "Source/Common/LogFile.h"
#include "Source/Common/ReportSender.h"

namespace Quilvane {

namespace {

// These types are logged at info level and without an answer; the others are logged as warnings.
bool IsInformationType(int type)
{
    return type == 0 || type == 1 || type == 25 || type == 26 || type == 33;
}

bool IsReportType(int type)
{
    return type == 9 || type == 10 || type == 30;
}

// Types whose result carries no choice: the log omits the answer and ShowTypedMessageBox returns 0
// for them.
bool IsOkOnlyType(int type)
{
    return type == 0 || type == 2 || type == 25 || type == 33;
}

// What a box that nobody saw answers: 0 (its first button) while message
// boxes are off, else what closing it would answer.
int UnshownAnswer(int type)
{
    return GetDocumentHooks().areMessageBoxesEnabled() ? DefaultAnswer(type) : 0;
}

// A message nobody sees still leaves a trace in the log, with the answer a
// question was given in the user's place.
void LogMessage(const MessageRequest& request)
{
    QString line = QStringLiteral("Message (type %1").arg(request.type);
    if (!IsInformationType(request.type) && !IsOkOnlyType(request.type))
        line += QStringLiteral(", answer %1").arg(UnshownAnswer(request.type));
    if (!request.errorCode.isEmpty())
        line += QStringLiteral(", code ") + request.errorCode;
    if (!request.attachmentPath.isEmpty())
        line += QStringLiteral(", file ") + request.attachmentPath;
    line += QStringLiteral("): ") + request.text;
    if (IsInformationType(request.type))
        qCInfo(lcBase).noquote() << line;
    else
        qCWarning(lcBase).noquote() << line;
}

// The empty optional means nobody saw the box, which keeps it distinct from a pressed first
// button, also 0. SendReportIfAccepted depends on that difference.
std::optional<int> Present(const MessageRequest& request, bool suspendViewInteraction)
{
    MessagePresenter* presenter = GetMessagePresenter();
    if (!GetDocumentHooks().areMessageBoxesEnabled() || !presenter) {
        LogMessage(request);
        return std::nullopt;
    }
    if (!suspendViewInteraction)
        return presenter->Show(request);

    // The views must not react to input while the box runs its own loop.
    const bool interaction = GetDocumentHooks().isViewInteractionEnabled();
    // The earlier state is saved first and put back afterwards, so a box opened while interaction
    // was already off doesn't turn it on.
    GetDocumentHooks().setViewInteractionEnabled(false);
    const int result = presenter->Show(request);
    // The hooks are asked again: the document may have been replaced while
    // the box ran its loop.
    GetDocumentHooks().setViewInteractionEnabled(interaction);
    return result;
}

// A report goes out only when the user pressed the accepting button of a
// report box that was really shown.
void SendReportIfAccepted(const MessageRequest& request, const std::optional<int>& result)
{
    // Needs the raw optional: with boxes turned off, UnshownAnswer gives 0 for a report type too,
    // and that must not count as consent.
    if (!result || *result != 0)
        return;
    MessagePresenter* presenter = GetMessagePresenter();
    ReportSender* sender = GetDocumentHooks().getReportSender();
    // A presenter that sends accepted reports itself would otherwise cause the same report to go
    // out twice.
    if (!sender || (presenter && presenter->SendsAcceptedReports()))
        return;
    ErrorReport report;
    report.message = request.text;
    report.errorCode = request.errorCode;
    // The description is read after Show has returned, from the presenter registered at that
    // moment.
    if (presenter)
        report.description = presenter->GetReportDescription();
    if (!request.attachmentPath.isEmpty())
        report.attachments.append(request.attachmentPath);
    // A fatal error sends the state of the process the crash service wrote.
    ICrashHandleService* crash = GetCrashHandleService();
    // Same condition as in ReportNoticeText, so the user is told about the minidump whenever it is
    // attached. Keep the two in step.
    if (request.type == 10 && crash && !crash->GetLastMinidumpPath().isEmpty())
        report.attachments.append(crash->GetLastMinidumpPath());
    AttachProgramLog(report);
    sender->Send(report);
}

} // namespace

// The answer that closing the box stands for. It is the cautious choice for questions: type 5
// gives 1 and type 4 gives 2, while a type not listed gives 0.
int DefaultAnswer(int type)
{
    switch (type) {
    case 3:
    case 5:
    case 17:
    case 32: return 1; // "No"
    case 4:
    case 7:
    case 8:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 27:
    case 31: return 2; // "Cancel" or "Close"
    case 9:
    case 10:
    case 30: return 2; // a report goes out only with the user's consent
    default: return 0; // OK
    }
}

std::optional<int> PresentMessage(const MessageRequest& request)
{
    return Present(request, false);
}

// Returns 0 whether the box was shown, closed or only logged. View interaction is suspended here,
// unlike in the other Show functions that go through PresentMessage.
int ShowMessageBox(const QString& text, QSize size)
{
    MessageRequest request;
    request.text = text;
    request.type = 0;
    request.size = size;
    Present(request, true);
    return 0;
}

void ShowFormatNotSupportedYet(const QString& formatName, const QString& path)
{
    ShowMessageBox(QStringLiteral("%1 are not supported yet: \"%2\" was not read.").arg(formatName, path));
}

void ShowCommandNotAvailable()
{
    ShowMessageBox(QCoreApplication::translate("Quilvanix", "This command is not available in this version."));
}

int ShowMessageBoxUnlessSuppressed(const QString& text, int type, const QString& settingsKey, QSize size)
{
    // Comes before the type check, so with boxes off even an unsupported type gives 0, and nothing
    // is logged.
    if (!GetDocumentHooks().areMessageBoxesEnabled())
        return 0;
    const bool information = type == 1 || type == 26;
    const bool question = type == 5 || type == 15;
    // Only types 1, 26, 5 and 15 are handled; another type returns 1 without a box or a log line.
    if (!information && !question)
        return 1;
    // A suppressed question counts as answered with its first button, 0, whereas an unshown type 5
    // question gives 1 while boxes are enabled.
    if (IsMessageSuppressed(settingsKey))
        return 0;

    MessageRequest request;
    request.text = text;
    request.type = type;
    // Passes the key along so that the presenter knows which setting the box belongs to.
    request.settingsKey = settingsKey;
    request.size = size;
    const std::optional<int> result = PresentMessage(request);
    return question ? result.value_or(UnshownAnswer(type)) : 0;
}

QString ReportNoticeText(int type, const QString& errorCode, const QString& attachmentPath)
{
    // The list of contents grows by one phrase per item that is present, so with no code, file,
    // minidump or log it stays "this message".
    QString carried = QCoreApplication::translate("DialogMessageBox", "this message");
    if (!errorCode.isEmpty())
        carried += QCoreApplication::translate("DialogMessageBox", ", the error code %1").arg(errorCode);
    if (!attachmentPath.isEmpty()) {
        carried += QCoreApplication::translate("DialogMessageBox", ", the file %1")
                       .arg(QDir::toNativeSeparators(attachmentPath));
        // A bug report's content; a crash report says what it is itself.
        if (attachmentPath.contains(QLatin1String("BugReport_"), Qt::CaseInsensitive))
            carried += QCoreApplication::translate("DialogMessageBox", " (where in the program the error arose and the "
                                                                       "recent edits)");
    }
    ICrashHandleService* crash = GetCrashHandleService();
    if (type == 10 && crash && !crash->GetLastMinidumpPath().isEmpty())
        carried += QCoreApplication::translate("DialogMessageBox", ", the program's state when it stopped, %1")
                       .arg(QDir::toNativeSeparators(crash->GetLastMinidumpPath()));
    const QString log = GetProgramLogPath();
    if (!log.isEmpty())
        carried += QCoreApplication::translate("DialogMessageBox", ", the last part of the program's log %1")
                       .arg(QDir::toNativeSeparators(log));
    // The notice quotes button captions, so these strings have to match the labels on the box for
    // types 9, 10 and 30.
    const QString send = type == 10 ? QCoreApplication::translate("DialogMessageBox", "Report and Quit")
                                    : QCoreApplication::translate("DialogMessageBox", "Send Report");
    const QString keep = type == 10 ? QCoreApplication::translate("DialogMessageBox", "Cancel")
                                    : QCoreApplication::translate("DialogMessageBox", "Don't Send");
    // The three values are filled in by one arg call, so a percent sequence inside a file path is
    // not taken for a later placeholder.
    return QCoreApplication::translate(
               "DialogMessageBox",
               "Nothing has been sent. A report to our Support Team would carry %1, the program version and a "
               "description of this system (operating system, language, processor type and screen size).\nPress "
               "\"%2\" to send it; \"%3\" or closing this box sends nothing.")
        .arg(carried, send, keep);
}

int ShowMessageBoxWithDetails(const QString& text, int type, const QString& errorCode, const QString& attachmentPath,
                              QSize size)
{
    MessageRequest request;
    request.text = text;
    request.type = type;
    request.errorCode = errorCode;
    request.attachmentPath = attachmentPath;
    request.size = size;
    // The notice must be in the request before it is presented, since the user decides on the
    // basis of it.
    if (IsReportType(type))
        request.reportNotice = ReportNoticeText(type, errorCode, attachmentPath);
    const std::optional<int> result = PresentMessage(request);
    if (IsReportType(type))
        SendReportIfAccepted(request, result);
    // For a type 9 box that wasn't shown this gives 2 with boxes enabled but no presenter, and 0
    // with boxes off; neither case sends a report.
    return result.value_or(UnshownAnswer(type));
}

int ShowTypedMessageBox(const QString& text, int type, QSize size)
{
    MessageRequest request;
    request.text = text;
    request.type = type;
    request.size = size;
    const std::optional<int> result = PresentMessage(request);
    // The presenter's result is ignored here, so closing such a box and pressing its button look
    // the same to the caller.
    if (IsOkOnlyType(type))
        return 0;
    return result.value_or(UnshownAnswer(type));
}

bool IsMessageSuppressed(const QString& settingsKey)
{
    // Without a key there is nothing to look up, so the message can't be suppressed.
    if (settingsKey.isEmpty())
        return false;
    // A default QSettings uses the application's organization and name, which must be set before
    // this call. A missing or non-numeric value converts to 0, so the box is shown.
    QSettings settings;
    settings.beginGroup(QStringLiteral("messagebox"));
    // The box stores the check state: 2 is checked.
    return settings.value(settingsKey).toInt() == 2;
}

} // namespace Quilvane
