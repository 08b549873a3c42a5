#pragma once

#include <memory>
#include <vector>

#include <QWidget>

#include "Dialog/DialogContext.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "ui_FabricItemWidget.h"

class QMimeData;

namespace Quilvane {

class Element;
class Fabric;
class FabricLibrary;
class FabricListWidget;
class Library;
class MainFrameBase;
class UnReFunction;
class UndoStackHolder;

// One row of the fabric panel (FabricListWidget): the current-fabric mark,
// the thumbnail, the name (a label that turns into an editor for renaming),
// a delete and an assign button, and an insertion mark above and below.
// Clicks select fabrics, a drag onto another row moves the fabric inside the
// fabric list, and a file dropped on the row goes into its fabric. The list
// owns its rows and retires all of them at every rebuild; a retired row
// ignores all input until the event loop deletes it, so that a handler that
// rebuilds the list never runs on in a row that is gone.
class FabricItemWidget : public QWidget, public KqResizingWidgetInterface, public Ui::FabricItemWidget {
    Q_OBJECT
public:
    // The keys of the row's looks (RegisterStyleSheet).
    enum StyleKey {
        kStyleInUse = 0,
        kStyleInUseOnSelection = 1,
        kStyleInUseSelected = 2,
        kStyleUnused = 3,
        kStyleUnusedSelected = 4,
        kStyleHoverSelected = 5,
        kStyleHoverUnselected = 6,
    };
    // Which insertion mark a drag over the row shows.
    enum class InsertionMark { None, Above, Below };

    // list is the owning FabricListWidget (the row takes the next index of
    // it); the context's main frame is the main window. The list, the main
    // window and the fabric may be null; without the context's document
    // the row does nothing.
    FabricItemWidget(QWidget* list, const DialogContext& context, const std::shared_ptr<Fabric>& fabric);
    ~FabricItemWidget() override;

    void ApplyStyles();
    void ConnectSignals();
    void DisconnectSignals();
    // Marks the row retired and schedules its deletion.
    void Retire();
    bool IsRetired() const { return retired; }

    std::shared_ptr<Fabric> GetFabric() const { return fabric; }
    int GetIndex() const { return index; }
    // Null shows an empty picture.
    void SetThumbnail(const QPixmap* pixmap);
    // The editor in place of the label (true) or the label again; entering
    // fills the editor with the name, selects it and gives it the focus.
    void SetEditMode(bool edit);
    bool IsEditing() const { return editing; }
    void CancelRename();
    // The name label takes what the list's width leaves it.
    void UpdateNameWidth();
    // The elements of the document's selection, as the click compares them.
    void CaptureSelection();
    const std::vector<Element*>& GetSelectionSnapshot() const { return snapshot; }

    // The drag of the row: one entry under the fabric type code ("34")
    // holding the fabric's position in the fabric list as decimal text.
    QMimeData* MakeDragData() const;
    // What a release of the button does to the selection (the context menu
    // of a right release aside).
    void Click(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The drag-over and drop handling, with the drag's source object (null
    // for a drag from outside the program); the drop returns whether it
    // accepted the proposed action.
    void HandleDragMove(const QObject* source, const QPoint& position);
    bool HandleDrop(const QMimeData* data, const QObject* source, Qt::DropAction action, const QPoint& position);
    InsertionMark GetInsertionMark() const { return mark; }
    void SetInsertionMark(InsertionMark shown);

public Q_SLOTS:
    void OnDeleteFabric();
    void OnCheck();
    void OnAssignFabric();
    void OnEditingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    FabricListWidget* List() const;
    // The document's undo stack, which follows the pattern editor; the
    // context's when the document has none.
    UndoStackHolder* UndoStack() const;
    void PushUndo(std::unique_ptr<UnReFunction> record) const;
    FabricLibrary SelectedListedFabrics() const;
    void ShowSelectedFabrics() const;
    void ShowContextMenu(const QPoint& globalPosition);
    void ImportXTex(bool replace);
    // This fabric alone becomes the selection unless it is selected already.
    void SelectAloneUnlessSelected();
    bool DropReorder(const QMimeData* data, const FabricItemWidget* sourceRow, Qt::DropAction action,
                     const QPoint& position);
    bool DropFile(const QMimeData* data);

    QWidget* list = nullptr;
    DialogContext context;
    Library* library = nullptr;
    MainFrameBase* mainWindow = nullptr;
    int index = -1;
    std::shared_ptr<Fabric> fabric;
    double pressX = 0.0;
    double pressY = 0.0;
    bool retired = false;
    bool pressed = false;
    std::vector<Element*> snapshot;
    bool editing = false;
    bool finishingEdit = false;
    InsertionMark mark = InsertionMark::None;
};

} // namespace Quilvane
