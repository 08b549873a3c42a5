#pragma once

#include <utility>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "FileDialog/FileDialogUtility.h"

class QEvent;

namespace Quilvane {

// Page 9: the picture of the fabric's front face, from an image or a material
// file; every change marks the fabric not saved.
class PPEWizardPage_Texture : public PPEWizardPage {
    Q_OBJECT
public:
    explicit PPEWizardPage_Texture(PPEMainWidget* owner);
    ~PPEWizardPage_Texture() override;

    void ResetPage() override;
    void EnterPage() override;

    // Answers the open-file question in place of the platform dialog.
    void SetOpenFileAsker(OpenFileAsker asker) { openFileAsker = std::move(asker); }

public Q_SLOTS:
    void OnDeleteTextureImage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OpenFileAsker openFileAsker;
};

} // namespace Quilvane
