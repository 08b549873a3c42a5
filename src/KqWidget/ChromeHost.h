#pragma once

#include <memory>

#include <QList>
#include <QPoint>
#include <QString>
#include <Qt>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace Quilvane {

class KqDockWidget;
class KqDockingBar;
class KqMainDockWidget;

// What the window chrome (docks, docking bars, title bars) needs of the main
// window, its frame and its 3D view. The main window implements it and
// installs itself; until then the installed host is null and every user of
// it does without.
class ChromeHost {
public:
    ChromeHost();
    virtual ~ChromeHost();
    ChromeHost(const ChromeHost&) = delete;
    ChromeHost& operator=(const ChromeHost&) = delete;

    // The process-wide host, null before the main window exists. A host that
    // is destroyed while installed uninstalls itself.
    static ChromeHost* GetInstalled();
    static void Install(ChromeHost* host);

    // --- Docks and docking bars ---
    // "leftDockingBar" and "rightDockingBar"; null before they exist.
    virtual KqDockingBar* GetLeftDockingBar() const = 0;
    virtual KqDockingBar* GetRightDockingBar() const = 0;
    // The side docks and the main docks, in the order the window made them.
    virtual QList<KqDockWidget*> GetDockWidgets() const = 0;
    virtual QList<KqMainDockWidget*> GetMainDockWidgets() const = 0;
    // One checkable action per side dock: shown in the mode, and (the
    // docking actions) not collapsed into its docking bar in the mode.
    virtual QList<QAction*> GetDockShowActions() const = 0;
    virtual QList<QAction*> GetDockDockingActions() const = 0;
    // Brings the checked states of the dock actions in line with the
    // current mode.
    virtual void UpdateDockActions(bool flag) = 0;

    // The reactions to the docks and bars, wired by ConnectDock and
    // ConnectDockingBar. A dock's hide button collapses it into the bar of
    // its side in the current mode; a bar's button restores the dock of
    // that object name; a dock that moved to another side takes that side's
    // bar.
    virtual void OnToggledDockWidgetDockingActionByHideButton(KqDockWidget* dock);
    virtual void OnClickedDockingButtonFromDockingBar(const QString& dockName);
    virtual void OnChangedDockWidgetArea(KqDockWidget* dock, Qt::DockWidgetArea area);
    // A main dock's close button and its floating changes (the argument is
    // the state the dock is about to take).
    virtual void OnClickedCloseButton() = 0;
    virtual void OnFloatingKqMainDockWidget(bool floating) = 0;

    // The dock whose scale the styled menus of a style source take (1 the
    // 3D dock, 2 the 2D dock, 3 to 8 the further docks); null for the main
    // window itself and for a dock that does not exist.
    virtual QWidget* GetStyleSourceDock(int styleSource) const = 0;

    // --- Window layout ---
    // The saved initial layout of the current mode, restored; and captured
    // once per mode.
    virtual void LoadInitialLayoutFromRegistry() = 0;
    virtual void SaveInitialLayoutToRegistry() = 0;

    // --- The 3D view ---
    // Re-creates the 3D view's icon panels at the current scale; nothing
    // without a 3D view.
    virtual void RebuildViewIconPanels() = 0;
    // Makes the 3D view take over the 3D dock's scale on its next paint.
    virtual void RequestView3DRescale() = 0;

    // Wires a side dock's hide button and side changes, a docking bar's
    // buttons and a main dock's close and floating signals to the reactions
    // above. The connections end with the host.
    void ConnectDock(KqDockWidget* dock);
    void ConnectDockingBar(KqDockingBar* bar);
    void ConnectMainDock(KqMainDockWidget* dock);
    // The side dock with that object name, or null.
    KqDockWidget* FindDockWidget(const QString& name) const;

    // The dock menu of the title bars and the docking bars: the show actions,
    // then a separator and the docking actions when there are any. The
    // actions are refreshed for the current mode first.
    void FillDockMenu(QMenu& menu);
    // Runs the dock menu at a global position, owned by the widget; nothing
    // while the 2D view suppresses context menus.
    void ShowDockMenu(QWidget* owner, const QPoint& globalPosition);

private:
    // The receiver of the wired signals, so that they end with the host.
    std::unique_ptr<QObject> connections;

public:
    // --- The window frame (TitleFrame) and the main window, as the main
    // title bar drives them; without a frame they do nothing. ---
    // Maximises the frame to its screen's available area, or restores the
    // geometry it had, and shows the matching icon on the title bar.
    virtual void ShowMaxRestore() {}
    virtual bool IsFrameMaximized() const { return false; }
    virtual void CloseFrame() {}
    virtual void ShowFrameMinimized() {}
    // A mode action of the title bar, by its object name, becomes a mode
    // change of the main window; a share action its share command.
    virtual void ToolButtonClicked(QAction* /*action*/) {}
    virtual void ShareButtonClicked(QAction* /*action*/) {}
    // Whether the video capture dialog or its preview is visible.
    virtual bool IsVideoCaptureShown() const { return false; }
};

} // namespace Quilvane
