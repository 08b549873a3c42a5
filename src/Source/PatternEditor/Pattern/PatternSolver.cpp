// The pattern's values in the cloth solver: the fabric's physical
// parameters, the partial-fabric regions, the rest shape in the grain frame
// and the per-triangle steam shrinkage with its display colours.

#include <algorithm>
#include <cmath>

#include "Simulation/DeforQuilvane.h"
#include "Source/Common/FabricSliderTables.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"

namespace Quilvane {

namespace {

// Values reach the solver by way of a lookup from the pattern's triangle numbers to the solver's,
// because the two meshes are numbered apart. Fabric values go to all mapped triangles first, and
// the partial-fabric regions are written over them afterwards, so that order must hold whenever
// the base is rewritten. Rest shape and shrinkage are written triangle by triangle into the
// solver's array. Steam strokes are replayed into listSteamTriangle, which feeds both the solver
// and the display colours. Without a simulation mesh the solver writes quietly do nothing.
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
    // A difference of exactly 0 counts as stretching, but its alpha is 0, so no colour shows.
    const bool shrinking = d < 0.0f;
    const vec3& light = shrinking ? kSteamMinusColor : kSteamPlusColor;
    const vec3& strong = shrinking ? kSteamMinusGradationColor : kSteamPlusGradationColor;
    const float m = std::min(1.0f, std::fabs(d));
    // The alpha climbs steeply here, from 0 to 0.4, so that a slight steaming is already visible:
    // 0.05 gives 0.2.
    if (m <= 0.1f)
        return vec4(light.x, light.y, light.z, 4.0f * m);
    // A difference of 0.2 gives 0.09 * 1.5 + 0.41 = 0.545.
    if (m <= 0.3f)
        return vec4(light.x, light.y, light.z, std::min(0.7f, (m - 0.11f) * 1.5f + 0.41f));
    if (m <= 0.6f) {
        // For m = 0.45 the alpha is 0.14 * 0.67 + 0.71 = 0.804 and v is about 0.49, half way
        // between the two colours. The cap at 0.9 lets v end at 1, so the band finishes on the
        // strong colour.
        const float alpha = std::min(0.9f, (m - 0.31f) * 0.67f + 0.71f);
        const float v = (alpha - 0.71f) / 0.19f;
        auto mix = [v](float a, float b) { return std::min(1.0f, (1.0f - v) * a + v * b); };
        return vec4(mix(light.x, strong.x), mix(light.y, strong.y), mix(light.z, strong.z), alpha);
    }
    // At m = 1 the sum is 1.0075, which the cap brings back to 1.
    return vec4(strong.x, strong.y, strong.z, std::min(1.0f, (m - 0.61f) * 0.25f + 0.91f));
}

// A triangle index read from a record or painted earlier may lie outside
// the current mesh.
bool IsTriangleIndex(int index, uint32_t count)
{
    return index >= 0 && static_cast<uint32_t>(index) < count;
}

} // namespace

// Null covers a missing controller, a missing simulation mesh and, if asked for, a deactivated
// pattern. Callers treat null as nothing to do, so values set before a simulation exists have to
// be sent again later.
DeforQuilvane* Pattern::GetSimulationSolver(bool skipDeactivated) const
{
    if (!clothController || !clothController->HasSimulationMesh())
        return nullptr;
    if (skipDeactivated && IsDeactivated())
        return nullptr;
    return clothController->GetSolver();
}

// This checks neither for a simulation mesh nor for deactivation; callers that care ask
// GetSimulationSolver first.
void Pattern::ForEachSolverTriangle(const std::vector<int>& triangles,
                                    const std::function<void(int triangle, uint32_t solverTriangle)>& visit) const
{
    const PatternList* patterns = clothController ? clothController->GetSimulationPatternList() : nullptr;
    const DeforQuilvane* solver = clothController ? clothController->GetSolver() : nullptr;
    if (!patterns || !solver)
        return;
    const int patternIndex = clothController->GetPatternIndex(this);
    // A negative index means the pattern takes no part in the simulation.
    if (patternIndex < 0)
        return;
    for (int triangle : triangles) {
        const int index = patterns->FindTriangleIndex(PatternIndexKey(patternIndex, triangle));
        // Triangles with no counterpart in the solver are passed over, so visit may run fewer
        // times than there are entries. It gets both numbers: the pattern's to read from and the
        // solver's to write to.
        if (index >= 0 && static_cast<size_t>(index) < solver->arrSolverTriangle.size())
            visit(triangle, static_cast<uint32_t>(index));
    }
}

// The order of the input is kept, but the result can be shorter, so its positions cannot be
// matched with those of the input.
std::vector<uint32_t> Pattern::GatherSolverTriangles(const std::vector<int>& triangles) const
{
    std::vector<uint32_t> result;
    result.reserve(triangles.size());
    ForEachSolverTriangle(triangles, [&result](int, uint32_t index) { result.push_back(index); });
    return result;
}

std::vector<int> Pattern::GetAllTriangleIndices() const
{
    std::vector<int> all(uiTriangleCount);
    for (uint32_t t = 0; t < uiTriangleCount; ++t)
        all[t] = static_cast<int>(t);
    return all;
}

const std::vector<uint32_t>& Pattern::GetMappedSolverTriangles() const
{
    // The method returns a reference, so the empty answer needs a vector that outlives the call.
    static const std::vector<uint32_t> kNone;
    const PatternList* patterns = clothController ? clothController->GetSimulationPatternList() : nullptr;
    // A non-null list implies a non-null controller, which is why the controller is used here
    // without another test.
    return patterns ? patterns->GetMappedTriangles(clothController->GetPatternIndex(this)) : kNone;
}

// The callback runs once for the whole list, not once per triangle. It also runs when no triangle
// is mapped, so it must accept a count of 0.
void Pattern::WriteToSolverTriangles(bool skipDeactivated, const SolverWrite& write) const
{
    DeforQuilvane* solver = GetSimulationSolver(skipDeactivated);
    if (!solver)
        return;
    const std::vector<uint32_t>& triangles = GetMappedSolverTriangles();
    write(*solver, static_cast<uint32_t>(triangles.size()), triangles.data());
}

namespace {

using CurveSetter = void (DeforQuilvane::*)(uint32_t, const uint32_t*, float, const std::vector<NonlinearStiffness>&);

// This is the counterpart of SendValueToSolver for the values that come with a stiffness curve.
// Both skip deactivated patterns.
void SendCurve(const Pattern& pattern, CurveSetter setter, float value, const std::vector<NonlinearStiffness>& curve)
{
    pattern.WriteToSolverTriangles(true, [&](DeforQuilvane& solver, uint32_t count, const uint32_t* triangles) {
        (solver.*setter)(count, triangles, value, curve);
    });
}

} // namespace

void Pattern::SendValueToSolver(SolverValueSetter setter, float value) const
{
    WriteToSolverTriangles(true, [&](DeforQuilvane& solver, uint32_t count, const uint32_t* triangles) {
        (solver.*setter)(count, triangles, value);
    });
}

// This setter and those below change the solver alone. The fabric keeps its stored values, so a
// later ApplyFabricPhysicalProperties overwrites what was set here. They do not lay the
// partial-fabric regions back over the result.
void Pattern::SetSolverDensity(float value)
{
    SendValueToSolver(&DeforQuilvane::SetDensity, value);
}

// Weft corresponds to the solver's u values and warp to its v values, here and in the bending and
// buckling setters.
void Pattern::SetSolverStretchWeft(float value, const std::vector<NonlinearStiffness>& curve)
{
    SendCurve(*this, &DeforQuilvane::SetSuK, value, curve);
}

void Pattern::SetSolverStretchWarp(float value, const std::vector<NonlinearStiffness>& curve)
{
    SendCurve(*this, &DeforQuilvane::SetSvK, value, curve);
}

void Pattern::SetSolverShear(float value, const std::vector<NonlinearStiffness>& curve)
{
    SendCurve(*this, &DeforQuilvane::SetHK, value, curve);
}

// The value is passed on as given; the replacement for reinforced patterns happens in
// WriteFabricMaterial.
void Pattern::SetSolverBendingWeft(float value)
{
    SendValueToSolver(&DeforQuilvane::SetBuK, value);
}
void Pattern::SetSolverBendingWarp(float value)
{
    SendValueToSolver(&DeforQuilvane::SetBvK, value);
}
void Pattern::SetSolverBucklingRatioWeft(float value)
{
    SendValueToSolver(&DeforQuilvane::SetBuLR, value);
}
void Pattern::SetSolverBucklingRatioWarp(float value)
{
    SendValueToSolver(&DeforQuilvane::SetBvLR, value);
}
void Pattern::SetSolverInternalDamping(float value)
{
    SendValueToSolver(&DeforQuilvane::SetIDS, value);
}
void Pattern::SetSolverFriction(float value)
{
    SendValueToSolver(&DeforQuilvane::SetFriction, value);
}

void Pattern::SetSolverBucklingStiffnessWeft(float value)
{
    SendValueToSolver(&DeforQuilvane::SetBucklingStiffnessU, value);
}

void Pattern::SetSolverBucklingStiffnessWarp(float value)
{
    SendValueToSolver(&DeforQuilvane::SetBucklingStiffnessV, value);
}

void Pattern::WriteFabricMaterial(DeforQuilvane& solver, const std::vector<uint32_t>& triangles) const
{
    // The fabric is dereferenced without a test, so callers must have checked HasFabric.
    const PatternPhysicalProperty& physical = GetFabricConst()->GetPhysicalPropertyRef();
    TriangleMaterial material;
    material.density = physical.fDensity;
    material.suK = physical.fSuK;
    material.svK = physical.fSvK;
    material.hK = physical.fHK;
    // The curves are handed over as pointers into the fabric's property, which must stay alive and
    // unchanged until SetMaterial returns.
    material.suKCurve = &physical.listNonlinearSuK;
    material.svKCurve = &physical.listNonlinearSvK;
    material.hKCurve = &physical.listNonlinearHK;
    // Reinforcement replaces both bending values and leaves stretch, shear and the rest as the
    // fabric has them.
    material.buK = bReinforced ? kReinforcedBending : physical.fBuK;
    material.bvK = bReinforced ? kReinforcedBending : physical.fBvK;
    material.buLR = physical.fBuLR;
    material.bvLR = physical.fBvLR;
    material.ids = physical.fIDS;
    material.friction = physical.fFriction;
    material.bucklingStiffnessU = physical.fBucklingStiffnessU;
    material.bucklingStiffnessV = physical.fBucklingStiffnessV;
    solver.SetMaterial(static_cast<uint32_t>(triangles.size()), triangles.data(), material);
}

void Pattern::ApplyFabricPhysicalProperties()
{
    if (!HasFabric())
        return;
    DeforQuilvane* solver = GetSimulationSolver(true);
    if (!solver)
        return;
    // The pattern's own material covers all its triangles, those of the regions included, so the
    // regions have to follow. In the opposite order their values would be lost.
    WriteFabricMaterial(*solver, GetMappedSolverTriangles());
    ApplyPartialFabricsToSolver();
}

// Fabrics are compared by address, so an equal copy does not count as the same fabric.
bool Pattern::HasRegionOfFabric(const Fabric& fabric) const
{
    std::vector<Shape2D*> inner;
    CollectInnerShapes(inner);
    return std::any_of(inner.begin(), inner.end(), [&fabric](const Shape2D* shape) {
        return shape != nullptr && shape->GetPartialFabricRef().get() == &fabric;
    });
}

// The solver and the triangles come from the caller and are not looked up here, though
// ApplyPartialFabricsToSolver finds its own. The fabric passed in may be the pattern's own, that
// of one of its regions, or neither, in which case nothing is written.
void Pattern::TakeFabricChange(DeforQuilvane& solver, const std::vector<uint32_t>& triangles, const Fabric& fabric,
                               FabricValue value)
{
    if (IsDeactivated() || !HasFabric())
        return;
    const bool own = GetFabricConst().get() == &fabric;
    const auto count = static_cast<uint32_t>(triangles.size());
    const PatternPhysicalProperty& physical = GetFabricConst()->GetPhysicalPropertyRef();
    switch (value) {
    case FabricValue::Stiffness:
        // Even if only a region's fabric changed, the base material is written first, so the
        // regions are laid over a fresh base and not over their earlier result.
        if (own || HasRegionOfFabric(fabric)) {
            WriteFabricMaterial(solver, triangles);
            ApplyPartialFabricsToSolver();
        }
        return;
    case FabricValue::Density:
        // When the changed fabric belongs only to a region, the pattern's density stays as it is
        // and just the regions are written.
        if (own)
            solver.SetDensity(count, triangles.data(), physical.fDensity);
        if (own || HasRegionOfFabric(fabric))
            ApplyPartialFabricsToSolver();
        return;
    default: break;
    }
    // The remaining values are not among those ApplyPartialFabricsToSolver sends, so a change to a
    // region's fabric has nothing to update here.
    if (!own)
        return;
    // Each row ties a kind of change to its solver setter and to the member that supplies the
    // number. A new single value needs only another row.
    struct Single {
        FabricValue value;
        SolverValueSetter setter;
        float PhysicalProperty::*member;
    };
    static const Single kSingles[] = {
        {FabricValue::BucklingRatioWeft, &DeforQuilvane::SetBuLR, &PhysicalProperty::fBuLR},
        {FabricValue::BucklingRatioWarp, &DeforQuilvane::SetBvLR, &PhysicalProperty::fBvLR},
        {FabricValue::BucklingStiffnessWeft, &DeforQuilvane::SetBucklingStiffnessU,
         &PhysicalProperty::fBucklingStiffnessU},
        {FabricValue::BucklingStiffnessWarp, &DeforQuilvane::SetBucklingStiffnessV,
         &PhysicalProperty::fBucklingStiffnessV},
        {FabricValue::InternalDamping, &DeforQuilvane::SetIDS, &PhysicalProperty::fIDS},
        {FabricValue::Friction, &DeforQuilvane::SetFriction, &PhysicalProperty::fFriction},
    };
    // Each kind appears in one row, so at most one setter runs; a kind without a row writes
    // nothing.
    for (const Single& single : kSingles) {
        if (single.value == value)
            (solver.*single.setter)(count, triangles.data(), physical.*single.member);
    }
}

void Pattern::OnFabricAssigned()
{
    // A newly assigned fabric can differ in every value, so the whole material is sent and not a
    // single one.
    ApplyFabricPhysicalProperties();
}

void Pattern::ApplyPartialFabricsToSolver()
{
    DeforQuilvane* solver = GetSimulationSolver(true);
    if (!solver)
        return;
    kqAssert(HasFabric(), kSource, __LINE__);
    using RangedSetter = void (DeforQuilvane::*)(uint32_t, const uint32_t*, float, float, float);
    // Pairing member and setter lets one loop send all six values. Damping, friction and buckling
    // are not listed, so regions keep the pattern's own.
    struct RangedValue {
        float PhysicalProperty::*value;
        RangedSetter setter;
    };
    static const RangedValue kOrder[] = {
        {&PhysicalProperty::fSuK, &DeforQuilvane::SetSuKRanged},
        {&PhysicalProperty::fSvK, &DeforQuilvane::SetSvKRanged},
        {&PhysicalProperty::fBuK, &DeforQuilvane::SetBuKRanged},
        {&PhysicalProperty::fBvK, &DeforQuilvane::SetBvKRanged},
        {&PhysicalProperty::fHK, &DeforQuilvane::SetHKRanged},
        {&PhysicalProperty::fDensity, &DeforQuilvane::SetDensityRanged},
    };
    for (const TriangleListPair& region : listTriangleListPair) {
        if (!region.first)
            continue;
        // Regions store the pattern's triangle numbers, which are translated on each call because
        // the solver's numbering belongs to the current simulation mesh.
        const std::vector<uint32_t> triangles = GatherSolverTriangles(region.second);
        const auto count = static_cast<uint32_t>(triangles.size());
        for (const RangedValue& entry : kOrder) {
            // The two limits are the physical values at slider positions 0 and 100 for this kind
            // of property, so each value travels with its own range.
            const FabricSliderKind kind = SliderKindOf(entry.value);
            (solver->*entry.setter)(count, triangles.data(), region.first->*entry.value,
                                    PhysicalPropertyFromUIValue(0, kind), PhysicalPropertyFromUIValue(100, kind));
        }
    }
}

void Pattern::UpdateSolverRestShape()
{
    // Frozen patterns keep the rest shape the solver already has.
    if (IsFrozen())
        return;
    DeforQuilvane* solver = GetSimulationSolver(true);
    if (!solver)
        return;
    // The solver's rest triangles are expressed relative to the grain, so both the piece's
    // rotation and the grain angle count. A turn of either one calls for this update.
    const float angle = GetWorldRotationDegrees() + GetGrainAngle();
    ForEachSolverTriangle(GetAllTriangleIndices(), [&](int triangle, uint32_t index) {
        // Corners are stored in threes: triangle 4 uses entries 12, 13 and 14 of baTri. A triangle
        // with missing entries, or with a corner outside baRest, is skipped.
        const size_t first = 3 * static_cast<size_t>(triangle);
        if (first + 2 >= baTri.size())
            return;
        const uint32_t* corners = &baTri[first];
        if (corners[0] >= baRest.size() || corners[1] >= baRest.size() || corners[2] >= baRest.size())
            return;
        SetTriangleRestInGrainFrame(solver->arrSolverTriangle[index], baRest[corners[0]], baRest[corners[1]],
                                    baRest[corners[2]], angle);
    });
}

void Pattern::SendShrinkageToSolver(const std::vector<int>& triangles)
{
    // Passing false lets deactivated patterns take their shrinkage too, unlike the fabric values
    // and the rest shape.
    DeforQuilvane* solver = GetSimulationSolver(false);
    if (!solver)
        return;
    ForEachSolverTriangle(triangles, [&](int triangle, uint32_t index) {
        // The steam list can be shorter than the triangle list, so each number is checked before
        // it is used as an index.
        if (!IsTriangleIndex(triangle, static_cast<uint32_t>(listSteamTriangle.size())))
            return;
        solver->arrSolverTriangle[index].fLu = listSteamTriangle[static_cast<size_t>(triangle)].fLu;
        solver->arrSolverTriangle[index].fLv = listSteamTriangle[static_cast<size_t>(triangle)].fLv;
    });
}

void Pattern::ReapplySteamStrokes()
{
    const SteamStrokeTriangle base{fLu, fLv};
    // Each triangle starts from the pattern's plain shrinkage, and the strokes then work on this
    // copy in list order. The current steam data stays intact until the outcome is known.
    std::vector<SteamStrokeTriangle> pairs(uiTriangleCount, base);
    bool replayed = true;
    for (SteamStroke* stroke : listSteamStroke) {
        // Null strokes are passed over; the first stroke that fails ends the replay.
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
        // This reads the old list and the old index, so it has to come before both are replaced
        // below.
        for (int triangle : arrSteamTriangleIndex) {
            if (IsTriangleIndex(triangle, uiTriangleCount) && static_cast<size_t>(triangle) < listSteamTriangle.size())
                pairs[static_cast<size_t>(triangle)] = listSteamTriangle[static_cast<size_t>(triangle)];
        }
    }
    listSteamTriangle = std::move(pairs);
    // The solver's triangles follow: those steamed before (now perhaps
    // plain again) and those steamed now.
    std::vector<int> changed = std::move(arrSteamTriangleIndex);
    // The old index was moved out above, so the rebuild does not lose it. The rebuild must also
    // come after the new pairs are stored, as the index has to describe them.
    RebuildSteamTriangleIndex();
    // With {2, 5} steamed before and {5, 7} now, the list is 2, 5, 5, 7. Triangle 2 gets its plain
    // values back, and writing 5 twice stores the same pair again.
    changed.insert(changed.end(), arrSteamTriangleIndex.begin(), arrSteamTriangleIndex.end());
    SendShrinkageToSolver(changed);
}

void Pattern::UpdateSteamColors()
{
    // The count is held to what baTri can supply, so the corner lookup below stays in range.
    const uint32_t triangleCount = std::min<uint32_t>(uiTriangleCount, static_cast<uint32_t>(baTri.size() / 3));
    for (int triangle : arrSteamTriangleIndex) {
        if (!IsTriangleIndex(triangle, triangleCount) || static_cast<size_t>(triangle) >= listSteamTriangle.size())
            continue;
        // Only the weft difference sets the colour; a change in fLv alone does not show. With 1.2
        // against a pattern value of 1.0, d is 0.2 and the light stretching colour is used.
        const vec4 color = SteamColor(listSteamTriangle[static_cast<size_t>(triangle)].fLu - fLu);
        for (int k = 0; k < 3; ++k) {
            const uint32_t vertex = baTri[3 * static_cast<size_t>(triangle) + k];
            // Colours belong to vertices, so where steamed triangles share a corner the one later
            // in the index decides. Vertices of triangles outside the index are not reset here.
            if (vertex < arrSteamDrawColor.size())
                arrSteamDrawColor[vertex] = color;
        }
    }
    // The flag is raised even when no triangle was steamed.
    bSteamColorsChanged = true;
}

} // namespace Quilvane
