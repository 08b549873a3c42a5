// The Library's solid colliders, the ground plane first.
#include "Source/Ingredient/Library/Library.h"

#include <algorithm>

#include "Simulation/BoundingTriangle.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"

namespace Quilvane {

BoundingTriangle* Library::GetGroundPlane() const
{
    return simulationState->colliders.empty()
               ? nullptr
               : dynamic_cast<BoundingTriangle*>(simulationState->colliders.front().get());
}

void Library::AddCollider(Mesh* collider)
{
    if (collider)
        simulationState->colliders.emplace_back(collider);
}

bool Library::RemoveCollisionObject(Mesh* collider)
{
    // The ground plane is the scene's for the Library's whole life: the
    // simulation settings move it, and another plane must not take its place.
    if (!collider || collider == GetGroundPlane())
        return false;
    const auto it = std::find_if(simulationState->colliders.begin(), simulationState->colliders.end(),
                                 [collider](const std::unique_ptr<Mesh>& entry) { return entry.get() == collider; });
    if (it == simulationState->colliders.end())
        return false;
    simulationState->colliders.erase(it);
    return true;
}

} // namespace Quilvane
