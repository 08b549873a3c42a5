// Superimposing: a pattern's flat mesh is unrolled over the 3D surface of the
// patterns it is sewn to, starting at the seams, by walking across the
// partners' triangles on their flat meshes; what the walk cannot reach is
// carried on from placed neighbours in the plane of their triangles.

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/UnReChangeClothShape.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternMeshAccess.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

constexpr float kFar = 3.4028235e38f;

// The walk's reading of one pattern's own mesh tables (its edge table with
// the triangles on each edge, and the triangles around each vertex, built by
// ClothController::BuildEdgeTables). A triangle that names a vertex outside
// the positions both meshes hold, or repeats a corner, is left out.
struct SurfaceMesh {
    explicit SurfaceMesh(const Pattern& pattern) : pattern(&pattern)
    {
        const PatternMesh3DView view(pattern);
        const auto flatCount = static_cast<uint32_t>(std::max(0, pattern.GetMesh2DVertexCount()));
        indices = view.indices;
        triangleCount = view.indices != nullptr ? view.triangleCount : 0u;
        vertexCount = std::min(view.positionCount, flatCount);
    }

    const Pattern* pattern = nullptr;
    const uint32_t* indices = nullptr;
    uint32_t triangleCount = 0;
    uint32_t vertexCount = 0;

    uint32_t TriangleCount() const { return triangleCount; }
    uint32_t Corner(uint32_t t, int k) const { return indices[3u * t + static_cast<uint32_t>(k)]; }
    bool Usable(uint32_t t) const
    {
        if (t >= triangleCount)
            return false;
        const uint32_t a = Corner(t, 0);
        const uint32_t b = Corner(t, 1);
        const uint32_t c = Corner(t, 2);
        return a < vertexCount && b < vertexCount && c < vertexCount && a != b && b != c && a != c;
    }
    // The usable triangles on the edge (a, b), in increasing order.
    std::vector<uint32_t> TrianglesOn(uint32_t a, uint32_t b) const
    {
        std::vector<uint32_t> on;
        ElementInfo info;
        if (a == b || !pattern->edgeTable.Find(a, b, info) || info.uiIndex >= pattern->arrEdgeTriangles.size())
            return on;
        for (uint32_t t : pattern->arrEdgeTriangles[info.uiIndex]) {
            if (Usable(t) && Third(t, a, b) != Pattern::kNoIndex)
                on.push_back(t);
        }
        return on;
    }
    // The first usable triangle around the vertex; kNoIndex when none.
    uint32_t FirstTriangleAround(uint32_t v) const
    {
        if (v >= vertexCount || v >= pattern->arrVertexTriangles.size())
            return Pattern::kNoIndex;
        for (uint32_t t : pattern->arrVertexTriangles[v]) {
            if (Usable(t))
                return t;
        }
        return Pattern::kNoIndex;
    }
    // The triangle across the edge (a, b) from t; -1 on a border.
    int64_t Across(uint32_t t, uint32_t a, uint32_t b) const
    {
        for (uint32_t other : TrianglesOn(a, b)) {
            if (other != t)
                return other;
        }
        return -1;
    }
    // The corner of t that is neither a nor b; kNoIndex when t does not
    // hold both.
    uint32_t Third(uint32_t t, uint32_t a, uint32_t b) const
    {
        int onEdge = 0;
        uint32_t third = Pattern::kNoIndex;
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = Corner(t, k);
            if (v == a || v == b)
                ++onEdge;
            else
                third = v;
        }
        return onEdge == 2 ? third : Pattern::kNoIndex;
    }
};

float Cross2(const vec2& a, const vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

float Dot2(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

// (s, t) of p in the triangle (a, b, c): p = a + s·(b − a) + t·(c − a);
// false for a degenerate triangle.
bool SurfaceCoordinates(const vec2& a, const vec2& b, const vec2& c, const vec2& p, float& s, float& t)
{
    const vec2 e1 = b - a;
    const vec2 e2 = c - a;
    const float det = Cross2(e1, e2);
    if (std::fabs(det) < 1e-12f)
        return false;
    const vec2 d = p - a;
    s = Cross2(d, e2) / det;
    t = Cross2(e1, d) / det;
    return true;
}

// Where a vertex of the pattern being placed lies on its partner.
struct TracePoint {
    int state = 0; // 0 not placed, 1 on the partner's surface, 2 extrapolated
    const Pattern* partner = nullptr;
    const SurfaceMesh* partnerMesh = nullptr;
    uint32_t triangle = 0;
    uint32_t corners[3] = {0, 0, 0};
    vec2 cornerPositions[3] = {vec2(0.0f, 0.0f), vec2(0.0f, 0.0f), vec2(0.0f, 0.0f)};
    vec2 unfolded = vec2(0.0f, 0.0f);
    float s = 0.0f;
    float t = 0.0f;
    int pair = -1;
};

void SetTriangle(TracePoint& point, uint32_t triangle, uint32_t firstCorner)
{
    const SurfaceMesh& mesh = *point.partnerMesh;
    int start = 0;
    for (int k = 0; k < 3; ++k) {
        if (mesh.Corner(triangle, k) == firstCorner)
            start = k;
    }
    point.triangle = triangle;
    for (int k = 0; k < 3; ++k) {
        point.corners[k] = mesh.Corner(triangle, (start + k) % 3);
        point.cornerPositions[k] = point.partner->GetMesh2DPosition(static_cast<int>(point.corners[k]));
    }
}

vec2 FlatPoint(const TracePoint& point)
{
    const vec2* c = point.cornerPositions;
    return c[0] + point.s * (c[1] - c[0]) + point.t * (c[2] - c[0]);
}

// Walks the record across its partner's flat mesh along the straight line
// to the target, crossing edges into the neighbouring triangles, until the
// target is inside a triangle or the surface ends at a border edge.
void TraceToward(TracePoint& point, const vec2& target)
{
    const SurfaceMesh& mesh = *point.partnerMesh;
    vec2 from = FlatPoint(point);
    const uint32_t limit = 4u * mesh.TriangleCount() + 8u;
    constexpr float kInside = -1e-5f;
    for (uint32_t step = 0; step < limit; ++step) {
        const vec2* c = point.cornerPositions;
        float s = 0.0f;
        float t = 0.0f;
        float fs = 0.0f;
        float ft = 0.0f;
        if (!SurfaceCoordinates(c[0], c[1], c[2], target, s, t) || !SurfaceCoordinates(c[0], c[1], c[2], from, fs, ft))
            break;
        const float to[3] = {1.0f - s - t, s, t};
        const float at[3] = {1.0f - fs - ft, fs, ft};
        if (to[0] >= kInside && to[1] >= kInside && to[2] >= kInside) {
            point.s = s;
            point.t = t;
            point.unfolded = target;
            return;
        }
        // The first weight to reach zero along the line names the exit edge.
        int exit = -1;
        float exitAt = 2.0f;
        for (int k = 0; k < 3; ++k) {
            if (to[k] >= kInside)
                continue;
            const float lambda = std::clamp(at[k] / (at[k] - to[k]), 0.0f, 1.0f);
            if (lambda < exitAt) {
                exitAt = lambda;
                exit = k;
            }
        }
        const vec2 crossing = from + exitAt * (target - from);
        const uint32_t a = point.corners[(exit + 1) % 3];
        const uint32_t b = point.corners[(exit + 2) % 3];
        const int64_t next = mesh.Across(point.triangle, a, b);
        SurfaceCoordinates(c[0], c[1], c[2], crossing, point.s, point.t);
        if (next < 0)
            break;
        SetTriangle(point, static_cast<uint32_t>(next), a);
        from = crossing;
        SurfaceCoordinates(point.cornerPositions[0], point.cornerPositions[1], point.cornerPositions[2], from, point.s,
                           point.t);
    }
    // Held at the end of the surface; the layout carries on from where the
    // flat mesh puts the vertex.
    point.unfolded = target;
}

// The third vertex of the triangle laid out from its edge's two unfolded
// positions with the shape of the pattern's flat mesh, mirrored when asked;
// kNoIndex when it is placed already.
uint32_t UnfoldTriangleVertex(const Pattern& pattern, const SurfaceMesh& mesh, uint32_t triangle, uint32_t a,
                              uint32_t b, bool mirror, std::vector<TracePoint>& trace, vec2& unfolded)
{
    const uint32_t r = mesh.Third(triangle, a, b);
    if (r == Pattern::kNoIndex || trace[r].state != 0)
        return Pattern::kNoIndex;
    const vec2 pa = pattern.GetMesh2DPosition(static_cast<int>(a));
    const vec2 edge = pattern.GetMesh2DPosition(static_cast<int>(b)) - pa;
    const float length = Vec2Length(edge);
    vec2 d = trace[b].unfolded - trace[a].unfolded;
    if (length < 1e-9f || Vec2Normalize(d) < 1e-9f)
        return Pattern::kNoIndex;
    const vec2 rel = pattern.GetMesh2DPosition(static_cast<int>(r)) - pa;
    const float along = Dot2(rel, edge) / length;
    float across = Cross2(edge, rel) / length;
    if (mirror)
        across = -across;
    unfolded = trace[a].unfolded + along * d + across * vec2(-d.y, d.x);
    return r;
}

// The third vertex of the neighbour placed with the flat-to-3D mapping of
// the placed triangle; kNoIndex when it is placed already.
uint32_t ExtrapolateTriangleVertex(Pattern& pattern, const SurfaceMesh& mesh, uint32_t placed, uint32_t neighbour,
                                   uint32_t a, uint32_t b, std::vector<TracePoint>& trace)
{
    const uint32_t r = mesh.Third(neighbour, a, b);
    if (r == Pattern::kNoIndex || trace[r].state != 0)
        return Pattern::kNoIndex;
    const uint32_t c[3] = {mesh.Corner(placed, 0), mesh.Corner(placed, 1), mesh.Corner(placed, 2)};
    float s = 0.0f;
    float t = 0.0f;
    if (!SurfaceCoordinates(
            pattern.GetMesh2DPosition(static_cast<int>(c[0])), pattern.GetMesh2DPosition(static_cast<int>(c[1])),
            pattern.GetMesh2DPosition(static_cast<int>(c[2])), pattern.GetMesh2DPosition(static_cast<int>(r)), s, t))
        return Pattern::kNoIndex;
    vec3* positions = pattern.GetPositions();
    positions[r] = positions[c[0]] + s * (positions[c[1]] - positions[c[0]]) + t * (positions[c[2]] - positions[c[0]]);
    trace[r].state = 2;
    return r;
}

vec3 TriangleNormal(const vec3& a, const vec3& b, const vec3& c)
{
    vec3 n = Vec3Cross(b - a, c - a);
    if (Vec3Normalize(n) < 1e-12f)
        return vec3(0.0f, 0.0f, 0.0f);
    return n;
}

} // namespace

void ClothController::BuildEdgeTables()
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (Pattern* pattern = GetPatternAt(i)) {
            pattern->BuildEdgeTable(pattern->edgeTable, pattern->arrEdgeTriangles, false);
            pattern->BuildVertexTriangleLists();
        }
    }
    bEdgeTablesBuilt = true;
}

void ClothController::ReleaseEdgeTables()
{
    // The tables stay with the patterns: they describe their present meshes,
    // which clear them when they change.
    bEdgeTablesBuilt = false;
}

void ClothController::SuperimposeSelected(int mode)
{
    auto step = std::make_unique<UnReMultipleOperations>(nullptr, QString());
    step->Add(std::make_unique<UnReChangeClothShape>(nullptr, listPattern, listSeamLinePairGroup, false));
    BuildEdgeTables();
    std::vector<Pattern*> placed;
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (pattern != nullptr && pattern->IsSelected() && Superimpose(pattern, mode))
            placed.push_back(pattern);
    }
    ReleaseEdgeTables();
    if (placed.empty())
        return;
    UpdateRenderMeshes(placed);
    std::vector<bool> before;
    for (const Pattern* pattern : placed)
        before.push_back(pattern->IsSuperimposed());
    for (Pattern* pattern : placed)
        pattern->SetPatternSuperimposed(true);
    step->Add(std::make_unique<UnReSetParameter<Pattern, bool>>(nullptr, QString(), placed, std::move(before),
                                                                &Pattern::IsSuperimposed,
                                                                &Pattern::SetPatternSuperimposed, 0, nullptr));
    if (UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder())
        stack->AddUndo(std::move(step));
}

void ClothController::SuperimposePattern(Pattern* pattern, int mode)
{
    if (pattern == nullptr)
        return;
    BuildEdgeTables();
    const bool placed = Superimpose(pattern, mode);
    ReleaseEdgeTables();
    if (!placed)
        return;
    UpdateRenderMeshes({pattern});
    pattern->SetPatternSuperimposed(true);
}

bool ClothController::Superimpose(Pattern* pattern, int mode)
{
    if (pattern == nullptr || pattern->GetPositions() == nullptr)
        return false;
    std::vector<SeamLinePair*> pairs;
    CollectSeamPairsToUnselected(pattern, pairs);
    if (pairs.empty())
        return false;
    if (!bEdgeTablesBuilt) {
        BuildEdgeTables();
        ReleaseEdgeTables();
    }
    // The walk reads only the controller's patterns.
    std::map<const Pattern*, SurfaceMesh> meshes;
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (const Pattern* listed = GetPatternAt(i))
            meshes.emplace(listed, SurfaceMesh(*listed));
    }
    const auto ownFound = meshes.find(pattern);
    if (ownFound == meshes.end())
        return false;
    const SurfaceMesh& own = ownFound->second;

    // Each pair as (own line, partner line, partner), cut to equal length.
    struct Side {
        std::vector<unsigned int> own;
        std::vector<unsigned int> other;
        const Pattern* partner = nullptr;
        const SurfaceMesh* partnerMesh = nullptr;
    };
    std::vector<Side> sides;
    for (SeamLinePair* pair : pairs) {
        const bool firstIsOwn = pair->GetSide1().GetPattern() == pattern;
        const SeamLine& mine = firstIsOwn ? pair->GetSide1() : pair->GetSide2();
        const SeamLine& other = firstIsOwn ? pair->GetSide2() : pair->GetSide1();
        Side side;
        side.partner = other.GetPattern();
        const auto found = meshes.find(side.partner);
        if (found == meshes.end())
            return false;
        side.partnerMesh = &found->second;
        const size_t count = std::min(mine.GetMeshVertices().size(), other.GetMeshVertices().size());
        for (size_t k = 0; k < count; ++k) {
            const unsigned int a = mine.GetMeshVertices()[k];
            const unsigned int b = other.GetMeshVertices()[k];
            // A seam point outside either mesh is left out of the placement.
            if (a >= own.vertexCount || b >= side.partnerMesh->vertexCount)
                continue;
            side.own.push_back(a);
            side.other.push_back(b);
        }
        sides.push_back(std::move(side));
    }

    mat4 rotation;
    vec3 displacement;
    vec3 centre;
    FitPatternToSeams(pattern, pairs, rotation, displacement, centre);
    const auto moved = [&](uint32_t v) {
        return centre + Mat4TransformVector(rotation, pattern->GetMesh3DPosition(static_cast<int>(v)) - centre) +
               displacement;
    };

    // Reference edge: the seam edge of both meshes nearest its partner.
    int refSide = -1;
    uint32_t g = 0, m = 0, l = 0, h = 0;
    float nearest = kFar;
    for (size_t p = 0; p < sides.size(); ++p) {
        const Side& side = sides[p];
        for (size_t j = 0; j + 1 < side.own.size(); ++j) {
            if (side.partnerMesh->TrianglesOn(side.other[j], side.other[j + 1]).empty() ||
                own.TrianglesOn(side.own[j], side.own[j + 1]).empty())
                continue;
            const float d =
                Vec3Length(side.partner->GetMesh3DPosition(static_cast<int>(side.other[j])) - moved(side.own[j]));
            if (d < nearest) {
                nearest = d;
                refSide = static_cast<int>(p);
                g = side.other[j];
                m = side.other[j + 1];
                l = side.own[j];
                h = side.own[j + 1];
            }
        }
    }
    // Seam points that follow no mesh edge of both patterns give the walk
    // no start: the pattern is not placed.
    if (refSide < 0)
        return false;
    const Pattern& q = *sides[static_cast<size_t>(refSide)].partner;
    const SurfaceMesh& qMesh = *sides[static_cast<size_t>(refSide)].partnerMesh;

    // Reference triangles: the third vertices that lie nearest each other.
    const vec3 qMid = (q.GetMesh3DPosition(static_cast<int>(g)) + q.GetMesh3DPosition(static_cast<int>(m))) * 0.5f;
    const vec3 pMid = (moved(l) + moved(h)) * 0.5f;
    uint32_t qTriangle = 0, pTriangle = 0, v = 0, w = 0;
    float best = kFar;
    for (uint32_t qt : qMesh.TrianglesOn(g, m)) {
        for (uint32_t pt : own.TrianglesOn(l, h)) {
            const uint32_t qv = qMesh.Third(qt, g, m);
            const uint32_t pw = own.Third(pt, l, h);
            const float d = Vec3Length(q.GetMesh3DPosition(static_cast<int>(qv)) - (moved(pw) + (qMid - pMid)));
            if (d < best) {
                best = d;
                qTriangle = qt;
                pTriangle = pt;
                v = qv;
                w = pw;
            }
        }
    }
    (void)qTriangle;
    (void)pTriangle;

    // Which side of the seam the pattern unrolls to: towards the partner's
    // triangle when the fitted pattern lies that way, else away from it;
    // beside the partner the other way round.
    const vec2 qg = q.GetMesh2DPosition(static_cast<int>(g));
    const float sideV =
        Cross2(q.GetMesh2DPosition(static_cast<int>(m)) - qg, q.GetMesh2DPosition(static_cast<int>(v)) - qg);
    const vec2 pl = pattern->GetMesh2DPosition(static_cast<int>(l));
    const float sideW = Cross2(pattern->GetMesh2DPosition(static_cast<int>(h)) - pl,
                               pattern->GetMesh2DPosition(static_cast<int>(w)) - pl);
    const bool towards = Vec3Dot(moved(w) - pMid, q.GetMesh3DPosition(static_cast<int>(v)) - qMid) >= 0.0f;
    const bool wantSameSideAsV = towards != (mode == 2);
    const bool mirror = ((sideW < 0.0f) == (sideV < 0.0f)) != wantSameSideAsV;

    // Seeds along every seam.
    const uint32_t vertexCount = own.vertexCount;
    std::vector<TracePoint> trace(vertexCount);
    for (size_t p = 0; p < sides.size(); ++p) {
        const Side& side = sides[p];
        for (size_t j = 0; j < side.own.size(); ++j) {
            const uint32_t around = side.partnerMesh->FirstTriangleAround(side.other[j]);
            if (around == Pattern::kNoIndex)
                continue;
            TracePoint& point = trace[side.own[j]];
            point.state = 1;
            point.partner = side.partner;
            point.partnerMesh = side.partnerMesh;
            SetTriangle(point, around, side.other[j]);
            point.unfolded = side.partner->GetMesh2DPosition(static_cast<int>(side.other[j]));
            point.s = 0.0f;
            point.t = 0.0f;
            point.pair = static_cast<int>(p);
        }
    }

    std::vector<char> done(own.TriangleCount(), 0);
    std::deque<uint32_t> queue;
    const auto place = [&](uint32_t triangle, uint32_t a, uint32_t b, uint32_t from) {
        vec2 target;
        const uint32_t r = UnfoldTriangleVertex(*pattern, own, triangle, a, b, mirror, trace, target);
        if (r == Pattern::kNoIndex)
            return;
        TracePoint point = trace[from];
        TraceToward(point, target);
        point.state = 1;
        trace[r] = point;
    };
    // First ring: the triangles on the seams.
    for (size_t p = 0; p < sides.size(); ++p) {
        const Side& side = sides[p];
        for (size_t j = 0; j + 1 < side.own.size(); ++j) {
            const uint32_t a = side.own[j];
            const uint32_t b = side.own[j + 1];
            for (uint32_t triangle : own.TrianglesOn(a, b)) {
                if (done[triangle] || trace[a].state != 1 || trace[b].state != 1 || trace[a].pair != trace[b].pair)
                    continue;
                place(triangle, a, b, a);
                done[triangle] = 1;
                queue.push_back(triangle);
            }
        }
    }
    // Growth across the shared edges, one seam region at a time.
    while (!queue.empty()) {
        const uint32_t triangle = queue.front();
        queue.pop_front();
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = own.Corner(triangle, k);
            const uint32_t b = own.Corner(triangle, (k + 1) % 3);
            const int64_t across = own.Across(triangle, a, b);
            if (across < 0 || done[static_cast<size_t>(across)] || trace[a].state == 0 || trace[b].state == 0)
                continue;
            const auto neighbour = static_cast<uint32_t>(across);
            const uint32_t r = own.Third(neighbour, a, b);
            const bool samePair = trace[a].pair == trace[b].pair;
            if ((trace[a].state == 1 || trace[b].state == 1) && samePair)
                place(neighbour, b, a, trace[a].state == 1 ? a : b);
            // Left for the extrapolation when the walk could not place it.
            if (r == Pattern::kNoIndex || trace[r].state == 0)
                continue;
            done[neighbour] = 1;
            if (r != Pattern::kNoIndex && trace[r].state == 1 && trace[r].pair == trace[a].pair && samePair)
                queue.push_back(neighbour);
        }
    }

    // Positions on the partners' surfaces, raised along their normals.
    vec3* positions = pattern->GetPositions();
    const float ownThickness = pattern->GetCollisionThickness();
    for (uint32_t vertex = 0; vertex < vertexCount; ++vertex) {
        const TracePoint& point = trace[vertex];
        if (point.state == 0)
            continue;
        const vec3 c0 = point.partner->GetMesh3DPosition(static_cast<int>(point.corners[0]));
        const vec3 c1 = point.partner->GetMesh3DPosition(static_cast<int>(point.corners[1]));
        const vec3 c2 = point.partner->GetMesh3DPosition(static_cast<int>(point.corners[2]));
        const float half = (const_cast<Pattern*>(point.partner)->GetCollisionThickness() + ownThickness) * 0.5f;
        const float lift = mode == 0 ? half : (mode == 1 ? -half : 0.0f);
        positions[vertex] = c0 + point.s * (c1 - c0) + point.t * (c2 - c0) + TriangleNormal(c0, c1, c2) * lift;
    }

    // The rest carried on from the placed triangles.
    std::deque<uint32_t> extrapolation;
    for (uint32_t triangle = 0; triangle < own.TriangleCount(); ++triangle) {
        if (own.Usable(triangle) && trace[own.Corner(triangle, 0)].state != 0 &&
            trace[own.Corner(triangle, 1)].state != 0 && trace[own.Corner(triangle, 2)].state != 0)
            extrapolation.push_back(triangle);
    }
    while (!extrapolation.empty()) {
        const uint32_t triangle = extrapolation.front();
        extrapolation.pop_front();
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = own.Corner(triangle, k);
            const uint32_t b = own.Corner(triangle, (k + 1) % 3);
            const int64_t across = own.Across(triangle, a, b);
            if (across < 0 || done[static_cast<size_t>(across)])
                continue;
            ExtrapolateTriangleVertex(*pattern, own, triangle, static_cast<uint32_t>(across), a, b, trace);
            done[static_cast<size_t>(across)] = 1;
            extrapolation.push_back(static_cast<uint32_t>(across));
        }
    }

    PushPatternToSolver(pattern, false, true);
    return true;
}

} // namespace Quilvane
