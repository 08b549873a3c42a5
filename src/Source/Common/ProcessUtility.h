#pragma once

#include <QString>
#include <QStringList>

// Other running copies of the program, and the pause-and-quit of the fatal
// error path.

namespace Quilvane {

// Decimal ids of the running processes whose executable file name equals the
// name exactly (case-sensitive), this process left out; an empty name means
// this program's own executable file name. Read from /proc; empty when it
// cannot be listed.
QStringList FindOtherProcessIds(const QString& name = QString());

// No other process runs this program's executable.
bool IsOnlyRunningInstance();

// Asks the event loop to end, then pauses 3000 ms.
void QuitAfterPause();

} // namespace Quilvane
