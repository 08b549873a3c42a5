/*
 * Holds the button, menu and action group steps the constructor calls; their bodies are empty.
 */
#include "Quilvanix.h"

namespace Quilvane {

void Quilvanix::FillToolBarButtons() {}

void Quilvanix::CreateContextMenus() {}

void Quilvanix::ConnectMenuSignals() {}

void Quilvanix::CreateActionGroups() {}

} // namespace Quilvane
