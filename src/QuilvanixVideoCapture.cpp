// The main window's video capture of the 3D window.
#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

// The program has no video capture dialog and preview player.
void Quilvanix::CreateVideoCaptureDialogs() {}

void Quilvanix::OnExecVideoCaptureDialog()
{
    // The program has no video capture window: no codec check, and no
    // capture mode is remembered nor tool bars hidden.
    const PlayMode mode = Library::GetInstance()->GetPlayMode();
    const QObject* from = sender();
    if (from != nullptr && from->objectName() == QLatin1String("actionAnimation_Video_Capture")) {
        if (mode != PlayModeAnimation) {
            ShowMessageBox(tr("Video Capture is only available in Animation Modes."));
            return;
        }
    } else if (mode != PlayModeAnimation && mode != PlayModeSimulation) {
        ShowMessageBox(tr("Video Capture is only available in Simulation and Animation Modes."));
        return;
    }
    ShowCommandNotAvailable();
}

} // namespace Quilvane
