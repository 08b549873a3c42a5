/*
 * Deletes, detaches and reads the matrix of the node hierarchy that a prop holds by its root.
 */
#include "Source/Ingredient/SceneGraph/SceneProp.h"

#include <vector>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

// A node goes in before its children: A with children B and C, and D under B, gives A, B, D, C, so
// GetMatrix uses C.
void CollectPreOrder(Transformer3D* node, std::vector<Transformer3D*>& out)
{
    out.push_back(node);
    for (unsigned int i = 0; Transformer3D* child = node->GetChild3D(i); ++i)
        CollectPreOrder(child, out);
}

} // namespace

void SceneProp::Clear()
{
    if (transformer == nullptr)
        return;
    Transformer3D::DeleteOwned(transformer);
    // Makes a second Clear return early instead of deleting the hierarchy again.
    transformer = nullptr;
    Library::GetInstance()->PurgeUnreferencedItems();
}

void SceneProp::Detach()
{
    if (transformer != nullptr)
        transformer->DetachFromParent();
}

mat4 SceneProp::GetMatrix() const
{
    KQ_ASSERT(transformer != nullptr);
    std::vector<Transformer3D*> nodes;
    CollectPreOrder(transformer, nodes);
    KQ_ASSERT(nodes.back() != nullptr);
    return nodes.back()->GetMatrix();
}

} // namespace Quilvane
