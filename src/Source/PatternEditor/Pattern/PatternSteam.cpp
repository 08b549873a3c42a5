// The pattern's steam data (the per-triangle shrinkage pairs, the steamed
// triangles and their display) and the hooks through which the cloth
// controller saves, restores and reinforces a pattern.

#include <algorithm>
#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Keeps a shrinkage pair per triangle beside a list of the steamed triangles, and moves both to
// and from a variant map. When the index list is rebuilt it is derived from the pairs, and the
// draw indices are derived from that list, so the order is pairs, index list, then display data.
// Reading a record needs the triangle and vertex counts and baTri in place, because they bound
// what is accepted. The remaining methods save and restore 3D positions, restart the arrangement,
// and switch the solver's bending between a fixed value and the fabric's.
const char* const kSource = "Source/PatternEditor/PatternSteam";

// One steam pair from its record: (1, 1), then the keys; a value that is
// not finite is refused.
bool ReadSteamPair(const KqVariant& value, SteamStrokeTriangle& pair)
{
    // Set before the first failure exit, because ReadSteamTriangleRecord stores the pair even when
    // this returns false.
    pair = SteamStrokeTriangle();
    KqVariantMap item;
    if (!value.toMap(item))
        return false;
    float lu = 1.0f, lv = 1.0f;
    KqVariantMapGetFloat(item, "fSteamTriangleLu", lu);
    KqVariantMapGetFloat(item, "fSteamTriangleLv", lv);
    // Both values are tested before either is stored: Lu 0.9 with an infinite Lv gives the default
    // pair, not (0.9, 1).
    if (!std::isfinite(lu) || !std::isfinite(lv))
        return false;
    pair = SteamStrokeTriangle{lu, lv};
    return true;
}

KqVariant SteamPairValue(const SteamStrokeTriangle& pair)
{
    KqVariantMap item;
    KqVariantMapInsert(item, "fSteamTriangleLu", KqVariantFromFloat(pair.fLu));
    KqVariantMapInsert(item, "fSteamTriangleLv", KqVariantFromFloat(pair.fLv));
    return KqVariantFromMap(item);
}

} // namespace

// The list's key tells the reader which form it has. In the compact form pair i belongs to entry i
// of arrSteamTriangleIndex, so indices {4, 9} come with two pairs; in the full form the position
// in the list is the triangle number.
void Pattern::WriteSteamTriangleRecord(KqVariantMap& map, bool compact) const
{
    KqVariantArray pairs;
    if (compact) {
        for (int triangle : arrSteamTriangleIndex) {
            if (triangle >= 0 && static_cast<size_t>(triangle) < listSteamTriangle.size())
                KqVariantArrayAppendIfSet(pairs, SteamPairValue(listSteamTriangle[static_cast<size_t>(triangle)]));
        }
        KqVariantMapInsert(map, "listSteamUsedTriangle", KqVariantFromList(pairs));
    } else {
        for (const SteamStrokeTriangle& pair : listSteamTriangle)
            KqVariantArrayAppendIfSet(pairs, SteamPairValue(pair));
        KqVariantMapInsert(map, "listSteamTriangle", KqVariantFromList(pairs));
    }
    KqVariantMapInsert(map, "arrSteamTriangleIndex", KqVariantFromArrayOf(arrSteamTriangleIndex));
}

// Returns false when something was dropped or replaced, but still finishes the load, so the
// pattern ends with one pair per triangle either way.
bool Pattern::ReadSteamTriangleRecord(const KqVariantMap& map)
{
    bool complete = true;
    const uint32_t triangleCount = uiTriangleCount;
    // Indices naming a triangle the mesh does not have (negative ones
    // included) are dropped before anything indexes with them.
    arrSteamTriangleIndex.clear();
    // The unfiltered list is kept because the compact form is checked against its length below.
    std::vector<int> indices;
    if (KqVariantMapGetArrayOf(map, "arrSteamTriangleIndex", indices)) {
        for (int triangle : indices) {
            if (triangle >= 0 && static_cast<uint32_t>(triangle) < triangleCount)
                arrSteamTriangleIndex.push_back(triangle);
            else
                complete = false;
        }
    }
    KqVariantArray list;
    if (KqVariantMapGetList(map, "listSteamUsedTriangle", list)) {
        // Gives the list its full size, so the filtered indices are in range, and leaves triangles
        // that the record does not name at the pattern's own pair.
        ResetSteamTriangles();
        // Dropping an index shifts the ones after it. With indices {2, 99, 5} on a 50-triangle
        // mesh, 5 would take the pair meant for 99, so the whole compact record is discarded
        // instead.
        if (list.size() != indices.size() || arrSteamTriangleIndex.size() != indices.size()) {
            arrSteamTriangleIndex.clear();
            complete = false;
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                SteamStrokeTriangle pair;
                if (!ReadSteamPair(list[i], pair))
                    complete = false;
                listSteamTriangle[static_cast<size_t>(arrSteamTriangleIndex[i])] = pair;
            }
        }
    } else if (KqVariantMapGetList(map, "listSteamTriangle", list)) {
        listSteamTriangle.clear();
        for (const KqVariant& value : list) {
            SteamStrokeTriangle pair;
            if (!ReadSteamPair(value, pair))
                complete = false;
            listSteamTriangle.push_back(pair);
        }
        // One pair per triangle: pairs beyond the mesh belong to nothing and
        // missing ones are unsteamed.
        if (listSteamTriangle.size() != triangleCount) {
            complete = false;
            listSteamTriangle.resize(triangleCount, SteamStrokeTriangle{fLu, fLv});
        }
    } else {
        ResetSteamTriangles();
    }
    ResetVertexColors();
    // An empty index list is derived from the pairs just loaded; a list that came with the record
    // is kept, and only the colours and draw indices are refreshed.
    if (arrSteamTriangleIndex.empty()) {
        RebuildSteamTriangleIndex();
    } else {
        UpdateSteamColors();
        BuildSteamVertexIndices();
    }
    return complete;
}

void Pattern::ResetSteamTriangles()
{
    listSteamTriangle.assign(uiTriangleCount, SteamStrokeTriangle{fLu, fLv});
}

void Pattern::ResetVertexColors()
{
    arrSteamDrawColor.assign(uiVertexCount2D, vec4(0.0f, 0.0f, 0.0f, 0.0f));
    bSteamColorsChanged = true;
}

// Steamed means different from the current fLu and fLv by exact comparison. With both at 1.0, a
// pair of (0.95, 1.0) is listed and (1.0, 1.0) is not.
void Pattern::RebuildSteamTriangleIndex()
{
    arrSteamTriangleIndex.clear();
    for (size_t t = 0; t < listSteamTriangle.size(); ++t) {
        const SteamStrokeTriangle& pair = listSteamTriangle[t];
        // Written so that a NaN counts as steamed.
        if (!(pair.fLu == fLu && pair.fLv == fLv))
            arrSteamTriangleIndex.push_back(static_cast<int>(t));
    }
    UpdateSteamColors();
    BuildSteamVertexIndices();
}

void Pattern::BuildSteamVertexIndices()
{
    arrSteamDrawIndex.clear();
    // Bounded by the index buffer as well as the count: 11 entries in baTri hold only 3 whole
    // triangles.
    const uint32_t triangleCount = std::min<uint32_t>(uiTriangleCount, static_cast<uint32_t>(baTri.size() / 3));
    for (int triangle : arrSteamTriangleIndex) {
        // Indices read from a record are checked at both ends.
        if (triangle < 0 || static_cast<uint32_t>(triangle) >= triangleCount)
            continue;
        for (int k = 0; k < 3; ++k)
            arrSteamDrawIndex.push_back(baTri[3 * static_cast<size_t>(triangle) + k]);
    }
}

void Pattern::ResetSteam()
{
    listSteamStroke.clear();
    SetShrinkageWeft(fLu);
    SetShrinkageWarp(fLv);
    // Runs after the setters because it fills the list from fLu and fLv; the rebuild that follows
    // then compares against the same values.
    ResetSteamTriangles();
    RebuildSteamTriangleIndex();
}

void Pattern::SaveSimulationState()
{
    const uint32_t count = GetVertexCount();
    const vec3* positions = GetPositions();
    // With no positions both ends of the range are null, which leaves the saved copy empty.
    arrSavedPosition3D.assign(positions, positions ? positions + count : positions);
    bSavedDraped = bDraped;
}

void Pattern::RestoreSimulationState()
{
    // The draped flag is restored even when the positions cannot be.
    bDraped = bSavedDraped;
    vec3* positions = GetPositions();
    // A mesh whose vertex count changed since the save keeps its present positions; copying 500
    // saved points into 400 would write past the end.
    if (!positions || arrSavedPosition3D.size() != GetVertexCount())
        return;
    std::copy(arrSavedPosition3D.begin(), arrSavedPosition3D.end(), positions);
    // A button head's placement follows its restored positions once button
    // heads compute their placement.
}

void Pattern::ResetToArrangement()
{
    ucSmartPlaced = 0;
    bDraped = false;
    Arrange(false);
}

void Pattern::ResetArrangementAndRearrange()
{
    ucSmartPlaced = 0;
    bDraped = false;
    ResetArrangement();
    Arrange(true);
}

// Switching off recomputes the bending from the fabric instead of bringing back earlier solver
// values. Without a fabric the solver values stay as they are, while the flag and the render
// meshes still change.
void Pattern::SetReinforced(bool value)
{
    bReinforced = value;
    if (value) {
        SetSolverBendingWeft(kReinforcedBending);
        SetSolverBendingWarp(kReinforcedBending);
    } else {
        kqAssert(HasFabric(), kSource, __LINE__);
        if (HasFabric()) {
            const std::shared_ptr<Fabric> fabric = GetFabric();
            // A solidified pattern gets its intensity on top in both directions: fabric bending 20
            // with intensity 5 gives 25.
            const float added = bSolidified ? fSolidifyIntensity : 0.0f;
            SetSolverBendingWeft(fabric->GetBendingWeft() + added);
            SetSolverBendingWarp(fabric->GetBendingWarp() + added);
        }
    }
    if (MatShape* shape = GetRenderMesh()) {
        for (MatMesh* mesh : shape->GetMatMeshes()) {
            if (mesh)
                mesh->SetReinforced(value);
        }
    }
}

void Pattern::Rotate(const vec3& axis, float angle, const vec3& pivot, bool flag)
{
    if (clothController)
        clothController->Rotate(axis, angle, pivot, flag);
}

// Appends the rest positions, so a caller can gather several patterns in one vector and must clear
// it for a fresh snapshot.
void Pattern::SnapshotMesh2D(std::vector<vec2>& out) const
{
    out.insert(out.end(), baRest.begin(), baRest.end());
}

} // namespace Quilvane
