#pragma once

#include <QList>
#include <QMainWindow>

class QMenu;

namespace Quilvane {

class Quilvanix;

// An inner main window of the main window's layout: it carries docks or
// tool bars around a central widget, hands its key presses and releases to
// the main window, and opens the menu of the main docks on a right-button
// release.
class DummyMainFrame : public QMainWindow {
    Q_OBJECT
public:
    DummyMainFrame(QWidget* parent, Quilvanix* mainWindow);
    ~DummyMainFrame() override;

    Quilvanix* GetMainWindow() const { return mainWindow; }

    // Whether a right release opens the view menu: not while the 2D view
    // suppresses context menus, nor in the colourway, modular design and
    // fabric emulator modes, nor without a main window.
    bool IsViewMenuAllowed() const;
    // The main window's checkable view toggles, one per dock window and tool
    // bar, in its order; without the toggles of parentless actions and of
    // the special modes' docks.
    QList<QAction*> CollectViewToggleActions() const;
    void FillViewMenu(QMenu& menu) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Quilvanix* mainWindow = nullptr;
};

} // namespace Quilvane
