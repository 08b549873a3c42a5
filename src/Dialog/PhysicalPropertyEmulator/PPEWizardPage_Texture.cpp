#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Texture.h"

#include <QEvent>

namespace Quilvane {

PPEWizardPage_Texture::PPEWizardPage_Texture(PPEMainWidget* owner) : PPEWizardPage(owner) {}

PPEWizardPage_Texture::~PPEWizardPage_Texture() = default;

void PPEWizardPage_Texture::ResetPage() {}

void PPEWizardPage_Texture::EnterPage() {}

void PPEWizardPage_Texture::OnDeleteTextureImage() {}

bool PPEWizardPage_Texture::eventFilter(QObject* watched, QEvent* event)
{
    return PPEWizardPage::eventFilter(watched, event);
}

} // namespace Quilvane
