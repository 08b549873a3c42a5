// The main window's avatar editor: made with the layout, shown and closed by
// the Avatar menu's editor entry.
#include <QAction>
#include <QSignalBlocker>

#include "CommandSlot.h"
#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"

namespace Quilvane {

void Quilvanix::CreateAvatarEditorDialog()
{
    // The program has no avatar editor dialog (DialogAvatarEditor): its page
    // of the property editor receives nothing.
    ConnectCommandSlot(action_AvatarStyle, "triggered()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnAvatarStyle, ()));
}

void Quilvanix::OnAvatarStyle()
{
    // The program has no avatar editor dialog; checking the action would
    // claim an editor that is not there.
    if (action_AvatarStyle == nullptr || !action_AvatarStyle->isChecked())
        return;
    {
        const QSignalBlocker blocker(action_AvatarStyle);
        action_AvatarStyle->setChecked(false);
    }
    ShowCommandNotAvailable();
}

} // namespace Quilvane
