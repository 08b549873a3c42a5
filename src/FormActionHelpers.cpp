/*
 * Null-tolerant helpers that place actions in tool bars, groups, widgets and menus, change their
 * state and delete them, and that track whether an action's commands are connected. The count
 * lives in the dynamic property connectedCommands: NoteCommandConnected raises it,
 * NoteCommandDisconnected lowers it, and a handler on the action's triggered signal reads it.
 */
#include "FormActionHelpers.h"

#include <QAction>
#include <QActionGroup>
#include <QByteArray>
#include <QMenu>
#include <QMetaObject>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "KqWidget/KqToolBar.h"
#include "Source/Common/MessageBoxHelpers.h"

namespace Quilvane {

void AddActionToToolBar(KqToolBar* toolBar, QAction* action)
{
    if (toolBar != nullptr && action != nullptr)
        toolBar->AddActionButton(action);
}

void AddActionToGroup(QActionGroup* group, QAction* action)
{
    if (group != nullptr && action != nullptr)
        group->addAction(action);
}

void AddActionToWidget(QWidget* widget, QAction* action)
{
    if (widget != nullptr && action != nullptr)
        widget->addAction(action);
}

void AddSeparatorToMenu(QMenu* menu)
{
    if (menu != nullptr)
        menu->addSeparator();
}

void SetActionChecked(QAction* action, bool checked)
{
    if (action != nullptr && action->isChecked() != checked)
        action->setChecked(checked);
}

void SetActionEnabled(QAction* action, bool enabled)
{
    if (action != nullptr && action->isEnabled() != enabled)
        action->setEnabled(enabled);
}

void SetActionShown(QAction* action, bool visible)
{
    if (action != nullptr && action->isVisible() != visible)
        action->setVisible(visible);
}

// Takes the pointer by reference to clear the caller's copy, so a second call deletes nullptr,
// which does nothing.
void DeleteFormAction(QAction*& action)
{
    delete action;
    action = nullptr;
}

void DeleteFormMenu(QMenu*& menu)
{
    delete menu;
    menu = nullptr;
}

void RecordMissingCommandSlot(QObject* sender, const char* slot)
{
    if (sender == nullptr || slot == nullptr)
        return;
    // Normalizing drops differences in spacing, so one slot written in two ways is recorded once.
    const QString signature = QString::fromLatin1(QMetaObject::normalizedSignature(slot));
    QStringList missing = sender->property("missingCommandSlot").toStringList();
    if (!missing.contains(signature)) {
        missing << signature;
        sender->setProperty("missingCommandSlot", missing);
    }
}

void NoteCommandConnected(QAction* action, bool connected)
{
    if (action == nullptr)
        return;
    if (connected) {
        action->setProperty("connectedCommands", action->property("connectedCommands").toInt() + 1);
        return;
    }
    // Only a user's choice of the action says so, not a check mark the
    // program sets; and only while none of its commands is there.
    if (!action->property("commandNotAvailableShown").toBool()) {
        action->setProperty("commandNotAvailableShown", true);
        // The count is read when the user triggers the action, so a command connected later
        // silences the message. The property set above keeps this handler from being attached
        // twice.
        QObject::connect(action, &QAction::triggered, action, [action] {
            if (action->property("connectedCommands").toInt() == 0)
                ShowCommandNotAvailable();
        });
    }
}

void NoteCommandDisconnected(QObject* sender)
{
    const int commands = sender != nullptr ? sender->property("connectedCommands").toInt() : 0;
    // Stops at zero, so an unmatched disconnect cannot make the count negative and hide the
    // message.
    if (commands > 0)
        sender->setProperty("connectedCommands", commands - 1);
}

} // namespace Quilvane
