/*
 * Maintains a tree of shape groups in which a parent's child list and the child's parent pointer
 * change together. Adding, detaching, clearing and destroying all update both sides, so neither is
 * left pointing at a destroyed group.
 */
#include "Source/Ingredient/Mesh/MatShapeContainer.h"

#include <algorithm>

namespace Quilvane {

MatShapeContainer::~MatShapeContainer()
{
    ClearChildren();
    if (parent != nullptr)
        parent->DetachChild(this);
}

void MatShapeContainer::AddMatShape(MatShape* shape)
{
    if (shape != nullptr && std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
        shapes.push_back(shape);
}

bool MatShapeContainer::RemoveMatShape(MatShape* shape)
{
    const auto found = std::find(shapes.begin(), shapes.end(), shape);
    if (found == shapes.end())
        return false;
    shapes.erase(found);
    return true;
}

bool MatShapeContainer::AddChild(MatShapeContainer* child)
{
    if (child == nullptr)
        return false;
    // Climbs to the root before anything changes: if A holds B, then B.AddChild(A) meets A on the
    // way up and is refused.
    for (const MatShapeContainer* node = this; node != nullptr; node = node->parent) {
        if (node == child)
            return false;
    }
    // Returning here keeps a child from being listed twice.
    if (child->parent == this)
        return true;
    if (child->parent != nullptr)
        child->parent->DetachChild(child);
    children.push_back(child);
    child->parent = this;
    return true;
}

void MatShapeContainer::ClearChildren()
{
    for (MatShapeContainer* child : children)
        child->parent = nullptr;
    children.clear();
}

// Expects a non-null child, whose parent link it clears unconditionally.
void MatShapeContainer::DetachChild(MatShapeContainer* child)
{
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
    child->parent = nullptr;
}

} // namespace Quilvane
