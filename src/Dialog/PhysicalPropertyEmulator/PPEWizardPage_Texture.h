#pragma once

#include <utility>

#include <QString>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "FileDialog/FileDialogUtility.h"
#include "ui_PPEWizardPage_Texture.h"

class QEvent;

namespace Quilvane {

// Page 9: the picture of the fabric's front face, from an image or a material
// file; every change marks the fabric not saved.
class PPEWizardPage_Texture : public PPEWizardPage, private Ui::PPEWizardPage_Texture {
    Q_OBJECT
public:
    explicit PPEWizardPage_Texture(PPEMainWidget* owner);
    ~PPEWizardPage_Texture() override;

    void ResetPage() override;
    void EnterPage() override;

    // Answers the open-file question in place of the platform dialog.
    void SetOpenFileAsker(OpenFileAsker asker) { openFileAsker = std::move(asker); }
    // The file dialog in the folder of the last texture image, and the
    // chosen file applied; a cancel changes nothing.
    void OpenTextureImage();
    // An image becomes the front face's base-colour texture, an ".xtex"
    // description goes to the fabric's import; a file that gives no texture
    // changes nothing.
    void ApplyTextureFile(const QString& path);
    // The front face's texture, or without one the placeholder of the state
    // (0 none, 1 pointer over, 2 pressed; another state shows no new
    // picture); Delete is enabled only with a texture.
    void RefreshTexturePicture(int state);

public Q_SLOTS:
    void OnDeleteTextureImage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitStyle();

    OpenFileAsker openFileAsker;
};

} // namespace Quilvane
