#include "Dialog/KqListWidget.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPixmap>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

namespace {

constexpr int kThumbnailSize = 37;

QIcon IconOf(const QImage& image)
{
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

KqListWidget::KqListWidget(QWidget* container, MainFrameBase* mainFrame, int typeCode, ElementSource source,
                           ThumbnailSource thumbnail)
    : QWidget(container)
    , typeCode(typeCode)
    , mainFrame(mainFrame)
    , source(std::move(source))
    , thumbnail(std::move(thumbnail))
{
    setObjectName(QStringLiteral("KqListWidget"));
    auto* layout = new QGridLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("List"));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
    list->setUniformItemSizes(true);
    layout->addWidget(list, 0, 0);
    connect(list, &QListWidget::itemSelectionChanged, this, &KqListWidget::OnSelectionChanged);
}

KqListWidget::~KqListWidget() = default;

Element* KqListWidget::GetItemElement(int row) const
{
    const QListWidgetItem* item = list->item(row);
    if (item == nullptr)
        return nullptr;
    const auto id = item->data(Qt::UserRole).value<uint32_t>();
    Element* element = UIDElement::GetInstance()->Find(id);
    return element != nullptr && element->GetType() == typeCode ? element : nullptr;
}

int KqListWidget::GetItemIndexOfElement(const Element* element) const
{
    if (element == nullptr)
        return -1;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).value<uint32_t>() == element->GetID())
            return row;
    return -1;
}

void KqListWidget::RefreshList()
{
    rebuilding = true;
    list->clear();
    const std::vector<Element*> elements = source ? source() : std::vector<Element*>();
    for (Element* element : elements) {
        if (element == nullptr)
            continue;
        auto* item = new QListWidgetItem(element->GetName(), list);
        item->setData(Qt::UserRole, QVariant::fromValue<uint32_t>(element->GetID()));
        if (thumbnail)
            item->setIcon(IconOf(thumbnail(*element)));
        item->setSelected(element->IsSelected());
    }
    rebuilding = false;
}

void KqListWidget::UpdateItemNames()
{
    for (int row = 0; row < list->count(); ++row)
        if (const Element* element = GetItemElement(row))
            list->item(row)->setText(element->GetName());
}

void KqListWidget::UpdateItemThumbnails()
{
    if (!thumbnail)
        return;
    for (int row = 0; row < list->count(); ++row)
        if (const Element* element = GetItemElement(row))
            list->item(row)->setIcon(IconOf(thumbnail(*element)));
}

void KqListWidget::OnSelectionChanged()
{
    if (rebuilding)
        return;
    std::vector<Element*> chosen;
    for (int row = 0; row < list->count(); ++row) {
        Element* element = GetItemElement(row);
        if (element == nullptr)
            continue;
        if (list->item(row)->isSelected()) {
            element->SelectUnlessLinkedSelected();
            chosen.push_back(element);
        } else {
            element->Deselect();
        }
    }
    if (mainFrame != nullptr && !chosen.empty())
        mainFrame->ShowProperties(chosen);
}

} // namespace Quilvane
