/*
 * Shifts the cloth patterns by the offset between two avatars' reference positions, so that the
 * garment keeps its place relative to the avatar. ReferencePosition supplies both points, and
 * MoveGarmentWithAvatar passes their difference to the cloth controller as a pure translation,
 * without any turn or scaling.
 */
#include "Source/Ingredient/SceneGraph/GarmentFollowsAvatar.h"

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

vec3 ReferencePosition(AvatarRoot& root)
{
    // The pelvis is searched for only when no reference is set yet; if there is still none, the
    // root itself serves.
    if (root.GetReferencedTransformer3D() == nullptr)
        root.FindPelvis();
    Transformer3D* reference = root.GetReferencedTransformer3D();
    if (reference == nullptr)
        reference = &root;
    // A freshly read avatar has not been placed in the world yet.
    reference->UpdateWorldMatrixFromRoot();
    return reference->GetWorldPosition();
}

} // namespace

void MoveGarmentWithAvatar(AvatarRoot* from, AvatarRoot* to)
{
    Library* library = Library::GetInstance();
    auto* cloth = library != nullptr ? dynamic_cast<ClothController*>(library->GetClothController()) : nullptr;
    if (cloth == nullptr || from == nullptr || to == nullptr || from == to)
        return;
    // From (0, 900, 0) to (100, 950, 0) the patterns move by (100, 50, 0).
    const vec3 offset = ReferencePosition(*to) - ReferencePosition(*from);
    if (offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f)
        return;
    cloth->TransformPatterns(Mat4Translation(offset));
}

} // namespace Quilvane
