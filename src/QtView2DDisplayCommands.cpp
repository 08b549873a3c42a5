// The commands of the 2D window that switch what it draws and how its tools
// snap: each copies its action's checked state into one flag and redraws.

#include <QAction>

#include "QtView2D.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"

namespace Quilvane {

bool QtView2D::IsDisplayActionChecked(const char* name) const
{
    const QAction* action = qobject_cast<const QAction*>(sender());
    if (action == nullptr || action->objectName() != QLatin1String(name))
        action = FindToolAction(name);
    return action != nullptr && action->isChecked();
}

void QtView2D::OnViewGrid()
{
    // The grid belongs to every 2D tool: it is shown without a document too.
    PatternWindowSnappingBase::SetGridVisible(IsDisplayActionChecked("action_ViewGrid"));
    Refresh();
}

void QtView2D::OnActivateGrid()
{
    PatternWindowSnappingBase::SetGridOn(IsDisplayActionChecked("action_ActivateGrid"));
    Refresh();
}

} // namespace Quilvane
