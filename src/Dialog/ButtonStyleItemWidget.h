#pragma once

#include <vector>

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "ui_ButtonStyleItemWidget.h"

class QImage;
class QMimeData;

namespace Quilvane {

class ButtonStyleBase;
class ButtonStyleListWidget;
class Element;
class Library;
class MainFrameBase;

// One row of a button (buttonhole) style list: the default mark, the
// thumbnail, the name with its in-place editor and the delete and assign
// tool buttons of one style. It selects on clicks (Ctrl toggles, Shift takes
// a range from the list's anchor), renames, runs the context menu "Delete",
// "Rename", "Reset", drags its style out to the views and reads a style file
// dropped on it into its style. It holds the style's element ID only; once
// the ID no longer names a style of the list's kind the row does nothing.
// Only ButtonStyleListWidget::Rebuild makes and removes rows; every handler
// that may lead to one leaves the row alone afterwards unless it still
// exists.
class ButtonStyleItemWidget : public QWidget, public KqResizingWidgetInterface, public Ui::ButtonStyleItemWidget {
    Q_OBJECT
public:
    ButtonStyleItemWidget(ButtonStyleListWidget* list, MainFrameBase* mainWindow, unsigned int styleId);
    ~ButtonStyleItemWidget() override;

    unsigned int GetStyleID() const { return styleId; }
    int GetIndex() const { return index; }
    // The style while its ID names a button style; else null.
    ButtonStyleBase* GetStyle() const;
    bool IsPressed() const { return pressed; }
    const std::vector<Element*>& GetPressSelection() const { return pressSelection; }

    // The thumbnail shows the picture, or nothing for null.
    void SetThumbnail(const QImage* image);
    // The name label may take what the list's width leaves beside the
    // thumbnail, the spacers and the tool buttons.
    void UpdateNameWidth();
    void ConnectSignals();
    void DisconnectSignals();
    void ApplyStyleSheets();
    // On: the editor with the style's name, all selected and focused, in
    // place of the label; off: the label again.
    void StartRename(bool on);
    // The editor takes the style's name again and the label comes back.
    void CancelRename();
    // The press selection becomes the document's selected elements.
    void CaptureSelection();
    // The drag data of the style: one entry whose format is the type code
    // and whose data is the style's position in the store, both as decimal
    // text; null for a style that cannot be dragged from this list.
    QMimeData* CreateDragData() const;

public Q_SLOTS:
    void OnDelete();
    void OnCheck();
    void OnAssign();
    void OnEditingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Consumed: the row's own menu opens on the right-button release.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ResetMembers();
    // The style when it is of the list's kind; else null.
    ButtonStyleBase* GetStyleOfKind() const;
    void Select(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void RunContextMenu(const QPoint& globalPosition);
    void ResetSelectedStyles();
    void ShowSelectedStyles();

    QPointer<ButtonStyleListWidget> list;
    // The list's document, kept for the handlers that run without a list.
    Library* library = nullptr;
    MainFrameBase* mainWindow = nullptr;
    int index = -1;
    unsigned int styleId = 0;
    QPointF pressPosition;
    bool pressed = false;
    std::vector<Element*> pressSelection;
};

} // namespace Quilvane
