// The pattern's own simulation settings: each setter stores its value and,
// while the pattern is simulated, writes it into the pattern's solver
// triangles at once.

#include "Simulation/DeforQuilvane.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternDynamics";

} // namespace

float Pattern::GetRenderingThickness()
{
    float thickness = 0.0f;
    if (HasFabric())
        thickness = GetFabric()->GetPhysicalProperty().fThickness;
    return thickness + fAdditionalRenderingThickness;
}

void Pattern::SetShrinkageWeft(float factor)
{
    fLu = factor;
    SendValueToSolver(&DeforQuilvane::SetLu, fLu);
}

void Pattern::SetShrinkageWarp(float factor)
{
    fLv = factor;
    SendValueToSolver(&DeforQuilvane::SetLv, fLv);
}

void Pattern::SetShrinkageWeftPercent(float percent)
{
    SetShrinkageWeft(static_cast<float>(static_cast<double>(percent) * 0.01));
    ReapplySteamStrokes();
}

void Pattern::SetShrinkageWarpPercent(float percent)
{
    SetShrinkageWarp(static_cast<float>(static_cast<double>(percent) * 0.01));
    ReapplySteamStrokes();
}

void Pattern::SetLayer(int layer)
{
    iLayer = layer;
    WriteToSolverTriangles(true, [this](DeforQuilvane& solver, uint32_t count, const uint32_t* triangles) {
        solver.SetLayer(count, triangles, iLayer);
    });
}

void Pattern::SetAdditionalCollisionThickness(float value)
{
    fAdditionalCollisionThickness = value;
    // The setter belongs to the solver's mesh base: called directly, since a
    // base member through a solver member pointer needs a this-adjustment
    // the undefined-behaviour checker does not follow.
    const float thickness = GetCollisionThickness();
    WriteToSolverTriangles(true, [thickness](DeforQuilvane& solver, uint32_t count, const uint32_t* triangles) {
        solver.SetThickness(count, triangles, thickness);
    });
}

void Pattern::SetPressure(float value)
{
    fPressure = value;
    SendValueToSolver(&DeforQuilvane::SetPressure, fPressure);
}

void Pattern::SetAdditionalRenderingThickness(float value)
{
    fAdditionalRenderingThickness = value;
    if (!clothController)
        return;
    PatternList single;
    single.push_back(this);
    clothController->UpdateRenderingThickness(single);
}

void Pattern::SetSolidified(bool value)
{
    bSolidified = value;
    if (clothController)
        clothController->ClearSimulation();
}

void Pattern::SetSolidifyIntensity(float value)
{
    fSolidifyIntensity = value;
    if (clothController)
        clothController->ClearSimulation();
}

void Pattern::ApplySolidify()
{
    if (!bSolidified)
        return;
    // Solidify reaches deactivated patterns too.
    WriteToSolverTriangles(false, [this](DeforQuilvane& solver, uint32_t count, const uint32_t* triangles) {
        solver.Solidify(count, triangles, fSolidifyIntensity);
    });
}

namespace {

// Every pattern shows its front face; a fabric without one is a programming
// error. A pattern still being built has no fabric yet, nor has a button
// without a style (its fabric is its style's).
void CheckFrontFace(Pattern& pattern)
{
    if (const std::shared_ptr<Fabric> fabric = pattern.HasFabric() ? pattern.GetFabric() : nullptr)
        kqAssert(fabric->GetFaceMaterial(0) != nullptr, kSource, __LINE__);
}

} // namespace

void Pattern::SetActiveFlag(bool value)
{
    bActive = value;
    CheckFrontFace(*this);
    // The render meshes show the new state once the render-state refresh
    // of the pattern's display lands.
}

void Pattern::SetFreeze(bool value, int /*unused*/)
{
    bFreeze = value;
    if (value)
        bActive = false;
    if (clothController && value)
        CheckFrontFace(*this);
}

void Pattern::AssignDynamicsProperties(PatternDynamicsProperties values)
{
    fLu = values.fLu;
    fLv = values.fLv;
    iLayer = values.iLayer;
    fAdditionalCollisionThickness = values.fAdditionalCollisionThickness;
    fPressure = values.fPressure;
    bSolidified = values.bSolidified;
    fSolidifyIntensity = values.fSolidifyIntensity;
    bActive = values.bActive;
    bFreeze = values.bFreeze;
    ReapplyDynamics();
}

void Pattern::ReapplyDynamics()
{
    ApplyFabricPhysicalProperties();
    SetShrinkageWeft(fLu);
    SetShrinkageWarp(fLv);
    SetAdditionalCollisionThickness(fAdditionalCollisionThickness);
    SetAdditionalRenderingThickness(fAdditionalRenderingThickness);
    SetLayer(iLayer);
    SetActiveFlag(bActive);
    SetFreeze(bFreeze);
    SetPressure(fPressure);
    ApplySolidify();
}

} // namespace Quilvane
