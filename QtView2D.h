#pragma once

#include <QGraphicsScene>

#include "Source/GuiBase/GL/View2DBase.h"

namespace Quilvane {

class CursorMsgLabel;

// The scene of the 2D pattern window, shown by one graphics view whose
// viewport is the OpenGL host View2DWidget, and at once the 2D view of the
// core. It draws no items of its own: the pattern editor draws every frame
// with OpenGL in the background pass.
class QtView2D : public QGraphicsScene, public View2DBase {
    Q_OBJECT
public:
    explicit QtView2D(QWidget* mainWindow);
    ~QtView2D() override;
    QtView2D(const QtView2D&) = delete;
    QtView2D& operator=(const QtView2D&) = delete;

    QWidget* GetMainWindow() const { return mainWindow; }

    // --- Scene, images and auto-pan (QtView2D.cpp) ---

    // --- Cursors (QtView2DCursor.cpp) ---

    // --- Numeric entry and click creation (QtView2DNumericEntry.cpp) ---

    // --- Context menus and choosers (QtView2DMenus.cpp) ---

    // --- Input (QtView2DInput.cpp) ---

protected:
    // --- Scene, images and auto-pan (QtView2D.cpp) ---

    // --- Input (QtView2DInput.cpp) ---

private:
    QWidget* mainWindow = nullptr;

    // --- Scene, images and auto-pan (QtView2D.cpp) ---

    // --- Cursors (QtView2DCursor.cpp) ---

    // --- Numeric entry and click creation (QtView2DNumericEntry.cpp) ---

    // --- Context menus and choosers (QtView2DMenus.cpp) ---

    // --- Input (QtView2DInput.cpp) ---
};

} // namespace Quilvane
