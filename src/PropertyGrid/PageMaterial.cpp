#include "PropertyGrid/PageMaterial.h"

#include <QGridLayout>
#include <QPainter>
#include <QStyleOption>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Material/Material.h"

namespace Quilvane {

PageMaterial::PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , faceLayout(faceLayout)
{
    InitMembers();
    BuildRows();
}

PageMaterial::PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, OwnerKind kind)
    : PageMaterial(pageContext, parent, faceLayout)
{
    this->kind = static_cast<int>(kind);
}

PageMaterial::PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, LayoutMode mode)
    : PageMaterial(pageContext, parent, faceLayout)
{
    this->mode = static_cast<int>(mode);
}

PageMaterial::PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, int index,
                           OwnerKind kind)
    : PageMaterial(pageContext, parent, faceLayout)
{
    this->kind = static_cast<int>(kind);
    faceIndex = index;
}

PageMaterial::PageMaterial(const PropertyPageContext& pageContext, QWidget* parent, bool faceLayout, int index,
                           OwnerKind kind, LayoutMode mode)
    : PageMaterial(pageContext, parent, faceLayout, index, kind)
{
    this->mode = static_cast<int>(mode);
}

PageMaterial::~PageMaterial() = default;

void PageMaterial::InitMembers()
{
    SetupPage(this, QStringLiteral("Material"), false);
    if (layout() == nullptr)
        new QGridLayout(this);
    setWindowFlags(Qt::FramelessWindowHint);
}

void PageMaterial::BuildRows() {}
void PageMaterial::BuildFaceTextureRows() {}
void PageMaterial::BuildPlainTextureRows() {}
void PageMaterial::BuildColorRows(bool) {}
void PageMaterial::BuildTextureTransformRow() {}
void PageMaterial::AddSameAsFrontRow() {}

void PageMaterial::SetSelection(const std::vector<Element*>& elements)
{
    PropertyEditorUtil::SetSelection(elements);
}

void PageMaterial::EnableChangeSignals(bool enable)
{
    notify = enable;
}

void PageMaterial::SetRowsEnabled(bool) {}
void PageMaterial::SetRowsVisible(bool) {}
void PageMaterial::HideTextureDeleteButton() {}

Material* PageMaterial::GetNormalMapMaterial() const
{
    return nullptr;
}

void PageMaterial::OnBasicColorPalette(QColor) {}
void PageMaterial::OnDesaturationTriggered(bool) {}
void PageMaterial::OnBumpModeTriggered(bool) {}
void PageMaterial::OnNormalMapTriggered(bool) {}
void PageMaterial::OnNormalMapImageTriggered(bool) {}
void PageMaterial::OnNormalmapTextureChanged() {}
void PageMaterial::OnKqEditColorTChange(KqColor) {}
void PageMaterial::OnKqEditImageTChange(QString) {}
void PageMaterial::OnCheckBoxTChange(bool) {}
void PageMaterial::OnSpinSliderTChange() {}
void PageMaterial::OnActiveCheckBox() {}
void PageMaterial::OnNormalIntensityChanged() {}
void PageMaterial::OnChangeMaterialType(int) {}
void PageMaterial::OnChangeRoughnessUIType(int) {}

std::vector<Material*> PageMaterial::CollectMaterials(const std::vector<Element*>&) const
{
    return {};
}

void PageMaterial::RefreshFaceTexture(const std::vector<Element*>&) {}
void PageMaterial::RefreshEditors(const std::vector<Element*>&) {}
void PageMaterial::RefreshNormalMap() {}
void PageMaterial::RefreshTextureTransform() {}
void PageMaterial::ShowTypeDependentRows(int) {}

void PageMaterial::paintEvent(QPaintEvent* event)
{
    (void)event;
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace Quilvane
