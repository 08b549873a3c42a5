#pragma once

#include <QMainWindow>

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

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Quilvanix* mainWindow = nullptr;
};

} // namespace Quilvane
