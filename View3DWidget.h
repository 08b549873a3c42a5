#pragma once

#include <QOpenGLWidget>

class QSurfaceFormat;

namespace Quilvane {

class GraphicsView;
class QtView3D;

// The OpenGL widget that hosts the 3D window: it owns the 3D scene and a
// graphics view whose viewport is this widget. A second form without a
// scene serves the start-up OpenGL probe.
class View3DWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    // parent is not used: the main window docks the widget.
    View3DWidget(const QSurfaceFormat& format, QWidget* parent, QWidget* mainWindow);
    // The probe: ok tells whether OpenGL is usable here.
    View3DWidget(bool& ok, QWidget* parent);
    ~View3DWidget() override;
    View3DWidget(const View3DWidget&) = delete;
    View3DWidget& operator=(const View3DWidget&) = delete;

    QtView3D* GetScene() const { return scene; }
    GraphicsView* GetView() const { return view; }

private:
    QtView3D* scene = nullptr;
    GraphicsView* view = nullptr;
};

} // namespace Quilvane
