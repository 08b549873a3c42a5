// Loads arbitrary bytes as an unpacked project package into a document that
// has what the program's has: an avatar manager, a pattern editor and a
// scene, made once per process, so that every member is read (the avatars,
// the garment, the props and the rest). Nothing may crash, hang or trip an
// assertion; a refused package leaves the scene, the Library's scene props
// and the editor's garment as they were; a load returns the scene's root.
// What a load added goes again, so that the document stays small.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QDir>

#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Common/ClothFileInfo.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Services.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

#include "fuzz/FuzzDocument.h"
#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    static QuilvanixFuzz::FuzzDocument document;
    SceneGraph& scene = document.scene;
    PatternEditor& editor = *document.editor;
    const QString path = QuilvanixFuzz::RunFolder().filePath(QStringLiteral("project.zip"));
    QuilvanixFuzz::WriteWholeFile(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    Library* library = Library::GetInstance();
    const size_t children = scene.GetSimulationRoot()->GetChildren().size();
    const int props = library->GetScenePropCount();
    QString clothIds;
    QString texture;
    bool addMode = false;
    std::vector<ClothFileInfo> history;
    Transformer3D* root = scene.LoadProjectFile(path, &editor, &history, clothIds, true, true, false, true, addMode,
                                                false, false, texture);
    if (root == nullptr) {
        Check(scene.GetSimulationRoot()->GetChildren().size() == children);
        Check(library->GetScenePropCount() == props);
        Check(editor.GetPatterns().empty());
    } else {
        Check(root == scene.GetSimulationRoot());
        std::vector<uint32_t> added;
        for (int i = props; i < library->GetScenePropCount(); ++i)
            added.push_back(library->GetScenePropIdAt(i));
        for (uint32_t id : added) {
            if (SceneProp* prop = library->GetScenePropById(id))
                prop->Clear();
        }
    }
    document.EmptyGarmentAndAvatars();
    // The unpacked members of a load stay until the work folder is cleaned.
    const QString process = GetProcessDataFolder(false);
    for (const QString& folder : QDir(process).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        RemoveWorkFolder(process + folder + QLatin1Char('/'));
    return 0;
}
