#pragma once

#include <QGraphicsScene>

#include "Source/GuiBase/GL/View3DBase.h"

class QTimer;

namespace Quilvane {

class View3DWidget;

// The 3D garment window: a graphics scene that draws the 3D scene through
// OpenGL as its background and carries the overlay panels as items, and at
// once the 3D view of the core. Its 1 ms timer drives the simulation and
// the animation of the whole program; the frame-ready flag of the view base
// paces it to one step per painted frame. Only View3DWidget creates it.
class QtView3D : public QGraphicsScene, public View3DBase {
    Q_OBJECT
public:
    QtView3D(QWidget* mainWindow, View3DWidget* host);
    ~QtView3D() override;
    QtView3D(const QtView3D&) = delete;
    QtView3D& operator=(const QtView3D&) = delete;

    View3DWidget* GetHostWidget() const { return host; }
    QWidget* GetMainWindow() const { return mainWindow; }
    // Device pixels per scene unit (events are logical pixels, the GL
    // viewport device pixels); 1.0 without a host.
    double GetPixelRatio() const;

    // --- Scene, tick and frame (QtView3D.cpp) ---

    // --- Input (QtView3DInput.cpp) ---

    // --- Play, record and simulation commands (QtView3DCommands.cpp) ---

protected:
    // --- Scene, tick and frame (QtView3D.cpp) ---

    // --- Input (QtView3DInput.cpp) ---

private:
    QWidget* mainWindow = nullptr;
    View3DWidget* host = nullptr;

    // --- Scene, tick and frame (QtView3D.cpp) ---

    // --- Input (QtView3DInput.cpp) ---

    // --- Play, record and simulation commands (QtView3DCommands.cpp) ---
};

} // namespace Quilvane
