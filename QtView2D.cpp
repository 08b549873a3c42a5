#include "QtView2D.h"

namespace Quilvane {

QtView2D::QtView2D(QWidget* mainWindow) : QGraphicsScene(nullptr), mainWindow(mainWindow) {}

QtView2D::~QtView2D() = default;

} // namespace Quilvane
