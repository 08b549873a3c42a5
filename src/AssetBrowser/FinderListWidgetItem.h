#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include "AssetBrowser/FinderWidgetItemInterface.h"
#include "Source/Common/FavoritesStore.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QAction;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QEnterEvent;
class QEvent;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMouseEvent;
class QObject;

namespace Quilvane {

class FinderInterface;
class FinderLineEdit;

// One row of the favourites list: the favourite's name, and while the mouse
// is over it the version of the assets folder it lies in; the thin lines
// above and below that show where a dragged favourite would land; renaming
// in place, deletion and copying of the path. Clicks become requests to the
// browser, which owns the favourites: the row never changes them itself.
class FinderListWidgetItem : public QWidget, public FinderWidgetItemInterface, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // The looks of the labels, registered under these keys.
    enum LookKey {
        LookPlain = 0,
        LookCurrent = 1,
        LookHighlightedCurrent = 2,
        LookHighlighted = 3,
        LookHoveredCurrent = 4,
        LookHovered = 5,
        LookCount = 6,
    };
    // A second single click on a highlighted row starts renaming after this
    // delay, so that a double click can still open the folder instead.
    static constexpr int kRenameDelayMs = 500;

    FinderListWidgetItem(const FavoriteEntry& entry, FinderInterface* finder, int index, QWidget* parent);
    ~FinderListWidgetItem() override;

    void SetCurrentLook();
    // Also ends a running rename.
    void ClearCurrentLook();
    void SetHighlightedLook();
    // Also ends a running rename and darkens both drop lines.
    void ClearHighlightedLook();
    // The lit line in the highlight colour, the other one darkened.
    void SetUpperLine(bool lit);
    void SetLowerLine(bool lit);
    // Empties the version label unless the name is being edited.
    void ClearVersionLabel();
    // Asks whether to delete the favourite and asks the browser to.
    void DeleteRequest();
    void SetFocusLossHandling(bool on) { focusLossHandling = on; }

    // The rename field's end: a name that is not empty is taken, and the
    // browser stores the favourite.
    void OnEditFinished(bool focusLost) override;

    // " <version>" of the last "Assets_ver_<version>" section of the path;
    // a single space when there is none.
    static QString AssetVersionText(const QString& path);

    const FavoriteEntry& GetEntry() const { return entry; }
    int GetIndex() const { return index; }
    bool IsCurrent() const { return current; }
    bool IsHighlighted() const { return highlighted; }
    bool IsEditing() const { return editing; }
    bool IsArmed() const { return armed; }
    bool HasFocusLossHandling() const { return focusLossHandling; }
    // The colour of the frame's background, which a darkened line takes.
    const QString& GetFrameColour() const { return frameColour; }
    // Null while editing.
    QLabel* GetNameLabel() const { return nameLabel; }
    QLabel* GetVersionLabel() const { return versionLabel; }
    // Null unless editing.
    FinderLineEdit* GetNameLineEdit() const { return nameLineEdit; }
    QLabel* GetUpperLine() const { return upperLine; }
    QLabel* GetLowerLine() const { return lowerLine; }
    QFrame* GetFrame() const { return frame; }
    QMenu* GetContextMenu() const { return contextMenu; }
    const QTimer& GetEditTimer() const { return editTimer; }

public Q_SLOTS:
    void OnPopUpCopyActionClicked();
    void OnPopUpDeleteActionClicked();
    void OnPopUpRenameActionClicked();
    void OnFileNameEditKeyPressed();
    void OnContextMenuShow();
    void OnContextMenuHide();
    void OnEditTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;

private:
    void BuildLabels();
    void RegisterLooks();
    void SetLook(const QString& colour, int key);
    void StartEditing();
    // Ends a rename: takes a name that is not empty, has the browser store
    // the favourite and shows the labels again, highlighted.
    void FinishEditing(bool keepFocus);
    // The name of the field becomes the entry's, which the browser stores;
    // the field, no longer reporting here, for ShowLabelsAgain.
    FinderLineEdit* TakeEditedName();
    // The field goes and the labels come back, highlighted when asked;
    // only then does the rename end.
    void ShowLabelsAgain(FinderLineEdit* editor, bool highlight);
    // The plain or current look, as after the mouse left.
    void SetRestingLook();

    FavoriteEntry entry;
    int index = 0;
    FinderInterface* finder = nullptr;
    QString nameAtEditStart;
    bool current = false;
    bool highlighted = false;
    bool editing = false;
    bool armed = false;
    bool focusLossHandling = true;
    bool doubleClicked = false;
    // Whether the labels that come back after a rename ended by a lost
    // focus show the highlight.
    bool highlightAfterEdit = false;
    QString frameColour;
    QTimer editTimer;

    QLabel* upperLine = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* frameLayout = nullptr;
    QLabel* lowerLine = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* versionLabel = nullptr;
    FinderLineEdit* nameLineEdit = nullptr;
    QAction* deleteAction = nullptr;
    QAction* renameAction = nullptr;
    QAction* copyAction = nullptr;
    QMenu* contextMenu = nullptr;
};

} // namespace Quilvane
