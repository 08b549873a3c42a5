// The shortcut page: the tree of the main window's menus and actions, the
// key capture on it and its resets.
#include "Dialog/DialogPreference.h"

#include <QMenu>
#include <QSettings>
#include <QTreeWidgetItem>

#include "Quilvanix.h"

namespace Quilvane {

bool DialogPreference::eventFilter(QObject* watched, QEvent* event)
{
    return KqDialog::eventFilter(watched, event);
}

void DialogPreference::ConnectShortcutSignals() {}

void DialogPreference::DisconnectShortcutSignals() {}

QList<QMenu*> DialogPreference::MenuBarMenus() const
{
    return {};
}

void DialogPreference::AddMenuRow(QMenu* /*menu*/) {}

void DialogPreference::AddMenuChildRows(QMenu* /*menu*/, QTreeWidgetItem* /*row*/) {}

void DialogPreference::CollectActionRows() {}

QList<QTreeWidgetItem*> DialogPreference::CollectAncestorRows(QTreeWidgetItem* /*row*/) const
{
    return {};
}

void DialogPreference::LoadMenuShortcuts(QMenu* /*menu*/, QSettings& /*settings*/,
                                         const QList<QTreeWidgetItem*>& /*rows*/)
{
}

void DialogPreference::WriteRowSetting(QTreeWidgetItem* /*row*/, const QString& /*name*/, QSettings& /*settings*/,
                                       const QString& /*text*/)
{
}

bool DialogPreference::CheckShortcutConflict(const QString& /*text*/)
{
    return false;
}

void DialogPreference::ResetAllShortcuts() {}

void DialogPreference::SetSimulationStopShortcut(int /*preset*/) {}

void DialogPreference::RefreshRowsFromActions(const QList<QTreeWidgetItem*>& /*rows*/) {}

void DialogPreference::WarnCreatePinKeyInUse() {}

void DialogPreference::AddFunctionShortcutRows() {}

void DialogPreference::OnValueChanged(QTreeWidgetItem* /*row*/, int /*column*/) {}

void DialogPreference::OnButtonStateChanged(QTreeWidgetItem* /*row*/, int /*column*/) {}

void DialogPreference::OnDeleteShortcutItem() {}

void DialogPreference::OnResetShortcutItem() {}

void DialogPreference::SetGizmoKey() {}

} // namespace Quilvane
