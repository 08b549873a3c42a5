#pragma once

#include <QDockWidget>
#include <QRect>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

class ChromeHost;
class KqMainDockWidgetTitleBar;

// A dock that carries one of the big work areas of the main window (the 3D
// window, the 2D pattern window ...). It can float out into a window of its
// own and, while floating, fill its screen's available area and come back.
// Being maximised is the title bar's flag: the window system never sees it.
class KqMainDockWidget : public QDockWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    KqMainDockWidget(QWidget* parent, ChromeHost* mainWindow, bool customTitleBar);
    KqMainDockWidget(QWidget* parent, bool customTitleBar);
    ~KqMainDockWidget() override;

    // The title label and the window title; nothing without a title bar.
    void SetTitle(const QString& text);
    KqMainDockWidgetTitleBar* GetTitleBar() const { return titleBar; }
    // Announces the change, then floats or docks the dock (raised when
    // docked); nothing without a title bar.
    void SetFloating(bool floating);
    QRect GetNormalGeometry() const { return normalGeometry; }
    void SetNormalGeometry(const QRect& geometry) { normalGeometry = geometry; }
    bool IsMaximized() const;
    // After a scale change: the main window's 3D view icon panels are
    // rebuilt and the view takes the new scale on its next paint.
    void OnRescaled();

Q_SIGNALS:
    void CloseButtonClicked();
    // Sent before the dock changes, with the state it is about to take.
    void DockWidgetFloating(bool floating);

public Q_SLOTS:
    void OnClickedFloatingButton();
    void OnClickedMaxButton();
    void OnClickedCloseButton();
    void OnFloatingDockWidget(bool floating);

private:
    void Build(bool customTitleBar);

    KqMainDockWidgetTitleBar* titleBar = nullptr;
    QWidget* emptyTitle = nullptr;
    QRect normalGeometry;
    ChromeHost* mainWindow = nullptr;
};

} // namespace Quilvane
