#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QStringList>
#include <QWidget>

#include "Dialog/DialogContext.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "ui_FabricListWidget.h"

class QAction;
class QMenu;
class QMimeData;

namespace Quilvane {

class Element;
class Fabric;
class FabricItemWidget;
class Library;
class MainFrameBase;

// The object browser's fabric panel: Add, Copy and Assign (to a new fabric)
// above one FabricItemWidget row per listed fabric of the listed-fabric
// list, in its order. The panel reads and changes the document through the
// Library and records every change on its undo stack; it owns only its rows,
// which every rebuild retires and makes anew. Local files dropped on the
// panel (outside the rows) become new fabrics.
class FabricListWidget : public QWidget, public KqResizingWidgetInterface, public Ui::FabricListWidget {
    Q_OBJECT
public:
    // Runs a context menu at the global position and gives the chosen action
    // (null when closed); tests put their own in place of QMenu::exec.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPosition)>;

    // parent is the object-browser page whose width bounds the panel; the
    // context's main frame is the main window, handed to every row. No rows
    // exist until the first RebuildItems; without the context's document
    // the panel shows none.
    FabricListWidget(QWidget* parent, const DialogContext& context);
    ~FabricListWidget() override;

    MainFrameBase* GetMainWindow() const { return mainWindow; }
    const DialogContext& GetContext() const { return context; }
    const std::vector<FabricItemWidget*>& GetItems() const { return items; }
    int GetItemCount() const { return static_cast<int>(items.size()); }

    // --- The range anchor of Shift-clicks: a row position, -1 for none. ---
    int GetAnchor() const { return anchor; }
    void SetAnchor(int position) { anchor = position; }
    void ResetAnchor() { anchor = -1; }

    // --- What the main frame forwards here, and the rows use. ---
    // The old rows go (retired), a row per listed fabric comes, and the
    // selected fabrics are selected again in order, so that the last of
    // them is current.
    void RebuildItems();
    // The usage flags, the buttons and every row's look, buttons and name,
    // and the current-fabric marks.
    void RefreshItemStates();
    void MarkFabricsOnSelection();
    void UpdateCopyButton();
    void UpdateCurrentMarks();
    void UpdateItemThumbnails();
    // The number of rows.
    int UpdateItemNames();
    // The rows that show the fabric; nothing for none.
    void UpdateFabricThumbnail(const std::shared_ptr<Fabric>& fabric);
    void UpdateFabricName(const Fabric* fabric);
    // Empty outside the rows.
    std::shared_ptr<Fabric> GetFabricAt(int position) const;
    // The first row showing the fabric; 0xffffffff (-1) for none.
    uint32_t GetIndexOfFabric(const std::shared_ptr<Fabric>& fabric) const;
    // The same as a signed row; -1 for none.
    int GetRowOfFabric(const Fabric* fabric) const;
    // RefreshItemStates, then the selected fabrics of the rows in row order.
    std::vector<Element*> GetSelectedItemFabrics();
    void CollectSelectedItemFabrics(std::vector<Element*>& out) const;
    // The selected listed fabrics that are not in use go as one step; one
    // listed fabric always stays.
    void DeleteSelectedFabrics();
    void UpdateNameWidths();
    void UpdateMaximumWidths();

    void SetMenuRunner(MenuRunner runner) { menuRunner = std::move(runner); }
    QAction* RunMenu(QMenu& menu, const QPoint& globalPosition) const;

    // The panel's file drop: true when it handed files to the document.
    bool HandleDrop(const QMimeData* data);

public Q_SLOTS:
    void OnAddFabric();
    void OnCopyFabric();
    void OnAssignToNewFabric();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitMembers();
    void ApplyStyles();

    QWidget* container = nullptr;
    DialogContext context;
    Library* library = nullptr;
    MainFrameBase* mainWindow = nullptr;
    int anchor = -1;
    std::vector<FabricItemWidget*> items;
    MenuRunner menuRunner;
};

} // namespace Quilvane
