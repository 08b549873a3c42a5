// The Library's solid colliders, the ground plane first.
#include "Source/Ingredient/Library.h"

#include <algorithm>

#include "Simulation/BoundingTriangle.h"

namespace Quilvane {

std::vector<std::unique_ptr<Mesh>> Library::MakeGroundPlaneList()
{
    std::vector<std::unique_ptr<Mesh>> list;
    list.push_back(std::make_unique<BoundingTriangle>(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f)));
    return list;
}

BoundingTriangle* Library::GetGroundPlane() const
{
    return colliders.empty() ? nullptr : dynamic_cast<BoundingTriangle*>(colliders.front().get());
}

void Library::AddCollider(Mesh* collider)
{
    if (collider)
        colliders.emplace_back(collider);
}

bool Library::RemoveCollisionObject(Mesh* collider)
{
    // The ground plane is the scene's for the Library's whole life: the
    // simulation settings move it, and another plane must not take its place.
    if (!collider || collider == GetGroundPlane())
        return false;
    const auto it = std::find_if(colliders.begin(), colliders.end(),
                                 [collider](const std::unique_ptr<Mesh>& entry) { return entry.get() == collider; });
    if (it == colliders.end())
        return false;
    colliders.erase(it);
    return true;
}

} // namespace Quilvane
