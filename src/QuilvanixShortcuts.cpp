#include <QAction>
#include <QList>
#include <QMenu>
#include <QSettings>
#include <QString>

#include "Quilvanix.h"

namespace Quilvane {

QList<QAction*> Quilvanix::GetAllActions() const
{
    return {};
}

void Quilvanix::SetActionShortcut(const QString& /*objectName*/, const QString& /*text*/) {}

void Quilvanix::RefreshActionToolTips() {}

void Quilvanix::ApplyStoredShortcuts() {}

void Quilvanix::ApplyMenuShortcuts(QMenu* /*menu*/, QSettings& /*settings*/) {}

} // namespace Quilvane
