#pragma once

#include <QString>

#include "Simulation/DeforQuilvaneProperty.h"
#include "Simulation/MathTypes.h"
#include "Source/Ingredient/SceneObject.h"

namespace Quilvane {

// The simulation settings of a document or of a simulation preset: the
// frame length, how many sub-steps a frame is cut into, the solver threads
// and the solver's parameter block (with its wind). A scene object so that
// the property page can show it and undo records can name it.
class SimulationProperties : public SceneObject {
public:
    SimulationProperties();
    // A new element (new ID) with the same values.
    SimulationProperties(const SimulationProperties& other) = default;
    // Takes the values; the ID stays this record's own.
    SimulationProperties& operator=(const SimulationProperties& other) = default;
    ~SimulationProperties() override;

    QString GetPresetName() const { return presetName; }
    void SetPresetName(const QString& name) { presetName = name; }
    // Length of one simulation frame in seconds.
    float GetTimeStep() const { return timeStep; }
    void SetTimeStep(float seconds) { timeStep = seconds; }
    unsigned GetSubStepCount() const { return subStepCount; }
    void SetSubStepCount(unsigned count) { subStepCount = count; }
    unsigned GetThreadCount() const { return threadCount; }
    // Asks the OpenMP run time for n solver threads (n clamped to the
    // processors, 0 taken as 1), stores the count the run time then grants
    // and returns it.
    unsigned SetThreadCount(unsigned n);
    // Half the processors, at least 1.
    static unsigned GetDefaultThreadCount();

    // The solver parameter block; every cloth step works on a copy of it.
    const DeforQuilvaneProperty& GetSolverParameters() const { return solver; }
    DeforQuilvaneProperty& GetSolverParameters() { return solver; }

    float GetAirDamping() const { return solver.fAirDamping; }
    void SetAirDamping(float value) { solver.fAirDamping = value; }
    // Gravity in mm/s².
    vec3 GetGravity() const { return vec3(solver.fGravity_x, solver.fGravity_y, solver.fGravity_z); }
    float GetGravityY() const { return solver.fGravity_y; }
    unsigned GetCGIterationCount() const { return solver.uiCGIterationCount; }
    // At least one iteration: 0 is stored as 1.
    void SetCGIterationCount(unsigned count) { solver.uiCGIterationCount = count == 0 ? 1 : count; }
    unsigned GetSelfCollisionIterationCount() const { return solver.uiSelfColIterationCount; }
    // 0 runs the fixed iteration count; any other value runs to the residual.
    unsigned GetCGFinishCondition() const { return solver.uiFinishingCondition; }
    void SetCGFinishCondition(unsigned condition) { solver.uiFinishingCondition = condition; }
    bool IsCGFinishConditionSet() const { return solver.uiFinishingCondition != 0; }
    float GetCGResidual() const { return solver.fGivenResidual; }
    void SetCGResidual(float residual) { solver.fGivenResidual = residual; }
    bool GetVertexTriangleProximity() const { return solver.bVertexTriangleProximity; }
    bool GetEdgeEdgeProximity() const { return solver.bEdgeEdgeProximity; }
    bool GetIntersectionResolution() const { return solver.bPreIntersectionResolution; }
    bool GetVertexTriangleSelfCollision() const { return solver.bVertexTriangleSelfCollision; }
    bool GetEdgeEdgeSelfCollision() const { return solver.bEdgeEdgeSelfCollision; }
    bool GetAvatarClothCollision() const { return solver.bSolidTriangleToClothVertexCollisionHandling; }
    float GetSelfCollisionStiffness() const { return solver.fSelfCollisionStiffness; }
    bool GetLayerBasedCollision() const { return solver.bUseLayer; }
    bool GetGroundCollision() const { return solver.bGroundCollisionHandling; }
    float GetGroundHeight() const { return solver.fGroundHeight; }
    bool GetNonlinearSimulation() const { return solver.bNonlinearSimulation; }

private:
    QString presetName;
    float timeStep;
    unsigned subStepCount;
    unsigned threadCount = 1;
    DeforQuilvaneProperty solver;
};

} // namespace Quilvane
