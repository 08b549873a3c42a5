#include <QObject>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

bool MainFrameBase::SaveGarmentFile(const QString& path, int /*kind*/, bool /*keepSaveKind*/)
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = Has2DView() ? library->GetPatternEditor() : nullptr;
    // A modular garment may hold only blocks: that is still a garment.
    if (editor != nullptr && editor->GetPatterns().empty() && library->GetPatternBlocks().empty()) {
        ShowMessageBox(QObject::tr("Failed to save. No patterns."));
        return false;
    }
    // The pattern editor has no garment save kind for this save to set.
    const bool saved = SaveGarmentPackage(path, ReplaceFileExtension(path, QStringLiteral("png")), true);
    // A failed save leaves the document named as it was: it is not that file.
    if (saved) {
        if (editor != nullptr)
            // The editor counts its saved position as it counts its current
            // record: one below the undo position.
            editor->SetSavedUndoPosition(static_cast<int>(editor->GetUndoPosition()) - 1);
        SetProjectFilePath(GetPathFileName(path));
    }
    return saved;
}

} // namespace Quilvane
