#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "ui_PPEWizardPage_Progress.h"

namespace Quilvane {

// Page 7: the computation's progress text and bar while it runs. The page
// takes no input: its Cancel button stays hidden, as a run cannot stop.
class PPEWizardPage_Progress : public PPEWizardPage, private Ui::PPEWizardPage_Progress {
    Q_OBJECT
public:
    explicit PPEWizardPage_Progress(PPEMainWidget* owner);
    ~PPEWizardPage_Progress() override;

    void ResetPage() override;
    void SetProgress(const QString& text, int percent) override;

    // What the page shows, for the wizard's tests.
    QString GetProgressText() const;
    int GetShownPercent() const { return shownPercent; }

private:
    void InitStyle();
    // A bar cap at the interface scale; null for a missing picture.
    QPixmap ScaledCap(const QImage& image) const;

    // -1 while the bar is cleared.
    int shownPercent = -1;
};

} // namespace Quilvane
