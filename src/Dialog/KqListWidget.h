#pragma once

#include <vector>

#include <QStringList>
#include <QWidget>

#include "Dialog/KqListItemWidget.h"
#include "Dialog/KqListWidgetInterface.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "ui_KqListWidget.h"

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QResizeEvent;

namespace Quilvane {

class Element;
class Library;
class MainFrameBase;

// The column of rows that shows one style library, with Add, Copy and Assign
// above it. It keeps the rows and the library position of each row's element
// and turns the rows' signals into requests to the interface operations, by
// library position; the element list widget binds those to a library. Here
// every operation is the interface's inert default.
class KqListWidget : public QWidget,
                     public KqListWidgetInterface,
                     public KqResizingWidgetInterface,
                     public ::Ui::KqListWidget {
    Q_OBJECT
public:
    // container limits the list's width (may be null); mainFrame receives
    // the elements to show in the property editor (may be null).
    KqListWidget(QWidget* container, MainFrameBase* mainFrame);
    ~KqListWidget() override;
    // The document whose drop switch the list and its rows follow; without
    // one they take no drops.
    void SetDocument(Library* library) { document = library; }
    Library* GetDocument() const { return document; }

    // Deletes every row and builds the rows again from the library.
    void RebuildItems();
    // Flags, names and buttons of the existing rows from the library.
    void UpdateItemStates();
    void AddItemForElement(int element);
    void AddItemWidget();
    void ClearItems();
    void RemoveItemAt(int row);
    // The row of the element, or -1.
    int GetItemIndexOfElement(int element) const;
    // Appends the rows whose selected flag is set, ascending.
    void GetSelectedItemIndices(std::vector<int>& rows) const;
    void ClearSelection();
    bool HasSelectedItem() const;
    // Width limits of the rows' names and of the list from the container.
    void AdjustWidths();
    void SetCopyEnabled(bool enabled);
    // The vertical scroll bar to its end.
    void ScrollToEnd();

    bool IsValidItem(int row) const { return row >= 0 && row < GetItemCount() && items[row] != nullptr; }
    // The library position of the row's element; -1 for a row that is not there.
    int GetItemElement(int row) const { return IsValidItem(row) ? itemElements[row] : -1; }
    // The first row that shows the default mark, or -1.
    int FindDefaultItem() const;

    int GetItemCount() const { return static_cast<int>(items.size()); }
    KqListItemWidget* GetItem(int row) const { return IsValidItem(row) ? items[row] : nullptr; }
    const std::vector<int>& GetSelection() const { return selection; }
    int GetAnchorRow() const { return anchorRow; }
    int GetDefaultRow() const { return defaultRow; }
    int GetTypeCode() const { return typeCode; }
    // 42 topstitch styles, 62 puckering styles: the rows' wording and the
    // drag format.
    void SetTypeCode(int code) { typeCode = code; }
    bool IsFirstRowProtected() const { return firstRowProtected; }
    void SetFirstRowProtected(bool on) { firstRowProtected = on; }
    void SetShowDefaultMark(bool on) { showDefaultMark = on; }
    bool CanAssign() const { return canAssign; }
    void SetThumbnailSize(int width, int height);
    QWidget* GetContainer() const { return container; }
    MainFrameBase* GetMainFrame() const { return mainFrame; }

    // What a drag of the row carries: the type code as format, the row's
    // library position as its decimal text.
    QMimeData* CreateDragData(int itemIndex) const;

    // The library position a drop of a row carries, for the window that
    // takes it: only a drag that a list of this type code in this process
    // started counts (source is the drop event's source, null for drags from
    // outside), and the position must lie below elementCount.
    static bool ReadDraggedPosition(const QMimeData* data, const QObject* source, int typeCode, int elementCount,
                                    int& position);

public Q_SLOTS:
    void OnAdd();
    void OnCopy();
    void OnAssign();
    void OnItemFix(int itemIndex);
    void OnItemDelete(int itemIndex);
    void OnDeleteAllSelectedItem(int itemIndex);
    void OnItemReset(int itemIndex);
    void OnChangedItemName(int itemIndex, QString& name);
    void OnDropOnItemEvent(int itemIndex, QDropEvent* event);
    // mouse: 1 left, 2 right; eventModifier: the Qt keyboard-modifier bits.
    void OnSelectOnItem(int itemIndex, int mouse, int eventModifier);
    void OnStartDrag(int itemIndex);
    void OnAssignItem(int itemIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    int typeCode = 0;
    bool firstRowProtected = false;
    bool showDefaultMark = true;
    bool canAssign = false;
    QWidget* container = nullptr;
    MainFrameBase* mainFrame = nullptr;
    int anchorRow = -1;
    int defaultRow = 0;
    std::vector<KqListItemWidget*> items;
    // Library position of each row's element, parallel to items.
    std::vector<int> itemElements;
    // Library positions of the selected elements, in selection order.
    std::vector<int> selection;
    int thumbnailWidth = 37;
    int thumbnailHeight = 37;

private:
    void InitButtons();
    void ApplyStyle();
    // The row shows or drops the default mark; a shown mark makes it the
    // default row.
    void MarkDefaultRow(int row, bool on);
    Library* document = nullptr;
};

// Shows the elements in the main window's property editor; nothing without
// a main window or elements.
void ShowElementsInPropertyEditor(MainFrameBase* mainFrame, const std::vector<Element*>& elements);

} // namespace Quilvane
