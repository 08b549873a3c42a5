/*
 * Takes shapes out of a container tree and frees those that nothing uses any more. A shape is
 * deleted only when its reference count is 0 and the library lists it; otherwise it stays alive.
 * The scene's own group lets go of its shapes in either case, before the count is read.
 */
#include <algorithm>
#include <vector>

#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"

namespace Quilvane {

namespace {

void ForgetInTree(MatShapeContainer& group, MatShape* shape)
{
    group.RemoveMatShape(shape);
    for (MatShapeContainer* child : group.GetChildren())
        ForgetInTree(*child, shape);
}

} // namespace

void View3DBase::RemoveMatShapes(MatShapeContainer& container)
{
    MatShapeContainer& scene = GetMatShapeContainer();
    auto& libraryShapes = Library::GetInstance()->GetMaterialShapes();
    // A copy: taking a shape out of the scene's group changes its list.
    const std::vector<MatShape*> shapes = container.GetMatShapes();
    for (MatShape* shape : shapes) {
        if (&container == &scene)
            scene.RemoveMatShape(shape);
        if (shape->GetReferCount() != 0)
            continue;
        const auto found = std::find(libraryShapes.begin(), libraryShapes.end(), shape);
        if (found == libraryShapes.end())
            continue;
        // No group of the tree may keep the freed shape.
        MatShapeContainer* root = &container;
        // Climbs to the root, since another branch may list the same shape.
        while (root->GetParent() != nullptr)
            root = root->GetParent();
        ForgetInTree(*root, shape);
        libraryShapes.erase(found);
        delete shape;
    }
    // The children follow the container's own shapes. The containers themselves are kept here;
    // RemoveSceneMatShapes drops them afterwards.
    const std::vector<MatShapeContainer*> children = container.GetChildren();
    for (MatShapeContainer* child : children)
        RemoveMatShapes(*child);
}

void View3DBase::RemoveSceneMatShapes()
{
    RemoveMatShapes(GetMatShapeContainer());
    GetMatShapeContainer().ClearChildren();
}

} // namespace Quilvane
