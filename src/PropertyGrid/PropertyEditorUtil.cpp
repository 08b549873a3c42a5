#include "PropertyGrid/PropertyEditorUtil.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqSubPropertyItemT.h"
#include "Source/Ingredient/Element/Element.h"

namespace Quilvane {

namespace {

// Title and label rows are one line of fixed height.
constexpr int kLabelRowHeight = 25;
constexpr int kMaximumExtent = 16777215;

// A page's size before the dock lays it out.
constexpr int kPageWidth = 265;
constexpr int kPageHeight = 10;

void SetPreferredKeepingHeightForWidth(QWidget* widget, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

QLabel* MakeRowLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    SetPreferredKeepingHeightForWidth(label, QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setMinimumSize(0, kLabelRowHeight);
    label->setMaximumSize(kMaximumExtent, kLabelRowHeight);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

PropertyEditorUtil::~PropertyEditorUtil() = default;

void PropertyEditorUtil::SetSelection(const std::vector<Element*>& elements)
{
    selection = elements;
    SortUniqueSelection(selection);
    if (selection.empty())
        return;
    for (KqSubPropertyItemT* editor : editors) {
        // The window stops some rows from following the selection (the
        // particle distance while the cloth plays).
        if (editor->GetRow() == nullptr || editor->GetRow()->IsUpdateEnabled())
            editor->SetElements(selection);
    }
}

void PropertyEditorUtil::SetElementType(int type)
{
    for (KqSubPropertyItemT* editor : editors)
        editor->SetElementType(type);
    for (PropertyEditorUtil* child : childPages)
        child->SetElementType(type);
}

void PropertyEditorUtil::SortUniqueSelection(std::vector<Element*>& elements)
{
    elements.erase(std::remove(elements.begin(), elements.end(), nullptr), elements.end());
    std::sort(elements.begin(), elements.end(),
              [](const Element* a, const Element* b) { return a->GetID() < b->GetID(); });
    elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
}

void PropertyEditorUtil::SetupPage(QWidget* page, const QString& objectName, bool scroll)
{
    if (page->objectName().isEmpty() && !objectName.isEmpty())
        page->setObjectName(objectName);
    page->resize(kPageWidth, kPageHeight);
    page->setContextMenuPolicy(Qt::NoContextMenu);
    SetPreferredKeepingHeightForWidth(page, QSizePolicy::Preferred, QSizePolicy::Preferred);
    page->setMinimumSize(0, 0);

    if (!scroll) {
        baseLayout = new QVBoxLayout(page);
        baseLayout->setObjectName(QStringLiteral("BaseLayout"));
        baseLayout->setSpacing(0);
        baseLayout->setContentsMargins(0, 0, 0, 0);
        rowParent = page;
        return;
    }

    horizontalLayout = new QHBoxLayout(page);
    horizontalLayout->setObjectName(QStringLiteral("HorizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 1, 0, 1);

    scrollArea = new QScrollArea(page);
    scrollArea->setObjectName(QStringLiteral("ScrollArea"));
    scrollArea->setContextMenuPolicy(Qt::NoContextMenu);
    SetPreferredKeepingHeightForWidth(scrollArea, QSizePolicy::Preferred, QSizePolicy::Preferred);
    scrollArea->setMinimumSize(0, 0);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);

    scrollContents = new QWidget();
    scrollContents->setObjectName(QStringLiteral("ScrollAreaWidgetContents"));
    scrollContents->setGeometry(0, 0, kPageWidth, kPageHeight);
    SetPreferredKeepingHeightForWidth(scrollContents, QSizePolicy::Preferred, QSizePolicy::Preferred);
    scrollContents->setMinimumSize(0, 0);

    verticalLayout = new QVBoxLayout(scrollContents);
    verticalLayout->setObjectName(QStringLiteral("VerticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(8, 0, 6, 0);

    baseLayout = new QVBoxLayout();
    baseLayout->setObjectName(QStringLiteral("BaseLayout"));
    baseLayout->setSpacing(0);
    baseLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addLayout(baseLayout, 0);

    scrollArea->setWidget(scrollContents);
    horizontalLayout->addWidget(scrollArea, 0);
    rowParent = scrollContents;
}

KqPropertyItem* PropertyEditorUtil::AddTitleRow(const QString& title, const QString& color)
{
    return CreateTitleItem(baseLayout, title, rowParent, color);
}

KqPropertyItem* PropertyEditorUtil::AddTitleRow(QBoxLayout* layout, const QString& title, const QString& color)
{
    return CreateTitleItem(layout, title, rowParent, color);
}

KqPropertyItem* PropertyEditorUtil::CreateTitleItem(QBoxLayout* layout, const QString& title, QWidget* labelParent,
                                                    const QString& color)
{
    QLabel* label = MakeRowLabel(title, labelParent);
    if (!color.isEmpty())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    auto* row = new KqPropertyItem(nullptr);
    row->AddContentWidget(label);
    AddBoxedWidget(row, layout);
    return row;
}

KqPropertyItem* PropertyEditorUtil::WrapEditor(QWidget* editor)
{
    auto* row = new KqPropertyItem(editor);
    row->AddContentWidget(editor);
    return row;
}

bool PropertyEditorUtil::Register(QWidget* editor, bool reg)
{
    if (!reg)
        return false;
    auto* item = dynamic_cast<KqSubPropertyItemT*>(editor);
    if (item == nullptr)
        return false;
    item->SetPageContext(context);
    editors.push_back(item);
    return true;
}

void PropertyEditorUtil::AddSubItem(KqPropertyItem* parentRow, QWidget* child)
{
    if (explicitMargins)
        parentRow->AddSubItem(child, leftMargin, rightMargin);
    else
        parentRow->AddSubItem(child);
}

void PropertyEditorUtil::SetExplicitMargins(int left, int right)
{
    leftMargin = left;
    rightMargin = right;
    explicitMargins = true;
}

KqPropertyItem* PropertyEditorUtil::AddPropertyRow(KqPropertyItem* parentRow, QWidget* editor, bool reg)
{
    KqPropertyItem* row = WrapEditor(editor);
    AddSubItem(parentRow, row);
    Register(editor, reg);
    return row;
}

KqPropertyItem* PropertyEditorUtil::AddPropertyRowWithoutExpander(KqPropertyItem* parentRow, QWidget* editor, bool reg)
{
    KqPropertyItem* row = AddPropertyRow(parentRow, editor, reg);
    row->HideTreeController();
    return row;
}

KqPropertyItem* PropertyEditorUtil::AddNamedPropertyRow(KqPropertyItem* parentRow, QWidget* editor, const QString& name,
                                                        bool reg)
{
    KqPropertyItem* row = WrapEditor(editor);
    if (explicitMargins)
        parentRow->AddSubItem(row, leftMargin, rightMargin);
    else
        parentRow->AddSubItem(row, name);
    Register(editor, reg);
    return row;
}

KqPropertyItem* PropertyEditorUtil::AddLabelRow(KqPropertyItem* parentRow, const QString& text)
{
    QLabel* label = MakeRowLabel(text, rowParent);
    auto* row = new KqPropertyItem(label);
    row->AddContentWidget(label);
    AddSubItem(parentRow, row);
    return row;
}

void PropertyEditorUtil::AddChildWidget(KqPropertyItem* parentRow, QWidget* widget)
{
    AddSubItem(parentRow, widget);
    if (auto* page = dynamic_cast<PropertyEditorUtil*>(widget))
        childPages.push_back(page);
}

KqPropertyItem* PropertyEditorUtil::AddRow(QWidget* editor, bool reg)
{
    return AddBoxedPropertyRow(editor, baseLayout, reg);
}

KqPropertyItem* PropertyEditorUtil::AddBoxedPropertyRow(QWidget* editor, QBoxLayout* layout, bool reg)
{
    KqPropertyItem* row = WrapEditor(editor);
    AddBoxedWidget(row, layout);
    Register(editor, reg);
    return row;
}

KqPropertyItem* PropertyEditorUtil::AddTaggedPropertyRow(QWidget* editor, QBoxLayout* layout, int tag, bool reg)
{
    KqPropertyItem* row = WrapEditor(editor);
    AddBoxedWidget(row, layout);
    if (Register(editor, reg))
        tags.push_back(tag);
    return row;
}

void PropertyEditorUtil::AddBoxedWidget(QWidget* widget, QBoxLayout* layout)
{
    auto* box = new QVBoxLayout();
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(widget, 0);
    layout->addLayout(box, 0);
}

void PropertyEditorUtil::AddSpacerLayout(QBoxLayout* layout)
{
    spacerLayout = new QVBoxLayout();
    spacerLayout->setSpacing(0);
    spacerLayout->setObjectName(QStringLiteral("SpacerLayout"));
    spacerItem = new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    spacerLayout->addItem(spacerItem);
    layout->addLayout(spacerLayout, 0);
}

void PropertyEditorUtil::AddSpacer()
{
    AddSpacerLayout(baseLayout);
}

void PropertyEditorUtil::RefreshCheckRow(KqPropertyItem* row, KqSubPropertyItemT* checkBox)
{
    if (row == nullptr || checkBox == nullptr || !checkBox->ControlsSubItems())
        return;
    if (row->isVisible() && checkBox->IsChecked()) {
        if (row->IsExpanded())
            row->UpdateBackgroundImage();
        else
            row->CollapseSubItems();
    } else {
        // Folds the sub-items and shows the blank indicator.
        row->ShowSubItemAndTreeController(false);
    }
}

void PropertyEditorUtil::ReinsertRowLayout(KqPropertyItem* row, QWidget* child, int index)
{
    if (row != nullptr)
        row->InsertSubItemLayout(child, index);
}

void PropertyEditorUtil::RemoveRowLayout(KqPropertyItem* row, QWidget* child)
{
    if (row != nullptr)
        row->RemoveSubItemLayout(child);
}

} // namespace Quilvane
