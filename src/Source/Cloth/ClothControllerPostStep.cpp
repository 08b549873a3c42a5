// What follows the cloth after a solver step or a change of the garment's
// geometry: pattern vertices from the solver, fixed states and pins, and
// pattern vertices back into the solver.

#include <cmath>
#include <limits>
#include <map>

#include <QDebug>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Pin.h"

namespace Quilvane {

namespace {

// The pattern's own pins, then each outline line's.
template <typename F>
void ForEachPin(Pattern& pattern, F&& f)
{
    if (pattern.listPin) {
        for (Pin* pin : *pattern.listPin) {
            if (pin)
                f(*pin);
        }
    }
    for (Line* line : pattern.GetLineList()) {
        if (!line)
            continue;
        for (Pin* pin : line->GetPins()) {
            if (pin)
                f(*pin);
        }
    }
}

// The cloth shape of a render object, or null.
ClothShape* ClothShapeOf(MatShape* render)
{
    return render ? dynamic_cast<ClothShape*>(render->GetShape()) : nullptr;
}

vec3* NormalsOf(Shape& shape)
{
    float* data = shape.GetNormalData();
    return data && shape.GetNormalCount() >= shape.GetVertexCount() ? reinterpret_cast<vec3*>(data) : nullptr;
}

bool Differs(const vec3& a, const vec3& b)
{
    // A NaN on either side counts as different.
    return !(a.x == b.x && a.y == b.y && a.z == b.z);
}

// Whether the pattern takes the solver's positions: a button only when it
// takes part in the simulation rather than riding glued on the cloth, the
// other button-like pieces never.
bool TakesSolverPositions(const Pattern& pattern)
{
    if (const auto* head = dynamic_cast<const ButtonHead*>(&pattern))
        return head->IsSimulatable() && !head->IsGlued();
    return !IsButtonLikeElement(&pattern);
}

// A button places itself anew on its point of the cloth.
void PlaceButton(Pattern* pattern)
{
    if (auto* head = dynamic_cast<ButtonHead*>(pattern)) {
        mat4 placement = Mat4Identity();
        ParametricPoint point;
        head->ComputePlacement(placement, 0, point);
    }
}

} // namespace

void ClothController::UpdatePatternsFromSimulation()
{
    UpdatePatternsFromSimulation(listPattern);
}

void ClothController::UpdatePatternsFromSimulation(const PatternList& patterns)
{
    if (!HasSimulationMesh())
        return;
    // Which patterns take the solver's positions, decided once per pattern.
    std::vector<Pattern*> taking(static_cast<size_t>(GetPatternCount()), nullptr);
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        // An inactive, unfrozen pattern keeps its own shape; a glued button
        // follows its anchor instead, while a free one is a piece of the
        // simulation tied by its tacks.
        if (pattern && pattern->HasPositions() && patterns.Contains(pattern) && TakesSolverPositions(*pattern) &&
            (pattern->IsActive() || pattern->IsFrozen()))
            taking[static_cast<size_t>(i)] = pattern;
    }
    const size_t solverCount = arrPosition.size();
    for (const auto& [key, s] : listPattern.GetVertexIndexMap()) {
        if (key.first < 0 || static_cast<size_t>(key.first) >= taking.size() || s < 0 ||
            static_cast<size_t>(s) >= solverCount)
            continue;
        Pattern* pattern = taking[static_cast<size_t>(key.first)];
        if (!pattern || key.second < 0 || static_cast<uint32_t>(key.second) >= pattern->GetVertexCount())
            continue;
        pattern->GetPositions()[key.second] = arrPosition[static_cast<size_t>(s)];
    }
    // The buttons sit on the moved cloth again.
    for (int i = 0; i < GetPatternCount(); ++i)
        PlaceButton(GetPatternAt(i));
}

void ClothController::RelinkPins()
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern || !pattern->HasPositions())
            continue;
        // A pin left beyond the mesh (a garment re-meshed elsewhere, a
        // stored pin of another mesh) cannot hold anything: it goes, with a
        // warning, rather than fixing a vertex it does not name.
        pattern->DropPinsBeyondMesh();
        // A position the pin was given while the cloth was not listening
        // (an undo, a script) moves its vertex now.
        ForEachPin(*pattern, [&](Pin& pin) {
            if (pin.HasPendingPosition())
                pattern->GetPositions()[pin.GetLocalPointIndex()] = pin.TakePendingPosition();
        });
        pattern->RebuildPinnedVertices();
        // A pin held on the avatar finds its collider again when the
        // colliders changed since it was attached.
        ForEachPin(*pattern, [&](Pin& pin) {
            if (!pin.IsAttached())
                return;
            uint32_t collider = pin.GetColliderIndex();
            FindPinColliderMesh(listCollider, collider, pin.GetColliderTriangleCount(), pin.GetColliderVertexCount(),
                                pin.GetColliderTriangle(), pin.GetColliderBarycentric(),
                                pattern->GetPositions()[pin.GetLocalPointIndex()]);
            pin.SetColliderIndex(collider);
        });
    }
    if (HasSimulationMesh())
        ApplyFixedVertices();
}

void ClothController::AttachPinToCollider(const PLIndex& vertex, const Pin& pin)
{
    if (pin.GetColliderIndex() >= listCollider.size())
        return;
    Mesh* collider = listCollider[pin.GetColliderIndex()];
    if (!collider || collider->uiTriangleCount != pin.GetColliderTriangleCount() ||
        collider->uiVertexCount != pin.GetColliderVertexCount() ||
        pin.GetColliderTriangle() >= collider->uiTriangleCount)
        return;
    Pattern* pattern = GetPatternAt(vertex.first);
    if (!pattern || vertex.second < 0 || static_cast<uint32_t>(vertex.second) >= pattern->GetVertexCount())
        return;
    if (pattern->arrPinnedVertex.size() == pattern->GetVertexCount())
        pattern->arrPinnedVertex[static_cast<size_t>(vertex.second)] = 1;
    const int s = listPattern.FindVertexIndex(vertex);
    if (s >= 0)
        AttachVertexToSolid(collider, s, pin.GetColliderTriangle(), pin.GetColliderBarycentric().x,
                            pin.GetColliderBarycentric().y, pin.GetColliderBarycentric().z);
}

bool ClothController::FindPinColliderMesh(std::vector<Mesh*> colliders, uint32_t& index, uint32_t triangleCount,
                                          uint32_t vertexCount, uint32_t triangle, const vec3& barycentric,
                                          const vec3& target)
{
    const auto fits = [&](const Mesh* mesh) {
        return mesh && mesh->uiTriangleCount == triangleCount && mesh->uiVertexCount == vertexCount &&
               triangle < mesh->uiTriangleCount;
    };
    if (index < colliders.size() && fits(colliders[index]))
        return true;
    // The avatar's colliders were replaced or reordered: the pin goes to
    // the collider of the same make whose point lies nearest its vertex.
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (size_t k = 0; k < colliders.size(); ++k) {
        if (!fits(colliders[k]))
            continue;
        const vec3 point = colliders[k]->GetPointOnTriangle(triangle, barycentric.x, barycentric.y, barycentric.z);
        const float distance = Vec3Length(point - target);
        if (distance < best) {
            best = distance;
            index = static_cast<uint32_t>(k);
            found = true;
        }
    }
    return found;
}

void ClothController::ApplyFixedVertices()
{
    if (!HasSimulationMesh())
        return;
    ReleaseFixedVertices();
    const auto fixSolverVertex = [this](int patternIndex, uint32_t vertex, int32_t state) {
        const int s = listPattern.FindVertexIndex({patternIndex, static_cast<int>(vertex)});
        if (s >= 0)
            SetVertexState(static_cast<uint32_t>(s), state);
    };
    const auto flagged = [](const Pattern& pattern, uint32_t v) {
        return (v < pattern.arrVertexFlag1.size() && pattern.arrVertexFlag1[v]) ||
               (v < pattern.arrVertexFlag2.size() && pattern.arrVertexFlag2[v]) ||
               (v < pattern.arrPinnedVertex.size() && pattern.arrPinnedVertex[v]);
    };
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern || IsButtonLikeElement(pattern))
            continue;
        // A flag array not made yet holds no flag.
        const uint32_t count = pattern->GetVertexCount();
        for (uint32_t v = 0; v < count; ++v) {
            if (flagged(*pattern, v)) {
                fixSolverVertex(i, v, kVertexFixed);
                continue;
            }
            if (v >= pattern->arrVertexLink.size() || pattern->arrVertexLink[v].empty())
                continue;
            // A vertex welded to a held one is held too.
            const GarmentVertexPair representative = GetLinkRepresentative({static_cast<uint32_t>(i), v});
            const Pattern* owner = GetPatternAt(static_cast<int>(representative.first));
            if (!owner || representative.second >= owner->arrVertexLink.size())
                continue;
            for (const GarmentVertexPair& member : owner->arrVertexLink[representative.second]) {
                const Pattern* other = GetPatternAt(static_cast<int>(member.first));
                if (other && flagged(*other, member.second)) {
                    fixSolverVertex(i, v, kVertexFixed);
                    break;
                }
            }
        }
    }
    // A pin switched off frees its vertex whatever its flags say.
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        ForEachPin(*pattern, [&](const Pin& pin) {
            if (!pin.IsActive())
                fixSolverVertex(i, pin.GetLocalPointIndex(), kVertexFree);
        });
    }
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (Pattern* pattern = GetPatternAt(i)) {
            ForEachPin(*pattern, [&](const Pin& pin) {
                if (pin.IsAttached())
                    AttachPinToCollider({i, static_cast<int>(pin.GetLocalPointIndex())}, pin);
            });
        }
    }
}

void ClothController::PushPatternToSolver(Pattern* pattern, bool resetState, bool refreshNormals)
{
    if (!pattern || !pattern->HasPositions() || !HasSimulationMesh())
        return;
    listPattern.RenumberSelfIndex();
    const int index = listPattern.IndexOf(pattern);
    if (index < 0)
        return;
    const vec3* positions = pattern->GetPositions();
    bool moved = false;
    for (uint32_t v = 0; v < pattern->GetVertexCount(); ++v) {
        const int s = listPattern.FindVertexIndex({index, static_cast<int>(v)});
        if (s < 0 || static_cast<size_t>(s) >= arrPosition.size())
            continue;
        if (!Differs(positions[v], arrPosition[static_cast<size_t>(s)]))
            continue;
        arrPosition[static_cast<size_t>(s)] = positions[v];
        ResetVertex(static_cast<uint32_t>(s), resetState);
        moved = true;
    }
    // While the cloth runs, the step refreshes the normals itself.
    if (moved && refreshNormals && !IsActive())
        UpdateNormals();
}

void ClothController::PushPatternToSolver(int patternIndex, bool resetState, bool refreshNormals)
{
    PushPatternToSolver(GetPatternAt(patternIndex), resetState, refreshNormals);
}

void ClothController::PushPatternsToSolver()
{
    if (!HasSimulationMesh())
        return;
    for (int i = 0; i < GetPatternCount(); ++i)
        PushPatternToSolver(GetPatternAt(i), true, false);
    UpdateNormals();
}

int ClothController::RestoreGarmentGeometry(const PatternList& patterns, const std::vector<uint32_t>& counts,
                                            const std::vector<std::vector<vec3>>& positions,
                                            const std::vector<bool>& draped, const std::vector<mat4>& offsetMatrices,
                                            const std::vector<Arrangement>& arrangements, bool refreshRender)
{
    // A snapshot that no longer fits one pattern (it was re-meshed since)
    // must not stop the others half-way: each pattern that fits is
    // restored, and the solver is always brought up to date afterwards.
    int skipped = 0;
    for (size_t i = 0; i < patterns.size(); ++i) {
        Pattern* pattern = dynamic_cast<Pattern*>(patterns[i]);
        if (!pattern)
            continue;
        const uint32_t count = pattern->GetVertexCount();
        if (i >= counts.size() || i >= positions.size() || counts[i] != count || positions[i].size() < count ||
            (count > 0 && !pattern->HasPositions())) {
            qCWarning(lcModel) << "ClothController::RestoreGarmentGeometry: pattern" << pattern->GetName()
                               << "no longer fits its snapshot; left as it is";
            ++skipped;
            continue;
        }
        std::copy(positions[i].begin(), positions[i].begin() + count, pattern->GetPositions());
        if (IsActive() && HasSimulationMesh()) {
            const int index = listPattern.IndexOf(pattern);
            for (uint32_t v = 0; index >= 0 && v < count; ++v) {
                const int s = listPattern.FindVertexIndex({index, static_cast<int>(v)});
                if (s >= 0)
                    ResetVertex(static_cast<uint32_t>(s), true);
            }
        }
        if (i < draped.size())
            pattern->bDraped = draped[i];
        if (i < offsetMatrices.size())
            pattern->m4OffsetMatrix = offsetMatrices[i];
        if (i < arrangements.size())
            pattern->arrangement = arrangements[i];
        PlaceButton(pattern);
    }
    PushPatternsToSolver();
    if (refreshRender) {
        std::vector<Pattern*> restored;
        for (Shape2D* shape : patterns) {
            if (auto* pattern = dynamic_cast<Pattern*>(shape))
                restored.push_back(pattern);
        }
        UpdateRenderMeshes(restored);
    }
    return skipped;
}

bool ClothController::HasRenderShapes() const
{
    if (!pClothNode)
        return false;
    for (SceneObject* object : pClothNode->GetSceneObjects()) {
        if (dynamic_cast<MatShape*>(object))
            return true;
    }
    return false;
}

void ClothController::UpdateRenderMeshes(const std::vector<Pattern*>& patterns)
{
    if (!HasRenderShapes())
        return;
    listPattern.RenumberSelfIndex();
    const int renderMode = Library::GetInstance()->GetClothDisplayState().GetClothRenderMode();
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        // A button's render shape is drawn through its placement on the
        // cloth, which it computes anew each frame.
        if (auto* head = dynamic_cast<ButtonHead*>(pattern)) {
            MatShape* render = head->GetRenderMesh();
            if (Shape* shape = render ? render->GetShape() : nullptr)
                shape->UpdateButtonPlacement(*head);
            continue;
        }
        // Curved patterns draw their own given mesh.
        if (pattern->IsCurvedPattern() || !pattern->HasPositions())
            continue;
        ClothShape* shape = ClothShapeOf(pattern->GetRenderMesh());
        // A pattern without fabric has no render shape (logged when built).
        if (!shape)
            continue;
        const uint32_t V = pattern->GetVertexCount();
        // Render vertices from V to F are the copies of the vertices on the
        // inner lines; with a surface offset the back copies follow from F
        // on and the rim rings from 2F on.
        const uint32_t F = V + static_cast<uint32_t>(CollectInnerLineRenderPoints(*pattern).size());
        const std::vector<uint32_t>& source = shape->GetRenderToPhysicalMap();
        const uint32_t total = shape->GetVertexCount();
        const bool thick = shape->UsesSurfaceOffset();
        if (total < (thick ? 2u * F : F) || source.size() < total) {
            qCWarning(lcModel) << "ClothController::UpdateRenderMeshes: the render shape of" << pattern->GetName()
                               << "no longer fits its pattern; left as it is";
            continue;
        }
        // A shape built before it carried its render-to-pattern map takes
        // the copy table, which names the same pattern vertices.
        if (shape->GetRenderToPatternMap().size() < total)
            shape->GetRenderToPatternMap() = source;
        shape->UpdatePositionsFromPattern(pattern);
        shape->ComputeNormals(true, true);
        vec3* normals = NormalsOf(*shape);
        if (!normals)
            continue;
        // A copy and its vertex share the sum of their normals, so that a
        // split line shades smoothly.
        std::vector<vec3> front(normals, normals + F);
        for (uint32_t i = V; i < F; ++i) {
            const uint32_t g = source[i];
            if (g == i || g >= F)
                continue;
            const vec3 sum = front[g] + front[i];
            const float length = Vec3Length(sum);
            const vec3 shared = length < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : sum * (1.0f / length);
            front[g] = shared;
            front[i] = shared;
        }
        if (thick) {
            if (shape->GetSurfaceOffsets().empty()) {
                PatternList single;
                single.push_back(pattern);
                UpdateRenderThicknessOffsets(single);
            }
            if (!shape->GetSurfaceOffsets().empty()) {
                // Front, back and rim move along the front normal of the
                // vertex they copy.
                std::vector<vec3> along(total);
                for (uint32_t i = 0; i < total; ++i) {
                    const uint32_t at = i < 2u * F ? i % F : source[i];
                    along[i] = at < F ? front[at] : vec3(1.0f, 0.0f, 0.0f);
                }
                shape->ApplySurfaceOffset(along.data());
                shape->ComputeNormals(true, true);
                normals = NormalsOf(*shape);
                for (uint32_t i = 0; normals && i < 2u * F; ++i)
                    normals[i] = front[i % F];
            }
        } else {
            std::copy(front.begin(), front.end(), normals);
        }
        InvalidateShapeNormalBuffer(shape);

        for (PrintTexture* print : pattern->listPrintTexture) {
            ClothShape* printShape = print ? ClothShapeOf(print->GetRenderMesh()) : nullptr;
            if (!printShape)
                continue;
            const std::vector<float>& offsets = printShape->GetSurfaceOffsets();
            printShape->UpdateFromCloth(print->GetFaceSide(), offsets.empty() ? nullptr : offsets.data(), renderMode);
        }
    }
    RefreshAttachedItems(patterns, false, Mat4Identity());
}

void ClothController::TransformRenderMeshes(const std::vector<Pattern*>& patterns, const mat4& m)
{
    for (Pattern* pattern : patterns) {
        if (!pattern || pattern->IsButtonHeadPattern())
            continue;
        if (ClothShape* shape = ClothShapeOf(pattern->GetRenderMesh())) {
            shape->Transform(m);
            shape->InvalidateAllBuffers();
        }
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (ClothShape* printShape = print ? ClothShapeOf(print->GetRenderMesh()) : nullptr) {
                printShape->Transform(m);
                printShape->InvalidateAllBuffers();
            }
        }
    }
    RefreshAttachedItems(patterns, true, m);
}

void ClothController::RefreshAttachedItems(const std::vector<Pattern*>& patterns, bool /*transformed*/,
                                           const mat4& /*m*/)
{
    // Bound render objects read the cloth's own positions, so a transform
    // reaches them through the pattern's vertices, as a step does.
    setUpdatedPattern.clear();
    for (const Pattern* pattern : patterns) {
        if (pattern)
            setUpdatedPattern.insert(pattern);
    }
    if (!patterns.empty())
        ApplySeamTexture();
    FollowThickLines(setUpdatedPattern);
}

void ClothController::ApplySeamTexture()
{
    if (!pSeamTexture)
        return;
    // Each pattern's positions and normals once, however many seams run
    // along it.
    struct Surface {
        std::vector<vec3> positions;
        std::vector<vec3> normals;
    };
    std::map<uint32_t, Surface> surfaces;
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair || !pair->HasRenderBuffers())
                continue;
            auto* pattern = dynamic_cast<Pattern*>(pair->GetSide1().GetPattern());
            if (!pattern || !pattern->HasPositions()) {
                // The ribbon runs along the other side.
                pair->UpdateRibbonGeometry(pSeamTexture);
                continue;
            }
            auto [at, made] = surfaces.try_emplace(pattern->GetID());
            if (made) {
                at->second.positions.assign(pattern->GetPositions(),
                                            pattern->GetPositions() + pattern->GetVertexCount());
                pattern->ComputeVertexNormals(at->second.normals);
            }
            pair->UpdateRibbonGeometry(pSeamTexture, at->second.positions, at->second.normals);
        }
    }
}

bool ClothController::IsPatternMarkedUpdated(const Pattern* pattern) const
{
    return setUpdatedPattern.count(pattern) != 0;
}

} // namespace Quilvane
