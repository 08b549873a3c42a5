/*
 * Finds the window's toolbars by searching its Qt children, so no separate list has to be kept.
 */
#include "KqWidget/KqToolBar.h"
#include "Quilvanix.h"

namespace Quilvane {

void Quilvanix::BuildToolBarGroup(int) {}

KqToolBar* Quilvanix::GetToolBar(const QString& objectName) const
{
    // Gives null when no toolbar has that object name.
    return findChild<KqToolBar*>(objectName);
}

QList<KqToolBar*> Quilvanix::GetToolBars() const
{
    return findChildren<KqToolBar*>();
}

void Quilvanix::AddToolBarToMainWindow() {}

} // namespace Quilvane
