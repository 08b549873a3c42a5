// The autosave after edits and on its interval: a copy of the document in
// this instance's own autosave folder, which the next start offers when this
// one did not end.
#include <cstdint>

#include <QtGlobal>

#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

constexpr double kMillisecondsPerMinute = 60000.0;

} // namespace

bool Library::AutosaveIfDue()
{
    MainFrameBase* frame = GetMainFrame();
    if (frame == nullptr || !IsAutoSaveEnabled() || GetPlayMode() == PlayModePhysicalPropertyEmulator)
        return false;
    const double now = TickCountMilliseconds();
    if (now - GetLastAutoSaveTime() <= GetAutoSaveInterval() * kMillisecondsPerMinute)
        return false;
    const QString folder = GetAutosaveProcessFolder();
    bool saved = false;
    if (!folder.isEmpty()) {
        // The garment write marks the editor in step with a file, but the
        // copy is no save of the user's: the document stays modified.
        PatternEditor* editor = GetPatternEditor();
        const int32_t synchronized = editor != nullptr ? editor->GetSynchronizedPosition() : -1;
        if (GetAutoSaveFileType() == kAutoSaveGarmentPackage) {
            const QString path = folder + QStringLiteral("autosave.vadi");
            // The package names its members after the project record, which
            // goes on naming the user's own file.
            FileRecord* record = GetFileRecord(kProjectFileRecord);
            const FileRecord kept = *record;
            record->SetFromPath(path);
            saved = frame->SaveGarmentPackage(path, ReplaceFileExtension(path, QStringLiteral("png")), false);
            *record = kept;
        } else {
            // Options off: the copy becomes neither the current project nor
            // the last-used project folder.
            saved =
                frame->SaveProjectFile(folder + QStringLiteral("autosave.ZPrj"), folder, false, false, false, false);
        }
        if (editor != nullptr)
            editor->SetSynchronizedPosition(synchronized);
    } else {
        qCWarning(lcModel, "Autosave skipped: the autosave folder cannot be made");
    }
    // A failed save has told the user itself; the clock moves all the same,
    // so that a save that keeps failing does not ask again at every edit.
    SetLastAutoSaveTime(TickCountMilliseconds());
    if (!saved)
        return false;
    frame->ShowAutoSavedNotice();
    return true;
}

} // namespace Quilvane
