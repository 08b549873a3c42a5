// Loads arbitrary bytes as an unpacked project package into a scene. Nothing
// may crash, hang or trip an assertion; a refused package leaves the scene
// and the Library's scene props as they were; a load returns the scene's
// root. What a load added goes again, so that the scene stays small.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QDir>

#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/SceneGraph.h"
#include "Source/Ingredient/SceneProp.h"
#include "Source/Ingredient/Transformer3D.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    static SceneGraph scene;
    const QString path = QuilvanixFuzz::RunFolder().filePath(QStringLiteral("project.zip"));
    QuilvanixFuzz::WriteWholeFile(path, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    Library* library = Library::GetInstance();
    const size_t children = scene.GetSimulationRoot()->GetChildren().size();
    const int props = library->GetScenePropCount();
    QString clothIds;
    QString texture;
    bool addMode = false;
    Transformer3D* root = scene.LoadProjectFile(path, nullptr, nullptr, clothIds, false, false, false, true, addMode,
                                                false, false, texture);
    if (root == nullptr) {
        Check(scene.GetSimulationRoot()->GetChildren().size() == children);
        Check(library->GetScenePropCount() == props);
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
    // The unpacked members of a load stay until the work folder is cleaned.
    const QString process = GetProcessDataFolder(false);
    for (const QString& folder : QDir(process).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        RemoveWorkFolder(process + folder + QLatin1Char('/'));
    return 0;
}
