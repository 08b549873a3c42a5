/*
 * Shows the name of the wizard's fabric in a label and has no input to check or store. ResetPage
 * reads the name from the fabric, while SetFabricName changes the label alone.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_NewFabric.h"

#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

PPEWizardPage_NewFabric::PPEWizardPage_NewFabric(PPEMainWidget* owner) : PPEWizardPage(owner)
{
    setupUi(this);
    setStyleSheet(QStringLiteral("QWidget#widgetGuide {background: %1;}QWidget#widgetInput {background: %1;}")
                      .arg(ColorAndStyleSheet::GetInstance()->ppeBg2DepthColor));
    SetScaledStyleSheet(labelTitle, QStringLiteral("font:18px; color: #ffffff;"));
    // A fabric name is the user's text, never markup.
    labelFabricName->setTextFormat(Qt::PlainText);
}

PPEWizardPage_NewFabric::~PPEWizardPage_NewFabric() = default;

void PPEWizardPage_NewFabric::ResetPage()
{
    const std::shared_ptr<Fabric> fabric = GetOwner() != nullptr ? GetOwner()->GetFabric() : nullptr;
    // Without a fabric the label is emptied, so the name of an earlier one does not stay.
    labelFabricName->setText(fabric ? fabric->GetFabricName() : QString());
}

bool PPEWizardPage_NewFabric::IsPageComplete()
{
    return true;
}

void PPEWizardPage_NewFabric::EnterPage()
{
    // Reads the name again on entry; a text set through SetFabricName gives way to the fabric's
    // own name.
    ResetPage();
}

// The name is stored by the header's editor; the kind has no input here.
void PPEWizardPage_NewFabric::CommitPage() {}

void PPEWizardPage_NewFabric::SetFabricName(QString name)
{
    labelFabricName->setText(name);
}

void PPEWizardPage_NewFabric::GetFabricTypeAngles(double& first, double& second) const
{
    // Both outputs are written on every call, so callers need not initialise them.
    first = 0.0;
    second = 0.0;
}

QString PPEWizardPage_NewFabric::GetShownFabricName() const
{
    return labelFabricName->text();
}

} // namespace Quilvane
