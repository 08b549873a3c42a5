#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"

#include <QEvent>
#include <QPaintEvent>

#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

PPEMainWidget::PPEMainWidget(const DialogContext& dialogContext, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , context(dialogContext)
{
}

PPEMainWidget::~PPEMainWidget() = default;

void PPEMainWidget::StartNewFabric() {}

bool PPEMainWidget::ConfirmModeChange()
{
    return true;
}

void PPEMainWidget::DiscardFabric() {}

std::shared_ptr<Fabric> PPEMainWidget::GetFabric() const
{
    return fabric;
}

void PPEMainWidget::RenameFabric(const QString& /*name*/) {}

void PPEMainWidget::SetFabricSaved(bool fabricSaved)
{
    saved = fabricSaved;
}

void PPEMainWidget::SetProgress(const QString& /*text*/, int /*percent*/) {}

void PPEMainWidget::GetSwatchLength(double& /*millimetres*/) const {}

void PPEMainWidget::GoToPage(int /*index*/) {}

void PPEMainWidget::UpdateStepBar(int /*index*/) {}

void PPEMainWidget::UpdateButtons(int /*index*/) {}

void PPEMainWidget::CancelFabricNameEdit() {}

int PPEMainWidget::GetCurrentPageIndex() const
{
    return -1;
}

PPEWizardPage* PPEMainWidget::GetPage(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= pages.size())
        return nullptr;
    return pages[static_cast<size_t>(index)];
}

void PPEMainWidget::OnChangedFabName() {}

void PPEMainWidget::OnClickedBackButton() {}

void PPEMainWidget::OnClickedRestartButton() {}

void PPEMainWidget::OnClickedNextButton() {}

void PPEMainWidget::OnClickedTutorialButton() {}

bool PPEMainWidget::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

void PPEMainWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}

void PPEMainWidget::CreatePages() {}

void PPEMainWidget::InitStyle() {}

void PPEMainWidget::ConnectSignals() {}

} // namespace Quilvane
