// The scene archive's import through the window: the archive becomes an
// avatar whose meshes play the archive's vertex animation.
#include <QSettings>

#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"

namespace Quilvane {

namespace {

// The mesh exchange dialog's code of the archive import.
constexpr int kModeAlembicImport = 21;

} // namespace

void Quilvanix::LoadAlembicKind(const QString& path, bool add, QSettings* settings, const QString& folder, bool& result)
{
    // A cancelled or failed import reads no file: no recent document.
    result = false;
    SceneGraph* scene = Get3DSceneGraph();
    const ImportOptions options = AskImportOptions(kModeAlembicImport, path, add);
    if (options.accepted && scene != nullptr) {
        Library::GetInstance()->BeginProgress();
        const vec3 placement = add ? options.placement : vec3(0.0f, 0.0f, 0.0f);
        // The source option carries the move-garment choice to the loader.
        result = scene->LoadAvatar(path, options.scale, options.autoScale, options.axis[0], options.axis[1],
                                   options.axis[2], options.invert[0], options.invert[1], options.invert[2], 3.0f, 0.8f,
                                   0.05f, false, false, add, placement, QString(), true, true, options.framesPerSecond,
                                   0, options.moveGarment ? 1 : 0, true);
        if (result)
            LoadDefaultArrangement();
        RefreshAfterLoad();
    }
    RememberFolder(settings, "CurrentAlembicFilePath", folder);
}

} // namespace Quilvane
