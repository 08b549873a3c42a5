#pragma once

#include <QFrame>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

class KqTitleBar;
class Quilvanix;

// The frameless top-level window that holds the main window: the title bar
// at the top, below it the content frame that receives the main window.
class TitleFrame : public QFrame, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    explicit TitleFrame(QWidget* parent = nullptr);
    ~TitleFrame() override;

    KqTitleBar* GetTitleBar() const { return titleBar; }
    QFrame* GetContentFrame() const { return contentFrame; }
    Quilvanix* GetMainWindow() const { return mainWindow; }
    void SetMainWindow(Quilvanix* window) { mainWindow = window; }
    // The window state the user left: geometry and maximised state.
    void RestoreFromSettings();

private:
    KqTitleBar* titleBar = nullptr;
    QFrame* contentFrame = nullptr;
    Quilvanix* mainWindow = nullptr;
};

} // namespace Quilvane
