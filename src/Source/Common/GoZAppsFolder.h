#pragma once

#include <QString>

namespace Quilvane {

// The folder in which the sculpting application's exchange keeps the
// programs it talks to, ending in "/". The setting "GOZ"/"GoZAppsFolder"
// names it; without one it is "Pixologic/GoZApps/" in the shared folder of
// the desktop (the public folder of the user's home).
QString GetGoZAppsFolder();

// The log that the exchange's installer writes for this program, in the
// folder above: the exchange counts as installed only while it exists.
QString GetGoZInstallLogPath();

// Whether the settings say the exchange was installed ("GOZ"/"Installed
// GoZ", false when absent) and its log file exists.
bool IsGoZInstalled();

} // namespace Quilvane
