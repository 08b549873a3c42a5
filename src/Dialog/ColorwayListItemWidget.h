#pragma once

#include <functional>
#include <vector>

#include <QPointF>
#include <QString>
#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "ui_ColorwayListItemWidget.h"

class QAction;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QEnterEvent;
class QEvent;
class QLabel;
class QMenu;
class QMimeData;
class QMouseEvent;
class QObject;

namespace Quilvane {

class ColorwayItemWidget;
class ColorwayLayoutWidget;
class Coordination;
class DialogColorwayList;
class Library;
class MainFrameBase;

// One colourway's strip in the colourway editor: snapshot, name and six
// stacked columns of swatch cells (fabrics, prints, button heads, button
// holes, topstitch stitches, zipper tapes and sliders) in this colourway. A
// click makes the colourway current, the name is renamed in place, the
// context menu deletes or renames, and dragging one strip onto another
// reorders the colourways with undo ("Edit Order").
class ColorwayListItemWidget : public QWidget, public KqResizingWidgetInterface, public ::Ui::ColorwayListItemWidget {
    Q_OBJECT
public:
    // Runs the context menu at the global position and gives the chosen
    // action (null when closed); tests put their own in place of exec.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPosition)>;
    // Null restores QMenu::exec.
    static void SetMenuRunner(MenuRunner runner);

    // The index is the editor's entry count at construction (the editor
    // appends each row after making it); the editor is the Qt parent and
    // supplies the document (its context's) and the cells' main window.
    ColorwayListItemWidget(DialogColorwayList* editor, const Coordination& colorway, int snapshotWidth,
                           int snapshotHeight);
    // The same with the document, the main window and the index given, for
    // users without an editor.
    ColorwayListItemWidget(QWidget* parent, Library* document, MainFrameBase* mainFrame, int index,
                           const Coordination& colorway, int snapshotWidth, int snapshotHeight);

    int GetIndex() const { return index; }
    const std::vector<ColorwayItemWidget*>& GetCells() const { return cells; }
    QLabel* GetSnapshotLabel() const { return snapshotLabel; }
    bool IsRenaming() const;

    // Name, cells and current-or-not look from the document; nothing when
    // the index names no colourway.
    void Refresh();
    void BuildSnapshotGrid(const Coordination& colorway, int width, int height);
    void UpdateSnapshot(const Coordination& colorway, int width, int height);
    void UpdateMainColorSwatch();
    void FitNameWidth();
    void UpdateStyleSheets();
    void StartRename();
    void CommitRename();
    void SetInteractive(bool interactive);
    // "Delete" (queued to the editor, so that this row is not rebuilt
    // under its own handler) and "Rename".
    void ShowContextMenu(const QPoint& globalPosition);

    // Where a drop of entry source at x (entry coordinates) of entry target,
    // half being half the dragged entry's width, moves the colourway; −1 when
    // nothing moves (x ≤ 0).
    static int DropDestination(int source, int target, int x, int half);
    // A drop of the source entry's data at x: the move (and its undo step)
    // is queued, since it rebuilds every row, this one included. False when
    // the drop is not one of a colourway (no source entry, not a move, an
    // index that names no other colourway).
    bool DropFrom(const ColorwayListItemWidget* source, const QMimeData* data, Qt::DropAction action, int x);

public Q_SLOTS:
    void OnEditingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Init(const Coordination& colorway, int snapshotWidth, int snapshotHeight);
    bool IsCurrent() const;
    // The entry that a drag event comes from, when it is another entry of
    // this process; else null.
    ColorwayListItemWidget* DragSource(const QDropEvent* event) const;
    QString MarkerSheet(int side) const;

    DialogColorwayList* editor = nullptr;
    Library* document = nullptr;
    MainFrameBase* mainFrame = nullptr;
    int index = 0;
    bool dragArmed = false;
    QPointF pressPosition;
    QLabel* snapshotLabel = nullptr;
    QString oldName;
    // The three looks are registered only at the end of construction.
    bool sheetsRegistered = false;
    std::vector<ColorwayItemWidget*> cells;
    // The six columns that hold the cells.
    std::vector<ColorwayLayoutWidget*> columns;
};

} // namespace Quilvane
