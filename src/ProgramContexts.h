#pragma once

#include "Dialog/DialogContext.h"
#include "PropertyGrid/PropertyPageContext.h"

namespace Quilvane {

// The contexts of the running program: its document, the document's pattern
// editor, main frame and undo stack as they are at the call. The one place
// where pages and dialogs are given the program's document singleton.
PropertyPageContext ProgramPageContext();
DialogContext ProgramDialogContext();

} // namespace Quilvane
