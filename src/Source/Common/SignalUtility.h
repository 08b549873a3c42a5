#pragma once

class QObject;

namespace Quilvane {

// Connects (with the automatic connection type) or disconnects a signal and
// a slot given in the SIGNAL() / SLOT() text form; whether it succeeded.
bool ConnectOrDisconnect(const QObject* sender, const char* signal, const QObject* receiver, const char* slot,
                         bool connect);

} // namespace Quilvane
