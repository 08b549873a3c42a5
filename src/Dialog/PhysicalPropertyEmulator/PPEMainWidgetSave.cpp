// Saving the emulated fabric to a fabric file the user chooses.
#include <QStringList>

#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "FileDialog/SaveFileNameFiltered.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

// SaveFabric reads the dialog's start folder from this setting and rewrites it after every dialog,
// cancelled or not.
const QString kPathGroup = QStringLiteral("Path");
const QString kFolderKey = QStringLiteral("CurrentFabricFilePath");

QString DefaultFabricFolder()
{
    return GetAssetsFolderPath() + QStringLiteral("Materials/Fabric/");
}

} // namespace

bool PPEMainWidget::SaveFabric()
{
    if (!fabric)
        return false;
    QString folder = ReadSettingValue(kPathGroup, kFolderKey).toString();
    if (folder.isEmpty())
        folder = DefaultFabricFolder();
    const QString path =
        GetSaveFileNameFiltered(nullptr, tr("Save File"), folder, QStringLiteral("Fabric Files (*.zfab)"),
                                QStringList{QStringLiteral("zfab")}, saveFileAsker);
    // An empty path means no file was chosen. The remembered folder then goes back to the default,
    // so the next dialog starts there and not in the last used folder.
    if (path.isEmpty()) {
        SetSettingValue(kPathGroup, kFolderKey, DefaultFabricFolder());
        return false;
    }
    // Stored before the write, so the folder is remembered even when writing fails.
    SetSettingValue(kPathGroup, kFolderKey, GetFileDirectory(path));
    const QString fileName = GetPathFileName(path);
    // The name ends at the first dot, so "Denim.v2.zfab" names the fabric "Denim". A failed write
    // below does not undo the renaming.
    RenameFabric(fileName.section(QLatin1Char('.'), 0, 0));
    if (!fabric->WriteFabricFile(path)) {
        ShowTypedMessageBox(tr("Failed to save the Fabric (ZFAB) file. Please try again."), 2);
        return false;
    }
    ShowTypedMessageBox(tr("The Fabric (ZFAB) file has been saved."), 2);
    saved = true;
    return true;
}

void PPEMainWidget::OnClickedSaveFabricButton()
{
    SaveFabric();
}

} // namespace Quilvane
