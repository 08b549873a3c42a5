/*
 * Creates the 3D scene, handing it the main window and this widget, and deletes it with the
 * widget.
 */
#include "View3DWidget.h"

#include "QtView3D.h"

namespace Quilvane {

View3DWidget::View3DWidget(const QSurfaceFormat& /*format*/, QWidget* /*parent*/, QWidget* mainWindow)
{
    scene = new QtView3D(mainWindow, this);
}

View3DWidget::View3DWidget(bool& ok, QWidget* parent) : QOpenGLWidget(parent)
{
    ok = false;
}

View3DWidget::~View3DWidget()
{
    // The probe form has no scene, and deleting null does nothing.
    delete scene;
    scene = nullptr;
}

} // namespace Quilvane
