#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "ui_KqListItemWidget.h"

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QEnterEvent;
class QPixmap;

namespace Quilvane {

class Library;

// One row of a style library list: the element's thumbnail, its name, the
// mark of the library's default element and the delete and assign buttons.
// It owns no document data: the list sets its flags from the element, and
// clicks, menu choices, drags and drops leave as signals that carry the
// row's index, so that the list decides what they do to the library.
class KqListItemWidget : public QWidget, public KqResizingWidgetInterface, public ::Ui::KqListItemWidget {
    Q_OBJECT
public:
    // Keys of the looks registered on the row.
    enum StyleKey {
        StyleNormal = 0,
        StyleOnSelection = 1,
        StyleSelected = 2,
        StyleNotInUse = 3,
        StyleNotInUseSelected = 4,
        StyleHoverSelected = 5,
        StyleHover = 6,
    };

    // The owner (the list) receives the row's signals by their signatures;
    // typeCode 62 (puckering styles) words the assign button for those. The
    // document says whether drops are taken (none without one).
    KqListItemWidget(QObject* owner, int typeCode, Library* document = nullptr);
    ~KqListItemWidget() override;

    void SetName(const QString& name);
    // A null pixmap shows the default "None" picture.
    void SetThumbnail(const QPixmap& pixmap);
    void SetThumbnail(const QPixmap* pixmap);
    void SetThumbnailXpm(const char* const* xpm);
    void SetThumbnailWidth(int width);
    void SetThumbnailHeight(int height);
    void SetNameMaximumWidth(int width);
    void ShowFixCheck(bool show);
    void ShowAssignButton(bool show);
    void ShowDeleteButton(bool show);
    void SetDefault(bool on);
    // The look that the four flags give.
    void UpdateStyle();
    // state: 0 normal, 1 selected, 2 not in use, 3 not in use and selected.
    void SetDisplayState(int state, bool onSelection);
    void SetRenameMode(bool on);
    void CancelRename();
    void ResetPressState();

    // The style key last applied (tests and the list read it).
    int GetAppliedStyleKey() const { return appliedStyleKey; }
    // Path of the picture a row shows without thumbnail.
    static QString GetDefaultThumbnailPath();

    // Read and written by the list directly; after a change it calls
    // UpdateStyle.
    QObject* owner = nullptr;
    Library* document = nullptr;
    int displayState = 3;
    bool onSelection = false;
    bool inUse = true;
    bool selected = false;
    bool isDefault = false;
    int index = -1;
    bool pressed = false;
    QPointF pressPosition;

Q_SIGNALS:
    // mouse is the Qt button value, eventModifier the keyboard-modifier bits.
    void SelectItem(int index, int mouse, int eventModifier);
    void DeleteItem(int index);
    void DeleteAllSelectedItem(int index);
    void ResetItem(int index);
    void StartDrag(int index);
    void DropOnItem(int index, QDropEvent* event);
    void Assign(int index);
    void ChangedItemName(int index, QString& name);

public Q_SLOTS:
    void OnDelete();
    void OnAssign();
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
    void InitAppearance();
    void ApplyStyleKey(int key);
    // The right-button menu; it acts on the entry chosen once it has closed.
    void RunContextMenu(const QPoint& globalPosition);
    // Renaming by a click on the name needs the list's single selection.
    bool CanRenameByClick() const;

    int appliedStyleKey = -1;
};

} // namespace Quilvane
