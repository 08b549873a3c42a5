// The pattern's own simulation settings: each setter stores its value and,
// while the pattern is simulated, writes it into the pattern's solver
// triangles at once.

#include "Simulation/DeforQuilvane.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Controller.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternList.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternDynamics";

// The solver push of a stored setting: the pattern's triangles while it is
// simulated and not deactivated (a frozen pattern still takes the value).
template <typename Write>
void PushSetting(const Pattern& pattern, Write write)
{
    DeforQuilvane* solver = pattern.GetSimulationSolver(true);
    if (!solver)
        return;
    const std::vector<uint32_t> triangles = pattern.GatherAllSolverTriangles();
    write(*solver, static_cast<uint32_t>(triangles.size()), triangles.data());
}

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
    PushSetting(*this, [this](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetLu(n, t, fLu); });
}

void Pattern::SetShrinkageWarp(float factor)
{
    fLv = factor;
    PushSetting(*this, [this](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetLv(n, t, fLv); });
}

void Pattern::SetShrinkageWeftPercent(float percent)
{
    SetShrinkageWeft(static_cast<float>(static_cast<double>(percent) * 0.01));
    ResetShrinkage();
}

void Pattern::SetShrinkageWarpPercent(float percent)
{
    SetShrinkageWarp(static_cast<float>(static_cast<double>(percent) * 0.01));
    ResetShrinkage();
}

void Pattern::SetLayer(int layer)
{
    iLayer = layer;
    PushSetting(*this, [this](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetLayer(n, t, iLayer); });
}

void Pattern::SetAdditionalCollisionThickness(float value)
{
    fAdditionalCollisionThickness = value;
    PushSetting(*this, [this](DeforQuilvane& s, uint32_t n, const uint32_t* t) {
        s.SetThickness(n, t, GetCollisionThickness());
    });
}

void Pattern::SetPressure(float value)
{
    fPressure = value;
    PushSetting(*this, [this](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetPressure(n, t, fPressure); });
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
    DeforQuilvane* solver = GetSimulationSolver(false);
    if (!solver)
        return;
    const std::vector<uint32_t> triangles = GatherAllSolverTriangles();
    solver->Solidify(static_cast<uint32_t>(triangles.size()), triangles.data(), fSolidifyIntensity);
}

namespace {

// Every pattern shows its front face; a fabric without one is a programming
// error. A pattern still being built has no fabric yet.
void CheckFrontFace(Pattern& pattern)
{
    if (pattern.HasFabric())
        kqAssert(pattern.GetFabric()->GetFaceMaterial(0) != nullptr, kSource, __LINE__);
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
    ApplyDynamicsProperties();
}

void Pattern::ApplyDynamicsProperties()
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
