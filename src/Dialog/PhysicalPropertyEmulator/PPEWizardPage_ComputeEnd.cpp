#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_ComputeEnd.h"

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

constexpr int kTextKind = 8;

} // namespace

PPEWizardPage_ComputeEnd::PPEWizardPage_ComputeEnd(PPEMainWidget* owner) : PPEWizardPage(owner)
{
    setupUi(this);
    setStyleSheet(QStringLiteral("QWidget {background: %1;}").arg(ColorAndStyleSheet::GetInstance()->ppeBg2DepthColor));
    // The fragment's "font-color" is no style property Qt knows: the label
    // takes the white of the guide texts from its own sheet.
    SetScaledStyleSheet(labelGuide, QStringLiteral("color: #ffffff;"));
    SetScaledText(labelGuide, kTextKind,
                  GuideHtml({QObject::tr("The calculation is complete."), QObject::tr("Click 'Next' to continue.")}));
}

PPEWizardPage_ComputeEnd::~PPEWizardPage_ComputeEnd() = default;

} // namespace Quilvane
