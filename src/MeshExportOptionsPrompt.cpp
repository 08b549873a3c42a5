#include "MeshExportOptionsPrompt.h"

#include <QDialog>
#include <QString>

#include "Dialog/DialogImportOBJ.h"
#include "KqWidget/DialogMessageBox.h"
#include "ProgramContexts.h"
#include "Quilvanix.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

void AddGarmentRenderMeshes(ClothController* cloth, MeshExchangeOption& options, bool selectedOnly)
{
    if (!cloth)
        return;
    for (Pattern* pattern : cloth->CollectPatterns()) {
        if (pattern == nullptr || (selectedOnly && !pattern->IsSelected()))
            continue;
        if (MatShape* shape = pattern->GetRenderMesh())
            options.objects.push_back(shape);
    }
}

bool AskMeshExportOptions(Quilvanix& program, int kind, int dialogMode, const QString& path,
                          MeshExchangeOption& options)
{
    if (program.askMeshExportOptions)
        return program.askMeshExportOptions(kind, options);
    // The dialog lists the garment and the scene's meshes to choose from.
    SceneGraph* scene = program.Get3DSceneGraph();
    DialogImportOBJ dialog(ProgramDialogContext(), &program, dialogMode, scene ? scene->GetSimulationRoot() : nullptr,
                           path, false, false);
    if (IsMessageBoxAutoAccept())
        dialog.SetAutoAccept(true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = dialog.m_Option;
    return true;
}

} // namespace Quilvane
