#pragma once

#include <QMetaObject>

class QAction;
class QObject;
class QWidget;

namespace Quilvane {

class Quilvanix;
class QtView2D;
class QtView3D;

// Who receives a command of the main window; a tool bar only shows or
// hides itself.
enum class CommandReceiver { MainWindow, View2D, View3D, ToolBar };

template <typename Class>
struct CommandReceiverOf;
template <>
struct CommandReceiverOf<Quilvanix> {
    static constexpr CommandReceiver value = CommandReceiver::MainWindow;
};
template <>
struct CommandReceiverOf<QtView2D> {
    static constexpr CommandReceiver value = CommandReceiver::View2D;
};
template <>
struct CommandReceiverOf<QtView3D> {
    static constexpr CommandReceiver value = CommandReceiver::View3D;
};
// A tool bar's own slot is its widget's.
template <>
struct CommandReceiverOf<QWidget> {
    static constexpr CommandReceiver value = CommandReceiver::ToolBar;
};

// The slot a command runs: its receiver and its normalised signature. A
// command whose subsystem is not in this version waits under the slot name
// it will have; choosing it says that the command is not available.
struct CommandSlot {
    CommandReceiver receiver;
    const char* signature;
    bool waiting;
};

// The slot as a member-function pointer: a slot that is not declared, or
// not with these arguments, does not compile.
template <typename Class, auto Slot>
constexpr CommandSlot MakeCommandSlot(const char* signature)
{
    return {CommandReceiverOf<Class>::value, signature, false};
}

constexpr CommandSlot WaitingCommandSlot(CommandReceiver receiver, const char* signature)
{
    return {receiver, signature, true};
}

// Connects the action's signal to the slot of the receiver, or, for a
// waiting slot, records it in the action's "missingCommandSlot" so that
// choosing the action says the command is not available. Nothing happens
// when an end is missing.
QMetaObject::Connection ConnectCommandSlot(QAction* action, const char* signal, QObject* receiver,
                                           const CommandSlot& slot);
// The same for a signal of any sender, a menu's for example: a waiting slot
// is only recorded in the sender's "missingCommandSlot".
QMetaObject::Connection ConnectSignalSlot(QObject* sender, const char* signal, QObject* receiver,
                                          const CommandSlot& slot);

} // namespace Quilvane

// Class::Name with the arguments in parentheses, for example
// QUILVANIX_COMMAND_SLOT(QtView2D, OnFoldDart, ()).
#define QUILVANIX_COMMAND_SLOT(Class, Name, Arguments)                                                                 \
    ::Quilvane::MakeCommandSlot<Class, static_cast<void(Class::*) Arguments>(&Class::Name)>(#Name #Arguments)
