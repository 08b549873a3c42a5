#pragma once

#include <QOpenGLWidget>

class QPushButton;
class QSurfaceFormat;

namespace Quilvane {

class GraphicsView;
class QtView2D;

// The OpenGL widget that hosts the 2D pattern window: it owns the 2D scene
// and a graphics view whose viewport is this widget, so that the scene's
// background is drawn with OpenGL and its items are painted over it.
class View2DWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    // parent is not used: the main window docks the widget. shareWidget is
    // the 3D host, whose context the 2D view shares.
    View2DWidget(const QSurfaceFormat& format, QWidget* parent, QOpenGLWidget* shareWidget, QWidget* mainWindow);
    ~View2DWidget() override;
    View2DWidget(const View2DWidget&) = delete;
    View2DWidget& operator=(const View2DWidget&) = delete;

    QtView2D* GetScene() const { return scene; }
    GraphicsView* GetView() const { return view; }

private:
    QtView2D* scene = nullptr;
    GraphicsView* view = nullptr;
    QPushButton* saveImageButton = nullptr;
};

} // namespace Quilvane
