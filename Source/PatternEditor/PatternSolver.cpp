// The pattern's values in the cloth solver: the fabric's physical
// parameters, the partial-fabric regions, the rest shape in the grain frame
// and the per-triangle steam shrinkage with its display colours.

#include <algorithm>
#include <cmath>

#include "Simulation/DeforQuilvane.h"
#include "Source/Common/FabricSliderTables.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Controller.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternList.h"
#include "Source/PatternEditor/PatternPhysicalProperty.h"

namespace Quilvane {

namespace {

// Moves a pattern's material and steam values into the cloth solver's triangles. A call first
// obtains the solver through the controller gate, then maps the pattern's own triangle numbers to
// solver triangle indices and skips those without a match. Whole-pattern fabric values are sent
// first and partial-fabric regions after them, on a subset of the same triangles. Steam works on a
// list of weft and warp pairs, one per pattern triangle: strokes are replayed into it, the pairs
// are written to the solver, and the painted triangles are coloured by how far their weft lies
// from the pattern's own.
const char* const kSource = "Source/PatternEditor/PatternSolver";

// The steam display colours (0 to 1 per channel): light and strong for
// shrinking and for stretching.
const vec3 kSteamMinusColor(150.0f / 255.0f, 230.0f / 255.0f, 245.0f / 255.0f);
const vec3 kSteamMinusGradationColor(0.0f, 140.0f / 255.0f, 1.0f);
const vec3 kSteamPlusColor(1.0f, 180.0f / 255.0f, 80.0f / 255.0f);
const vec3 kSteamPlusGradationColor(1.0f, 25.0f / 255.0f, 30.0f / 255.0f);

// Colour and alpha of a steamed triangle whose weft differs by d from the
// pattern's: the alpha grows in four bands of |d| (capped at 1), the colour
// turns from light to strong in the third.
vec4 SteamColor(float d)
{
    const bool shrinking = d < 0.0f;
    const vec3& light = shrinking ? kSteamMinusColor : kSteamPlusColor;
    const vec3& strong = shrinking ? kSteamMinusGradationColor : kSteamPlusGradationColor;
    const float m = std::min(1.0f, std::fabs(d));
    if (m <= 0.1f)
        return vec4(light.x, light.y, light.z, 4.0f * m);
    if (m <= 0.3f)
        return vec4(light.x, light.y, light.z, std::min(0.7f, (m - 0.11f) * 1.5f + 0.41f));
    if (m <= 0.6f) {
        // The blend factor comes from alpha, not from the difference itself: it reaches 1 when
        // alpha hits its cap of 0.9. For d = -0.45, alpha is 0.14 * 0.67 + 0.71, about 0.80, and v
        // is about 0.49, so the result lies nearly halfway between the light and strong shrinking
        // colours.
        const float alpha = std::min(0.9f, (m - 0.31f) * 0.67f + 0.71f);
        const float v = (alpha - 0.71f) / 0.19f;
        auto mix = [v](float a, float b) { return std::min(1.0f, (1.0f - v) * a + v * b); };
        return vec4(mix(light.x, strong.x), mix(light.y, strong.y), mix(light.z, strong.z), alpha);
    }
    // The cap matters at the top of the band: m = 1 would give 0.39 * 0.25 + 0.91 = 1.0075.
    return vec4(strong.x, strong.y, strong.z, std::min(1.0f, (m - 0.61f) * 0.25f + 0.91f));
}

// A triangle index read from a record or painted earlier may lie outside
// the current mesh.
bool IsTriangleIndex(int index, uint32_t count)
{
    return index >= 0 && static_cast<uint32_t>(index) < count;
}

} // namespace

// Callers must test the result for null: there may be no controller, no simulation mesh or, when
// asked to skip it, a deactivated pattern. A non-null result also proves that clothController is
// set, which later code relies on when it uses the controller without testing it again.
DeforQuilvane* Pattern::GetSimulationSolver(bool skipDeactivated) const
{
    if (!clothController || !clothController->HasSimulationMesh())
        return nullptr;
    if (skipDeactivated && IsDeactivated())
        return nullptr;
    return clothController->GetSolver();
}

// Translates triangle numbers of this pattern into solver indices. Unmatched triangles are
// dropped, so the result may be shorter than the input and its positions do not correspond to it.
// An unknown pattern gives an empty list.
std::vector<uint32_t> Pattern::GatherSolverTriangles(const std::vector<int>& triangles, bool belowCount) const
{
    std::vector<uint32_t> result;
    const PatternList* patterns = clothController ? clothController->GetSimulationPatternList() : nullptr;
    if (!patterns)
        return result;
    const int patternIndex = clothController->GetPatternIndex(this);
    if (patternIndex < 0)
        return result;
    const DeforQuilvane* solver = clothController->GetSolver();
    // Without a solver the count is 0, so with belowCount set every triangle is dropped; with it
    // clear the count is not consulted.
    const size_t solverCount = solver ? solver->arrSolverTriangle.size() : 0;
    result.reserve(triangles.size());
    for (int triangle : triangles) {
        const int index = patterns->FindTriangleIndex(PatternIndexKey(patternIndex, triangle));
        if (index < 0)
            continue;
        if (belowCount && static_cast<size_t>(index) >= solverCount)
            continue;
        result.push_back(static_cast<uint32_t>(index));
    }
    return result;
}

std::vector<uint32_t> Pattern::GatherAllSolverTriangles() const
{
    std::vector<int> all(uiTriangleCount);
    for (uint32_t t = 0; t < uiTriangleCount; ++t)
        all[t] = static_cast<int>(t);
    return GatherSolverTriangles(all, false);
}

namespace {

// The common gate and gathering of the per-parameter setters; write is
// called with the solver and the gathered triangles.
template <typename Write>
void PushToSolver(const Pattern& pattern, Write write)
{
    // A deactivated pattern sends nothing, and the value is not kept here for later, so the
    // properties have to be applied again once the pattern is active.
    DeforQuilvane* solver = pattern.GetSimulationSolver(true);
    if (!solver)
        return;
    const std::vector<uint32_t> triangles = pattern.GatherAllSolverTriangles();
    // The index array lives only until this call returns, and the count can be 0 when no triangle
    // has a solver match.
    write(*solver, static_cast<uint32_t>(triangles.size()), triangles.data());
}

} // namespace

void Pattern::SetSolverDensity(float value)
{
    PushToSolver(*this, [value](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetDensity(n, t, value); });
}

// Weft values go to the solver's u setters and warp values to its v setters, here and in the
// bending and buckling setters below; both directions must keep this pairing.
void Pattern::SetSolverStretchWeft(float value, const std::vector<NonlinearStiffness>& curve)
{
    PushToSolver(*this, [&](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetSuK(n, t, value, curve); });
}

void Pattern::SetSolverStretchWarp(float value, const std::vector<NonlinearStiffness>& curve)
{
    PushToSolver(*this, [&](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetSvK(n, t, value, curve); });
}

void Pattern::SetSolverShear(float value, const std::vector<NonlinearStiffness>& curve)
{
    PushToSolver(*this, [&](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetHK(n, t, value, curve); });
}

void Pattern::SetSolverBendingWeft(float value)
{
    PushToSolver(*this, [value](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetBuK(n, t, value); });
}

void Pattern::SetSolverBendingWarp(float value)
{
    PushToSolver(*this, [value](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetBvK(n, t, value); });
}

void Pattern::SetSolverBucklingRatioWeft(float value)
{
    PushToSolver(*this, [value](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetBuLR(n, t, value); });
}

void Pattern::SetSolverBucklingRatioWarp(float value)
{
    PushToSolver(*this, [value](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetBvLR(n, t, value); });
}

void Pattern::SetSolverInternalDamping(float value)
{
    PushToSolver(*this, [value](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetIDS(n, t, value); });
}

void Pattern::SetSolverFriction(float value)
{
    PushToSolver(*this, [value](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetFriction(n, t, value); });
}

void Pattern::SetSolverBucklingStiffnessWeft(float value)
{
    PushToSolver(*this,
                 [value](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetBucklingStiffnessU(n, t, value); });
}

void Pattern::SetSolverBucklingStiffnessWarp(float value)
{
    PushToSolver(*this,
                 [value](DeforQuilvane& s, uint32_t n, const uint32_t* t) { s.SetBucklingStiffnessV(n, t, value); });
}

// Sends the complete set of fabric values, each through its own setter, which passes the solver
// gate and gathers the triangles anew. Does nothing for a pattern without a fabric.
void Pattern::ApplyFabricPhysicalProperties()
{
    if (!HasFabric())
        return;
    // A copy: the fabric may change while the values are sent.
    const PatternPhysicalProperty physical = GetFabric()->GetPhysicalProperty();
    SetSolverDensity(physical.fDensity);
    SetSolverStretchWeft(physical.fSuK, physical.listNonlinearSuK);
    SetSolverStretchWarp(physical.fSvK, physical.listNonlinearSvK);
    SetSolverShear(physical.fHK, physical.listNonlinearHK);
    // Reinforcement replaces the fabric's bending in both directions; stretch, shear and buckling
    // still come from the fabric.
    SetSolverBendingWeft(bReinforced ? kReinforcedBending : physical.fBuK);
    SetSolverBendingWarp(bReinforced ? kReinforcedBending : physical.fBvK);
    SetSolverBucklingRatioWeft(physical.fBuLR);
    SetSolverBucklingRatioWarp(physical.fBvLR);
    SetSolverInternalDamping(physical.fIDS);
    SetSolverFriction(physical.fFriction);
    SetSolverBucklingStiffnessWeft(physical.fBucklingStiffnessU);
    SetSolverBucklingStiffnessWarp(physical.fBucklingStiffnessV);
    // Must come last: the regions cover some of the triangles just written and set the same
    // stretch, shear, bending and density parameters, so an earlier call would be followed by the
    // whole-pattern values.
    ApplyPartialFabricsToSolver();
}

void Pattern::OnFabricAssigned()
{
    ApplyFabricPhysicalProperties();
}

// Sends six scalar parameters for each region that has a property set. The nonlinear curves are
// not sent for regions, and where regions overlap, the later one in the list is written last.
void Pattern::ApplyPartialFabricsToSolver()
{
    DeforQuilvane* solver = GetSimulationSolver(true);
    if (!solver)
        return;
    kqAssert(HasFabric(), kSource, __LINE__);
    using RangedSetter = void (DeforQuilvane::*)(uint32_t, const uint32_t*, float, float, float);
    // One table row ties a property member to its slider kind and its solver setter. The slider
    // kind must belong to the same parameter, because the range passed with the value is computed
    // from it at slider positions 0 and 100.
    struct RangedValue {
        float PhysicalProperty::*value;
        int sliderKind;
        RangedSetter setter;
    };
    static const RangedValue kOrder[] = {
        {&PhysicalProperty::fSuK, 1, &DeforQuilvane::SetSuKRanged},
        {&PhysicalProperty::fSvK, 0, &DeforQuilvane::SetSvKRanged},
        {&PhysicalProperty::fBuK, 4, &DeforQuilvane::SetBuKRanged},
        {&PhysicalProperty::fBvK, 3, &DeforQuilvane::SetBvKRanged},
        {&PhysicalProperty::fHK, 2, &DeforQuilvane::SetHKRanged},
        {&PhysicalProperty::fDensity, 10, &DeforQuilvane::SetDensityRanged},
    };
    for (const TriangleListPair& region : listTriangleListPair) {
        if (!region.first)
            continue;
        // Region lists are stored triangle numbers, so indices beyond the solver's triangle array
        // are filtered out here.
        const std::vector<uint32_t> triangles = GatherSolverTriangles(region.second, true);
        const auto count = static_cast<uint32_t>(triangles.size());
        for (const RangedValue& entry : kOrder) {
            (solver->*entry.setter)(count, triangles.data(), region.first->*entry.value,
                                    PhysicalPropertyFromUIValue(0, entry.sliderKind),
                                    PhysicalPropertyFromUIValue(100, entry.sliderKind));
        }
    }
}

// Rewrites the rest shape of each matched solver triangle from the flat outline mesh, turned by
// the piece's rotation plus its grain angle. Frozen and deactivated patterns keep the rest shape
// they have. It looks up triangles one by one because each solver index must stay paired with its
// own three corners.
void Pattern::UpdateSolverRestShape()
{
    if (IsFrozen())
        return;
    DeforQuilvane* solver = GetSimulationSolver(true);
    if (!solver)
        return;
    const PatternList* patterns = clothController->GetSimulationPatternList();
    const int patternIndex = clothController->GetPatternIndex(this);
    if (!patterns || patternIndex < 0)
        return;
    const float angle = GetWorldRotationDegrees() + GetGrainAngle();
    // The second condition stops at the last complete triple: with 7 entries in baTri, t = 1
    // passes (5 < 7) and t = 2 fails (8 < 7).
    for (uint32_t t = 0; t < uiTriangleCount && 3 * t + 2 < baTri.size(); ++t) {
        const int index = patterns->FindTriangleIndex(PatternIndexKey(patternIndex, static_cast<int>(t)));
        if (index < 0 || static_cast<size_t>(index) >= solver->arrSolverTriangle.size())
            continue;
        const uint32_t* corners = &baTri[3 * t];
        if (corners[0] >= baRest.size() || corners[1] >= baRest.size() || corners[2] >= baRest.size())
            continue;
        SetTriangleRestInGrainFrame(solver->arrSolverTriangle[static_cast<size_t>(index)], baRest[corners[0]],
                                    baRest[corners[1]], baRest[corners[2]], angle);
    }
}

void Pattern::SendShrinkageToSolver(const std::vector<int>& triangles)
{
    // Passes false, unlike the fabric setters, so a deactivated pattern still receives its
    // shrinkage.
    DeforQuilvane* solver = GetSimulationSolver(false);
    if (!solver)
        return;
    const PatternList* patterns = clothController->GetSimulationPatternList();
    const int patternIndex = clothController->GetPatternIndex(this);
    if (!patterns || patternIndex < 0)
        return;
    for (int triangle : triangles) {
        if (!IsTriangleIndex(triangle, static_cast<uint32_t>(listSteamTriangle.size())))
            continue;
        const int index = patterns->FindTriangleIndex(PatternIndexKey(patternIndex, triangle));
        if (index < 0 || static_cast<size_t>(index) >= solver->arrSolverTriangle.size())
            continue;
        DeforQuilvaneTriangle& target = solver->arrSolverTriangle[static_cast<size_t>(index)];
        target.fLu = listSteamTriangle[static_cast<size_t>(triangle)].fLu;
        target.fLv = listSteamTriangle[static_cast<size_t>(triangle)].fLv;
    }
}

// Rebuilds the pairs from the pattern's own values by replaying the strokes in list order. Only
// the pattern's lists change here; solver and colours are updated by SendShrinkageToSolver and
// UpdateSteamColors.
void Pattern::ResetShrinkage()
{
    const SteamStrokeTriangle base{fLu, fLv};
    std::vector<SteamStrokeTriangle> pairs(uiTriangleCount, base);
    bool replayed = true;
    for (SteamStroke* stroke : listSteamStroke) {
        // Null strokes are skipped and do not count as a failed replay.
        if (stroke && !stroke->Reapply(pairs)) {
            replayed = false;
            break;
        }
    }
    if (!replayed) {
        // A stroke that cannot replay itself would lose its paint: the
        // triangles steamed so far keep their pairs, the rest take the
        // pattern's values.
        std::fill(pairs.begin(), pairs.end(), base);
        for (int triangle : arrSteamTriangleIndex) {
            if (IsTriangleIndex(triangle, uiTriangleCount) && static_cast<size_t>(triangle) < listSteamTriangle.size())
                pairs[static_cast<size_t>(triangle)] = listSteamTriangle[static_cast<size_t>(triangle)];
        }
    }
    // The old list is the source of the restored pairs, so it may be replaced only now; the index
    // is rebuilt once the new pairs are in place.
    listSteamTriangle = std::move(pairs);
    RebuildSteamTriangleIndex();
}

// Only the weft value decides the colour. With a pattern value of 1.0 and a triangle at 0.95, d is
// -0.05, which gives the light shrinking colour at alpha 0.2. Vertices outside the listed
// triangles keep their colour.
void Pattern::UpdateSteamColors()
{
    const uint32_t triangleCount = std::min<uint32_t>(uiTriangleCount, static_cast<uint32_t>(baTri.size() / 3));
    for (int triangle : arrSteamTriangleIndex) {
        if (!IsTriangleIndex(triangle, triangleCount) || static_cast<size_t>(triangle) >= listSteamTriangle.size())
            continue;
        const vec4 color = SteamColor(listSteamTriangle[static_cast<size_t>(triangle)].fLu - fLu);
        for (int k = 0; k < 3; ++k) {
            // Colours are stored per vertex, so a vertex shared by two steamed triangles ends with
            // the colour of the one later in the list.
            const uint32_t vertex = baTri[3 * static_cast<size_t>(triangle) + k];
            if (vertex < arrSteamDrawColor.size())
                arrSteamDrawColor[vertex] = color;
        }
    }
    bSteamColorsChanged = true;
}

} // namespace Quilvane
