/*
 * Answers questions about the garment for picking, display and sewing: which pattern or print a
 * shape belongs to, where a ray meets a collider or pattern, and which vertices are sewn together.
 * The lookups search the controller's patterns, colliders and seam pairs directly and report a
 * miss as null, -1, a zero point or an empty result. Some calls also change state: stepping
 * through fit-map regions moves the cursor that the fit map resets, and a stale picked index is
 * cleared when asked for. FindSewnPartners reads only the table that BuildSewnVertexLinks filled,
 * so that must run first.
 */
#include <algorithm>
#include <cmath>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternMeshAccess.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

void ClothController::CollectPatternsOfRenderMeshes(const std::vector<MatShape*>& meshes,
                                                    std::vector<Pattern*>& out) const
{
    // Patterns are appended in the order of the meshes. A mesh without a pattern is skipped, and
    // one listed twice adds its pattern twice.
    for (const MatShape* mesh : meshes) {
        for (int i = 0; i < GetPatternCount(); ++i) {
            Pattern* pattern = GetPatternAt(i);
            if (pattern && mesh && pattern->GetRenderMesh() == mesh) {
                out.push_back(pattern);
                break;
            }
        }
    }
}

const PLIndex& ClothController::GetCurrentIndexPair(bool asVertex)
{
    const Pattern* pattern = IsValidPLIndex(pairPickedVertex) ? GetPatternAt(pairPickedVertex.first) : nullptr;
    // The second number of the pick is checked as a vertex or as a triangle, as the caller asks. A
    // negative one becomes a huge unsigned value and so fails the range check.
    const auto index = static_cast<uint32_t>(pairPickedVertex.second);
    const bool valid =
        pattern && (asVertex ? index < pattern->GetVertexCount() : index < PatternMesh3DView(*pattern).triangleCount);
    // An index the mesh no longer has is forgotten for good, not just for this call, which is why
    // the method is not const.
    if (!valid)
        pairPickedVertex = kInvalidPLIndex;
    return pairPickedVertex;
}

// Returns the index of the nearest collider hit by the segment, or -1, in which case triangle and
// barycentric are left untouched.
int ClothController::PickCollider(const vec3& rayStart, const vec3& rayEnd, uint32_t& triangle, vec3& barycentric) const
{
    // Left unnormalised, so that r is a fraction of the segment: on a segment of 200 units, r =
    // 0.25 is a hit at distance 50 and r = 1 is rayEnd.
    const vec3 direction = rayEnd - rayStart;
    float best = 3.4028235e38f;
    int winner = -1;
    for (size_t i = 0; i < listCollider.size(); ++i) {
        const Mesh* collider = listCollider[i];
        if (!collider)
            continue;
        float s = 0.0f;
        float u = 0.0f;
        float r = 0.0f;
        const uint32_t hit = collider->PickTriangle(rayStart, direction, s, u, r, false);
        // The segment ends at rayEnd: hits beyond it do not count.
        if (hit == 0xFFFFFFFFu || r > 1.0f)
            continue;
        const float distance = r * Vec3Length(direction);
        if (distance < best) {
            best = distance;
            winner = static_cast<int>(i);
            triangle = hit;
            // The first corner takes the weight left by the other two: s = 0.2 and u = 0.3 give
            // (0.5, 0.2, 0.3).
            barycentric = vec3(1.0f - s - u, s, u);
        }
    }
    return winner;
}

// Moves to the next or previous spot of one fit-map level and returns a view onto it: the target
// at the spot's mean centre, the eye off the cloth along its mean normal.
bool ClothController::StepFitMapRegion(int row, bool forward, vec3& eye, vec3& target)
{
    if (!HasSimulationMesh() || row < 0 || row >= 2)
        return false;
    const auto& regions = arrFitMapRegionLists[static_cast<size_t>(row)];
    if (regions.empty())
        return false;
    const int count = static_cast<int>(regions.size());
    int& cursor = arrFitMapRegionCursor[static_cast<size_t>(row)];
    // Wraps at both ends. With three regions, forward from 2 gives 0 and back from 0 gives 2; from
    // the unset cursor -1, forward gives 0 and back gives 2.
    cursor += forward ? 1 : -1;
    if (cursor >= count)
        cursor = 0;
    else if (cursor < 0)
        cursor = count - 1;
    iFitMapRegionRow = row;

    const std::set<int>& region = regions[static_cast<size_t>(cursor)];
    KQ_ASSERT(!region.empty());
    vec3 normal(0.0f, 0.0f, 0.0f);
    vec3 centre(0.0f, 0.0f, 0.0f);
    int used = 0;
    for (int t : region) {
        // Regions come from an earlier mesh: skip triangles it no longer has.
        if (t < 0 || static_cast<size_t>(t) >= arrTriangleNormal.size() || 3u * t + 2 >= arrIndex.size())
            continue;
        normal += arrTriangleNormal[static_cast<size_t>(t)];
        vec3 c(0.0f, 0.0f, 0.0f);
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = arrIndex[3u * t + k];
            // A third of each corner adds up to the triangle's centroid. Centroids and normals are
            // then averaged by count, not by area.
            if (v < arrPosition.size())
                c += arrPosition[v] * 0.33333334f;
        }
        centre += c;
        ++used;
    }
    // The cursor has already moved, so the next call goes on past a region without usable
    // triangles.
    if (used == 0)
        return false;
    normal *= 1.0f / static_cast<float>(used);
    centre *= 1.0f / static_cast<float>(used);
    Vec3Normalize(normal);
    target = centre;
    eye = centre + normal * 1000.0f;
    return true;
}

// Vertex normals that run smoothly over seams, indexed by pattern and vertex. Face normals are
// summed per vertex, the sums of sewn vertices are gathered at their representative, everything is
// normalised, and the shared normal is copied back to each sewn vertex. Curved patterns neither
// pass on their sums nor take the shared normal.
void ClothController::ComputeSeamMergedNormals(const std::vector<Pattern*>& patterns,
                                               std::vector<std::vector<vec3>>& normals)
{
    KQ_ASSERT(normals.empty());
    normals.clear();
    // The outer list is indexed by pattern number, so the numbers are refreshed before it is sized
    // and filled.
    listPattern.RenumberSelfIndex();
    normals.resize(static_cast<size_t>(GetPatternCount()));
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (const Pattern* pattern = GetPatternAt(i))
            normals[static_cast<size_t>(i)].assign(pattern->GetVertexCount(), vec3(0.0f, 0.0f, 0.0f));
    }

    std::vector<int> listed;
    for (const Pattern* pattern : patterns) {
        const int index = GetPatternIndex(pattern);
        if (index >= 0)
            listed.push_back(index);
    }

    // Area-weighted: the cross product's length is twice the area.
    for (int index : listed) {
        const PatternMesh3DView mesh(*GetPatternAt(index));
        std::vector<vec3>& own = normals[static_cast<size_t>(index)];
        for (uint32_t t = 0; t < mesh.triangleCount; ++t) {
            vec3 p[3];
            mesh.GetTriangle(t, p);
            const vec3 n = Vec3Cross(p[1] - p[0], p[2] - p[0]);
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = mesh.indices[3u * t + k];
                if (v < own.size())
                    own[v] += n;
            }
        }
    }

    // Null for an invalid pair or one outside the table, so both passes below can skip it.
    auto normalOf = [&](const PLIndex& v) -> vec3* {
        if (!IsValidPLIndex(v) || static_cast<size_t>(v.first) >= normals.size())
            return nullptr;
        std::vector<vec3>& list = normals[static_cast<size_t>(v.first)];
        return static_cast<size_t>(v.second) < list.size() ? &list[static_cast<size_t>(v.second)] : nullptr;
    };
    for (int index : listed) {
        if (GetPatternAt(index)->IsCurvedPattern())
            continue;
        std::vector<vec3>& own = normals[static_cast<size_t>(index)];
        for (size_t v = 0; v < own.size(); ++v) {
            const PLIndex self{index, static_cast<int>(v)};
            const PLIndex r = GetRepresentativeVertex(self);
            // A representative already holds its own sum; adding it again would count it twice.
            if (r == self)
                continue;
            if (vec3* target = normalOf(r))
                *target += own[v];
        }
    }
    // Normalising has to wait until all sums are gathered, as their lengths carry the area
    // weights. The copies made afterwards are taken from the finished normals.
    for (int index : listed) {
        for (vec3& n : normals[static_cast<size_t>(index)])
            Vec3Normalize(n);
    }
    for (int index : listed) {
        if (GetPatternAt(index)->IsCurvedPattern())
            continue;
        std::vector<vec3>& own = normals[static_cast<size_t>(index)];
        for (size_t v = 0; v < own.size(); ++v) {
            const PLIndex r = GetRepresentativeVertex({index, static_cast<int>(v)});
            if (const vec3* shared = normalOf(r))
                own[v] = *shared;
        }
    }
}

void ClothController::ReservedHookC(void* /*object*/, int32_t value, float amount)
{
    iHookValue = value;
    fHookAmount = amount;
    ResetMotion();
    // The render meshes are refreshed only once the cloth node holds scene objects.
    if (pClothNode && !pClothNode->GetSceneObjects().empty())
        UpdateAllRenderMeshes();
}

Pattern* ClothController::FindPatternOfPrintShape(const Shape* shape, const Shape* printShape) const
{
    if (!pClothNode || !shape || !printShape)
        return nullptr;
    // The shape must first be found under the cloth node; otherwise no pattern is searched at all.
    bool onNode = false;
    for (SceneObject* object : pClothNode->GetSceneObjects()) {
        const auto* matShape = dynamic_cast<const MatShape*>(object);
        if (matShape && matShape->GetShape() == shape) {
            onNode = true;
            break;
        }
    }
    if (!onNode)
        return nullptr;
    // The pattern editor's items are searched when there are any, and the controller's own list
    // otherwise. The loop does not stop at a match, so the last matching pattern wins.
    ClothItems* editor = Library::GetInstance()->GetPatternEditorItems();
    const PatternList& patterns = editor ? editor->GetPatterns() : listPattern;
    Pattern* found = nullptr;
    for (size_t i = 0; i < patterns.size(); ++i) {
        auto* pattern = dynamic_cast<Pattern*>(patterns[i]);
        if (pattern && FindPrintOf(*pattern, printShape))
            found = pattern;
    }
    return found;
}

PrintTexture* ClothController::FindPrintOf(const Pattern& pattern, const Shape* printShape)
{
    if (!printShape)
        return nullptr;
    // As with the patterns, the last print that uses the shape is returned.
    PrintTexture* found = nullptr;
    for (PrintTexture* print : pattern.listPrintTexture) {
        const MatShape* mesh = print ? print->GetRenderMesh() : nullptr;
        if (mesh && mesh->GetShape() == printShape)
            found = print;
    }
    return found;
}

PrintTexture* ClothController::FindPrintOfShape(const Shape* shape, const Shape* printShape) const
{
    const Pattern* pattern = FindPatternOfPrintShape(shape, printShape);
    return pattern ? FindPrintOf(*pattern, printShape) : nullptr;
}

float ClothController::Vec2AngleFromTo(const vec2& v, const vec2& w)
{
    vec2 a = v;
    vec2 b = w;
    Vec2Normalize(a);
    Vec2Normalize(b);
    // A negative difference is raised by a full turn: from a direction at 90 degrees to one at 30
    // it is -60, returned as 300.
    float angle = Vec2AngleDegrees(b.x, b.y) - Vec2AngleDegrees(a.x, a.y);
    if (angle < 0.0f)
        angle += 360.0f;
    return angle;
}

// Lists the seams that join this pattern to another one. For a binding pattern each such seam
// counts; for others the partner must be unselected, which leaves out seams between two selected
// patterns. The output is cleared first, even when the pattern is null.
void ClothController::CollectSeamPairsOfPattern(const Pattern* pattern, std::vector<SeamLinePair*>& out) const
{
    out.clear();
    if (!pattern)
        return;
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            const SeamLine& a = pair->GetSide1();
            const SeamLine& b = pair->GetSide2();
            // A side with fewer than two mesh vertices has no segment to sew, and a seam within
            // one pattern has no partner.
            if (a.GetMeshVertices().size() < 2 || b.GetMeshVertices().size() < 2 || a.GetPattern() == b.GetPattern())
                continue;
            const Pattern* pa = a.GetPattern();
            const Pattern* pb = b.GetPattern();
            if (pattern->IsBindingPattern() && (pa == pattern || pb == pattern))
                out.push_back(pair);
            else if ((pa == pattern && pb && !pb->IsSelected()) || (pb == pattern && pa && !pa->IsSelected()))
                out.push_back(pair);
        }
    }
}

int ClothController::FindPatternIndexByShape(const Shape* shape) const
{
    if (!shape)
        return -1;
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        const MatShape* mesh = pattern ? pattern->GetRenderMesh() : nullptr;
        if (mesh && mesh->GetShape() == shape)
            return i;
    }
    return -1;
}

// Casts a ray from the active camera through the window point and returns the hit as a point on
// the flat pattern. A missing camera, pattern or hit returns (0, 0), the same value as a hit at
// the flat origin.
vec2 ClothController::PickPatternPoint(const vec2& windowPoint, float windowHeight, Pattern* pattern) const
{
    const Camera* camera = Library::GetInstance()->GetActive3DCamera();
    if (!pattern || !camera)
        return vec2(0.0f, 0.0f);
    const vec3 origin = camera->GetPosition();
    // The window's y is flipped before the conversion: at height 600, y = 100 becomes 500.
    const vec3 through =
        camera->UnprojectOrtho(camera->WindowToNormalized(vec2(windowPoint.x, windowHeight - windowPoint.y)));
    const vec3 direction = Vec3Normalized(through - origin);
    Mesh3DHit hit;
    const int triangle = pattern->Pick(origin, direction, hit);
    int corners[3];
    if (triangle < 0 || !pattern->GetTriangleVertices(triangle, corners))
        return vec2(0.0f, 0.0f);
    const vec2 p0 = pattern->GetMesh2DPosition(corners[0]);
    const vec2 p1 = pattern->GetMesh2DPosition(corners[1]);
    const vec2 p2 = pattern->GetMesh2DPosition(corners[2]);
    // The hit's weights on the 3D triangle are applied to its flat corners. With corners (0, 0),
    // (100, 0) and (0, 100), u = 0.25 and v = 0.5 give (25, 50).
    return p0 + (p1 - p0) * hit.u + (p2 - p0) * hit.v;
}

void ClothController::ProjectPatternVertices(std::vector<std::vector<vec2>>& lists, const Camera& camera) const
{
    lists.resize(static_cast<size_t>(GetPatternCount()));
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        // A skipped pattern keeps whatever its list held before the call; only visible, active
        // garment patterns are refilled, with entry v belonging to vertex v.
        if (!pattern || !pattern->IsGarmentPattern() || !pattern->IsActive())
            continue;
        const MatShape* mesh = pattern->GetRenderMesh();
        if (!mesh || !mesh->IsVisible())
            continue;
        std::vector<vec2>& list = lists[static_cast<size_t>(i)];
        list.clear();
        const PatternMesh3DView view(*pattern);
        for (uint32_t v = 0; v < view.vertexCount; ++v)
            list.push_back(camera.ProjectToViewport(view.Position(v)));
    }
}

namespace {

// v normalised, or false when it is shorter than 1e-5.
bool NormalisedIfLong(const vec3& v, vec3& out)
{
    // On failure out is left as it was, and ProjectOntoTrianglePlane relies on this for its
    // default values.
    const float length = Vec3Length(v);
    if (length < 1e-5f)
        return false;
    out = v * (1.0f / length);
    return true;
}

// Takes away the part of v along n; n must have unit length.
vec3 WithoutNormalPart(const vec3& v, const vec3& n)
{
    return v - n * Vec3Dot(v, n);
}

} // namespace

// Gives a unit direction in the triangle's plane, as close to dir as the plane allows. If dir is
// nearly parallel to the normal, the z axis is tried and then the y axis: with normal (0, 0, 1)
// and dir (0, 0, 5) both earlier attempts vanish and the result is (0, 1, 0). A triangle with
// almost no area takes the x axis as its normal.
void ClothController::ProjectOntoTrianglePlane(vec3& out, const vec3& a, const vec3& b, const vec3& c, const vec3& dir)
{
    vec3 n(1.0f, 0.0f, 0.0f);
    NormalisedIfLong(Vec3Cross(b - a, c - a), n);
    if (NormalisedIfLong(WithoutNormalPart(dir, n), out))
        return;
    if (NormalisedIfLong(WithoutNormalPart(vec3(0.0f, 0.0f, 1.0f), n), out))
        return;
    out = vec3(0.0f, 1.0f, 0.0f);
    NormalisedIfLong(WithoutNormalPart(out, n), out);
}

// Fills, for each pattern vertex, the set of vertices sewn directly to it. With coincidentOnly,
// just those pairs are linked whose 3D positions already lie closer than kCoincidentSewnDistance.
void ClothController::BuildSewnVertexLinks(bool coincidentOnly)
{
    const int count = GetPatternCount();
    // The table is kept as long as the pattern count and each vertex count still match. Seams,
    // positions and coincidentOnly are not compared, so a change in those alone does not rebuild
    // it.
    bool built = arrSewnVertexLinks.size() == static_cast<size_t>(count);
    for (int i = 0; built && i < count; ++i) {
        const Pattern* pattern = GetPatternAt(i);
        built = arrSewnVertexLinks[static_cast<size_t>(i)].size() == (pattern ? pattern->GetVertexCount() : 0u);
    }
    if (built)
        return;

    listPattern.RenumberSelfIndex();
    arrSewnVertexLinks.assign(static_cast<size_t>(count), {});
    for (int i = 0; i < count; ++i) {
        if (const Pattern* pattern = GetPatternAt(i))
            arrSewnVertexLinks[static_cast<size_t>(i)].resize(pattern->GetVertexCount());
    }
    // Null for a vertex outside the table, so seam entries that no longer fit the mesh are
    // skipped.
    auto partners = [&](const PLIndex& v) -> std::set<PLIndex>* {
        if (v.first < 0 || v.first >= count || v.second < 0)
            return nullptr;
        std::vector<std::set<PLIndex>>& lists = arrSewnVertexLinks[static_cast<size_t>(v.first)];
        return static_cast<size_t>(v.second) < lists.size() ? &lists[static_cast<size_t>(v.second)] : nullptr;
    };
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            const int p1 = listPattern.IndexOf(pair->GetSide1().GetPattern());
            const int p2 = listPattern.IndexOf(pair->GetSide2().GetPattern());
            if (p1 < 0 || p2 < 0)
                continue;
            const std::vector<unsigned int>& side1 = pair->GetSide1().GetMeshVertices();
            const std::vector<unsigned int>& side2 = pair->GetSide2().GetMeshVertices();
            // The sides are matched vertex by vertex in order; with 5 and 4 vertices, 4 pairs are
            // linked and the last one is left over.
            const size_t n = std::min(side1.size(), side2.size());
            for (size_t k = 0; k < n; ++k) {
                const PLIndex a{p1, static_cast<int>(side1[k])};
                const PLIndex b{p2, static_cast<int>(side2[k])};
                std::set<PLIndex>* ofA = partners(a);
                std::set<PLIndex>* ofB = partners(b);
                if (a == b || !ofA || !ofB)
                    continue;
                if (coincidentOnly) {
                    const vec3 pa = GetPatternAt(a.first)->GetMesh3DPosition(a.second);
                    const vec3 pb = GetPatternAt(b.first)->GetMesh3DPosition(b.second);
                    // Written as a negated comparison so that a distance that is not a number is
                    // rejected too.
                    if (!(Vec3Length(pa - pb) < kCoincidentSewnDistance))
                        continue;
                }
                // Links go both ways, and the sets absorb repeats. They are not followed further:
                // if a is sewn to b and b to c, a does not list c.
                ofA->insert(b);
                ofB->insert(a);
            }
        }
    }
}

// Returns a copy of the vertex's set, empty when the vertex has no partners or lies outside the
// table.
std::set<PLIndex> ClothController::FindSewnPartners(const PLIndex& v) const
{
    if (v.first < 0 || static_cast<size_t>(v.first) >= arrSewnVertexLinks.size() || v.second < 0)
        return {};
    const std::vector<std::set<PLIndex>>& lists = arrSewnVertexLinks[static_cast<size_t>(v.first)];
    return static_cast<size_t>(v.second) < lists.size() ? lists[static_cast<size_t>(v.second)] : std::set<PLIndex>{};
}

} // namespace Quilvane
