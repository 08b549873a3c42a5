// The band on the draped cloth: its quads cut along the pattern's cloth
// triangles, every render vertex bound to the triangle under it, and the
// 3D positions, normals and texture coordinates that follow from the cloth.

#include <algorithm>
#include <cmath>

#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

namespace Quilvane {

namespace {

const char* const kClothSource = "Source/PatternEditor/Line/ThickRegionCloth";

// A point within this distance of a polygon edge counts as inside it.
constexpr float kEdgeTolerance = 0.001f;

// Positive when p lies to the left of the direction from a to b, negative to the right, zero on
// the line.
float Cross(const vec2& a, const vec2& b, const vec2& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Inside a convex polygon of either winding, or within the tolerance of
// one of its edges.
bool InsideConvex(const vec2* corners, size_t count, const vec2& p)
{
    // A point inside lies on the same side of every edge, so seeing both signs means outside. This
    // is why the winding does not matter.
    bool positive = false;
    bool negative = false;
    for (size_t i = 0; i < count; ++i) {
        const vec2& a = corners[i];
        const vec2& b = corners[(i + 1) % count];
        // The tolerance comes first, so that points on a shared border are accepted in spite of
        // rounding.
        if (PointSegmentDistance2D(a, b, p) < kEdgeTolerance)
            return true;
        const float c = Cross(a, b, p);
        positive = positive || c > 0.0f;
        negative = negative || c < 0.0f;
    }
    return !(positive && negative);
}

// Gives null both without a line and when the line's pattern is of another type; callers test for
// this once.
Pattern* PatternOf(const ThickParametricLine* line)
{
    return line != nullptr ? dynamic_cast<Pattern*>(line->GetPattern()) : nullptr;
}

mat3 WorldOf(const ThickParametricLine* line)
{
    const Shape2D* shape = line != nullptr ? line->GetShape() : nullptr;
    return shape != nullptr ? shape->GetWorldMatrix() : Mat3Identity();
}

// Mixes the three bound corners by their weights. The offset moves all corners to the second copy
// of the vertices, used for the back side. No bounds are checked here, so the caller has to do it
// first.
vec3 Blend(const vec3* points, const TrianglePoint& binding, uint32_t offset)
{
    vec3 out(0.0f, 0.0f, 0.0f);
    for (int k = 0; k < 3; ++k)
        out = out + points[binding.uiCorner[k] + offset] * binding.fWeight[k];
    return out;
}

vec3 UnitOrUp(vec3 v)
{
    // A blend of opposing normals can cancel out to zero; the fixed +z direction avoids dividing
    // by that length.
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length < 1e-12f ? vec3(0.0f, 0.0f, 1.0f) : v * (1.0f / length);
}

uint32_t HeaviestCorner(const TrianglePoint& point)
{
    int best = 0;
    // The strict comparison lets the earlier corner win a tie: weights 0.4, 0.4, 0.2 choose corner
    // 0.
    for (int k = 1; k < 3; ++k) {
        if (point.fWeight[k] > point.fWeight[best])
            best = k;
    }
    return point.uiCorner[best];
}

// The render vertices of the front side: the first vertices of the
// pattern's render shape, one per cloth vertex, then those of its inner
// lines; the back side repeats them after that.
uint32_t FrontRenderCount(const Pattern& pattern)
{
    return pattern.GetVertexCount() +
           static_cast<uint32_t>(ClothController::CollectInnerLineRenderPoints(pattern).size());
}

} // namespace

// Rebuilds the band first, because the binding cuts the quads that Rebuild leaves behind. Without
// a pattern neither step runs and the old state stays.
void ThickRegion::BindToCloth(std::vector<Mesh2DTriangleBox>& triangles, const Voxel& hash)
{
    if (PatternOf(line) == nullptr)
        return;
    Rebuild(false);
    BindQuadsToCloth(triangles, hash);
}

// Cuts each quad by the cloth triangles under it and stores the pieces as loose triangles, with
// three vertices of their own each. Every vertex keeps the corners and weights of its cloth
// triangle, from which UpdateFromCloth later derives its 3D place. The hash must hold indices into
// triangles, and no record may have uiFlag set to 1 on entry, or it would be passed over.
void ThickRegion::BindQuadsToCloth(std::vector<Mesh2DTriangleBox>& triangles, const Voxel& hash)
{
    Pattern* pattern = PatternOf(line);
    if (pattern == nullptr)
        return;
    arrTrianglePoint.clear();
    boundTriangles.clear();
    quadOfVertex.clear();
    baRest.clear();
    baTri.clear();
    baTex.clear();
    uiVertexCount2D = 0;
    uiTriangleCount = 0;

    // Quad corners are mapped by this matrix while the cloth's rest positions are used as they
    // are, so both meet in the same space.
    const mat3 world = WorldOf(line);
    const std::vector<vec2>& cloth = pattern->baRest;
    std::vector<vec2> positions;
    std::vector<TrianglePoint> bindings;
    std::vector<uint32_t> triangleOfVertex;
    std::vector<uint32_t> collected;
    // The only place that adds vertices. It extends four arrays together, so that one index means
    // the same vertex in all of them.
    const auto emit = [&](const vec2& p, uint32_t q, uint32_t triangle, const uint32_t corners[3], const vec3& w) {
        TrianglePoint binding;
        for (int k = 0; k < 3; ++k)
            binding.uiCorner[k] = corners[k];
        binding.fWeight[0] = w.x;
        binding.fWeight[1] = w.y;
        binding.fWeight[2] = w.z;
        binding.uiVertex = HeaviestCorner(binding);
        positions.push_back(p);
        bindings.push_back(binding);
        triangleOfVertex.push_back(triangle);
        quadOfVertex.push_back(q);
    };

    for (uint32_t q = 0; q < quads.size(); ++q) {
        const ThickRegionQuad& quad = quads[q];
        if (quad.corners.size() != 4)
            continue;
        vec2 c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = LineDetail::Map2D(world, quad.corners[k]);
        vec2 lo = c[0];
        vec2 hi = c[0];
        for (const vec2& p : c) {
            lo = vec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = vec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
        // An empty hash offers no buckets to look in. The lists are emptied together, and the code
        // below then stores a band without vertices.
        if (hash.GetBucketCount() == 0) {
            positions.clear();
            bindings.clear();
            triangleOfVertex.clear();
            quadOfVertex.clear();
            break;
        }
        // Cell coordinates are integers, so a box that is infinite or not a number cannot be
        // turned into a range of cells.
        if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
            continue;
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        hash.GetCellCoordinates(lo, x0, y0);
        hash.GetCellCoordinates(hi, x1, y1);
        collected.clear();
        const auto collectBucket = [&](uint32_t bucket) {
            const uint32_t* entries = hash.GetBucket(bucket);
            for (uint32_t e = 0, size = hash.GetBucketSize(bucket); e < size; ++e) {
                const uint32_t t = entries[e];
                // The flag marks triangles already collected for this quad, since one triangle can
                // be listed in several buckets.
                if (t < triangles.size() && triangles[t].uiFlag != 1) {
                    triangles[t].uiFlag = 1;
                    collected.push_back(t);
                }
            }
        };
        // A box over more cells than there are buckets visits each bucket
        // once instead.
        const double cells = (double(x1) - double(x0) + 1.0) * (double(y1) - double(y0) + 1.0);
        // The count is worked out in double because the difference of two 32-bit cell numbers may
        // not fit in 32 bits. With 10000 cells and 1000 buckets, 1000 lookups are enough.
        if (cells > double(hash.GetBucketCount())) {
            for (uint32_t bucket = 0; bucket < hash.GetBucketCount(); ++bucket)
                collectBucket(bucket);
        } else {
            for (int32_t x = x0; x <= x1; ++x) {
                for (int32_t y = y0; y <= y1; ++y)
                    collectBucket(hash.GetBucketIndex(x, y));
            }
        }
        // The flags are cleared before the next quad, which may cover some of the same triangles.
        for (uint32_t t : collected)
            triangles[t].uiFlag = 0;

        for (uint32_t t : collected) {
            const Mesh2DTriangleBox& record = triangles[t];
            const uint32_t* corners = record.uiCorner;
            if (corners[0] >= cloth.size() || corners[1] >= cloth.size() || corners[2] >= cloth.size())
                continue;
            const vec2 tri[3] = {cloth[corners[0]], cloth[corners[1]], cloth[corners[2]]};
            const bool inside[3] = {InsideConvex(c, 4, tri[0]), InsideConvex(c, 4, tri[1]), InsideConvex(c, 4, tri[2])};
            // A cloth triangle wholly under the quad is taken over unchanged. Each vertex then
            // sits exactly on one cloth vertex, with weight 1 there.
            if (inside[0] && inside[1] && inside[2]) {
                emit(tri[0], q, record.uiIndex, corners, vec3(1.0f, 0.0f, 0.0f));
                emit(tri[1], q, record.uiIndex, corners, vec3(0.0f, 1.0f, 0.0f));
                emit(tri[2], q, record.uiIndex, corners, vec3(0.0f, 0.0f, 1.0f));
                continue;
            }
            // Otherwise the overlap of the two convex shapes is found from its possible corners:
            // cloth corners inside the quad, quad corners inside the triangle, and crossings of
            // their borders.
            std::vector<vec2> points;
            for (int k = 0; k < 3; ++k) {
                if (inside[k])
                    points.push_back(tri[k]);
            }
            for (const vec2& corner : c) {
                if (InsideConvex(tri, 3, corner))
                    points.push_back(corner);
            }
            for (int a = 0; a < 3; ++a) {
                for (int b = 0; b < 4; ++b) {
                    float s = 0.0f;
                    float u = 0.0f;
                    const vec2& p1 = tri[a];
                    const vec2& p2 = tri[(a + 1) % 3];
                    // The parameter s runs along the triangle's edge, so the crossing is placed
                    // from p1 toward p2.
                    if (SegmentSegmentIntersectParams2D(p1, p2, c[b], c[(b + 1) % 4], s, u))
                        points.push_back(p1 + (p2 - p1) * s);
                }
            }
            if (points.size() < 3)
                continue;
            // The mean of the points lies within their convex overlap, so sorting by the angle
            // around it gives the outline in order. Fewer than three distinct angles leave no area
            // to draw.
            vec2 centre(0.0f, 0.0f);
            for (const vec2& p : points)
                centre = centre + p;
            centre = centre * (1.0f / static_cast<float>(points.size()));
            std::vector<std::pair<float, vec2>> byAngle;
            for (const vec2& p : points) {
                const float angle = std::atan2(p.y - centre.y, p.x - centre.x);
                // Stable: of two points at one angle the first stays.
                const bool seen = std::any_of(byAngle.begin(), byAngle.end(),
                                              [angle](const std::pair<float, vec2>& e) { return e.first == angle; });
                if (!seen)
                    byAngle.emplace_back(angle, p);
            }
            std::stable_sort(
                byAngle.begin(), byAngle.end(),
                [](const std::pair<float, vec2>& a, const std::pair<float, vec2>& b) { return a.first < b.first; });
            if (byAngle.size() < 3)
                continue;
            // The polygon is split into a fan from its first point: five points give the triangles
            // 0-1-2, 0-2-3 and 0-3-4, which is nine vertices.
            for (size_t i = 1; i + 1 < byAngle.size(); ++i) {
                for (const vec2& p : {byAngle[0].second, byAngle[i].second, byAngle[i + 1].second}) {
                    vec3 w(1.0f, 0.0f, 0.0f);
                    BarycentricWeights2D(tri[0], tri[1], tri[2], p, w);
                    emit(p, q, record.uiIndex, corners, w);
                }
            }
        }
    }

    kqAssert(positions.size() == quadOfVertex.size(), kClothSource, __LINE__);
    const auto n = static_cast<uint32_t>(positions.size());
    arrTrianglePoint = std::move(bindings);
    boundTriangles = std::move(triangleOfVertex);
    uiVertexCount2D = n;
    // The division leaves no remainder, because vertices are emitted in groups of three.
    uiTriangleCount = n / 3;
    baRest = std::move(positions);
    baTri.resize(3u * size_t(uiTriangleCount));
    for (uint32_t i = 0; i < baTri.size(); ++i)
        baTri[i] = i;
    // Starts out single-sided, with each entry naming its own vertex. SetThicknessOffsets doubles
    // the arrays when a back side is needed.
    renderIndices.resize(n);
    for (uint32_t i = 0; i < n; ++i)
        renderIndices[i] = i;

    // The region owns these raw arrays. They start at zero and get real values in UpdateFromCloth,
    // and renderEntryCount must always match their length.
    delete[] renderPositions;
    delete[] renderNormals;
    renderPositions = n > 0 ? new vec3[n]() : nullptr;
    renderNormals = n > 0 ? new vec3[n]() : nullptr;
    renderEntryCount = n;

    // The buffers were made for the previous vertex count, so they are dropped and created again.
    if (vertexBuffers != nullptr)
        DeleteVertexBuffers();
    CreateVertexBuffers();

    // Stitches always get texture coordinates here; the three other kinds listed get them only
    // when texCoordsOnBind is set.
    const bool textured = kind == ThickRegionKind::Stitch ||
                          ((kind == ThickRegionKind::Puckering || kind == ThickRegionKind::SeamNormalMap ||
                            kind == ThickRegionKind::StitchNormalMap) &&
                           texCoordsOnBind);
    if (textured)
        ComputeTexCoords(0.0f);
}

// Moves the band along with the cloth: each vertex blends the positions and normals of its three
// cloth corners in the pattern's render shape. It needs a finished binding, and returns without
// changes when there is none or when the render shape is missing.
void ThickRegion::UpdateFromCloth(bool doubleSided)
{
    if (baRest.empty() || renderPositions == nullptr || renderNormals == nullptr)
        return;
    const Pattern* pattern = PatternOf(line);
    const MatShape* render = pattern != nullptr ? pattern->GetRenderMesh() : nullptr;
    const Shape* shape = render != nullptr ? render->GetShape() : nullptr;
    if (shape == nullptr)
        return;
    const auto* P = reinterpret_cast<const vec3*>(shape->GetPositionData());
    const auto* N = reinterpret_cast<const vec3*>(shape->GetNormalData());
    kqAssert(P != nullptr && N != nullptr, kClothSource, __LINE__);
    if (P == nullptr || N == nullptr)
        return;
    // Positions and normals are counted separately, and a binding has to fit both arrays before it
    // is read.
    const uint32_t positionCount = shape->GetVertexCount();
    const uint32_t normalCount = shape->GetNormalCount();
    const auto n = static_cast<uint32_t>(arrTrianglePoint.size());
    // The back side needs the double-sided arrays: a band that is still
    // single-sided shows its front only.
    const bool back = doubleSided && renderEntryCount == 2u * n && renderIndices.size() == 2u * size_t(n);
    const uint32_t front = FrontRenderCount(*pattern);
    const int renderSide = GetRenderSide();
    // The sum is made in 64 bits, so that corner plus offset cannot wrap around and pass as a
    // small index.
    const auto fits = [](const TrianglePoint& b, uint32_t offset, uint32_t count) {
        return b.uiCorner[0] + uint64_t(offset) < count && b.uiCorner[1] + uint64_t(offset) < count &&
               b.uiCorner[2] + uint64_t(offset) < count;
    };
    for (uint32_t i = 0; i < n && i < renderEntryCount; ++i) {
        const TrianglePoint& b = arrTrianglePoint[i];
        // After a remesh a binding may name a vertex the cloth no longer has.
        if (!fits(b, 0, positionCount) || !fits(b, 0, normalCount))
            continue;
        renderPositions[i] = Blend(P, b, 0);
        renderNormals[i] = UnitOrUp(Blend(N, b, 0));
        renderIndices[i] = i;
    }
    if (back) {
        // Without a back copy in the render shape the back lies on the front.
        const uint32_t offset = positionCount >= 2u * front ? front : 0u;
        // Back vertices occupy the second half, n to 2n - 1, with the same bindings as the front.
        // Their normals are the front ones reversed.
        for (uint32_t i = 0; i < n; ++i) {
            const TrianglePoint& b = arrTrianglePoint[i];
            if (!fits(b, offset, positionCount) || !fits(b, 0, normalCount))
                continue;
            renderPositions[n + i] = Blend(P, b, offset);
            renderNormals[n + i] = UnitOrUp(Blend(N, b, 0)) * -1.0f;
            // Listing vertices in reverse order turns the winding, so the triangles face the other
            // way. With n = 3, sides 0 and 1 get 5, 4, 3 from the back copy, while side 2 gets 2,
            // 1, 0 and reuses the front vertices. Other values leave the entries as they were.
            if (renderSide == 0 || renderSide == 1)
                renderIndices[n + i] = 2u * n - i - 1u;
            else if (renderSide == 2)
                renderIndices[n + i] = n - i - 1u;
        }
    }
    InvalidateRenderBuffers();
}

// Hands the offsets to a stitch's own render shape and then makes room for both sides of the band.
// Everything is zeroed, so UpdateFromCloth has to run with doubleSided set before the band shows
// its new shape.
void ThickRegion::SetThicknessOffsets(const float* offsets)
{
    kqAssert(line != nullptr, kClothSource, __LINE__);
    if (line == nullptr)
        return;
    const auto n = static_cast<uint32_t>(arrTrianglePoint.size());
    if (kind == ThickRegionKind::Stitch && matShape != nullptr && !line->HasTrims() && offsets != nullptr) {
        // Since one value is read per render vertex, offsets must hold at least as many values as
        // the shape has vertices.
        if (auto* cloth = dynamic_cast<ClothShape*>(matShape->GetShape())) {
            // The render shape copies one value per vertex; it holds one
            // side or both.
            if (cloth->GetVertexCount() <= 2u * n)
                cloth->SetSurfaceOffsets(offsets);
        }
    }
    // Both halves need 2n entries: UpdateFromCloth checks exactly this size before it fills a back
    // side.
    renderIndices.assign(2u * size_t(n), 0u);
    delete[] renderPositions;
    delete[] renderNormals;
    renderPositions = n > 0 ? new vec3[2u * size_t(n)]() : nullptr;
    renderNormals = n > 0 ? new vec3[2u * size_t(n)]() : nullptr;
    renderEntryCount = n > 0 ? 2u * n : 0u;
    if (vertexBuffers != nullptr)
        DeleteVertexBuffers();
    CreateVertexBuffers();
}

// Gives each cut vertex the texture coordinate its place in the quad calls for. The quad is
// treated as the triangles 0-1-2 and 0-2-3, and the corner coordinates are blended by the weights
// within one of them.
void ThickRegion::ComputeTexCoords(float)
{
    const mat3 world = WorldOf(line);
    std::vector<vec2> uv(baRest.size(), vec2(0.0f, 0.0f));
    for (size_t i = 0; i < baRest.size() && i < quadOfVertex.size(); ++i) {
        // Vertices without a usable quad keep (0,0), so the result still has one entry per vertex.
        if (quadOfVertex[i] >= quads.size())
            continue;
        const ThickRegionQuad& quad = quads[quadOfVertex[i]];
        if (quad.corners.size() != 4 || quad.texCoords.size() != 4)
            continue;
        vec2 c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = LineDetail::Map2D(world, quad.corners[k]);
        const vec2& p = baRest[i];
        const vec2 first[3] = {c[0], c[1], c[2]};
        const vec2 second[3] = {c[0], c[2], c[3]};
        vec3 w1(1.0f, 0.0f, 0.0f);
        vec3 w2(1.0f, 0.0f, 0.0f);
        BarycentricWeights2D(c[0], c[1], c[2], p, w1);
        BarycentricWeights2D(c[0], c[2], c[3], p, w2);
        bool useFirst = false;
        // A vertex just outside both halves goes to the one it misses by less, meaning the larger
        // smallest weight: -0.02 is preferred to -0.3.
        if (InsideConvex(first, 3, p))
            useFirst = true;
        else if (InsideConvex(second, 3, p))
            useFirst = false;
        else
            useFirst = std::min({w1.x, w1.y, w1.z}) > std::min({w2.x, w2.y, w2.z});
        const std::vector<vec2>& t = quad.texCoords;
        vec2 out = useFirst ? t[0] * w1.x + t[1] * w1.y + t[2] * w1.z : t[0] * w2.x + t[2] * w2.y + t[3] * w2.z;
        // Snaps the second coordinate to the band's borders, so 0.995 becomes 1 and 0.004 becomes
        // 0. The first coordinate is left as computed.
        if (std::fabs(out.y) < 0.01f)
            out.y = 0.0f;
        else if (std::fabs(out.y - 1.0f) < 0.01f)
            out.y = 1.0f;
        uv[i] = out;
    }
    ReplaceBuffer(std::move(uv));
}

// Only stitches with a shape of their own export positions. In the other cases the result is null
// and count is not written, so test the pointer first.
vec3* ThickRegion::GetExportPositions(const MeshExportOptions& mapping, uint32_t& count) const
{
    if (kind != ThickRegionKind::Stitch || matShape == nullptr)
        return nullptr;
    return matShape->GetTransformedPositions(mapping, count);
}

void ThickRegion::ApplyStitchMaterial()
{
    if (stitch == nullptr)
        return;
    // The mesh may not exist yet, in which case the material is not applied.
    if (MatMesh* mesh = GetMatMesh(0))
        mesh->SetMaterial(GetMaterial());
}

// A stitch draws with its own shape, while the other kinds use the mesh of the pattern they lie
// on. Changing the returned mesh for those kinds therefore affects the pattern itself.
MatMesh* ThickRegion::GetMatMesh(const unsigned int&)
{
    MatShape* object = kind == ThickRegionKind::Stitch ? matShape : GetPatternRenderMesh();
    return object != nullptr ? object->GetMatMeshOrNull(0) : nullptr;
}

MatShape* ThickRegion::GetPatternRenderMesh() const
{
    const Pattern* pattern = PatternOf(line);
    return pattern != nullptr ? pattern->GetRenderMesh() : nullptr;
}

} // namespace Quilvane
