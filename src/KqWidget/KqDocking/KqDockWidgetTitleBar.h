#pragma once

#include <QList>
#include <QMetaObject>

#include "KqWidget/KqParentTitleBar.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace Quilvane {

class ChromeHost;
class KqDockingBar;

// The title bar of a side dock: the title, a hide button that collapses the
// dock into the docking bar of its side, a floating button and a close
// button, laid out for the dock's side. A right-click opens the main
// window's dock menu; a double click does nothing.
class KqDockWidgetTitleBar : public KqParentTitleBar {
    Q_OBJECT
public:
    // The main window is the dock's; null gives no dock menu.
    KqDockWidgetTitleBar(QWidget* dock, ChromeHost* mainWindow);
    ~KqDockWidgetTitleBar() override;

    // Keeps the bar already set for a null bar; (re)connects the buttons.
    void SetDockingBar(KqDockingBar* bar);
    KqDockingBar* GetDockingBar() const { return dockingBar; }
    // The buttons' clicks: hide to OnHideButtonClicked, close to the dock's
    // close(), floating to OnClickedFloatingButton. Until the first call
    // the buttons do nothing.
    void ConnectButtons();
    void DisconnectButtons();

    void SetTitle(const QString& text);
    QString GetTitle() const;

    void SetFloatingFlag(bool value) { floatingFlag = value; }
    bool IsFloatingFlag() const { return floatingFlag; }
    // The refloating images while the flag is set, the floating ones
    // otherwise.
    void UpdateFloatingIcon();

    void SetFloatingButtonEnabled(bool enabled);
    void SetFloatingButtonVisible(bool visible);
    QToolButton* GetFloatingButton() const { return floatingButton; }
    QToolButton* GetCloseButton() const { return closeButton; }
    QToolButton* GetHideLeftButton() const { return hideLeftButton; }
    QToolButton* GetHideRightButton() const { return hideRightButton; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void SignalForHideDockWidget();
    void FloatingButtonClicked();

public Q_SLOTS:
    // Orders the buttons for the side: left close, floating, title, hide;
    // right hide, title, floating, close; elsewhere title, floating, close.
    void OnSetTitleBarLayout(Qt::DockWidgetArea area);
    void OnHideButtonClicked();
    void OnClickedFloatingButton();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QToolButton* hideLeftButton = nullptr;
    QToolButton* hideRightButton = nullptr;
    QToolButton* closeButton = nullptr;
    QToolButton* floatingButton = nullptr;
    QLabel* titleLabel = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* innerLayout = nullptr;
    KqDockingBar* dockingBar = nullptr;
    ChromeHost* mainWindow = nullptr;
    bool floatingFlag = false;
    QList<QMetaObject::Connection> buttonConnections;
};

} // namespace Quilvane
