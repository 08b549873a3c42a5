/*
 * Lets a single flag choose between connecting and disconnecting, with the same four arguments
 * handed on to either Qt call.
 */
#include "Source/Common/SignalUtility.h"

#include <QObject>

namespace Quilvane {

bool ConnectOrDisconnect(const QObject* sender, const char* signal, const QObject* receiver, const char* slot,
                         bool connect)
{
    if (connect)
        return static_cast<bool>(QObject::connect(sender, signal, receiver, slot, Qt::AutoConnection));
    return QObject::disconnect(sender, signal, receiver, slot);
}

} // namespace Quilvane
