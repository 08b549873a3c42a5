#pragma once

#include <QOpenGLWidget>
#include <QRect>
#include <QString>

class QSurfaceFormat;

namespace Quilvane {

class GraphicsView;
class QtView3D;

// Whether the current OpenGL context serves the drawing: a context that
// offers the fixed-function calls (no core profile) of version 2.1 or
// later. The first usable probe stores the driver's renderer and version
// ("<renderer>|<version>") while the renderer text is still "None".
// False without a current context.
bool ProbeOpenGL();
// The renderer text of the probe; "None" until a probe saw a usable
// context. SetGLRendererText("None") lets the next probe store it again.
QString GetGLRendererText();
void SetGLRendererText(const QString& text);

// The OpenGL widget that hosts the 3D window: it owns the 3D scene and a
// graphics view whose viewport is this widget. A second form without a
// scene serves the start-up OpenGL probe. The main window docks the
// graphics view (GetView), which holds this widget.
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

    // The widget's rectangle on the screen.
    QRect GetGlobalRect() const;
    // Whether the scene graph's OpenGL set-up ran and succeeded on this
    // widget's context.
    bool IsGLInitialized() const { return glInitialized; }

protected:
    // Qt makes the context when the widget is first shown (or grabbed):
    // the scene graph's OpenGL set-up runs then, with it current.
    void initializeGL() override;

private:
    QtView3D* scene = nullptr;
    GraphicsView* view = nullptr;
    bool glInitialized = false;
};

} // namespace Quilvane
