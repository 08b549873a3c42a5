// The mesh file kinds written through the window: the garment as OBJ (all
// of it, or the selected patterns) and as COLLADA.
#include <QFileInfo>

#include "FileType.h"
#include "MeshExportOptionsPrompt.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"

namespace Quilvane {

namespace {

// The mesh exchange dialog's modes of the garment's OBJ export and of the
// selected patterns' OBJ export.
constexpr int kObjExportDialogMode = 24;
constexpr int kSelectedObjExportDialogMode = 30;

// What the dialog starts from when the caller answers for it: the render
// shapes of every pattern of the garment, or of the selected ones.
MeshExchangeOption DefaultMeshExportOptions(bool selectedOnly)
{
    MeshExchangeOption options;
    options.selectedOnly = selectedOnly;
    AddGarmentRenderMeshes(dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController()), options,
                           selectedOnly);
    return options;
}

} // namespace

void Quilvanix::RegisterMeshExchangeKindWriters()
{
    SaveDispatcher* dispatcher = saveDispatcher.get();
    const auto objWriter = [this](int kind, const QString& path, const SaveRequest&) {
        const bool selectedOnly = kind == FileType::SelectedObj;
        SetSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentOBJFilePath"), QFileInfo(path).absolutePath());
        Library* library = Library::GetInstance();
        library->MarkCurrentPatternModified(true, false, true);
        // The dialog is modal: the dispatcher's progress level must not
        // stay over it.
        if (!selectedOnly)
            library->EndProgress(false);
        MeshExchangeOption options = DefaultMeshExportOptions(selectedOnly);
        if (!AskMeshExportOptions(*this, kind, selectedOnly ? kSelectedObjExportDialogMode : kObjExportDialogMode, path,
                                  options))
            return false;
        if (options.objects.empty()) {
            ShowMessageBox(selectedOnly ? tr("Select the patterns to export first.")
                                        : tr("There is nothing to export."));
            return false;
        }
        if (!ExportObj(path, nullptr, 0, 0, options)) {
            ShowMessageBox(tr("The OBJ file could not be written to %1.").arg(path));
            return false;
        }
        return true;
    };
    dispatcher->SetWriter(FileType::Obj, objWriter);
    dispatcher->SetWriter(FileType::SelectedObj, objWriter);
    dispatcher->SetWriter(FileType::Collada, [this](int kind, const QString& path, const SaveRequest&) {
        SetSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentColladaFilePath"),
                        QFileInfo(path).absolutePath());
        MeshExchangeOption options = DefaultMeshExportOptions(false);
        if (!AskMeshExportOptions(*this, kind, kObjExportDialogMode, path, options))
            return false;
        if (options.objects.empty()) {
            ShowMessageBox(tr("There is nothing to export."));
            return false;
        }
        if (!ExportCollada(path, options)) {
            ShowMessageBox(tr("The COLLADA file could not be written to %1.").arg(path));
            return false;
        }
        return true;
    });
}

} // namespace Quilvane
