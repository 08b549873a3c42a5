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

QMetaObject::Connection ConnectSignal(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
    if (sender == nullptr || receiver == nullptr || signal == nullptr || slot == nullptr)
        return {};
    const QByteArray slotSignature = QMetaObject::normalizedSignature(slot);
    const QByteArray signalSignature = QMetaObject::normalizedSignature(signal);
    if (receiver->metaObject()->indexOfMethod(slotSignature.constData()) >= 0)
        // The string form of SIGNAL() and SLOT(): the tables name the
        // commands by their slot signatures.
        return QObject::connect(sender, QByteArray("2" + signalSignature).constData(), receiver,
                                QByteArray("1" + slotSignature).constData());
    QStringList missing = sender->property("missingCommandSlot").toStringList();
    if (!missing.contains(QString::fromLatin1(slotSignature))) {
        missing << QString::fromLatin1(slotSignature);
        sender->setProperty("missingCommandSlot", missing);
    }
    return {};
}

QMetaObject::Connection ConnectCommand(QAction* action, const char* signal, QObject* receiver, const char* slot)
{
    if (action == nullptr || receiver == nullptr)
        return {};
    QMetaObject::Connection connection = ConnectSignal(action, signal, receiver, slot);
    if (connection) {
        action->setProperty("connectedCommands", action->property("connectedCommands").toInt() + 1);
        return connection;
    }
    // Only a user's choice of the action says so, not a check mark the
    // program sets; and only while none of its commands is there.
    if (!action->property("commandNotAvailableShown").toBool()) {
        action->setProperty("commandNotAvailableShown", true);
        QObject::connect(action, &QAction::triggered, action, [action] {
            if (action->property("connectedCommands").toInt() == 0)
                ShowCommandNotAvailable();
        });
    }
    return {};
}

QMetaObject::Connection ConnectCommand(QAction* action, QObject* receiver, const char* slot)
{
    return ConnectCommand(action, "triggered()", receiver, slot);
}

} // namespace Quilvane
