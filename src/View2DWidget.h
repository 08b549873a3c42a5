#pragma once

#include <QOpenGLWidget>
#include <QPoint>
#include <QRect>

class QPushButton;
class QSurfaceFormat;

namespace Quilvane {

class GraphicsView;
class QtView2D;

// The OpenGL widget that hosts the 2D pattern window: it owns the 2D scene
// and a graphics view whose viewport is this widget, so that the scene's
// background is drawn with OpenGL and its items are painted over it. The
// main window docks the graphics view (GetView), which holds this widget.
class View2DWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    // The text shown once when the two views' contexts do not share their
    // objects (textures and buffers of one would be missing in the other).
    static constexpr const char* kUnsharedContextMessage = "Please update your graphic card driver.";

    // parent is not used: the main window docks the widget. shareWidget is
    // the 3D host, whose context the 2D view shares.
    View2DWidget(const QSurfaceFormat& format, QWidget* parent, QOpenGLWidget* shareWidget, QWidget* mainWindow);
    ~View2DWidget() override;
    View2DWidget(const View2DWidget&) = delete;
    View2DWidget& operator=(const View2DWidget&) = delete;

    QtView2D* GetScene() const { return scene; }
    GraphicsView* GetView() const { return view; }
    QPushButton* GetSaveImageButton() const { return saveImageButton; }

    // Shows or hides the "Save Image" button of placement on fabric.
    void ShowSaveImageButton(bool show);

    // The widget's centre and rectangle on the screen, where the main window
    // places dialogs over the view.
    QPoint GetGlobalCentre() const;
    QRect GetGlobalRect() const;

protected:
    void initializeGL() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool IsDrawingInProgress() const;

    QtView2D* scene = nullptr;
    GraphicsView* view = nullptr;
    QPushButton* saveImageButton = nullptr;
    QOpenGLWidget* shareWidget = nullptr;
};

} // namespace Quilvane
