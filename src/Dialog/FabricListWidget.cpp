/*
 * Shows the library's listed fabrics as one row each and turns adding, copying, deleting,
 * assigning and file drops into library changes. The library holds the fabrics and the rows are
 * throwaway views: an action that changes the set of fabrics goes to the library first and then
 * calls RebuildItems, which replaces all rows. RebuildItems hands over to RefreshItemStates for
 * looks, buttons and names, and to UpdateItemThumbnails for the pictures. The narrower updates
 * write into the existing rows and suit changes that leave the set of fabrics alone. Row positions
 * count the entries of items, which can differ from positions in the library's list.
 */
#include "Dialog/FabricListWidget.h"

#include <algorithm>

#include <QAction>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QResizeEvent>

#include "Dialog/FabricItemWidget.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/ViewDrops.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/FabricListEdits.h"

namespace Quilvane {

namespace {

constexpr const char* kCurrentMark = ":/Quilvanix/Resources/Property/icon_use.svg";
const QSize kCurrentMarkSize(17, 14);
// The size kind of button icons in the scaling store.
constexpr int kIconSizeKind = 6;

// With a null second path the icon has no picture of its own for the disabled state, and Qt
// derives one from the normal picture.
QIcon TwoStateIcon(const char* normal, const char* disabled)
{
    QIcon icon(QString::fromLatin1(normal));
    if (disabled != nullptr)
        icon.addFile(QString::fromLatin1(disabled), QSize(), QIcon::Disabled);
    return icon;
}

// Null entries and fabrics that are not listed are skipped before the test runs, so the test may
// take its reference as given. It is a plain function pointer, so a lambda passed here cannot
// capture anything.
bool AnyListedFabric(const Library& library, bool (*test)(const Fabric&))
{
    const FabricLibrary& listed = library.GetListedFabrics();
    return std::any_of(listed.begin(), listed.end(), [test](const std::shared_ptr<Fabric>& fabric) {
        return fabric && fabric->IsListed() && test(*fabric);
    });
}

} // namespace

FabricListWidget::FabricListWidget(QWidget* parent, const DialogContext& given)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
{
    setupUi(this);
    // Has to run after setupUi, which creates the buttons it names, and before the assignments
    // below, because it sets container, library and mainWindow back to null.
    InitMembers();
    setAcceptDrops(true);
    container = parent;
    context = given;
    library = given.library;
    mainWindow = given.mainFrame;
    // Reads container, so it comes after that member is set; with a null parent it does nothing.
    UpdateMaximumWidths();
    connect(pushButtonAdd, &QPushButton::clicked, this, &FabricListWidget::OnAddFabric);
    connect(pushButtonCopy, &QPushButton::clicked, this, &FabricListWidget::OnCopyFabric);
    connect(pushButtonAssign, &QPushButton::clicked, this, &FabricListWidget::OnAssignToNewFabric);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    line->setFrameShadow(QFrame::Plain);

    pushButtonAdd->setIcon(TwoStateIcon(":/Quilvanix/Resources/Property/icon_add_none.svg", nullptr));
    SetScaledIconSize(pushButtonAdd, kIconSizeKind, QSize(11, 11));
    pushButtonCopy->setIcon(TwoStateIcon(":/Quilvanix/Resources/Property/icon_copy_none.svg",
                                         ":/Quilvanix/Resources/Property/icon_copy_disable.svg"));
    SetScaledIconSize(pushButtonCopy, kIconSizeKind, QSize(12, 12));
    pushButtonAssign->setToolTip(tr("Assign to New Fabric"));
    pushButtonAssign->setIcon(TwoStateIcon(":/Quilvanix/Resources/Property/icon_assignplus_none.svg",
                                           ":/Quilvanix/Resources/Property/icon_assignplus_disable.svg"));
    SetScaledIconSize(pushButtonAssign, kIconSizeKind, QSize(14, 13));
    ApplyStyles();
}

FabricListWidget::~FabricListWidget() = default;

void FabricListWidget::InitMembers()
{
    pushButtonAdd->setObjectName(QStringLiteral("addButton"));
    pushButtonCopy->setObjectName(QStringLiteral("copyButton"));
    pushButtonAssign->setObjectName(QStringLiteral("assignButton"));
    container = nullptr;
    library = nullptr;
    mainWindow = nullptr;
    anchor = -1;
}

void FabricListWidget::ApplyStyles()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    SetScaledStyleSheet(line, QStringLiteral("QFrame {border: none; background-image: url(%1); "
                                             "background-repeat: repeat-x;}")
                                  .arg(theme->lineImagePath));
    SetScaledStyleSheet(scrollArea,
                        QStringLiteral("QWidget{background: %1; border: none;}").arg(theme->bgBase1DepthColor));
}

// --- Rows. ---

void FabricListWidget::RebuildItems()
{
    // The selected fabrics are gathered up front and serve twice below: to make them current again
    // and to fill the property view.
    FabricLibrary selected;
    if (library != nullptr)
        library->CollectSelectedListedFabrics(selected);

    for (FabricItemWidget* item : items) {
        FabricList->removeWidget(item);
        item->DisconnectSignals();
        item->Retire();
        // Taking a row out of the layout leaves it a child of its parent widget, so without hiding
        // it would stay on screen until the event loop deletes it.
        item->hide();
    }
    // Done before the check for a library, so a panel without one ends up with no rows instead of
    // retired ones.
    items.clear();
    if (library == nullptr)
        return;

    const FabricLibrary listed = library->GetListedFabrics();
    for (const std::shared_ptr<Fabric>& fabric : listed) {
        // Skipped entries get no row, so rows close up: a list of A, an unlisted B and C gives A
        // row 0 and C row 1, although C is at position 2 of the list.
        if (!fabric || !fabric->IsListed())
            continue;
        auto* item = new FabricItemWidget(this, context, fabric);
        AddScaledWidgetEx(item, FabricList, true);
        // The row takes its index from this list while it is constructed, so it is appended only
        // afterwards.
        items.push_back(item);
    }

    // Selecting a fabric makes it current: the last selected one stays so.
    for (const std::shared_ptr<Fabric>& fabric : selected)
        SelectAsCurrentFabric(*fabric);
    // Comes after the selection is settled, since the row looks and the current marks are read
    // from the fabrics' selected and current state.
    RefreshItemStates();
    UpdateItemThumbnails();
    if (mainWindow != nullptr && !selected.empty()) {
        std::vector<Element*> elements;
        for (const std::shared_ptr<Fabric>& fabric : selected)
            elements.push_back(fabric.get());
        // Passes bare pointers; the local list of selected fabrics keeps them alive for the length
        // of the call. An empty selection leaves the property view as it is.
        mainWindow->ShowProperties(elements);
    }
}

void FabricListWidget::MarkFabricsOnSelection()
{
    FabricLibrary::UpdatePatternUsageFlags();
}

// Brings the usage flags up to date first and then derives everything visible from them: the
// panel's buttons, each row's look, its two buttons, its name and the current mark. The order
// matters, because IsUsedBySelectedPattern and IsUsed are read after their updates.
void FabricListWidget::RefreshItemStates()
{
    if (library == nullptr)
        return;
    const bool placement = library->IsPlacementOnFabricMode();
    MarkFabricsOnSelection();
    // Placement mode forces this to false, which disables the panel's assign button and hides the
    // one in every row.
    const bool anyOnSelection =
        !placement && AnyListedFabric(*library, [](const Fabric& fabric) { return fabric.IsUsedBySelectedPattern(); });
    FabricLibrary listed = library->GetListedFabrics();
    listed.UpdateInUseFlags(false);

    pushButtonAdd->setEnabled(!placement);
    UpdateCopyButton();
    pushButtonAssign->setEnabled(anyOnSelection);

    // With a single listed fabric no row offers deletion, in keeping with the rule in
    // DeleteSelectedFabrics that one fabric stays.
    const bool deletable = CountListedFabrics() > 1;
    for (FabricItemWidget* item : items) {
        const std::shared_ptr<Fabric> fabric = item->GetFabric();
        if (!fabric)
            continue;
        int key = FabricItemWidget::kStyleUnused;
        if (fabric->IsUsed()) {
            // Being selected outranks being on the selected pattern: a used fabric that is both
            // gets kStyleInUseSelected. An unused fabric has just two looks, selected or not.
            key = fabric->IsSelected()                ? FabricItemWidget::kStyleInUseSelected
                  : fabric->IsUsedBySelectedPattern() ? FabricItemWidget::kStyleInUseOnSelection
                                                      : FabricItemWidget::kStyleInUse;
        } else if (fabric->IsSelected()) {
            key = FabricItemWidget::kStyleUnusedSelected;
        }
        item->ReapplyStyleSheets(key);
        item->toolButtonAssign->setVisible(anyOnSelection);
        item->toolButtonDelete->setVisible(deletable && !fabric->IsUsed());
        item->fabricName->setText(fabric->GetFabricName());
        item->UpdateNameWidth();
    }
    UpdateCurrentMarks();
}

// Split from RefreshItemStates so that the copy button can be updated without touching the rows.
// Copying needs at least one selected listed fabric and is off in placement mode.
void FabricListWidget::UpdateCopyButton()
{
    if (library == nullptr)
        return;
    const bool placement = library->IsPlacementOnFabricMode();
    pushButtonCopy->setEnabled(!placement &&
                               AnyListedFabric(*library, [](const Fabric& fabric) { return fabric.IsSelected(); }));
}

void FabricListWidget::UpdateCurrentMarks()
{
    const QSize size = ScaleSize(kCurrentMarkSize);
    const QPixmap mark = LoadScaledPixmap(QString::fromLatin1(kCurrentMark), size);
    // Rows that are not current get a transparent picture of the same size instead of none, so the
    // label's content measures the same in every row.
    QPixmap none(size);
    none.fill(Qt::transparent);
    for (FabricItemWidget* item : items) {
        const std::shared_ptr<Fabric> fabric = item->GetFabric();
        item->checkLabel->setPixmap(fabric && fabric->IsCurrentFabric() ? mark : none);
    }
}

void FabricListWidget::UpdateItemThumbnails()
{
    for (FabricItemWidget* item : items) {
        const std::shared_ptr<Fabric> fabric = item->GetFabric();
        if (!fabric)
            continue;
        const QPixmap thumbnail = QPixmap::fromImage(fabric->GetPreviewPixmap());
        item->SetThumbnail(&thumbnail);
    }
}

// Sets both the label and the editor of each row, so that renaming starts from the current name.
// The result is the number of rows, including rows without a fabric.
int FabricListWidget::UpdateItemNames()
{
    for (FabricItemWidget* item : items) {
        if (const std::shared_ptr<Fabric> fabric = item->GetFabric()) {
            item->fabricName->setText(fabric->GetFabricName());
            item->lineEdit_FabricName->setText(fabric->GetFabricName());
        }
    }
    return GetItemCount();
}

// The preview is fetched once and given to each row that shows this very fabric object; rows are
// matched by pointer, not by name.
void FabricListWidget::UpdateFabricThumbnail(const std::shared_ptr<Fabric>& fabric)
{
    if (!fabric)
        return;
    const QPixmap thumbnail = QPixmap::fromImage(fabric->GetPreviewPixmap());
    for (FabricItemWidget* item : items) {
        if (item->GetFabric() == fabric)
            item->SetThumbnail(&thumbnail);
    }
}

void FabricListWidget::UpdateFabricName(const Fabric* fabric)
{
    if (fabric == nullptr)
        return;
    for (FabricItemWidget* item : items) {
        if (item->GetFabric().get() != fabric)
            continue;
        item->fabricName->setText(fabric->GetFabricName());
        item->lineEdit_FabricName->setText(fabric->GetFabricName());
        item->UpdateNameWidth();
    }
}

// Takes a row position. Anything out of range gives null, including the -1 with which
// GetRowOfFabric reports a fabric without a row.
std::shared_ptr<Fabric> FabricListWidget::GetFabricAt(int position) const
{
    if (position < 0 || position >= GetItemCount())
        return nullptr;
    return items[static_cast<size_t>(position)]->GetFabric();
}

// A fabric without a row gives -1 from GetRowOfFabric, which becomes 4294967295 here; callers have
// to compare with that value, not with a negative number.
uint32_t FabricListWidget::GetIndexOfFabric(const std::shared_ptr<Fabric>& fabric) const
{
    return static_cast<uint32_t>(GetRowOfFabric(fabric.get()));
}

int FabricListWidget::GetRowOfFabric(const Fabric* fabric) const
{
    if (fabric == nullptr)
        return -1;
    for (size_t row = 0; row < items.size(); ++row) {
        if (items[row]->GetFabric().get() == fabric)
            return static_cast<int>(row);
    }
    return -1;
}

// More than a getter: it refreshes the looks and buttons of the whole panel before collecting. The
// pointers come in row order and do not own the fabrics.
std::vector<Element*> FabricListWidget::GetSelectedItemFabrics()
{
    RefreshItemStates();
    std::vector<Element*> selected;
    CollectSelectedItemFabrics(selected);
    return selected;
}

// Appends to out without clearing it, so entries already there stay in front.
void FabricListWidget::CollectSelectedItemFabrics(std::vector<Element*>& out) const
{
    for (const FabricItemWidget* item : items) {
        const std::shared_ptr<Fabric> fabric = item->GetFabric();
        if (fabric && fabric->IsSelected())
            out.push_back(fabric.get());
    }
}

void FabricListWidget::DeleteSelectedFabrics()
{
    if (library == nullptr)
        return;
    FabricLibrary listed = library->GetListedFabrics();
    // IsUsed is read in the loop below, so the flags have to be brought up to date before it.
    listed.UpdateInUseFlags(false);
    FabricLibrary selected;
    library->CollectSelectedFabrics(selected);
    // Holds the fabrics that will be deleted, not those that remain: the selected ones that are
    // not in use. With three listed, unused fabrics all selected it has three entries; 3 >= 3
    // drops the first, two are deleted and one stays. If one of the three is in use, it has two
    // entries, 2 < 3, and both go.
    FabricLibrary kept;
    for (const std::shared_ptr<Fabric>& fabric : selected) {
        if (fabric && !fabric->IsUsed())
            kept.push_back(fabric);
    }
    // One fabric always stays. Entries of the list that are not listed any
    // more do not count: they would let the last listed fabric go.
    if (!kept.empty() && static_cast<int>(kept.size()) >= CountListedFabrics())
        kept.erase(kept.begin());
    DeleteFabrics(kept);
    RebuildItems();
}

void FabricListWidget::UpdateNameWidths()
{
    for (FabricItemWidget* item : items)
        item->UpdateNameWidth();
}

// Limits the panel to the space inside its container's margins, then the scroll contents to the
// space inside their own. A container 300 wide with margins of 10 on each side allows 280. The
// clamp to 0 covers margins wider than the widget, as Qt does not accept negative maximum sizes.
void FabricListWidget::UpdateMaximumWidths()
{
    if (container == nullptr)
        return;
    const QMargins outer = container->contentsMargins();
    setMaximumWidth(std::max(0, container->width() - outer.left() - outer.right()));
    const QMargins inner = scrollAreaWidgetContents->contentsMargins();
    // Reads width() after the limit above was set, since lowering the maximum below the current
    // width shrinks the widget at once.
    scrollAreaWidgetContents->setMaximumWidth(std::max(0, width() - inner.left() - inner.right()));
}

// A set menuRunner replaces the modal exec and decides the chosen action itself. With exec,
// closing the menu without a choice gives null.
QAction* FabricListWidget::RunMenu(QMenu& menu, const QPoint& globalPosition) const
{
    if (menuRunner)
        return menuRunner(menu, globalPosition);
    return menu.exec(globalPosition);
}

// --- Buttons. ---

void FabricListWidget::OnAddFabric()
{
    if (library == nullptr)
        return;
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(library->MakeNewItemName(ELEMENT_FABRIC));
    library->AddFabric(fabric, true, false);
    RebuildItems();
}

void FabricListWidget::OnCopyFabric()
{
    if (library == nullptr)
        return;
    FabricLibrary selected;
    library->CollectSelectedListedFabrics(selected);
    if (selected.empty())
        return;
    FabricLibrary copies;
    for (const std::shared_ptr<Fabric>& source : selected) {
        if (!source)
            continue;
        auto copy = std::make_shared<Fabric>(source, true);
        copy->SetWidth(source->GetWidth());
        copy->SetHeight(source->GetHeight());
        copy->SetFabricName(library->MakeCopyItemName(ELEMENT_FABRIC, source->GetFabricName()));
        // The copies are collected first and join the library in one call after the loop, so the
        // loop does not add to the library while it works through the selection.
        copies.push_back(copy);
    }
    library->AddFabrics(copies, true);
    RebuildItems();
}

void FabricListWidget::OnAssignToNewFabric()
{
    // The button is enabled only with a selected pattern, which needs the
    // pattern editor.
    if (library == nullptr || library->GetPatternEditor() == nullptr)
        return;
    library->AssignToNewFabric();
    RebuildItems();
}

// --- Events. ---

void FabricListWidget::resizeEvent(QResizeEvent* event)
{
    // The panel's limit comes first because the name widths are worked out from the list's width.
    UpdateMaximumWidths();
    UpdateNameWidths();
    QWidget::resizeEvent(event);
}

// Accepting here is what lets Qt send the later move and drop events. HandleDrop checks more than
// this does, so an accepted drag can still end without any fabric being added.
void FabricListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (library != nullptr && library->IsDropEnabled())
        event->acceptProposedAction();
}

void FabricListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (library != nullptr && library->IsDropEnabled())
        event->acceptProposedAction();
}

void FabricListWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (library != nullptr && library->IsDropEnabled())
        event->accept();
}

void FabricListWidget::dropEvent(QDropEvent* event)
{
    HandleDrop(event->mimeData());
    // The panel takes the files; the drag source is not told of a move.
    event->ignore();
}

// The empty body keeps a release over the panel from reaching the parent: QWidget's own handler
// would ignore the event, and Qt would then pass it on.
void FabricListWidget::mouseReleaseEvent(QMouseEvent* /*event*/) {}

// Gives false when the library's state forbids a drop or the data holds no file paths. True means
// that the paths were handed to the library and the rows rebuilt, not that each file became a
// fabric.
bool FabricListWidget::HandleDrop(const QMimeData* data)
{
    if (library == nullptr || !library->IsDropEnabled() || library->IsProgressVisible() ||
        library->IsPlacementOrUVEditorMode())
        return false;
    // Each file once, in the drop's order.
    QStringList paths = GetDroppedFilePaths(data);
    // Keeps the first occurrence of each path, so a, b, a becomes a, b.
    paths.removeDuplicates();
    if (paths.isEmpty())
        return false;
    library->AddFabricsFromFiles(paths);
    RebuildItems();
    return true;
}

} // namespace Quilvane
