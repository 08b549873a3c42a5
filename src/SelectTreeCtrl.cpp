/*
 * Shows the document's elements as a tree of named items and keeps selection and names in step
 * between the two. Items store their element's ID in the user role of column 0, and itemMap leads
 * from an ID back to its item. User actions arrive through Qt signals and change the elements,
 * recording undo steps for selections and renames. In the other direction SyncSelectionFromModel
 * cuts those signals, carries the elements' selection over to the items and connects them again.
 * Keyboard focus matters there: a focused tree has no items newly selected from outside.
 */
#include "SelectTreeCtrl.h"

#include <algorithm>

#include <QFontInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include "Source/Avatar/Measure.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/TextUtility.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReEditNameInObjectBrowser.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// Type codes the tree treats apart.
constexpr int kSketchEditorType = 2;
// This type and the three below are gathered across neighbouring parents instead of among siblings
// alone; see CollectSameKindSelection.
constexpr int kDecorStitchType = 29;
constexpr int kSeamLineStitchType = 55;
constexpr int kPuckeringLineType = 59;
constexpr int kSeamLineStitchPairType = 61;

// Items whose names are the program's own and never edited.
bool IsFixedName(const QString& text)
{
    return text == QLatin1String("Render Property") || text == QLatin1String("Simulation Property") ||
           text == QLatin1String("Cloth Controller");
}

// A name split into the text before its trailing ASCII digits and their
// value (0 for none or one past the 32-bit range).
struct NameKey {
    QString prefix;
    int number = 0;
};

// "Pocket 12" gives "Pocket " and 12, and "12" an empty prefix and 12. "Pocket 2147483648" keeps
// the prefix "Pocket " but gets 0, because the value does not fit an int.
NameKey SplitTrailingNumber(const QString& text)
{
    qsizetype start = text.size();
    while (start > 0 && text.at(start - 1) >= QLatin1Char('0') && text.at(start - 1) <= QLatin1Char('9'))
        --start;
    NameKey key;
    key.prefix = text.left(start);
    bool fits = false;
    const int value = text.mid(start).toInt(&fits);
    key.number = fits ? value : 0;
    return key;
}

} // namespace

// Orders items in two ways. Two items directly below top-level items follow the document root's
// child order, found by ID; all others, and those whose IDs are not among the root's children, go
// by name with trailing numbers compared as numbers.
bool SelectTreeCtrlItem::operator<(const QTreeWidgetItem& other) const
{
    const QTreeWidget* tree = treeWidget();
    const int column = tree != nullptr ? tree->sortColumn() : 0;
    const QTreeWidgetItem* ownParent = parent();
    const QTreeWidgetItem* otherParent = other.parent();
    if (ownParent != nullptr && otherParent != nullptr && ownParent->parent() == nullptr &&
        otherParent->parent() == nullptr) {
        const uint32_t ownID = data(column, Qt::UserRole).toUInt();
        const uint32_t otherID = other.data(column, Qt::UserRole).toUInt();
        const bool descending = tree != nullptr && tree->header()->sortIndicatorOrder() == Qt::DescendingOrder;
        // Qt turns the comparison round for a descending sort, so these items
        // stay in the document root's child order both ways.
        for (const Transformer* child : Library::GetInstance()->GetDocumentRoot().GetChildren()) {
            if (child == nullptr)
                continue;
            // The first of the two IDs met decides. If own comes first, an ascending sort gets
            // true and a descending one false, which Qt's swapped comparison turns back into the
            // same order.
            if (child->GetID() == ownID)
                return !descending;
            if (child->GetID() == otherID)
                return descending;
        }
    }
    // "Pocket 2" sorts before "Pocket 10": the prefixes agree and 2 < 10, where comparing the
    // plain text would put 10 first.
    const NameKey own = SplitTrailingNumber(text(column));
    const NameKey theirs = SplitTrailingNumber(other.text(column));
    if (QString::localeAwareCompare(own.prefix, theirs.prefix) < 0)
        return true;
    // Numbers count only for identical prefixes. Prefixes that the locale ranks as equal but that
    // are spelled differently make neither item less than the other.
    return own.prefix == theirs.prefix && own.number < theirs.number;
}

SelectTreeCtrl::SelectTreeCtrl(QWidget* parent, MainFrameBase* mainWindow)
    : QTreeWidget(parent)
    , KqResizingWidgetInterface(this)
    , mainFrame(mainWindow)
{
    if (layout() == nullptr) {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 8, 0);
    }
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    listTextColor = ColorFromHexString(theme->fontListNormalColor);
    dimmedTextColor = ColorFromHexString(theme->fontListDisabledColor);

    setAcceptDrops(false);
    // The triggers open an editor only on an item that has ItemIsEditable, which
    // OnCheckedForEditItemsName sets just while it starts a rename.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHeaderHidden(false);
    ConnectSignals();

    const QString sheet =
        QStringLiteral("::section {spacing: 10px; height: 25px; background-color: %1; color: %2;padding-top: -5px; "
                       "padding-bottom: 5px; padding-left: 30px; text-align: right; font-size: %3;}")
            .arg(theme->bgBase1DepthColor, theme->fontListNormalColor, QStringLiteral("%1px").arg(theme->baseFontSize));
    SetScaledStyleSheet(header(), sheet);
    header()->setSectionsMovable(false);
}

SelectTreeCtrl::~SelectTreeCtrl()
{
    // Items go with the view; no slot may run for them.
    DisconnectSignals();
}

// Disconnects first, so that a repeated call cannot make a slot run twice per signal. Of the two
// itemClicked slots, OnValueChanged runs first, as Qt calls slots in the order of connection.
void SelectTreeCtrl::ConnectSignals()
{
    DisconnectSignals();
    connections.push_back(connect(this, &QTreeWidget::itemSelectionChanged, this, &SelectTreeCtrl::OnUpdateSelectedItem,
                                  Qt::UniqueConnection));
    connections.push_back(connect(this, &QTreeWidget::itemClicked, this, &SelectTreeCtrl::OnValueChanged));
    connections.push_back(connect(this, &QTreeWidget::itemClicked, this, &SelectTreeCtrl::OnCheckedForEditItemsName));
    connections.push_back(connect(this, &QTreeWidget::itemChanged, this, &SelectTreeCtrl::OnChangedItemsName));
}

void SelectTreeCtrl::DisconnectSignals()
{
    // Dropping the stored handles one by one leaves connections made elsewhere to this widget in
    // place.
    for (const QMetaObject::Connection& connection : connections)
        disconnect(connection);
    connections.clear();
}

// Answers 0 for no item and for an item without an ID, such as the invisible root, so 0 can never
// serve as a real ID.
uint32_t SelectTreeCtrl::ItemID(const QTreeWidgetItem* item)
{
    return item != nullptr ? item->data(0, Qt::UserRole).toUInt() : 0;
}

// Looks the element up afresh by ID, since the item holds no pointer to it; callers have to expect
// null.
Element* SelectTreeCtrl::ItemElement(const QTreeWidgetItem* item)
{
    const uint32_t id = ItemID(item);
    return id != 0 ? UIDElement::GetInstance()->Find(id) : nullptr;
}

QIcon SelectTreeCtrl::MakeTwoStateIcon(const QString& onImage, const QString& offImage)
{
    QIcon icon;
    icon.addFile(onImage, QSize(10, 10), QIcon::Normal, QIcon::On);
    icon.addFile(offImage, QSize(10, 10), QIcon::Normal, QIcon::Off);
    return icon;
}

// A zipper's tape line is looked up under the zipper's ID, so a selection of the tape leads to the
// zipper's item. Answers null for an ID that was never mapped.
QTreeWidgetItem* SelectTreeCtrl::FindItem(uint32_t id) const
{
    Element* element = UIDElement::GetInstance()->Find(id);
    if (element != nullptr && element->GetType() == Zipper::kTapeLineType) {
        PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
        kqAssert(editor != nullptr, "SelectTreeCtrl", __LINE__);
        if (editor != nullptr) {
            if (Zipper* zipper = editor->FindZipper(element))
                id = zipper->GetID();
        }
    }
    const auto found = itemMap.find(id);
    return found != itemMap.end() ? found->second : nullptr;
}

std::vector<uint32_t> SelectTreeCtrl::GetSelectedItemIDs() const
{
    std::vector<uint32_t> ids;
    for (const QTreeWidgetItem* item : selectedItems()) {
        if (const uint32_t id = ItemID(item))
            ids.push_back(id);
    }
    return ids;
}

std::vector<Element*> SelectTreeCtrl::GetSelectedElements() const
{
    std::vector<Element*> elements;
    for (const uint32_t id : GetSelectedItemIDs()) {
        if (Element* element = UIDElement::GetInstance()->Find(id))
            elements.push_back(element);
    }
    return elements;
}

// Picks the elements whose properties are shown together with the given one. For a shape that is
// the 2D editor's own selection, whatever the tree has selected; for the rest it is found through
// the tree. The result can be empty even for a valid element.
std::vector<Element*> SelectTreeCtrl::CollectPropertyElements(Element* element) const
{
    if (element == nullptr)
        return {};
    if (dynamic_cast<Shape2D*>(element) != nullptr) {
        std::vector<Element*> elements;
        View2DBase* view = mainFrame != nullptr ? mainFrame->Get2DView() : nullptr;
        const PatternEditor* editor = view != nullptr ? view->GetPatternEditor() : nullptr;
        if (editor == nullptr)
            return elements;
        std::vector<Shape2D*> shapes;
        editor->CollectSelectedShapes(shapes, false);
        elements.assign(shapes.begin(), shapes.end());
        return elements;
    }
    return CollectSameKindSelection(element);
}

// Gathers the selected elements of the same type under the same parent item. The given element has
// no special place: it is included only if it is selected itself.
std::vector<Element*> SelectTreeCtrl::CollectSameKindSelection(Element* element) const
{
    std::vector<Element*> elements;
    if (element == nullptr)
        return elements;
    const int type = element->GetType();
    if (type == kDecorStitchType || type == kSeamLineStitchType || type == kPuckeringLineType ||
        type == kSeamLineStitchPairType)
        return CollectSelectedCousins(element);
    const QTreeWidgetItem* item = FindItem(element->GetID());
    const QTreeWidgetItem* parentItem = item != nullptr ? item->parent() : nullptr;
    if (parentItem == nullptr)
        return elements;
    for (int i = 0; i < parentItem->childCount(); ++i) {
        Element* sibling = ItemElement(parentItem->child(i));
        if (sibling != nullptr && sibling->IsSelected() && sibling->GetType() == type)
            elements.push_back(sibling);
    }
    return elements;
}

// Goes up to the grandparent and gathers the selected elements under each of its children that has
// an element. No type is compared, so different types can come back together. An item less than
// three levels deep has no grandparent and yields nothing.
std::vector<Element*> SelectTreeCtrl::CollectSelectedCousins(Element* element) const
{
    std::vector<Element*> elements;
    if (element == nullptr)
        return elements;
    const QTreeWidgetItem* item = FindItem(element->GetID());
    const QTreeWidgetItem* parentItem = item != nullptr ? item->parent() : nullptr;
    if (parentItem == nullptr || ItemElement(parentItem) == nullptr)
        return elements;
    const QTreeWidgetItem* grandParent = parentItem->parent();
    if (grandParent == nullptr)
        return elements;
    for (int i = 0; i < grandParent->childCount(); ++i) {
        const QTreeWidgetItem* uncle = grandParent->child(i);
        if (ItemElement(uncle) == nullptr)
            continue;
        for (int j = 0; j < uncle->childCount(); ++j) {
            Element* cousin = ItemElement(uncle->child(j));
            if (cousin != nullptr && cousin->IsSelected())
                elements.push_back(cousin);
        }
    }
    return elements;
}

PatternEditor* SelectTreeCtrl::GetUndoEditor() const
{
    View2DBase* view = mainFrame != nullptr ? mainFrame->Get2DView() : nullptr;
    return view != nullptr ? view->GetPatternEditor() : nullptr;
}

// Rebuilds the elements' selection from the selected items. The old selection must be collected
// before ClearSelection, or the undo step would have nothing to return to.
void SelectTreeCtrl::OnUpdateSelectedItem()
{
    // Without the editor that records the step the selection stays as it was.
    PatternEditor* editor = GetUndoEditor();
    if (editor == nullptr)
        return;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    for (const QTreeWidgetItem* item : selectedItems()) {
        Element* element = ItemElement(item);
        if (element == nullptr)
            continue;
        const int type = element->GetType();
        if (type == kSketchEditorType)
            continue;
        // A pattern is selected through all its points and lines, not by the general call used for
        // other elements.
        if (auto* pattern = dynamic_cast<Pattern*>(element); pattern != nullptr && type == ELEMENT_2D_PATTERN) {
            pattern->GetPointList().SelectAll();
            pattern->GetLineList().SelectAll();
        } else {
            element->SelectUnlessLinkedSelected();
        }
    }
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    // An unchanged selection adds no step, so undo does not stop at changes without effect.
    if (!IsSameSelection(before, after))
        editor->AddUndo(std::make_unique<UnReSelection>(editor, std::move(before), std::move(after)));
}

// Carries the elements' selection over to the items. With the signals still connected, each item
// change would run OnUpdateSelectedItem, which would write the half-updated selection back to the
// elements and record an undo step.
void SelectTreeCtrl::SyncSelectionFromModel(Element* element)
{
    DisconnectSignals();
    SyncItemSelection(invisibleRootItem());
    if (element != nullptr && !hasFocus()) {
        if (QTreeWidgetItem* item = FindItem(element->GetID())) {
            // Select adds this item to the selection; the default command of setCurrentItem would
            // clear the other items just synced.
            setCurrentItem(item, 0, QItemSelectionModel::Select);
            scrollToItem(item, QAbstractItemView::EnsureVisible);
        }
    }
    ConnectSignals();
}

void SelectTreeCtrl::SyncItemSelection(QTreeWidgetItem* item)
{
    if (Element* element = ItemElement(item)) {
        const auto* zipper = dynamic_cast<const Zipper*>(element);
        // The tree shows a zipper's tape under the zipper's item, so the tape's state decides
        // here.
        const bool selected = zipper != nullptr ? zipper->IsTapeSelected() : element->IsSelected();
        if (selected && hasFocus()) {
            // A focused tree keeps the user's item selection; the selected
            // names are made readable instead.
            int widest = 0;
            int depth = 0;
            for (const QTreeWidgetItem* up = item; up != nullptr; up = up->parent())
                ++depth;
            for (const QTreeWidgetItem* up = item; up != nullptr; up = up->parent(), --depth) {
                // A rough width: 18 pixels for each level and a full font size for each character.
                // At depth 2, 10 characters at 12 pixels need 36 + 120 = 156, so the column
                // becomes 161 wide unless an ancestor needs more.
                const int width =
                    18 * depth + static_cast<int>(up->text(0).size()) * QFontInfo(up->font(0)).pixelSize();
                widest = std::max(widest, width);
            }
            header()->resizeSection(0, widest + 5);
            // Tells mouseReleaseEvent to scroll the widened column once the click ends.
            columnFitted = true;
        } else {
            // With focus this is reached only for an unselected element, so a focused tree still
            // has items deselected here.
            item->setSelected(selected && !hasFocus());
        }
    }
    // The invisible root is let through by address, since it has no expanded state of its own to
    // rely on. Items below a collapsed one are not visited and keep their state.
    if (item == invisibleRootItem() || item->isExpanded()) {
        for (int i = 0; i < item->childCount(); ++i)
            SyncItemSelection(item->child(i));
    }
}

// Starts a rename when the click lands on an item that was already selected. pressSelection holds
// the elements selected before the press, so its first entry must belong to the one item selected
// now; a click that only just selected the item opens no editor.
void SelectTreeCtrl::OnCheckedForEditItemsName(QTreeWidgetItem* /*item*/, int column)
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (pressSelection.empty() || selected.isEmpty())
        return;
    Element* first = pressSelection.front().GetElement();
    if (first == nullptr || FindItem(first->GetID()) == nullptr)
        return;
    QTreeWidgetItem* target = selected.front();
    if (IsFixedName(target->text(0)))
        return;
    if (selected.size() != 1 || ItemElement(target) != first)
        return;
    {
        // A flag change is no rename.
        const QSignalBlocker blocker(this);
        target->setFlags(target->flags() | Qt::ItemIsEditable);
    }
    editItem(target, column);
    // The view hands the rest of the click to the new editor, which drops
    // a selection made now: the text is selected once the click is done.
    if (auto* line = findChild<QLineEdit*>()) {
        line->selectAll();
        // With the line edit as context, the call is dropped if the editor is destroyed before the
        // timer fires.
        QTimer::singleShot(0, line, &QLineEdit::selectAll);
    }
    // The flag is taken back at once, so that a later double click or key press cannot open an
    // editor past the checks above. Signals are blocked because a flag change also emits
    // itemChanged.
    const QSignalBlocker blocker(this);
    target->setFlags(target->flags() & ~Qt::ItemIsEditable);
}

void SelectTreeCtrl::OnChangedItemsName(QTreeWidgetItem* item, int /*column*/)
{
    Element* element = ItemElement(item);
    if (element == nullptr)
        return;
    const QString text = item->text(0);
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr) {
        // No step can be recorded: the item shows the name again.
        const QSignalBlocker blocker(this);
        // Without the blocker, setText would emit itemChanged and run this slot again.
        item->setText(0, element->GetName());
        return;
    }
    // Has to come before SetName, because the step stores the current name as the one to restore.
    editor->AddUndo(std::make_unique<UnReEditNameInObjectBrowser>(editor, element, element->GetName(), text));
    element->SetName(text);
    const std::vector<Element*> elements = CollectPropertyElements(element);
    if (mainFrame != nullptr)
        mainFrame->ShowProperties(elements);
}

// Keeps the sort on the first column: a click on the second puts the indicator back with the last
// order stored. Should that call lead back into this slot, it takes the other path and stores the
// same order again.
void SelectTreeCtrl::OnTreeCtrlSortIndicatorChanged(int section, Qt::SortOrder order)
{
    QHeaderView* view = header();
    if (view->visualIndex(section) == 1) {
        view->setSortIndicator(view->logicalIndex(0), static_cast<Qt::SortOrder>(savedSortOrder));
        return;
    }
    savedSortOrder = order;
}

// A click in column 1 of a measure's item switches its visibility. The commands are invoked by
// name, so renaming them in the 3D view would compile and yet stop this from working.
void SelectTreeCtrl::OnValueChanged(QTreeWidgetItem* item, int column)
{
    if (item == nullptr || column != 1)
        return;
    auto* measure = dynamic_cast<Measure*>(ItemElement(item));
    if (measure == nullptr || mainFrame == nullptr)
        return;
    // The 3D window's commands act on the selected measures, which the click
    // has just made the clicked one.
    if (auto* view = dynamic_cast<QObject*>(mainFrame->Get3DView()))
        QMetaObject::invokeMethod(view, measure->IsVisible() ? "OnHideMeasure" : "OnShowMeasure");
}

void SelectTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    // The snapshot must precede the base class call, which changes the item selection and through
    // OnUpdateSelectedItem the elements' too. OnCheckedForEditItemsName could then no longer tell
    // a second click from a first.
    if (event->button() == Qt::LeftButton) {
        pressSelection.clear();
        Library::GetInstance()->CollectSelectedElements(pressSelection);
    }
    QTreeWidget::mousePressEvent(event);
    setAutoScroll(true);
    if (event->button() != Qt::RightButton || mainFrame == nullptr)
        return;
    // Read after the base class has handled the press, so the menus match the selection as the
    // right click leaves it. With both types selected, both menus are shown in turn.
    const std::vector<Element*> elements = GetSelectedElements();
    const auto hasType = [&elements](int type) {
        return std::any_of(elements.begin(), elements.end(),
                           [type](const Element* element) { return element->GetType() == type; });
    };
    const QPoint at = event->globalPosition().toPoint();
    if (hasType(ELEMENT_2D_SEAMLINEGROUP))
        mainFrame->ShowSeamGroupContextMenu2D(at.x(), at.y(), false, true);
    if (hasType(ELEMENT_CAMERA))
        mainFrame->ShowCameraContextMenu3D(at.x(), at.y());
}

void SelectTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (columnFitted) {
        columnFitted = false;
        QScrollBar* bar = horizontalScrollBar();
        // Scrolls to four fifths of the range, so that the end of a long, deeply indented name
        // comes into view: a maximum of 200 gives 160.
        bar->setValue(4 * bar->maximum() / 5);
    }
    setAutoScroll(false);
    QTreeWidget::mouseReleaseEvent(event);
}

// Creates an item that belongs to its parent, or to the top level when parent is null. Signals
// should be cut meanwhile: storing the ID emits itemChanged on an item already in the tree, which
// OnChangedItemsName would take for a rename. An unmapped item cannot be reached through FindItem,
// and mapping an ID again replaces its earlier entry.
SelectTreeCtrlItem* SelectTreeCtrl::AddElementItem(QTreeWidgetItem* parent, const Element* element, bool mapped,
                                                   int type)
{
    auto* item = new SelectTreeCtrlItem(parent != nullptr ? parent : invisibleRootItem(), type);
    item->setText(0, element->GetName());
    item->setData(0, Qt::UserRole, element->GetID());
    if (mapped)
        itemMap[element->GetID()] = item;
    return item;
}

// Adds the item to the selection and makes it current, but only without focus, in line with
// SyncItemSelection. Passing false does not deselect it.
void SelectTreeCtrl::MarkItem(QTreeWidgetItem* item, bool selected)
{
    if (selected && !hasFocus())
        setCurrentItem(item, 0, QItemSelectionModel::Select);
}

} // namespace Quilvane
