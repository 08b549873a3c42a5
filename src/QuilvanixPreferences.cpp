#include <QSettings>

#include "Dialog/DialogPreference.h"
#include "ProgramContexts.h"
#include "Quilvanix.h"
#include "Source/Common/MessageBoxHelpers.h"

namespace Quilvane {

void Quilvanix::OnPreferenece()
{
    // The simulation must not run on while its settings change under it.
    PushSimulationTimerState();
    {
        DialogPreference dialog(ProgramDialogContext(), this);
        dialog.exec();
    }
    PopSimulationTimerState();
    UpdateToolbarOrientation();
}

void Quilvanix::SetAutoSaveFileTypePreference(int position)
{
    QSettings settings;
    settings.setValue(QStringLiteral("preference/Etc/AutosaveFileType"),
                      position == 1 ? QStringLiteral("garment") : QStringLiteral("project"));
    // The running auto save keeps its type until the next start.
    if (settings.value(QStringLiteral("preference/showDialog"), true).toBool())
        ShowMessageBox(QObject::tr("Restart the program to apply the changes."));
}

void Quilvanix::UpdateToolbarOrientation()
{
    if (QSettings().value(QStringLiteral("preference/ToolBar/Changed"), false).toBool())
        AddToolBarToMainWindow();
}

} // namespace Quilvane
