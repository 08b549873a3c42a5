// What the Library reads once per process before the first document: the
// user preferences the document state depends on.
#include <QSettings>

#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"

namespace Quilvane {

void Library::LoadStartupSettings()
{
    // Instances that ended without cleaning up left their temporary folders.
    RemoveStaleProcessFolders();
    SetFolderCounter(1000);
    SetTextureFileCounter(1);

    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    // The preference's default is the Library's starting interval; a stored
    // value that is no finite number counts as missing.
    double minutes = LibraryPreferences().autoSaveInterval;
    ReadSettingDouble(settings, QStringLiteral("AutoSave/AutoSaveTimeInterval"), minutes);
    SetAutoSaveInterval(minutes);
    SetSmartPanningEnabled(settings.value(QStringLiteral("View Control/UseSmartPanning"), true).toBool());
    SetMultiViewCaptureClipboardCopy(
        settings.value(QStringLiteral("Others/UseMultiViewCaptureClipboardCopy"), false).toBool());
    SetSpreadCutPatternsAutomatically(
        settings.value(QStringLiteral("Others/SpreadCutPatternsAutomatically"), true).toBool());
    SetLigneSizeUsed(ReadSettingIntOr(settings, QStringLiteral("Etc/useLigneSize"), 0) != 0);
    settings.endGroup();
    settings.sync();
}

} // namespace Quilvane
