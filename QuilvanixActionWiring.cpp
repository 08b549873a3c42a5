#include <QAction>

#include "Quilvanix.h"

namespace Quilvane {

void Quilvanix::ConnectActions() {}

void Quilvanix::SetActionVisible(QAction* action, bool visible)
{
    if (action != nullptr)
        action->setVisible(visible);
}

} // namespace Quilvane
