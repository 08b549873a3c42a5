// The FBX export through the window: the options dialog in its FBX-export
// mode, then the main frame's export.
#include <QFileInfo>

#include "FileType.h"
#include "MeshExportOptionsPrompt.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"

namespace Quilvane {

namespace {

// The mesh exchange dialog's FBX-export mode.
constexpr int kFbxExportDialogMode = 23;

// What the dialog starts from when the caller answers for it: every
// pattern of the garment.
MeshExchangeOption DefaultFbxExportOptions()
{
    MeshExchangeOption options;
    AddGarmentRenderMeshes(dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController()), options);
    return options;
}

} // namespace

void Quilvanix::RegisterFbxKindWriters()
{
    saveDispatcher->SetWriter(FileType::Fbx, [this](int kind, const QString& path, const SaveRequest&) {
        SetSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentFbxFilePath"), QFileInfo(path).absolutePath());
        // The dialog is modal: the dispatcher's progress level must not stay
        // over it.
        Library::GetInstance()->EndProgress(false);
        MeshExchangeOption options = DefaultFbxExportOptions();
        if (!AskMeshExportOptions(*this, kind, kFbxExportDialogMode, path, options))
            return false;
        // The animation and point-cache choices of the dialog have nothing
        // to add to an export of plain meshes. A failed export leaves no
        // file behind: the dispatcher removes what it made.
        return ExportFbx(path, options, false, false, false);
    });
}

} // namespace Quilvane
