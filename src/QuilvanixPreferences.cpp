#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"

namespace Quilvane {

// The program has no preferences dialog.
void Quilvanix::OnPreferenece()
{
    ShowCommandNotAvailable();
}

void Quilvanix::SetAutoSaveFileTypePreference(int /*position*/) {}

void Quilvanix::UpdateToolbarOrientation() {}

} // namespace Quilvane
