/*
 * Constructs the 2D scene and finds the pixel ratio of the view that shows it.
 */
#include "QtView2D.h"

#include <QGraphicsView>

namespace Quilvane {

QtView2D::QtView2D(QWidget* mainWindow) : QGraphicsScene(nullptr), mainWindow(mainWindow) {}

QtView2D::~QtView2D() = default;

double QtView2D::GetDeviceScale() const
{
    const QList<QGraphicsView*> shown = views();
    // Without exactly one view there is no single ratio to report.
    if (shown.size() != 1 || shown.front()->viewport() == nullptr)
        return 1.0;
    return shown.front()->viewport()->devicePixelRatioF();
}

} // namespace Quilvane
