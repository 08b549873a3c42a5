// Whole-record changes and the single-parameter setters of the simulation
// settings, with their ranges, and the ground plane that follows them.
#include "Source/Ingredient/Simulate/SimulationProperties.h"

#include <algorithm>

#include "Simulation/BoundingTriangle.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// Written so that a value that is not a number takes the lower bound.
float ClampTimeStep(float seconds)
{
    // The comparison is false for a NaN, which therefore ends up at 0.001. There is no upper
    // bound: 0.5 stays 0.5.
    return seconds >= 0.001f ? seconds : 0.001f;
}

unsigned ClampSimulationCount(unsigned count)
{
    return std::clamp(count, 1u, 50u);
}

unsigned ClampSelfCollisionIterations(unsigned count)
{
    return std::clamp(count, 1u, 5u);
}

// The ground plane is the scene's, not a record's: every record that takes
// a ground switch or height hands it on.
void UpdateGroundPlane(bool collision, float height)
{
    // The plane is shared, so the record that calls this last decides its state. Without a plane
    // the values stay in the record only.
    if (BoundingTriangle* ground = Library::GetInstance()->GetGroundPlane()) {
        ground->bCollidable = collision;
        ground->SetHeight(height);
    }
}

} // namespace

// Copies field by field, so a solver field that is not listed here keeps this record's value. A
// new parameter that presets should carry has to be added to the list.
void SimulationProperties::CopyPresetValues(const SimulationProperties& preset)
{
    timeStep = ClampTimeStep(preset.timeStep);
    subStepCount = ClampSimulationCount(preset.subStepCount);

    const DeforQuilvaneProperty& from = preset.solver;
    solver.fAirDamping = from.fAirDamping;
    solver.fGravity_x = from.fGravity_x;
    solver.fGravity_y = from.fGravity_y;
    solver.fGravity_z = from.fGravity_z;
    solver.uiFinishingCondition = from.uiFinishingCondition;
    // Clamped while copying, because CopyParameters does not call Update and would otherwise leave
    // a 0 here.
    solver.uiCGIterationCount = std::max(from.uiCGIterationCount, 1u);
    solver.uiSelfColIterationCount = ClampSelfCollisionIterations(from.uiSelfColIterationCount);
    solver.fGivenResidual = from.fGivenResidual;
    solver.bSolidTriangleToClothVertexCollisionHandling = from.bSolidTriangleToClothVertexCollisionHandling;
    solver.bSolidVertexToClothTriangleCollisionHandling = from.bSolidVertexToClothTriangleCollisionHandling;
    solver.bVertexTriangleProximity = from.bVertexTriangleProximity;
    solver.bEdgeEdgeProximity = from.bEdgeEdgeProximity;
    solver.bPreIntersectionResolution = from.bPreIntersectionResolution;
    solver.bVertexTriangleSelfCollision = from.bVertexTriangleSelfCollision;
    solver.bEdgeEdgeSelfCollision = from.bEdgeEdgeSelfCollision;
    solver.bUseLayer = from.bUseLayer;

    solver.bGroundCollisionHandling = from.bGroundCollisionHandling;
    solver.fGroundHeight = from.fGroundHeight;
    // Runs after both ground fields are stored, so the plane and the record agree.
    UpdateGroundPlane(solver.bGroundCollisionHandling, solver.fGroundHeight);

    solver.fSelfCollisionStiffness = from.fSelfCollisionStiffness;
    solver.bNonlinearSimulation = from.bNonlinearSimulation;
}

void SimulationProperties::Assign(SimulationProperties other)
{
    SetName(other.GetName());
    presetName = other.presetName;
    // Only the solver fields that CopyPresetValues lists come across, together with the time step,
    // sub-steps and thread count.
    CopyParameters(other);
    Update();
}

void SimulationProperties::CopyParameters(const SimulationProperties& source)
{
    CopyPresetValues(source);
    // Kept apart from CopyPresetValues so that applying a preset's values alone leaves the thread
    // count as it is.
    SetThreadCount(source.threadCount);
}

void SimulationProperties::Update()
{
    timeStep = ClampTimeStep(timeStep);
    subStepCount = ClampSimulationCount(subStepCount);
    // The argument is passed by value, so SetThreadCount can overwrite the member it came from. A
    // stored 0 becomes 1 here.
    SetThreadCount(threadCount);
    solver.uiCGIterationCount = std::max(solver.uiCGIterationCount, 1u);
    solver.uiSelfColIterationCount = ClampSelfCollisionIterations(solver.uiSelfColIterationCount);
    UpdateGroundPlane(solver.bGroundCollisionHandling, solver.fGroundHeight);
}

void SimulationProperties::SetMeasurementAccuracy()
{
    // Any non-zero value selects the run to the residual set on the next line. The time step,
    // sub-steps, iteration counts and collision switches are left alone.
    solver.uiFinishingCondition = 1;
    solver.fGivenResidual = 0.00001f;
    solver.fSelfCollisionStiffness = 0.000176f;
    solver.bNonlinearSimulation = true;
}

float SimulationProperties::SetTimeStepClamped(float seconds)
{
    timeStep = ClampTimeStep(seconds);
    return timeStep;
}

unsigned SimulationProperties::SetSimulationCount(unsigned count)
{
    subStepCount = ClampSimulationCount(count);
    return subStepCount;
}

unsigned SimulationProperties::SetSelfCollisionIterationCount(unsigned count)
{
    solver.uiSelfColIterationCount = ClampSelfCollisionIterations(count);
    return solver.uiSelfColIterationCount;
}

void SimulationProperties::SetGravity(float g)
{
    // Replaces the whole vector: after (100, -9800, 0), a call with -5000 leaves (0, -5000, 0), so
    // a sideways part set earlier is lost.
    SetGravityVector(vec3(0.0f, g, 0.0f));
}

void SimulationProperties::SetGravityVector(const vec3& gravity)
{
    solver.fGravity_x = gravity.x;
    solver.fGravity_y = gravity.y;
    solver.fGravity_z = gravity.z;
}

void SimulationProperties::SetGroundCollision(bool on)
{
    // Changes the switch alone; the plane keeps the height it was last given, which may have come
    // from another record.
    solver.bGroundCollisionHandling = on;
    if (BoundingTriangle* ground = Library::GetInstance()->GetGroundPlane())
        ground->bCollidable = on;
}

void SimulationProperties::SetGroundHeight(float height)
{
    // The height is handed on even while ground collision is off, so switching it on later needs
    // no second call.
    solver.fGroundHeight = height;
    if (BoundingTriangle* ground = Library::GetInstance()->GetGroundPlane())
        ground->SetHeight(height);
}

} // namespace Quilvane
