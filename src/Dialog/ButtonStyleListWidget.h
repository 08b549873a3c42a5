#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "Dialog/DialogContext.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "ui_ButtonStyleListWidget.h"

class QAction;
class QDrag;
class QMimeData;
class QMenu;

namespace Quilvane {

class ButtonStyleBase;
class ButtonStyleItemWidget;
class Element;
class Library;
class MainFrameBase;

// The object browser's list of the document's button styles (button kind)
// or buttonhole styles: one row (ButtonStyleItemWidget) per listed style in
// list order, under Add, Copy and Assign buttons. Rows name their styles by
// element ID, so a row whose style went away is passed over until the next
// rebuild. Rows are made only by Rebuild and go (deferred) at the next one.
// Files dropped on the list become new styles; only local regular files of
// the kind's extension are read.
class ButtonStyleListWidget : public QWidget, public KqResizingWidgetInterface, public Ui::ButtonStyleListWidget {
    Q_OBJECT
public:
    // Runs a context menu at the global position and gives the chosen
    // action (null when closed); tests put their own in place of exec.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPosition)>;

    // The parent is the object browser's tab page, whose width bounds the
    // list's; the context gives the document (required) and the main window
    // that shows the properties of selected styles (may be null). No rows
    // are made until the first Rebuild.
    ButtonStyleListWidget(QWidget* parent, const DialogContext& context, bool buttonKind);
    ~ButtonStyleListWidget() override;

    // --- Kind. ---
    bool IsButtonKind() const { return buttonKind; }
    // 51 for button styles, 52 for buttonhole styles.
    int GetTypeCode() const;
    // "btn" or "bth".
    QString GetExtension() const;
    // The listed styles of the kind in list order, and the whole store.
    std::vector<ButtonStyleBase*> GetShownStyles() const;
    std::vector<ButtonStyleBase*> GetStoredStyles() const;
    MainFrameBase* GetMainWindow() const { return mainWindow; }
    Library* GetLibrary() const { return library; }

    // --- Rows. ---
    int GetRowCount() const { return static_cast<int>(rows.size()); }
    const std::vector<ButtonStyleItemWidget*>& GetRows() const { return rows; }
    // The row of the last click that left its style selected; -1 for none.
    int GetAnchorIndex() const { return anchorIndex; }
    void SetAnchorIndex(int index) { anchorIndex = index; }
    void ResetAnchor() { anchorIndex = -1; }

    // --- Operations of the main frame and the rows. ---
    // The old rows leave at once (deferred deletion), then a row per listed
    // style, then the states and thumbnails.
    void Rebuild();
    // A rebuild on the next turn of the event loop, however often asked:
    // rows ask for it from their own handlers, which must not outlive them.
    void QueueRebuild();
    bool IsRebuildQueued() const { return rebuildQueued; }
    // The selection marks, the in-use flags, the buttons and every row's
    // look, tool buttons, name and default mark.
    void RefreshStates();
    void UpdateSelectionMarks();
    void UpdateCopyButton();
    void UpdateDefaultMarks();
    void UpdateThumbnails();
    void UpdateThumbnail(ButtonStyleBase* style);
    void UpdateNames();
    void UpdateName(ButtonStyleBase* style);
    void UpdateNameWidths();
    void UpdateMaximumWidths();
    // Null outside the rows and for a row whose style went away.
    ButtonStyleBase* GetStyleAt(int index) const;
    // -1 when no row shows the style.
    int GetIndexOfStyle(const ButtonStyleBase* style) const;
    // Appends the selected styles in row order.
    void CollectSelectedStyles(std::vector<ButtonStyleBase*>& out) const;
    // RefreshStates, then the selected styles; the element is not used.
    std::vector<ButtonStyleBase*> RefreshAndGetSelectedStyles(std::vector<ButtonStyleBase*>& out, Element* element);
    // The selected styles that are neither protected nor in use leave the
    // list as one undo step; the list is rebuilt even when none did.
    void DeleteSelectedStyles();
    // The row's style leaves the list as one undo step (in use or not).
    void DeleteStyle(ButtonStyleItemWidget* row);

    void SetMenuRunner(MenuRunner runner) { menuRunner = std::move(runner); }
    QAction* RunMenu(QMenu& menu, const QPoint& globalPosition) const;
    // Runs a row's drag (QDrag::exec with the move action); tests put their
    // own in place of the platform's drag loop.
    using DragRunner = std::function<Qt::DropAction(QDrag& drag)>;
    void SetDragRunner(DragRunner runner) { dragRunner = std::move(runner); }
    Qt::DropAction RunDrag(QDrag& drag) const;

    // The local regular files a drop names, each once, in order; a URL that
    // names no local file empties the list (the drop adds nothing). HTML
    // text is never read as a path.
    static QStringList DroppedLocalFiles(const QMimeData* data, bool& refused);

    // The form's three push buttons under the names they are given.
    QPushButton* addButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* assignButton = nullptr;

public Q_SLOTS:
    void OnAdd();
    void OnCopy();
    void OnAssignToNewStyle();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void InitButtons();
    void ApplyStyleSheets();
    void RunQueuedRebuild();

    Library* library = nullptr;
    QWidget* parentPage = nullptr;
    MainFrameBase* mainWindow = nullptr;
    bool buttonKind = true;
    int anchorIndex = -1;
    bool rebuildQueued = false;
    std::vector<ButtonStyleItemWidget*> rows;
    MenuRunner menuRunner;
    DragRunner dragRunner;
};

} // namespace Quilvane
