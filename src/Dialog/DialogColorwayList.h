#pragma once

#include <vector>

#include <QPointer>

#include "KqWidget/KqDialog.h"
#include "ui_DialogColorwayList.h"

class QKeyEvent;
class QLabel;
class QMouseEvent;

namespace Quilvane {

class KqMainDockWidget;
class Library;
class MainFrameBase;
class TitleBar;

// The colourway editor and viewer of the colourway play mode, the content of
// the main window's dock "Colorway List". In list mode it shows a header
// column naming every item of the garment that has a material per colourway
// and one strip (ColorwayListItemWidget) per colourway; in viewer mode the
// stored snapshot of every colourway, in a row or a grid. From here the
// user adds a copy of the current colourway, deletes it, resizes and
// recaptures the snapshots and switches the mode. Rows are rebuilt, never
// patched: every rebuild hides the old ones and deletes them once no nested
// event loop runs, since a rebuild may run inside a row's own drag or menu.
class DialogColorwayList : public KqDialog, public ::Ui::DialogColorwayList {
    Q_OBJECT
public:
    // The parent is the main window; it stays the dialog's main window when
    // the dialog is placed into the dock. The context's document is the one
    // shown and edited; it must be set.
    DialogColorwayList(const DialogContext& context, QWidget* parent);

    // Rebuilds the header column and the rows (list mode) or the snapshot
    // pictures (viewer mode); nothing outside the colourway play mode.
    void RefreshList();
    // The same, run once from the event loop however often it is asked for
    // before then.
    void RequestRefreshList();
    // Refreshes the rows in place (names, cells, current look); nothing
    // outside the colourway play mode or without colourways.
    void RefreshRows();
    bool IsViewerMode() const { return displayMode == 1; }

    // What the rows read of their editor.
    // The number of rows made so far by the running rebuild: a new row's
    // colourway index.
    int GetRowCount() const { return static_cast<int>(rows.size()); }
    const std::vector<QWidget*>& GetRows() const { return rows; }
    const std::vector<QLabel*>& GetHeaderLabels() const { return headerLabels; }
    QWidget* GetMainWindow() const { return mainWindow; }
    // The context's main frame, else the main window as the main frame;
    // null when there is none.
    MainFrameBase* GetMainFrame() const;
    int GetSnapShotRatio() const { return snapShotRatio; }
    bool IsGridLayout() const { return grid; }
    // The cell size of list mode at the current ratio and scale.
    QSize GetSnapShotCellSize() const;

    // The dock holding the dialog: its ancestor, else the main window's
    // "Colorway List" dock; null when there is none.
    KqMainDockWidget* FindDock() const;

public Q_SLOTS:
    void OnRename();
    void OnDeleteCoordination();
    void OnAddCoordination();
    void OnChangeDisplayMode();
    void OnSetSnapShotRatioSlider(int value);
    void OnClickPlus();
    void OnClickMinus();
    void OnClickGridButton();
    void OnClickUpdateButton();
    void OnClickSaveImage();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The scaling pass ran on the dialog: the rows are rebuilt at the new
    // scale.
    void OnResized() override;

private:
    Library* Document() const { return GetContext().library; }
    bool InColorwayMode() const;
    void ApplyStyleSheets();
    void ApplyGridIcon();
    // Old rows and header labels leave the layout hidden; they are deleted
    // later, once no nested event loop runs (see DeleteRetiredRows).
    void ClearRowsAndHeaders();
    void RetireWidget(QWidget* old);
    void DeleteRetiredRows();
    void BuildViewer();
    void BuildList();
    void BuildHeaderLabels(int headerHeight);
    QLabel* AddHeaderLabel(const QString& text, int headerHeight);
    void SetRatio(int value);
    // The snapshot ratio moved to value without the slider's slot running.
    void StepRatio(int value);
    // Clears the selection with an undo step when it changed; the rows and
    // the property editor follow.
    void ClearSelectionWithUndo();
    bool Is3DWindowVisible() const;
    // The list's rebuild is running: a nested request waits for the queue.
    bool rebuilding = false;
    bool refreshQueued = false;

    int snapShotRatio = 50;
    int displayMode = 0;
    bool grid = false;
    QWidget* mainWindow = nullptr;
    TitleBar* ownTitleBar = nullptr;
    std::vector<QWidget*> rows;
    std::vector<QLabel*> headerLabels;
    std::vector<QPointer<QWidget>> retiredRows;
};

} // namespace Quilvane
