#include "CommandSlot.h"

#include <QAction>

#include "FormActionHelpers.h"

namespace Quilvane {

QMetaObject::Connection ConnectCommandSlot(QAction* action, const char* signal, QObject* receiver,
                                           const CommandSlot& slot)
{
    // A waiting slot is not found on the receiver, so ConnectCommand records
    // it as missing and lets the action say so.
    return ConnectCommand(action, signal, receiver, slot.signature);
}

QMetaObject::Connection ConnectSignalSlot(QObject* sender, const char* signal, QObject* receiver,
                                          const CommandSlot& slot)
{
    return ConnectSignal(sender, signal, receiver, slot.signature);
}

} // namespace Quilvane
