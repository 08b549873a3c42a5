// Direct moves of the simulated garment by the gizmo and the arrow keys:
// either the selected patterns as wholes, or the selected cloth vertices
// with everything welded to them.

#include <set>
#include <vector>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// A single key press in vertex mode drags the cloth at most this far (mm),
// so that a vertex never tears through the garment in one step.
constexpr float kMaxVertexStep = 100.0f;

bool FlagAt(const std::vector<uint8_t>& flags, uint32_t v)
{
    return v < flags.size() && flags[v] != 0;
}

} // namespace

void ClothController::Translate(const vec3& delta, bool vertexMode)
{
    vec3 d = delta;
    const float length = Vec3Length(d);
    if (vertexMode && length > kMaxVertexStep)
        d = d * (kMaxVertexStep / length);
    TransformSelection(Mat4Translation(d), vertexMode);
}

void ClothController::Rotate(const vec3& axis, float angle, const vec3& pivot, bool vertexMode)
{
    mat4 rotation = Mat4Identity();
    Mat4SetRotationAxisAngle(rotation, angle, axis);
    const mat4 m = Mat4Multiply(Mat4Translation(pivot), Mat4Multiply(rotation, Mat4Translation(-pivot)));
    TransformSelection(m, vertexMode);
}

bool ClothController::RollUpVertices(const vec3& axis, float angle, const vec3& centre)
{
    std::set<PLIndex> vertices;
    CollectSelectedVertices(vertices, false);
    if (vertices.empty())
        return false;
    mat4 rotation = Mat4Identity();
    Mat4SetRotationAxisAngle(rotation, angle, axis);
    TransformVertices(Mat4Multiply(Mat4Translation(centre), Mat4Multiply(rotation, Mat4Translation(-centre))),
                      vertices);
    return true;
}

void ClothController::TransformSelection(const mat4& m, bool vertexMode)
{
    if (!vertexMode) {
        TransformSelectedPatterns(m);
        return;
    }
    std::set<PLIndex> vertices;
    CollectSelectedVertices(vertices, false);
    if (vertices.empty() && IsValidIndexPair(pairPickedVertex, true)) {
        // The vertex under the cursor drags by itself, unless a pin holds
        // it; a button moves whatever vertex was picked on it.
        const Pattern* pattern = GetPatternAt(pairPickedVertex.first);
        if (pattern && (pattern->IsButtonHead() || !IsVertexPinned(pairPickedVertex)))
            vertices.insert(pairPickedVertex);
    }
    TransformVertices(m, vertices);
}

void ClothController::TransformSelectedPatterns(const mat4& m)
{
    bool anySelected = false;
    for (int i = 0; i < GetPatternCount() && !anySelected; ++i) {
        const Pattern* pattern = GetPatternAt(i);
        anySelected = pattern && pattern->IsSelected();
    }
    // With nothing selected the gizmo stands for the whole garment.
    if (!anySelected) {
        TransformPatterns(m);
        return;
    }
    UndrapeGroupsAcrossSelection();
    std::vector<Pattern*> moved;
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern || !pattern->HasPositions())
            continue;
        bool moves = pattern->IsSelected();
        if (pattern->IsButtonHead()) {
            // A button goes with the pattern it is sewn on, or alone when
            // only the button is selected; one sewn on nothing stays.
            const auto* base = dynamic_cast<const Pattern*>(pattern->GetAnchorLine());
            moves = base && (moves || base->IsSelected());
        }
        if (!moves)
            continue;
        if (auto* button = pattern->IsButtonHead() ? dynamic_cast<ButtonHead*>(pattern) : nullptr)
            button->MoveRigidly(m);
        else
            pattern->TransformMesh3D(m);
        PushPatternToSolver(pattern, true, true);
        moved.push_back(pattern);
    }
    TransformRenderMeshes(moved, m);
    UpdateChalkShapes(moved);
}

void ClothController::TransformVertices(const mat4& m, const std::set<PLIndex>& vertices)
{
    listPattern.RenumberSelfIndex();
    std::set<const Pattern*> movedButtons;
    std::vector<PLIndex> moved;
    for (const PLIndex& v : vertices) {
        Pattern* pattern = IsValidIndexPair(v, true) ? GetPatternAt(v.first) : nullptr;
        if (!pattern || !pattern->IsActive() || !pattern->HasPositions())
            continue;
        if (pattern->IsButtonHead()) {
            // A button is rigid: any of its vertices moves all of it, once.
            if (movedButtons.insert(pattern).second) {
                if (auto* button = dynamic_cast<ButtonHead*>(pattern))
                    button->MoveRigidly(m);
                else
                    pattern->TransformMesh3D(m);
            }
            continue;
        }
        const GarmentVertexPair key(static_cast<uint32_t>(v.first), static_cast<uint32_t>(v.second));
        GarmentVertexPair anchor;
        // A vertex welded to an inactive pattern or to a pin is held there,
        // unless it carries the pin itself.
        if (!FlagAt(pattern->arrPinnedVertex, key.second) && FindAnchorMember(key, anchor))
            continue;
        vec3& position = pattern->GetPositions()[v.second];
        position = Mat4TransformPoint(m, position);
        moved.push_back(v);
    }
    // Welded vertices stay together.
    for (const PLIndex& v : moved) {
        const vec3 position = GetPatternAt(v.first)->GetPositions()[v.second];
        const PLIndex r = GetRepresentativeVertex(v);
        const Pattern* owner = GetPatternAt(r.first);
        if (!owner || static_cast<size_t>(r.second) >= owner->arrVertexLink.size())
            continue;
        for (const GarmentVertexPair& member : owner->arrVertexLink[static_cast<size_t>(r.second)]) {
            Pattern* other = GetPatternAt(static_cast<int>(member.first));
            if (other && other->HasPositions() && member.second < other->GetVertexCount())
                other->GetPositions()[member.second] = position;
        }
    }
    std::vector<Pattern*> patterns;
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (Pattern* pattern = GetPatternAt(i)) {
            PushPatternToSolver(pattern, false, true);
            patterns.push_back(pattern);
        }
    }
    UpdateRenderMeshes(patterns);
}

void ClothController::SetPatternVertexPosition(const PLIndex& v, const vec3& position)
{
    Pattern* pattern = IsValidIndexPair(v, true) ? GetPatternAt(v.first) : nullptr;
    if (!pattern || !pattern->HasPositions())
        return;
    pattern->GetPositions()[v.second] = position;
    if (!IsActive() || !HasSimulationMesh())
        return;
    const int s = listPattern.FindVertexIndex(v);
    if (s >= 0 && static_cast<size_t>(s) < arrPosition.size()) {
        arrPosition[static_cast<size_t>(s)] = position;
        ResetVertex(static_cast<uint32_t>(s), true);
    }
}

void ClothController::ReleaseUserFixedVertices()
{
    std::vector<PLIndex> released;
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        for (size_t v = 0; v < pattern->arrVertexFlag1.size(); ++v) {
            if (pattern->arrVertexFlag1[v] == 0)
                continue;
            pattern->arrVertexFlag1[v] = 0;
            released.push_back({i, static_cast<int>(v)});
        }
    }
    if (!HasSimulationMesh())
        return;
    // Only once every flag is down: a weld partner may still be held by
    // its own pin or freeze, and then so is this vertex.
    for (const PLIndex& v : released) {
        if (IsVertexConstrained(v, true, true, true))
            continue;
        const int s = listPattern.FindVertexIndex(v);
        if (s >= 0)
            ReleaseVertex(static_cast<uint32_t>(s));
    }
}

} // namespace Quilvane
