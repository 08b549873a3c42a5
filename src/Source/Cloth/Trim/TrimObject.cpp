#include "Source/Cloth/Trim/TrimObject.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

bool TrimObject::HasSelectedPart() const
{
    const MatShape* shape = GetTrimShape();
    if (shape == nullptr)
        return false;
    const SuperVector<MatMesh*>& meshes = shape->GetMatMeshes();
    return std::any_of(meshes.begin(), meshes.end(), [](const MatMesh* mesh) { return mesh && mesh->IsSelected(); });
}

Transformer3D* TrimObject::GetTransformer3D() const
{
    const MatShape* shape = GetTrimShape();
    return shape != nullptr ? dynamic_cast<Transformer3D*>(shape->GetParent()) : nullptr;
}

float TrimObject::ScaleAbout(const vec3& centre, float factor, bool localAxes, int axisIndex)
{
    Transformer3D* node = GetTransformer3D();
    if (node == nullptr || !(factor > 0.0f) || !std::isfinite(factor))
        return 1.0f;
    const mat4& world = node->GetWorldMatrix();
    const mat4 axes = localAxes ? Mat4RotationPart(world) : Mat4Identity();
    mat4 scale = Mat4Identity();
    for (int i = 0; i < 3; ++i)
        if (axisIndex == i || axisIndex == 3)
            scale[i * 5] = factor;
    // T(centre) · A · S · A⁻¹ · T(−centre) · world
    mat4 about = Mat4Multiply(Mat4Multiply(axes, scale), Mat4Transposed(axes));
    about = Mat4Multiply(Mat4Translation(centre), Mat4Multiply(about, Mat4Translation(-centre)));
    node->SetWorldMatrix(Mat4Multiply(about, world));
    return factor;
}

} // namespace Quilvane
