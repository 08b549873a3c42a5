/*
 * Keeps a style's trim meshes as element IDs and looks them up again on request, so no mesh
 * pointer is held between calls.
 */
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"

namespace Quilvane {

void ButtonStyleBase::AddTrimMesh(TrimMatMesh* mesh)
{
    if (mesh != nullptr)
        trimMeshIDs.push_back(mesh->GetID());
}

std::vector<TrimMatMesh*> ButtonStyleBase::GetTrimMeshes() const
{
    std::vector<TrimMatMesh*> meshes;
    for (uint32_t id : trimMeshIDs) {
        // An ID that finds no TrimMatMesh is skipped, so the result can be shorter than the ID
        // list.
        if (auto* mesh = dynamic_cast<TrimMatMesh*>(UIDElement::GetInstance()->Find(id)))
            meshes.push_back(mesh);
    }
    return meshes;
}

TrimMatMesh* ButtonStyleBase::GetFirstTrimMesh() const
{
    for (uint32_t id : trimMeshIDs) {
        if (auto* mesh = dynamic_cast<TrimMatMesh*>(UIDElement::GetInstance()->Find(id)))
            return mesh;
    }
    return nullptr;
}

} // namespace Quilvane
