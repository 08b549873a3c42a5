// What the scene, the document and the patterns ask of the simulated
// garment when something around it changes: the solver's threads, the
// colliders, a changed pattern, a turned grain.

#include <algorithm>
#include <map>
#include <vector>

#include "Source/Cloth/ClothController.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

void ClothController::SetSolverThreadCount(unsigned count)
{
    SetThreadCount(static_cast<int>(count));
}

void ClothController::UpdateColliders(PatternEditor* /*editor*/, const std::vector<Mesh*>& colliders,
                                      const DeforQuilvaneProperty& parameters)
{
    // The scene lists its solids and its avatars' skins; what the cloth
    // holds already (a skin that joined by itself) stays once. A solid the
    // scene removes has left the list (and the solver's contacts) before it
    // went.
    for (Mesh* collider : colliders) {
        if (collider && std::find(listCollider.begin(), listCollider.end(), collider) == listCollider.end())
            listCollider.push_back(collider);
    }
    CopyParameters(parameters);
    bPrepared = false;
    // Pins held on a collider find theirs again by its make.
    RelinkPins();
}

void ClothController::ResetItemState()
{
    // A changed pattern no longer fits the solver mesh or the welded
    // numbering made from it.
    ClearSimulation();
    mapRepresentativeVertex.clear();
    arrSewnVertexLinks.clear();
}

Pattern* ClothController::GetClothPiece(const Pattern* pattern) const
{
    return SimulatesPattern(pattern) ? GetPatternAt(listPattern.IndexOf(pattern)) : nullptr;
}

void ClothController::RefreshBendingRestData()
{
    if (!HasSimulationMesh())
        return;
    // Solver triangle -> (pattern, triangle of its mesh).
    std::map<int, PLIndex> owners;
    for (const auto& [key, s] : listPattern.GetTriangleIndexMap())
        owners.emplace(s, key);
    for (uint32_t w = 0; w < uiBendingWingCount && w < arrBendingWing.size(); ++w) {
        BendingWing& wing = arrBendingWing[w];
        const auto owner = owners.find(static_cast<int>(wing.uiTriangle0));
        if (owner == owners.end())
            continue;
        const int p = owner->second.first;
        const Pattern* pattern = GetPatternAt(p);
        // A curved piece bends about its own given shape, whatever its grain.
        if (!pattern || pattern->IsCurvedPattern() || !pattern->GetTriangleIndices())
            continue;
        const uint32_t t = static_cast<uint32_t>(owner->second.second);
        if (t >= pattern->GetTriangleCount3D())
            continue;
        // The hinge's two rest points in the pattern's own flat mesh.
        vec2 hinge[2];
        int found = 0;
        for (int k = 0; k < 3; ++k) {
            const uint32_t corner = pattern->GetTriangleIndices()[3 * t + static_cast<uint32_t>(k)];
            const int s = listPattern.FindVertexIndex({p, static_cast<int>(corner)});
            if (s < 0 || corner >= pattern->baRest.size())
                continue;
            if (static_cast<uint32_t>(s) == wing.uiHingeVertex0)
                hinge[0] = pattern->baRest[corner];
            else if (static_cast<uint32_t>(s) == wing.uiHingeVertex1)
                hinge[1] = pattern->baRest[corner];
            else
                continue;
            ++found;
        }
        if (found != 2)
            continue;
        SetWingUWeight(wing, hinge, 0, 1, pattern->GetCurrentAngle() + pattern->GetWorldRotationDegrees());
    }
}

} // namespace Quilvane
