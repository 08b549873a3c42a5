#pragma once

#include <QString>

#include "Source/Common/MessagePresenter.h"

namespace Quilvane {

// The program's message presenter: every message and question of the
// message helpers runs as a DialogMessageBox. A report box sends its report
// itself, on OK only, so the helpers leave the sending to it.
class DialogMessagePresenter : public MessagePresenter {
public:
    int Show(const MessageRequest& request) override;
    QString GetReportDescription() const override { return reportDescription; }
    bool SendsAcceptedReports() const override { return true; }

private:
    QString reportDescription;
};

// Installs the one presenter of the program (start-up).
void InstallDialogMessagePresenter();

} // namespace Quilvane
