/*
 * Keeps a column of row widgets in step with a library that it reaches solely through overridable
 * hooks such as GetElementCount and IsElementSelected. A row number and an element position are
 * different things, because unlisted elements get no row; itemElements holds the position for each
 * row, and slots translate through it before they call a hook. Changes usually run from a row's
 * signal through a slot to a hook and end in RebuildItems, which discards the rows and reads
 * everything again. The selection lives in the rows' flags, in the selection vector and behind the
 * hooks, and anchorRow remembers where a Shift range starts.
 */
#include "Dialog/KqListWidget.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/ViewDrops.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

constexpr QSize kIconFileSize(1000, 1000);

// Without a disabled picture, Qt derives the greyed version from the normal one.
QIcon IconOf(const char* normal, const char* disabled = nullptr)
{
    QIcon icon;
    icon.addFile(QString::fromLatin1(normal), kIconFileSize, QIcon::Normal);
    if (disabled != nullptr)
        icon.addFile(QString::fromLatin1(disabled), kIconFileSize, QIcon::Disabled);
    return icon;
}

int HorizontalMargins(const QLayout* layout)
{
    if (layout == nullptr)
        return 0;
    const QMargins margins = layout->contentsMargins();
    return margins.left() + margins.right();
}

} // namespace

// With nothing to show the main frame is not called, so an empty selection does not itself clear
// the property editor.
void ShowElementsInPropertyEditor(MainFrameBase* mainFrame, const std::vector<Element*>& elements)
{
    if (mainFrame != nullptr && !elements.empty())
        mainFrame->ShowElementProperties(elements);
}

// No rows are built here: the hooks that supply them are overridden in derived classes, which do
// not exist yet while this constructor runs. typeCode is still 0 and must be set before the first
// rebuild, since each row receives it when it is created. The container is stored before
// AdjustWidths, which reads it.
KqListWidget::KqListWidget(QWidget* container, MainFrameBase* mainFrame)
    : QWidget(nullptr)
    , KqResizingWidgetInterface(this)
{
    setupUi(this);
    InitButtons();
    setAcceptDrops(true);
    typeCode = 0;
    firstRowProtected = false;
    showDefaultMark = true;
    canAssign = false;
    this->container = container;
    this->mainFrame = mainFrame;
    AdjustWidths();
    connect(pushButtonAdd, &QPushButton::clicked, this, &KqListWidget::OnAdd);
    connect(pushButtonCopy, &QPushButton::clicked, this, &KqListWidget::OnCopy);
    connect(pushButtonAssign, &QPushButton::clicked, this, &KqListWidget::OnAssign);
    ApplyStyle();
}

KqListWidget::~KqListWidget() = default;

void KqListWidget::InitButtons()
{
    // The names the application's list-button style sheet addresses.
    pushButtonAdd->setObjectName(QStringLiteral("addButton"));
    pushButtonCopy->setObjectName(QStringLiteral("copyButton"));
    pushButtonAssign->setObjectName(QStringLiteral("assignButton"));
    defaultRow = 0;
    thumbnailWidth = 37;
    thumbnailHeight = 37;
    ClearItems();
    pushButtonAdd->setIcon(IconOf(":/Quilvanix/Resources/Property/icon_add_none.svg"));
    pushButtonCopy->setIcon(IconOf(":/Quilvanix/Resources/Property/icon_copy_none.svg",
                                   ":/Quilvanix/Resources/Property/icon_copy_disable.svg"));
    pushButtonAssign->setIcon(IconOf(":/Quilvanix/Resources/Property/icon_assignplus_none.svg",
                                     ":/Quilvanix/Resources/Property/icon_assignplus_disable.svg"));
    SetScaledIconSize(pushButtonAdd, ResizeKindPushButton, QSize(11, 11));
    SetScaledIconSize(pushButtonCopy, ResizeKindPushButton, QSize(12, 12));
    SetScaledIconSize(pushButtonAssign, ResizeKindPushButton, QSize(14, 13));
}

void KqListWidget::ApplyStyle()
{
    // Changing the window flags hides a widget that is already visible, so this belongs to
    // construction, before the list is shown.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    scrollArea->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme->bgBase1DepthColor));
    line->setStyleSheet(QStringLiteral("QFrame {border: none; background-image: url(%1); background-repeat: repeat-x;}")
                            .arg(theme->lineImagePath));
    line->setFrameShadow(QFrame::Plain);
}

// Applies to rows created from now on; existing ones keep their size until RebuildItems replaces
// them.
void KqListWidget::SetThumbnailSize(int width, int height)
{
    thumbnailWidth = width;
    thumbnailHeight = height;
}

// Asks the rows and not the library, so it also finds a mark that was put on the first row for
// want of a default element. Gives -1 when no row is marked.
int KqListWidget::FindDefaultItem() const
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (items[row] != nullptr && items[row]->isDefault)
            return row;
    return -1;
}

// Translates an element position into its row, or -1 if it has none. With elements 0 to 3 and
// element 1 not listed, itemElements is {0, 2, 3}, so element 2 is found in row 1.
int KqListWidget::GetItemIndexOfElement(int element) const
{
    for (int row = 0; row < GetItemCount() && row < static_cast<int>(itemElements.size()); ++row)
        if (itemElements[row] == element && items[row] != nullptr)
            return row;
    return -1;
}

// Appends to rows without emptying it first. The result ascends, and OnSelectOnItem relies on that
// when it takes front and back as the lowest and highest selected row.
void KqListWidget::GetSelectedItemIndices(std::vector<int>& rows) const
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (items[row] != nullptr && items[row]->selected)
            rows.push_back(row);
}

bool KqListWidget::HasSelectedItem() const
{
    return std::any_of(items.begin(), items.end(),
                       [](const KqListItemWidget* item) { return item != nullptr && item->selected; });
}

// Clears the flag on the rows and, through the hook, on their elements. The selection vector is
// left for the caller to replace.
void KqListWidget::ClearSelection()
{
    for (int row = 0; row < GetItemCount(); ++row) {
        KqListItemWidget* item = items[row];
        if (item == nullptr)
            continue;
        item->selected = false;
        item->UpdateStyle();
        SetElementSelected(GetItemElement(row), false);
    }
}

void KqListWidget::SetCopyEnabled(bool enabled)
{
    pushButtonCopy->setEnabled(enabled);
}

void KqListWidget::ScrollToEnd()
{
    QScrollBar* bar = scrollArea->verticalScrollBar();
    bar->setValue(bar->maximum());
}

// Switching a mark off leaves defaultRow as it is, and switching one on does not clear the
// previous row; callers go through the rows or clear the old one themselves.
void KqListWidget::MarkDefaultRow(int row, bool on)
{
    KqListItemWidget* item = GetItem(row);
    if (item == nullptr)
        return;
    item->SetDefault(on);
    if (on)
        defaultRow = row;
}

void KqListWidget::AddItemWidget()
{
    auto* item = new KqListItemWidget(this, typeCode, document);
    // Taken before the row is appended, so it equals the position that the row is about to get.
    item->index = GetItemCount();
    item->SetThumbnailWidth(thumbnailWidth);
    item->SetThumbnailHeight(thumbnailHeight);
    AddScaledWidgetEx(item, List, false, 0);
    items.push_back(item);
}

void KqListWidget::ClearItems()
{
    for (KqListItemWidget* item : items) {
        if (item == nullptr)
            continue;
        // Taken out of the layout at once, so that rows added before the deferred deletion do not
        // line up behind the old ones.
        List->removeWidget(item);
        // Deferred: the row whose signal is being handled may be one of them.
        item->deleteLater();
    }
    items.clear();
    itemElements.clear();
}

void KqListWidget::RemoveItemAt(int row)
{
    if (!IsValidItem(row))
        return;
    KqListItemWidget* item = items[row];
    List->removeWidget(item);
    item->deleteLater();
    items.erase(items.begin() + row);
    // A row made by AddItemWidget alone has no entry here, so the size is checked before the
    // matching element is removed.
    if (row < static_cast<int>(itemElements.size()))
        itemElements.erase(itemElements.begin() + row);
}

void KqListWidget::AddItemForElement(int element)
{
    const int row = GetItemCount();
    AddItemWidget();
    // Must directly follow the creation of the row, so that both vectors hold the same thing at
    // the same position.
    itemElements.push_back(element);
    KqListItemWidget* item = items[row];
    item->ShowFixCheck(showDefaultMark);
    item->ShowAssignButton(canAssign);
    item->SetName(GetElementName(element));
    // Built-in icon data wins over a thumbnail; the thumbnail is requested just when there is
    // none.
    if (const char* const* xpm = GetElementIconData(element))
        item->SetThumbnailXpm(xpm);
    else
        item->SetThumbnail(GetElementThumbnail(element));
    item->selected = IsElementSelected(element);
    item->UpdateStyle();
    item->onSelection = IsElementOnSelection(element);
    item->UpdateStyle();
    MarkDefaultRow(row, IsElementDefault(element));
}

// Starts from nothing and asks the hooks about every element. With elements 0 to 3, element 1 not
// listed and elements 0 and 3 selected, three rows result, selection becomes {0, 3} and anchorRow
// becomes 2, the row of element 3. The closing UpdateItemStates fills in what AddItemForElement
// leaves out, such as inUse.
void KqListWidget::RebuildItems()
{
    ClearItems();
    const int count = GetElementCount();
    selection.clear();
    // Has to be known before the loop, because AddItemForElement reads it to show or hide the
    // assign button of each new row.
    canAssign = IsAnyElementOnSelection();
    pushButtonAssign->setEnabled(canAssign);
    bool anyDefault = false;
    int lastSelected = -1;
    for (int element = 0; element < count; ++element) {
        if (!IsElementListed(element))
            continue;
        anyDefault = anyDefault || IsElementDefault(element);
        if (IsElementSelected(element)) {
            selection.push_back(element);
            lastSelected = element;
        }
        AddItemForElement(element);
    }
    anchorRow = lastSelected >= 0 ? GetItemIndexOfElement(lastSelected) : -1;
    if (!anyDefault && GetItemCount() > 0)
        items[0]->SetDefault(true);
    if (GetItemCount() > 0)
        items[0]->ShowDeleteButton(!firstRowProtected);
    SetCopyEnabled(HasSelectedItem());
    UpdateItemStates();
    ShowSelectionInPropertyEditor();
}

// Refreshes the existing rows in place, without creating or removing any. It suits changes of
// name, use, selection or default; when elements are added, removed or listed differently, the
// rows no longer match and RebuildItems is needed.
void KqListWidget::UpdateItemStates()
{
    canAssign = IsAnyElementOnSelection();
    pushButtonAssign->setEnabled(canAssign);
    bool anyDefault = false;
    for (int row = 0; row < GetItemCount(); ++row) {
        KqListItemWidget* item = items[row];
        if (item == nullptr)
            continue;
        const int element = GetItemElement(row);
        item->ShowFixCheck(showDefaultMark);
        item->ShowAssignButton(canAssign);
        item->SetName(GetElementName(element));
        const bool used = IsElementInUse(element);
        item->inUse = used;
        item->UpdateStyle();
        // An element in use offers no delete button, and its context menu follows suit.
        item->ShowDeleteButton(!used);
        item->selected = IsElementSelected(element);
        item->UpdateStyle();
        item->onSelection = IsElementOnSelection(element);
        item->UpdateStyle();
        const bool isDefault = IsElementDefault(element);
        anyDefault = anyDefault || isDefault;
        MarkDefaultRow(row, isDefault);
    }
    // Without a default element the mark falls to the row of element 0, if that is listed. This is
    // display alone: SetDefaultElement is not called.
    if (!anyDefault && GetItemCount() > 0)
        if (KqListItemWidget* first = GetItem(GetItemIndexOfElement(0)))
            first->SetDefault(true);
    // Comes after the loop so that a protected first row ends up without its delete button even
    // when its element is not in use.
    if (GetItemCount() > 0 && items[0] != nullptr)
        items[0]->ShowDeleteButton(!firstRowProtected);
    SetCopyEnabled(HasSelectedItem());
}

// Gives the name whatever width the row's other parts leave over. In a list 200 wide whose parts
// take 120, the name may use 80; if they take 230, the limit becomes 0, since a negative maximum
// is not valid. The list itself is then held within its container's margins.
void KqListWidget::AdjustWidths()
{
    for (KqListItemWidget* item : items) {
        if (item == nullptr)
            continue;
        const int used = item->textureImage->width() + item->horizontalSpacer_2->geometry().width() +
                         item->horizontalSpacer_3->geometry().width() + item->widget->width() +
                         HorizontalMargins(item->horizontalLayout);
        item->SetNameMaximumWidth(std::max(0, width() - used));
    }
    if (container == nullptr)
        return;
    setMaximumWidth(std::max(0, container->width() - HorizontalMargins(container->layout())));
    scrollAreaWidgetContents->setMaximumWidth(
        std::max(0, width() - HorizontalMargins(scrollAreaWidgetContents->layout())));
}

void KqListWidget::OnAdd()
{
    AddElement();
    // Counted after AddElement, so that a following Shift click extends from the last row then
    // present.
    anchorRow = GetItemCount() - 1;
}

void KqListWidget::OnCopy()
{
    std::vector<int> rows;
    GetSelectedItemIndices(rows);
    std::vector<int> elements;
    elements.reserve(rows.size());
    for (int row : rows)
        elements.push_back(GetItemElement(row));
    CopyElements(elements);
    RebuildItems();
    // Set after the rebuild, which moves the anchor to the last selected row by itself.
    anchorRow = GetItemCount() - 1;
}

void KqListWidget::OnAssign()
{
    AssignToNewElement();
}

// Moves the mark on screen first and lets pending events paint it, then makes the change through
// the hook. User input is held back meanwhile, so no second click can arrive between the two
// steps.
void KqListWidget::OnItemFix(int itemIndex)
{
    if (KqListItemWidget* previous = GetItem(defaultRow))
        previous->SetDefault(false);
    if (KqListItemWidget* item = GetItem(itemIndex))
        item->SetDefault(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    SetDefaultElement(GetItemElement(itemIndex));
    RebuildItems();
}

// The row is translated before the deletion; afterwards the positions behind it have shifted, and
// the rebuild renews the mapping.
void KqListWidget::OnItemDelete(int itemIndex)
{
    if (firstRowProtected && itemIndex == 0)
        return;
    DeleteElement(GetItemElement(itemIndex));
    RebuildItems();
}

// Collects all positions first and hands them over in one call, because deleting one by one would
// shift those still to come. With rows 0, 2 and 3 selected and the element of row 2 in use, just
// the element of row 3 is passed on.
void KqListWidget::OnDeleteAllSelectedItem(int /*itemIndex*/)
{
    std::vector<int> rows;
    GetSelectedItemIndices(rows);
    std::vector<int> elements;
    for (int row : rows) {
        // The first element is never deleted with a selection.
        if (row == 0)
            continue;
        const int element = GetItemElement(row);
        if (IsElementInUse(element))
            continue;
        elements.push_back(element);
    }
    DeleteElements(elements);
    RebuildItems();
}

void KqListWidget::OnItemReset(int itemIndex)
{
    ResetElement(GetItemElement(itemIndex));
}

void KqListWidget::OnChangedItemName(int itemIndex, QString& name)
{
    RenameElement(GetItemElement(itemIndex), name);
}

void KqListWidget::OnDropOnItemEvent(int itemIndex, QDropEvent* event)
{
    if (event == nullptr)
        return;
    const QStringList files = GetDroppedFilePaths(event->mimeData());
    if (files.isEmpty())
        return;
    // One row takes one file, so the first path counts and further ones are ignored.
    LoadFileIntoElement(files.first(), itemIndex);
    RebuildItems();
}

// Works out the selection before and after the click, both as element positions, and leaves the
// change itself to SelectElements. A right click inside the selection keeps it, Shift selects a
// range, Ctrl adds to what is there, and any other click selects the one row.
void KqListWidget::OnSelectOnItem(int itemIndex, int mouse, int eventModifier)
{
    const int defaultAt = FindDefaultItem();
    std::vector<int> before;
    GetSelectedItemIndices(before);
    const bool wasSelected = std::find(before.begin(), before.end(), itemIndex) != before.end();
    std::vector<int> beforeElements;
    beforeElements.reserve(before.size());
    for (int row : before)
        beforeElements.push_back(GetItemElement(row));

    const int defaultElement = GetItemElement(defaultAt);
    const int clickedElement = GetItemElement(itemIndex);
    const auto modifiers = static_cast<Qt::KeyboardModifiers>(eventModifier);

    // A right click keeps a selection the row belongs to, for its menu.
    if (mouse == Qt::RightButton && wasSelected) {
        SelectElements(beforeElements, beforeElements, defaultElement, clickedElement, true);
        return;
    }

    // The comparison is exact: Shift together with Ctrl does not select a range but is handled as
    // a plain click below.
    if (modifiers == Qt::ShiftModifier && !before.empty()) {
        int first = 0;
        int last = 0;
        // The range runs between the click and the far end of the old selection or the anchor.
        // With anchorRow 2 and row 2 selected, a click on row 5 gives rows 2 to 5, and one on row
        // 0 gives rows 0 to 2. The anchor stays put, so the next Shift click can extend from the
        // same place.
        if (itemIndex > anchorRow) {
            first = std::min(before.front(), anchorRow);
            last = itemIndex;
        } else {
            first = itemIndex;
            last = std::max(before.back(), anchorRow);
        }
        std::vector<int> after;
        // The anchor can be -1 when there is none, which would make first negative; the range then
        // starts at row 0.
        for (int row = std::max(first, 0); row <= last; ++row)
            if (IsValidItem(row))
                after.push_back(GetItemElement(row));
        selection = after;
        SelectElements(beforeElements, after, defaultElement, clickedElement, true);
        return;
    }

    // Shift gets this far just when nothing was selected, and then the old anchor is kept.
    if (modifiers != Qt::ShiftModifier)
        anchorRow = itemIndex;
    std::vector<int> after;
    // Ctrl starts from the old selection: with elements 1 and 3 selected, a click on element 5
    // gives {1, 3, 5}. Without Ctrl the result is {5}.
    if (modifiers == Qt::ControlModifier && !before.empty())
        after = beforeElements;
    after.push_back(clickedElement);
    ClearSelection();
    for (int element : after) {
        if (KqListItemWidget* item = GetItem(GetItemIndexOfElement(element))) {
            item->selected = true;
            item->UpdateStyle();
        }
    }
    // Lets the new highlight be painted before SelectElements does its work; user input waits, so
    // no other click can change the rows in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    selection = after;
    SelectElements(beforeElements, after, defaultElement, clickedElement, true);
    SetCopyEnabled(HasSelectedItem());
}

// The document's drop switch governs dragging as well. The exec call runs until the drop or its
// cancellation, and Qt then disposes of the drag object together with its data.
void KqListWidget::OnStartDrag(int itemIndex)
{
    if (!(document != nullptr && document->IsDropEnabled()))
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(CreateDragData(itemIndex));
    drag->exec(Qt::MoveAction);
}

// The format name is the type code and the content the element position, both as decimal text:
// element 3 of a list with code 42 travels as "3" under the format "42". ReadDraggedPosition is
// the counterpart, so the two must change together.
QMimeData* KqListWidget::CreateDragData(int itemIndex) const
{
    auto* data = new QMimeData;
    data->setData(QString::number(typeCode), QString::number(GetItemElement(itemIndex)).toUtf8());
    return data;
}

void KqListWidget::OnAssignItem(int itemIndex)
{
    AssignElement(GetItemElement(itemIndex));
}

// Accepts a drag just from a KqListWidget of the same type code; a drag from another application
// has no source object and is refused. The number must lie below elementCount, so "5" fails for a
// library of 5 elements. The position is written on success alone, and the caller's value survives
// a refusal.
bool KqListWidget::ReadDraggedPosition(const QMimeData* data, const QObject* source, int typeCode, int elementCount,
                                       int& position)
{
    const auto* list = qobject_cast<const KqListWidget*>(source);
    if (data == nullptr || list == nullptr || list->GetTypeCode() != typeCode)
        return false;
    const QString format = QString::number(typeCode);
    if (!data->hasFormat(format))
        return false;
    bool ok = false;
    const int value = QString::fromUtf8(data->data(format)).trimmed().toInt(&ok, 10);
    if (!ok || value < 0 || value >= elementCount)
        return false;
    position = value;
    return true;
}

void KqListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AdjustWidths();
}

void KqListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if ((document != nullptr && document->IsDropEnabled()))
        event->acceptProposedAction();
}

void KqListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if ((document != nullptr && document->IsDropEnabled()))
        event->acceptProposedAction();
}

void KqListWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    if ((document != nullptr && document->IsDropEnabled()))
        event->accept();
}

// Takes drops that land beside the rows, as a row handles those on itself. All paths go to
// DropFiles together, where a drop on a row uses just the first, and the rows are rebuilt in
// either case.
void KqListWidget::dropEvent(QDropEvent* event)
{
    if (!(document != nullptr && document->IsDropEnabled()))
        return;
    QStringList files = GetDroppedFilePaths(event->mimeData());
    DropFiles(files);
    RebuildItems();
    event->acceptProposedAction();
}

} // namespace Quilvane
