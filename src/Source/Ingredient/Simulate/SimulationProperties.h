#pragma once

#include <cstdio>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/DeforQuilvaneProperty.h"
#include "Source/Ingredient/SceneGraph/SceneObject.h"

namespace Quilvane {

class KqVariantMap;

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
    // processors, 0 taken as 1), stores the count the run time then grants,
    // hands it to the Library's cloth controller and returns it.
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

    // --- Whole-record changes. ---
    // Takes the other record's element name, preset name and parameters,
    // then Update. By value, so that a record may be assigned from itself.
    void Assign(SimulationProperties other);
    // Takes the source's parameters (not its names) as a preset is applied,
    // and its thread count; the ground plane takes the ground switch and
    // height, whichever record this is. No Update.
    void CopyParameters(const SimulationProperties& source);
    // Brings the values into their ranges (time step at least 0.001 s, 1 to
    // 50 sub-steps, at least one CG iteration, 1 to 5 self-collision
    // iterations), asks for the thread count again and hands the ground
    // switch and height to the ground plane.
    void Update();
    // The settings of the fabric measurement runs: run to the residual
    // 0.00001, self-collision stiffness 0.000176, nonlinear.
    void SetMeasurementAccuracy();

    // --- Single parameters of the property page and the scripting (no
    // undo step; callers record their own). ---
    // At least 0.001 s; returns the stored value. SetTimeStep above writes
    // unchecked, for values that Update brings into range afterwards.
    float SetTimeStepClamped(float seconds);
    // 0 gives 1, more than 50 gives 50; returns the stored value.
    unsigned SetSimulationCount(unsigned count);
    // 0 gives 1, 5 or more gives 5; returns the stored value.
    unsigned SetSelfCollisionIterationCount(unsigned count);
    // Gravity (0, g, 0), in mm/s².
    void SetGravity(float g);
    void SetGravityVector(const vec3& gravity);
    // Both also reach the ground plane at once.
    void SetGroundCollision(bool on);
    void SetGroundHeight(float height);
    void SetSelfCollisionStiffness(float value) { solver.fSelfCollisionStiffness = value; }
    void SetVertexTriangleProximity(bool on) { solver.bVertexTriangleProximity = on; }
    void SetEdgeEdgeProximity(bool on) { solver.bEdgeEdgeProximity = on; }
    void SetIntersectionResolution(bool on) { solver.bPreIntersectionResolution = on; }
    void SetVertexTriangleSelfCollision(bool on) { solver.bVertexTriangleSelfCollision = on; }
    void SetEdgeEdgeSelfCollision(bool on) { solver.bEdgeEdgeSelfCollision = on; }
    void SetSolidTriangleToClothVertexCollision(bool on) { solver.bSolidTriangleToClothVertexCollisionHandling = on; }
    void SetSolidVertexToClothTriangleCollision(bool on) { solver.bSolidVertexToClothTriangleCollisionHandling = on; }
    void SetUseLayer(bool on) { solver.bUseLayer = on; }
    void SetNonlinearSimulation(bool on) { solver.bNonlinearSimulation = on; }

    // What applying a preset takes from it, brought into range: time step,
    // sub-steps, the solver values a preset carries, and the ground switch
    // and height (handed to the ground plane). Not the names, not the thread
    // count.
    void CopyPresetValues(const SimulationProperties& preset);

private:
    QString presetName;
    float timeStep;
    unsigned subStepCount;
    unsigned threadCount = 1;
    DeforQuilvaneProperty solver;

    // Value-map form
public:
    // Writes "qsSpName", "fTimeStep", "uiSubStepCount", "uiThreadCount" and
    // the solver block under "mapDeforQuilvaneProperty"; always true.
    bool SaveToMap(KqVariantMap& map) const;
    // Reads the keys present with their kind (a missing or mistyped key
    // keeps its value; an empty or missing name becomes "Custom"), then
    // brings the values into range (Update). A number that is not finite
    // refuses the map: false, nothing changed.
    bool LoadFromMap(const KqVariantMap& map);
    // The header and solver block of an older text settings file, from the
    // stream's start: all or nothing (see LoadSimulationPropertyFile). The
    // name is not part of the form.
    bool ReadText(FILE* file);
};

} // namespace Quilvane
