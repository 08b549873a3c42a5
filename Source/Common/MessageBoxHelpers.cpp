/*
 * Turns each call into a MessageRequest and sends it down one path, where it is either logged or
 * shown by the installed presenter. A box that was not shown yields no value, which PresentMessage
 * passes on and the other functions turn into 0. For report types an accepted box also leads to a
 * report being sent before the answer is returned.
 */
#include "Source/Common/MessageBoxHelpers.h"

#include <QDebug>
#include <QSettings>

#include "Source/Common/ReportSender.h"
#include "Source/Ingredient/Library.h"

namespace Quilvane {

namespace {

// Decides only the log level: these types are logged as information, all others as warnings.
bool IsInformationType(int type)
{
    return type == 0 || type == 1 || type == 25 || type == 26 || type == 33;
}

bool IsReportType(int type)
{
    return type == 9 || type == 10;
}

// A message nobody sees still leaves a trace in the log.
void LogMessage(const MessageRequest& request)
{
    QString line = QStringLiteral("Message (type %1").arg(request.type);
    if (!request.errorCode.isEmpty())
        line += QStringLiteral(", code ") + request.errorCode;
    if (!request.attachmentPath.isEmpty())
        line += QStringLiteral(", file ") + request.attachmentPath;
    line += QStringLiteral("): ") + request.text;
    if (IsInformationType(request.type))
        qInfo().noquote() << line;
    else
        qWarning().noquote() << line;
}

std::optional<int> Present(const MessageRequest& request, bool suspendViewInteraction)
{
    Library* library = Library::GetInstance();
    MessagePresenter* presenter = GetMessagePresenter();
    if (!library->AreMessageBoxesEnabled() || !presenter) {
        LogMessage(request);
        // No value instead of 0, because 0 is also the accepting button and an unseen report box
        // must not count as accepted.
        return std::nullopt;
    }
    if (!suspendViewInteraction)
        return presenter->Show(request);

    // The views must not react to input while the box runs its own loop.
    const bool interaction = library->IsViewInteractionEnabled();
    // The former state is put back afterwards instead of simply switching on, so a box opened
    // while interaction was already off leaves it off.
    library->SetViewInteractionEnabled(false);
    const int result = presenter->Show(request);
    // The Library may have been replaced while the box ran its loop.
    Library::GetInstance()->SetViewInteractionEnabled(interaction);
    return result;
}

// A report goes out only when the user pressed the accepting button of a
// report box that was really shown.
void SendReportIfAccepted(const MessageRequest& request, const std::optional<int>& result)
{
    if (!result || *result != 0)
        return;
    ReportSender* sender = Library::GetInstance()->GetReportSender();
    if (!sender)
        return;
    ErrorReport report;
    report.message = request.text;
    report.errorCode = request.errorCode;
    // The presenter is looked up again after the box has closed; without one the report goes out
    // with no description.
    if (MessagePresenter* presenter = GetMessagePresenter())
        report.description = presenter->GetReportDescription();
    if (!request.attachmentPath.isEmpty())
        report.attachments.append(request.attachmentPath);
    sender->Send(report);
}

} // namespace

std::optional<int> PresentMessage(const MessageRequest& request)
{
    return Present(request, false);
}

int ShowMessageBox(const QString& text, QSize size)
{
    MessageRequest request;
    request.text = text;
    request.type = 0;
    request.size = size;
    // The result is dropped, as an information box has nothing to choose.
    Present(request, true);
    return 0;
}

int ShowMessageBoxUnlessSuppressed(const QString& text, int type, const QString& settingsKey, QSize size)
{
    // Comes before the type check, so with boxes off even type 3 answers 0 and not 1, and nothing
    // is logged on this path.
    if (!Library::GetInstance()->AreMessageBoxesEnabled())
        return 0;
    const bool information = type == 1 || type == 26;
    const bool question = type == 5 || type == 15;
    if (!information && !question)
        return 1;
    if (IsMessageSuppressed(settingsKey))
        return 0;

    MessageRequest request;
    request.text = text;
    request.type = type;
    request.settingsKey = settingsKey;
    request.size = size;
    const std::optional<int> result = PresentMessage(request);
    // A question answered with 1 gives 1, and one that could not be shown gives 0; an information
    // type gives 0 whatever the box returned.
    return question ? result.value_or(0) : 0;
}

int ShowMessageBoxWithDetails(const QString& text, int type, const QString& errorCode,
                              const QString& attachmentPath, QSize size)
{
    MessageRequest request;
    request.text = text;
    request.type = type;
    request.errorCode = errorCode;
    request.attachmentPath = attachmentPath;
    request.size = size;
    const std::optional<int> result = PresentMessage(request);
    // Uses the optional result and not the final 0, which would hide whether the box was shown.
    if (IsReportType(type))
        SendReportIfAccepted(request, result);
    return result.value_or(0);
}

int ShowTypedMessageBox(const QString& text, int type, QSize size)
{
    MessageRequest request;
    request.text = text;
    request.type = type;
    request.size = size;
    const std::optional<int> result = PresentMessage(request);
    // Type 2 gives 0 even if the box returned 1, while type 5 would hand that 1 on.
    if (type == 0 || type == 2 || type == 25 || type == 33)
        return 0;
    return result.value_or(0);
}

bool IsMessageSuppressed(const QString& settingsKey)
{
    // A message without a key cannot be silenced.
    if (settingsKey.isEmpty())
        return false;
    // A key that was never stored reads as 0, so its message is shown until the user silences it.
    QSettings settings;
    settings.beginGroup(QStringLiteral("messagebox"));
    // The box stores the check state: 2 is checked.
    return settings.value(settingsKey).toInt() == 2;
}

} // namespace Quilvane
