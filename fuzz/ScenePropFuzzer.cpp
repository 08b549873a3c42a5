// Loads a scene prop from the input: the first byte picks the ending (even
// ".obj", odd ".zip") and the axis mapping, the rest is the file. Nothing
// may crash, hang or trip an assertion; a refused file adds nothing to the
// scene or the Library, and a loaded one is a root of its own under the
// scene root with one render shape whose corners all name its vertices.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    static SceneGraph scene;
    const bool zipped = (data[0] & 1) != 0;
    const QString path =
        QuilvanixFuzz::RunFolder().filePath(zipped ? QStringLiteral("prop.zip") : QStringLiteral("prop.obj"));
    QuilvanixFuzz::WriteWholeFile(
        path, QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));

    Library* library = Library::GetInstance();
    const size_t children = scene.GetSimulationRoot()->GetChildren().size();
    const size_t shapes = library->GetMaterialShapes().size();
    const int props = library->GetScenePropCount();
    const int to = (data[0] >> 1) % 3;
    Transformer3D* root = scene.LoadSceneProp(path, 1.0f, false, to, (to + 1) % 3, (to + 2) % 3, (data[0] & 8) != 0,
                                              false, (data[0] & 16) != 0, Mat4Identity());
    if (root == nullptr) {
        Check(scene.GetSimulationRoot()->GetChildren().size() == children);
        Check(library->GetMaterialShapes().size() == shapes);
        Check(library->GetScenePropCount() == props);
        return 0;
    }
    Check(root->GetParent() == scene.GetSimulationRoot());
    Check(library->GetScenePropCount() == props + 1);
    std::vector<MatShape*> rendered;
    root->CollectRenderShapes(rendered);
    Check(rendered.size() == 1 && rendered[0]->GetShape() != nullptr);
    const Shape& shape = *rendered[0]->GetShape();
    for (const IndexedMesh* mesh : shape.GetIndexedMeshes())
        for (uint32_t index : mesh->GetPositionIndices())
            Check(index < shape.GetVertexCount());
    // The prop goes as the program deletes one, so the scene stays small.
    SceneProp* prop = library->GetScenePropById(root->GetID());
    Check(prop != nullptr && prop->GetTransformer() == root);
    prop->Clear();
    Check(scene.GetSimulationRoot()->GetChildren().size() == children);
    return 0;
}
