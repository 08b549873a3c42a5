// OBJ meshes turned into garment patterns: curved patterns cut from fabrics
// made of the file's MTL materials, added to the garment as one step.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/MeshExchange/ObjMesh.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricFromMtl.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/CurvedPattern.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

// The whole file becomes one pattern cut from the first MTL material.
constexpr int kWholeMeshMaterial = 0;
constexpr int kFullProgress = 100;

// Global position indices in the numbering of the mesh's own 3D vertices:
// the rank among the positions its triangles use, as the curved pattern's
// 3D mesh numbers them.
std::vector<uint32_t> RenumberMeshVertices(const ObjLoader& loader, const ObjMesh& mesh,
                                           const std::vector<int>& vertices)
{
    ObjMesh numbered = mesh;
    numbered.vertexMap.clear();
    loader.CollectPositionIndices(numbered, numbered.vertexMap);
    std::vector<uint32_t> own;
    for (const int index : loader.MapPositionIndices(numbered, vertices))
        own.push_back(static_cast<uint32_t>(index));
    return own;
}

// All meshes in one, named and kinded after the first. A per-corner list
// that some mesh lacks is left out of the merged mesh: its corners would no
// longer match those of the others.
ObjMesh MergeMeshes(const std::vector<ObjMesh>& meshes)
{
    ObjMesh merged;
    merged.materialName = meshes.front().materialName;
    merged.materialIndex = meshes.front().materialIndex;
    merged.role = meshes.front().role;
    bool allTexCoords = true;
    bool allNormals = true;
    for (const ObjMesh& mesh : meshes) {
        allTexCoords = allTexCoords && mesh.texCoordIndices.size() == mesh.positionIndices.size();
        allNormals = allNormals && mesh.normalIndices.size() == mesh.positionIndices.size();
    }
    Library* library = Library::GetInstance();
    const QString progressText = QCoreApplication::translate("PatternEditor", "Convert Obj to Garment");
    const size_t count = meshes.size();
    for (size_t i = 0; i < count; ++i) {
        library->SetProgress(progressText, static_cast<int>((i + 1) * kFullProgress / count));
        const ObjMesh& mesh = meshes[i];
        merged.faceSizes.insert(merged.faceSizes.end(), mesh.faceSizes.begin(), mesh.faceSizes.end());
        merged.positionIndices.insert(merged.positionIndices.end(), mesh.positionIndices.begin(),
                                      mesh.positionIndices.end());
        if (allTexCoords)
            merged.texCoordIndices.insert(merged.texCoordIndices.end(), mesh.texCoordIndices.begin(),
                                          mesh.texCoordIndices.end());
        if (allNormals)
            merged.normalIndices.insert(merged.normalIndices.end(), mesh.normalIndices.begin(),
                                        mesh.normalIndices.end());
    }
    return merged;
}

} // namespace

bool PatternEditor::ConvertObjToGarment(ObjLoader* loader, bool perMesh)
{
    if (loader == nullptr || loader->GetMeshes().empty())
        return false;
    // A failed triangulation stops at its mesh; the loader gets its meshes
    // back as they were read.
    const std::vector<ObjMesh> asRead = loader->GetMeshes();
    if (!loader->TriangulateMeshes() || loader->CountFaces(false) == 0) {
        loader->GetMeshes() = asRead;
        return false;
    }
    const std::vector<ObjMesh>& meshes = loader->GetMeshes();
    const MtlLoader* materials = &loader->GetMaterialLibrary();

    ClothItems items;
    FabricLibrary fabrics;
    if (perMesh) {
        const std::map<std::pair<int, int>, std::vector<int>> shared = loader->FindSharedPositions();
        std::map<int, std::shared_ptr<Fabric>> fabricOfMaterial;
        // One entry per mesh; null for a mesh whose faces all fell away in
        // the triangulation, which gives no pattern.
        std::vector<CurvedPattern*> patterns;
        for (const ObjMesh& mesh : meshes) {
            if (mesh.GetFaceCount() == 0) {
                patterns.push_back(nullptr);
                continue;
            }
            auto* pattern = new CurvedPattern(*loader, mesh);
            std::shared_ptr<Fabric>& fabric = fabricOfMaterial[mesh.materialIndex];
            if (!fabric) {
                fabric = MakeSharedFabric(MakeFabricFromMtlMaterial(materials, mesh.materialIndex));
                fabrics.push_back(fabric);
            }
            pattern->SetFabric(fabric);
            items.GetPatterns().push_back(pattern);
            patterns.push_back(pattern);
        }
        for (const auto& [pair, vertices] : shared) {
            CurvedPattern* first = patterns[static_cast<size_t>(pair.first)];
            CurvedPattern* second = patterns[static_cast<size_t>(pair.second)];
            if (first == nullptr || second == nullptr)
                continue;
            std::vector<uint32_t> ofFirst =
                RenumberMeshVertices(*loader, meshes[static_cast<size_t>(pair.first)], vertices);
            std::vector<uint32_t> ofSecond =
                RenumberMeshVertices(*loader, meshes[static_cast<size_t>(pair.second)], vertices);
            first->SetSharedVertices(second, ofFirst);
            second->SetSharedVertices(first, ofSecond);
        }
    } else {
        const ObjMesh merged = MergeMeshes(meshes);
        auto* pattern = new CurvedPattern(*loader, merged);
        std::shared_ptr<Fabric> fabric = MakeSharedFabric(MakeFabricFromMtlMaterial(materials, kWholeMeshMaterial));
        pattern->SetFabric(fabric);
        items.GetPatterns().push_back(pattern);
        fabrics.push_back(fabric);
    }

    AddClothItems(items, fabrics, TopStitchStylePropertyLibrary(false, nullptr),
                  PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, nullptr);
    fabrics.clear();
    return true;
}

} // namespace Quilvane
