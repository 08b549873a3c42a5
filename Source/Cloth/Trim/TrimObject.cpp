/*
 * Derives the selection and the 3D transformer of a trim from its render shape; a trim without a
 * shape has neither.
 */
#include "Source/Cloth/Trim/TrimObject.h"

#include <algorithm>

#include "Source/Ingredient/MatMesh.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/Transformer3D.h"

namespace Quilvane {

bool TrimObject::HasSelectedPart() const
{
    const MatShape* shape = GetTrimShape();
    if (shape == nullptr)
        return false;
    const SuperVector<MatMesh*>& meshes = shape->GetMatMeshes();
    // One selected mesh is enough; null entries are passed over, and an empty list gives false.
    return std::any_of(meshes.begin(), meshes.end(), [](const MatMesh* mesh) { return mesh && mesh->IsSelected(); });
}

Transformer3D* TrimObject::GetTransformer3D() const
{
    const MatShape* shape = GetTrimShape();
    return shape != nullptr ? dynamic_cast<Transformer3D*>(shape->GetParent()) : nullptr;
}

} // namespace Quilvane
