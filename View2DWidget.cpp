/*
 * Creates the 2D scene for the main window and deletes it with the widget, after which pointers
 * from GetScene are invalid.
 */
#include "View2DWidget.h"

#include "QtView2D.h"

namespace Quilvane {

View2DWidget::View2DWidget(const QSurfaceFormat& /*format*/, QWidget* /*parent*/, QOpenGLWidget* /*shareWidget*/,
                           QWidget* mainWindow)
{
    scene = new QtView2D(mainWindow);
}

View2DWidget::~View2DWidget()
{
    delete scene;
    scene = nullptr;
}

} // namespace Quilvane
