/*
 * Builds a message box from each request, runs it until it is closed, and returns its result code,
 * keeping a report's description for the caller to fetch afterwards.
 */
#include "KqWidget/DialogMessagePresenter.h"

#include "KqWidget/DialogMessageBox.h"

namespace Quilvane {

int DialogMessagePresenter::Show(const MessageRequest& request)
{
    DialogMessageBox box(request.text, request.type, nullptr, request.settingsKey, request.errorCode,
                         request.attachmentPath, request.size);
    if (!request.reportNotice.isEmpty())
        box.SetReportNotice(request.reportNotice);
    // Cleared before the early return, so a silenced message can't leave the previous report's
    // description behind.
    reportDescription.clear();
    // A message the user silenced stays unseen.
    if (box.IsDoNotShowAgainChecked())
        return 0;
    box.exec();
    if (box.IsReportMode())
        reportDescription = box.GetDescription();
    return box.GetResult();
}

void InstallDialogMessagePresenter()
{
    static DialogMessagePresenter presenter;
    SetMessagePresenter(&presenter);
}

} // namespace Quilvane
