#pragma once

#include <type_traits>

#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <QTabWidget>
#include <QTimer>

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

// The signals a command is given by, in their normalised text form in the
// tables: an action's "triggered()", "triggered(bool)" and "toggled(bool)",
// a menu's "aboutToShow()", "aboutToHide()" and "triggered(QAction*)", a
// timer's "timeout()" and a tab widget's "currentChanged(int)".
enum class CommandSignal {
    Unknown,
    Triggered,
    TriggeredChecked,
    Toggled,
    AboutToShow,
    AboutToHide,
    MenuTriggered,
    Timeout,
    CurrentChanged,
};
CommandSignal CommandSignalOf(const char* signal);

// Connects (or, with connect false, takes apart) the sender's signal and the
// receiver's slot through the slot's member-function pointer; whether it
// did. A receiver of another class, a sender without the signal or a slot
// whose arguments the signal does not give does neither.
using CommandSlotLink = bool (*)(QObject* sender, CommandSignal signal, QObject* receiver, bool connect,
                                 QMetaObject::Connection* made);

// The slot a command runs: its receiver, its normalised signature (the name
// the lists and messages use) and the link through its pointer. A command
// whose subsystem this version lacks waits under the slot name it would
// have, without a link; choosing it says that the command is not available.
struct CommandSlot {
    CommandReceiver receiver;
    const char* signature;
    bool waiting;
    CommandSlotLink link = nullptr;
};

namespace CommandSlotDetail {

enum class Arguments { None, Flag, Index, Action, Other };

template <typename Slot>
struct ArgumentsOf {
    static constexpr Arguments value = Arguments::Other;
};
template <typename Result, typename Class>
struct ArgumentsOf<Result (Class::*)()> {
    static constexpr Arguments value = Arguments::None;
};
template <typename Result, typename Class>
struct ArgumentsOf<Result (Class::*)(bool)> {
    static constexpr Arguments value = Arguments::Flag;
};
template <typename Result, typename Class>
struct ArgumentsOf<Result (Class::*)(int)> {
    static constexpr Arguments value = Arguments::Index;
};
template <typename Result, typename Class>
struct ArgumentsOf<Result (Class::*)(QAction*)> {
    static constexpr Arguments value = Arguments::Action;
};

template <typename Sender, typename Signal, typename Target, typename Slot>
bool Link(QObject* sender, Signal signal, Target* target, Slot slot, bool connect, QMetaObject::Connection* made)
{
    auto* from = qobject_cast<Sender*>(sender);
    if (from == nullptr)
        return false;
    if (!connect)
        return QObject::disconnect(from, signal, target, slot);
    *made = QObject::connect(from, signal, target, slot);
    return static_cast<bool>(*made);
}

template <typename Class, auto Slot>
bool LinkSlot(QObject* sender, CommandSignal signal, QObject* receiver, bool connect, QMetaObject::Connection* made)
{
    auto* target = qobject_cast<Class*>(receiver);
    if (target == nullptr || sender == nullptr)
        return false;
    constexpr Arguments arguments = ArgumentsOf<decltype(Slot)>::value;
    static_assert(arguments != Arguments::Other, "a command slot takes nothing, a bool, an int or a QAction*");
    constexpr bool none = arguments == Arguments::None;
    switch (signal) {
    case CommandSignal::Triggered:
        if constexpr (none)
            return Link<QAction>(sender, &QAction::triggered, target, Slot, connect, made);
        break;
    case CommandSignal::TriggeredChecked:
        if constexpr (none || arguments == Arguments::Flag)
            return Link<QAction>(sender, &QAction::triggered, target, Slot, connect, made);
        break;
    case CommandSignal::Toggled:
        if constexpr (none || arguments == Arguments::Flag)
            return Link<QAction>(sender, &QAction::toggled, target, Slot, connect, made);
        break;
    case CommandSignal::AboutToShow:
        if constexpr (none)
            return Link<QMenu>(sender, &QMenu::aboutToShow, target, Slot, connect, made);
        break;
    case CommandSignal::AboutToHide:
        if constexpr (none)
            return Link<QMenu>(sender, &QMenu::aboutToHide, target, Slot, connect, made);
        break;
    case CommandSignal::MenuTriggered:
        if constexpr (none || arguments == Arguments::Action)
            return Link<QMenu>(sender, &QMenu::triggered, target, Slot, connect, made);
        break;
    case CommandSignal::Timeout:
        if constexpr (none)
            return Link<QTimer>(sender, &QTimer::timeout, target, Slot, connect, made);
        break;
    case CommandSignal::CurrentChanged:
        if constexpr (none || arguments == Arguments::Index)
            return Link<QTabWidget>(sender, &QTabWidget::currentChanged, target, Slot, connect, made);
        break;
    case CommandSignal::Unknown: break;
    }
    return false;
}

} // namespace CommandSlotDetail

// The slot as a member-function pointer: a slot that is not declared, or
// not with these arguments, does not compile.
template <typename Class, auto Slot>
constexpr CommandSlot MakeCommandSlot(const char* signature)
{
    return {CommandReceiverOf<Class>::value, signature, false, &CommandSlotDetail::LinkSlot<Class, Slot>};
}

constexpr CommandSlot WaitingCommandSlot(CommandReceiver receiver, const char* signature)
{
    return {receiver, signature, true, nullptr};
}

// Connects the action's signal to the slot of the receiver through its
// pointer, or, for a waiting slot, records it in the action's
// "missingCommandSlot"; while none of the action's commands is connected,
// choosing it says that the command is not available. Nothing happens when
// an end is missing.
QMetaObject::Connection ConnectCommandSlot(QAction* action, const char* signal, QObject* receiver,
                                           const CommandSlot& slot);
// The same for a signal of any sender, a menu's for example: a waiting slot
// is only recorded in the sender's "missingCommandSlot".
QMetaObject::Connection ConnectSignalSlot(QObject* sender, const char* signal, QObject* receiver,
                                          const CommandSlot& slot);
// Takes apart a connection ConnectCommandSlot or ConnectSignalSlot made;
// whether there was one.
bool DisconnectCommandSlot(QObject* sender, const char* signal, QObject* receiver, const CommandSlot& slot);
// The same for a slot known by its signature only, through the link the
// sender recorded when one of its signals was connected to that slot: what
// checks a connection from outside the tables uses. The count of the
// action's connected commands stays as it was.
bool DisconnectCommandSlotNamed(QObject* sender, const char* signal, QObject* receiver, const char* signature);

} // namespace Quilvane

// Class::Name with the arguments in parentheses, for example
// QUILVANIX_COMMAND_SLOT(QtView2D, OnFoldDart, ()).
#define QUILVANIX_COMMAND_SLOT(Class, Name, Arguments)                                                                 \
    ::Quilvane::MakeCommandSlot<Class, static_cast<void(Class::*) Arguments>(&Class::Name)>(#Name #Arguments)
