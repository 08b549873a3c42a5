/*
 * Styles a fixed page of text once in its constructor and answers the wizard's page calls without
 * keeping any state.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Overview.h"

#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

PPEWizardPage_Overview::PPEWizardPage_Overview(PPEMainWidget* owner) : PPEWizardPage(owner)
{
    // Has to come first: it creates labelTitle and the two widgets that the style sheet names.
    setupUi(this);
    setStyleSheet(QStringLiteral("QWidget#widgetGuide {background: %1;}QWidget#widgetInput {background: %1;}")
                      .arg(ColorAndStyleSheet::GetInstance()->ppeBg2DepthColor));
    SetScaledStyleSheet(labelTitle, QStringLiteral("font:18px; color: #ffffff;"));
}

PPEWizardPage_Overview::~PPEWizardPage_Overview() = default;

// The page shows the steps only: nothing to empty, check or store.
void PPEWizardPage_Overview::ResetPage() {}

bool PPEWizardPage_Overview::IsPageComplete()
{
    return true;
}

void PPEWizardPage_Overview::EnterPage() {}

void PPEWizardPage_Overview::CommitPage() {}

} // namespace Quilvane
