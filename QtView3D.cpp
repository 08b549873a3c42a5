/*
 * Builds the 3D scene around two widgets it does not own and reports the host's pixel ratio.
 */
#include "QtView3D.h"

#include "View3DWidget.h"

namespace Quilvane {

QtView3D::QtView3D(QWidget* mainWindow, View3DWidget* host) : QGraphicsScene(nullptr), mainWindow(mainWindow), host(host)
{
}

QtView3D::~QtView3D() = default;

double QtView3D::GetPixelRatio() const
{
    return host != nullptr ? host->devicePixelRatioF() : 1.0;
}

} // namespace Quilvane
