#include "PropertyGrid/FabricSelectorWidget.h"

namespace Quilvane {

FabricSelectorWidget::FabricSelectorWidget(const PropertyPageContext& pageContext, QWidget* parent, int kind)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , kind(kind)
{
    SetupForm();
    UpdateLabel();
    ConnectCombo(true);
}

FabricSelectorWidget::~FabricSelectorWidget() = default;

void FabricSelectorWidget::SetSelection(const std::vector<Element*>& elements)
{
    elementList = elements;
    setVisible(!elements.empty());
}

uint32_t FabricSelectorWidget::GetEntryItemId(int entry) const
{
    if (entry < 0 || entry >= comboBoxFabricList->count())
        return 0;
    return comboBoxFabricList->itemData(entry).toUInt();
}

void FabricSelectorWidget::OnChangeFabric(int entry)
{
    (void)entry;
}

void FabricSelectorWidget::SetupForm()
{
    setupUi(this);
}

void FabricSelectorWidget::UpdateLabel() {}

void FabricSelectorWidget::FillEntries() {}

int FabricSelectorWidget::FindShownEntry(Element* element) const
{
    (void)element;
    return -1;
}

void FabricSelectorWidget::ConnectCombo(bool on)
{
    disconnect(comboBoxFabricList, &QComboBox::currentIndexChanged, this, &FabricSelectorWidget::OnChangeFabric);
    if (on)
        connect(comboBoxFabricList, &QComboBox::currentIndexChanged, this, &FabricSelectorWidget::OnChangeFabric);
}

} // namespace Quilvane
