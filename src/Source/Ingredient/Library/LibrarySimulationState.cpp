/*
 * Builds the simulation state with the ground plane already in its collider list. The destructor
 * is defined here because the unique_ptr members need the complete types that the header only
 * declares.
 */
#include "Source/Ingredient/Library/LibrarySimulationState.h"

#include "Simulation/BoundingTriangle.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

namespace {

std::vector<std::unique_ptr<Mesh>> MakeGroundPlaneList()
{
    std::vector<std::unique_ptr<Mesh>> list;
    // Through the origin, normal (0, 1, 0).
    list.push_back(std::make_unique<BoundingTriangle>(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f)));
    return list;
}

} // namespace

LibrarySimulationState::LibrarySimulationState() : controllers(true), colliders(MakeGroundPlaneList()) {}

LibrarySimulationState::~LibrarySimulationState() = default;

} // namespace Quilvane
