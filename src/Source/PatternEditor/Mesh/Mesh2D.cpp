/*
 * A flat triangle mesh is stored here as rest positions and corner indices, with optional
 * per-vertex texture coordinates, triangle points and quads. Loading from a triangulation or
 * another mesh checks the input before writing, so refused input leaves the mesh unchanged. The
 * quad edge and quad triangle lists are derived from baQuad by BuildQuadEdges, which has to run
 * again whenever the quads change. Welding renumbers the vertices and carries the faces and
 * matching per-vertex arrays along.
 */
#include "Source/PatternEditor/Mesh/Mesh2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Mesh/Triangulator.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/Mesh2D";

// Welding: vertices closer than this (mm, and in u, v) are one vertex; the
// point grid's cell is much larger, so the cell of a vertex and its eight
// neighbours hold every candidate.
constexpr float kWeldTolerance = 1e-5f;
constexpr float kWeldCellSize = 0.01f;
constexpr int kGridStep = 10;

int RequestedBuckets(uint32_t triangleCount)
{
    // Doubled in 64 bits and capped: 1,500,000,000 triangles would ask for 3,000,000,000 buckets,
    // more than an int holds.
    const uint64_t request = 2ull * triangleCount;
    return request > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                            : static_cast<int>(request);
}

bool Closer(const vec2& a, const vec2& b, float tolerance)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // Points exactly the tolerance apart are not close.
    return std::sqrt(dx * dx + dy * dy) < tolerance;
}

} // namespace

Mesh2D::Mesh2D()
{
    Reset();
}

Mesh2D::Mesh2D(const TriangulateIO& triangulation, const bool* flip)
{
    Reset();
    SetFromTriangulation(triangulation, flip);
}

Mesh2D::Mesh2D(std::vector<vec2> rest, std::vector<uint32_t> triangles)
{
    Reset();
    // Every index must name a point and the counts must fit in 32 bits. Refused input leaves the
    // empty mesh that Reset made.
    const bool fits =
        triangles.size() % 3 == 0 && rest.size() <= std::numeric_limits<uint32_t>::max() &&
        triangles.size() / 3 <= std::numeric_limits<uint32_t>::max() &&
        std::all_of(triangles.begin(), triangles.end(), [&rest](uint32_t index) { return index < rest.size(); });
    KQ_ASSERT(fits);
    if (!fits)
        return;
    uiVertexCount2D = static_cast<uint32_t>(rest.size());
    uiTriangleCount = static_cast<uint32_t>(triangles.size() / 3);
    baRest = std::move(rest);
    baTri = std::move(triangles);
}

Mesh2D::~Mesh2D() = default;

void Mesh2D::UpdateTextureCoordinates(int* option) {}

void Mesh2D::SetQuadMesh(bool quad)
{
    bQuadMesh = quad;
}

QStringList Mesh2D::GetMeshTypeNames() const
{
    return {QCoreApplication::translate("Mesh2D", "Triangle"), QCoreApplication::translate("Mesh2D", "Quad")};
}

bool Mesh2D::Locate(const vec2& point, int32_t& triangle, vec3& barycentric)
{
    return Locate(point, triangle, barycentric, 1e-6f);
}

void Mesh2D::Reset()
{
    // FreeBuffers does not touch arrTrianglePoint, arrTriangleBox or the voxel, so they are
    // emptied separately below.
    FreeBuffers();
    arrTrianglePoint.clear();
    SetQuadMesh(false);
    if (Library::GetInstance()->GetQuadMeshPreference())
        SetQuadMesh(true);
    arrTriangleBox.clear();
    voxel.Clear();
}

void Mesh2D::FreeBuffers()
{
    // The counts go with the arrays, so no count ever names storage that is
    // not there.
    baTri.clear();
    // Clearing a vector keeps its capacity; shrink_to_fit asks for the memory to be given back.
    baTri.shrink_to_fit();
    baRest.clear();
    baRest.shrink_to_fit();
    baTex.clear();
    baTex.shrink_to_fit();
    uiTriangleCount = 0;
    uiVertexCount2D = 0;
    ClearQuads();
}

void Mesh2D::ClearQuads()
{
    uiQuadCount = 0;
    uiQuadTriangleCount = 0;
    baQuad.clear();
    baQuad.shrink_to_fit();
    baQuadEdge.clear();
    baQuadEdge.shrink_to_fit();
    baQuadTriangle.clear();
    baQuadTriangle.shrink_to_fit();
}

void Mesh2D::SetFromTriangulation(const TriangulateIO& triangulation, const bool* flip)
{
    // Negative counts are taken as 0.
    const int pointCount = std::max(triangulation.numberofpoints, 0);
    const int triangleCount = std::max(triangulation.numberoftriangles, 0);
    // This is the stride of the triangle list. With 6 corners, triangle 2 starts at entry 12, and
    // its first three entries are used.
    const int corners = triangulation.numberofcorners >= 3 ? triangulation.numberofcorners : 3;
    bool fits = (pointCount == 0 || triangulation.pointlist != nullptr) &&
                (triangleCount == 0 || triangulation.trianglelist != nullptr);
    // The product is formed in 64 bits, since 500,000,000 triangles of 6 corners exceed an int.
    // The walk stops at the first bad index.
    for (int64_t i = 0; fits && i < static_cast<int64_t>(triangleCount) * corners; ++i) {
        // Entries past the third corner are not read later, so their values are not checked.
        if (i % corners < 3)
            fits = triangulation.trianglelist[i] >= 0 && triangulation.trianglelist[i] < pointCount;
    }
    KQ_ASSERT(fits);
    if (!fits)
        return;
    const bool reverse = flip != nullptr && *flip;

    // The new arrays are built aside and moved in at the end; coordinates are narrowed from double
    // to float.
    std::vector<vec2> rest(static_cast<size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i)
        rest[i] = vec2(static_cast<float>(triangulation.pointlist[2 * i]),
                       static_cast<float>(triangulation.pointlist[2 * i + 1]));
    std::vector<uint32_t> triangles(3 * static_cast<size_t>(triangleCount));
    for (int t = 0; t < triangleCount; ++t) {
        // Reversing swaps the last two corners, so (4, 7, 9) becomes (4, 9, 7): the winding turns
        // while the first corner stays.
        const int* c = triangulation.trianglelist + static_cast<size_t>(t) * corners;
        triangles[3 * t] = static_cast<uint32_t>(c[0]);
        triangles[3 * t + 1] = static_cast<uint32_t>(reverse ? c[2] : c[1]);
        triangles[3 * t + 2] = static_cast<uint32_t>(reverse ? c[1] : c[2]);
    }

    uiVertexCount2D = static_cast<uint32_t>(pointCount);
    uiTriangleCount = static_cast<uint32_t>(triangleCount);
    baRest = std::move(rest);
    baTri = std::move(triangles);
    // Per-vertex data of another vertex count, and quads that name vertices
    // no longer there, would break the mesh's counts.
    if (!baTex.empty() && baTex.size() != uiVertexCount2D)
        baTex.clear();
    if (!arrTrianglePoint.empty() && arrTrianglePoint.size() != uiVertexCount2D)
        arrTrianglePoint.clear();
    if (std::any_of(baQuad.begin(), baQuad.end(), [this](uint32_t q) { return q >= uiVertexCount2D; }))
        ClearQuads();
}

void Mesh2D::CopyFrom(const Mesh2D* source)
{
    if (source == nullptr || source == this)
        return;
    // The source's counts must match its arrays, and this is settled before the first write.
    const bool fits = source->baTri.size() == 3 * static_cast<size_t>(source->uiTriangleCount) &&
                      source->baRest.size() == source->uiVertexCount2D;
    KQ_ASSERT(fits);
    if (!fits)
        return;
    uiVertexCount2D = source->uiVertexCount2D;
    uiTriangleCount = source->uiTriangleCount;
    baRest = source->baRest;
    baTri = source->baTri;
    baTex = source->baTex;
    ClearQuads();
    if (source->uiQuadCount > 0) {
        uiQuadCount = source->uiQuadCount;
        baQuad = source->baQuad;
        // The edge and triangle lists are rebuilt from the copied quads instead of being copied,
        // so they agree with baQuad.
        BuildQuadEdges();
    }
    arrTrianglePoint = source->arrTrianglePoint;
}

void Mesh2D::CopyPlaced(Mesh2D& target, const Mesh2D& source, const vec2& offset, const vec2& pivot, bool mirror)
{
    if (&target == &source) {
        // Placing a mesh over itself: only the positions move.
        if (mirror) {
            // CopyMirrored accepts the mesh itself as source, because it reads each element before
            // overwriting it.
            target.CopyMirrored(source, pivot, offset);
        } else {
            for (vec2& p : target.baRest)
                p = vec2(p.x + offset.x, p.y + offset.y);
        }
        return;
    }
    target.uiTriangleCount = source.uiTriangleCount;
    target.baTri = source.baTri;
    target.uiVertexCount2D = source.uiVertexCount2D;
    // Counts and array sizes have to equal the source's before CopyMirrored is called, as it
    // refuses meshes of different size.
    target.baRest.resize(source.uiVertexCount2D);
    // Texture coordinates of the target survive when the vertex count stays the same; they are not
    // taken from the source.
    if (!target.baTex.empty() && target.baTex.size() != target.uiVertexCount2D)
        target.baTex.clear();
    if (!target.arrTrianglePoint.empty() && target.arrTrianglePoint.size() != target.uiVertexCount2D)
        target.arrTrianglePoint.clear();
    // The target's old quads refer to the vertices being replaced.
    target.ClearQuads();
    if (mirror) {
        target.CopyMirrored(source, pivot, offset);
        return;
    }
    for (uint32_t i = 0; i < source.uiVertexCount2D; ++i)
        target.baRest[i] = vec2(source.baRest[i].x + offset.x, source.baRest[i].y + offset.y);
}

void Mesh2D::CopyMirrored(const Mesh2D& source, const vec2& pivot, const vec2& offset)
{
    const bool fits = source.uiTriangleCount == uiTriangleCount && source.uiVertexCount2D == uiVertexCount2D &&
                      source.baTri.size() == baTri.size() && source.baRest.size() == baRest.size();
    KQ_ASSERT(fits);
    if (!fits)
        return;
    // Mirroring reverses the winding of a triangle, so its second and third corners are swapped to
    // restore it.
    for (size_t t = 0; t + 2 < baTri.size(); t += 3) {
        // Read before writing: the source may be this mesh.
        const uint32_t a = source.baTri[t];
        const uint32_t b = source.baTri[t + 1];
        const uint32_t c = source.baTri[t + 2];
        baTri[t] = a;
        baTri[t + 1] = c;
        baTri[t + 2] = b;
    }
    for (size_t i = 0; i < baRest.size(); ++i) {
        const vec2 p = source.baRest[i];
        // Reflects x about the vertical line through the pivot, then shifts: pivot 10, x 3 and
        // offset 5 give 20 - 3 + 5 = 22. The pivot's y plays no part.
        baRest[i] = vec2(2.0f * pivot.x - p.x + offset.x, p.y + offset.y);
    }
}

void Mesh2D::SetRestPositions(const std::vector<vec2>& positions)
{
    KQ_ASSERT(positions.size() == uiVertexCount2D);
    if (positions.size() != uiVertexCount2D)
        return;
    baRest = positions;
}

void Mesh2D::ReplaceBuffer(std::vector<vec2>&& textureCoordinates)
{
    // Moving a vector into itself would leave its contents unspecified.
    if (&textureCoordinates == &baTex)
        return;
    // An empty vector is accepted and removes the texture coordinates.
    KQ_ASSERT(textureCoordinates.empty() || textureCoordinates.size() == uiVertexCount2D);
    if (!textureCoordinates.empty() && textureCoordinates.size() != uiVertexCount2D)
        return;
    baTex = std::move(textureCoordinates);
}

void Mesh2D::MirrorTextureU()
{
    for (vec2& uv : baTex)
        uv.x = -uv.x;
}

void Mesh2D::BuildQuadEdges()
{
    // Both derived lists are emptied first, so the early returns below cannot leave entries of
    // former quads.
    baQuadEdge.clear();
    baQuadTriangle.clear();
    uiQuadTriangleCount = 0;
    if (uiQuadCount == 0)
        return;
    KQ_ASSERT(baQuad.size() == 4 * static_cast<size_t>(uiQuadCount));
    if (baQuad.size() != 4 * static_cast<size_t>(uiQuadCount))
        return;
    // Each quad takes 8 entries, four edges of two vertex indices.
    baQuadEdge.resize(8 * static_cast<size_t>(uiQuadCount));
    for (uint32_t k = 0; k < uiQuadCount; ++k) {
        const uint32_t* q = &baQuad[4 * static_cast<size_t>(k)];
        uint32_t* e = &baQuadEdge[8 * static_cast<size_t>(k)];
        // A triangle among the quads is stored with its third corner repeated as the fourth.
        const bool triangle = q[3] == q[2];
        const uint32_t last = triangle ? q[2] : q[3];
        e[0] = q[0];
        e[1] = q[1];
        e[2] = q[1];
        e[3] = q[2];
        e[4] = q[2];
        // Quad (1, 2, 3, 4) gives the edges 1-2, 2-3, 3-4, 4-1. Triangle (5, 6, 7, 7) gives 5-6,
        // 6-7, 7-5 and 7-5 again, so the closing edge is doubled and the stride stays 8.
        e[5] = triangle ? q[0] : q[3];
        e[6] = last;
        e[7] = q[0];
        if (triangle)
            ++uiQuadTriangleCount;
    }
    if (uiQuadTriangleCount == 0)
        return;
    baQuadTriangle.reserve(3 * static_cast<size_t>(uiQuadTriangleCount));
    // A second pass, because the count from the first one lets the list be reserved at its exact
    // size.
    for (uint32_t k = 0; k < uiQuadCount; ++k) {
        const uint32_t* q = &baQuad[4 * static_cast<size_t>(k)];
        if (q[3] == q[2])
            baQuadTriangle.insert(baQuadTriangle.end(), {q[0], q[1], q[2]});
    }
    KQ_ASSERT(baQuadTriangle.size() == 3 * static_cast<size_t>(uiQuadTriangleCount));
}

const uint32_t* Mesh2D::GetQuadMesh() const
{
    // The pointer goes into the vector's own storage, so it holds only until the quads are next
    // changed.
    return uiQuadCount > 0 ? baQuad.data() : nullptr;
}

const uint32_t* Mesh2D::GetQuadEdges() const
{
    return uiQuadCount > 0 ? baQuadEdge.data() : nullptr;
}

const uint32_t* Mesh2D::GetQuadTriangles() const
{
    // Also null when there are quads but none of them is a triangle.
    return uiQuadCount > 0 && !baQuadTriangle.empty() ? baQuadTriangle.data() : nullptr;
}

void Mesh2D::WeldCoincidentVertices(std::vector<int>* perVertex)
{
    if (uiVertexCount2D == 0)
        return;
    const uint32_t n = uiVertexCount2D;
    // With texture coordinates present, vertices must agree in them as well. Two at one position
    // but with different u, v stay separate.
    const bool withTexture = baTex.size() == n;

    Mesh2DVoxel grid;
    grid.Init(RequestedBuckets(uiTriangleCount), kGridStep);
    grid.SetCellSize(kWeldCellSize);
    grid.InsertPoints(n, baRest.data());

    // -1 marks a vertex without a group; 64 bits leave room for it beside the full range of 32-bit
    // indices.
    std::vector<int64_t> newIndex(n, -1);
    int64_t next = 0;
    std::vector<uint32_t> buckets;
    for (uint32_t i = 0; i < n; ++i) {
        if (newIndex[i] != -1)
            continue;
        // Groups are numbered in the order of their first vertices, so the welded mesh keeps the
        // vertices' relative order by first vertex.
        const int64_t group = next++;
        newIndex[i] = group;
        // Two points within the tolerance may lie on either side of a cell
        // border: the eight neighbouring cells hold candidates too.
        int32_t cx, cy;
        grid.GetCellCoordinates(baRest[i], cx, cy);
        buckets.clear();
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                // Added as unsigned values, because stepping past the end of the int32_t range
                // would be undefined for signed ones.
                const auto x = static_cast<int32_t>(static_cast<uint32_t>(cx) + static_cast<uint32_t>(dx));
                const auto y = static_cast<int32_t>(static_cast<uint32_t>(cy) + static_cast<uint32_t>(dy));
                const uint32_t bucket = grid.GetBucketIndex(x, y);
                // Several of the nine cells can share a bucket, which then needs scanning just
                // once.
                if (std::find(buckets.begin(), buckets.end(), bucket) == buckets.end())
                    buckets.push_back(bucket);
            }
        }
        for (uint32_t bucket : buckets) {
            const uint32_t* entries = grid.GetBucket(bucket);
            const uint32_t size = grid.GetBucketSize(bucket);
            for (uint32_t j = 0; j < size; ++j) {
                const uint32_t d = entries[j];
                // Closeness is measured to the group's first vertex, not along a chain: at 0,
                // 0.8e-5 and 1.6e-5 in index order, the first two weld and the third starts its
                // own group. Skipping d <= i also means that a first vertex is never moved to
                // another group, so no group ends up empty.
                if (d <= i || !Closer(baRest[d], baRest[i], kWeldTolerance))
                    continue;
                if (withTexture && !Closer(baTex[d], baTex[i], kWeldTolerance))
                    continue;
                // A vertex within reach of two first vertices ends in the later group, since this
                // overwrites the earlier number.
                newIndex[d] = group;
            }
        }
    }

    const auto count = static_cast<size_t>(next);
    std::vector<vec2> rest(count);
    std::vector<vec2> tex(withTexture ? count : 0);
    // Optional arrays take part only if they have one entry per vertex.
    const bool withPoints = arrTrianglePoint.size() == n;
    std::vector<TrianglePoint> points(withPoints ? count : 0);
    const bool withValues = perVertex != nullptr && perVertex->size() == n;
    std::vector<int> values(withValues ? count : 0);
    // Members are written in ascending order, so a group keeps the data of its highest-numbered
    // vertex.
    for (uint32_t i = 0; i < n; ++i) {
        KQ_ASSERT(newIndex[i] >= 0);
        const auto k = static_cast<size_t>(newIndex[i]);
        rest[k] = baRest[i];
        if (withTexture)
            tex[k] = baTex[i];
        if (withPoints)
            points[k] = arrTrianglePoint[i];
        if (withValues)
            values[k] = (*perVertex)[i];
    }
    // The triangle count does not change: a triangle whose corners were welded together stays in
    // the list with a repeated index.
    for (uint32_t& index : baTri)
        index = static_cast<uint32_t>(newIndex[index]);
    // Quads follow the triangles, so no face names a vertex that is gone.
    if (uiQuadCount > 0) {
        for (uint32_t& index : baQuad)
            index = static_cast<uint32_t>(newIndex[index]);
        // Welding may join the third and fourth corner of a quad, which turns it into a triangle,
        // so the derived lists must be made anew.
        BuildQuadEdges();
    }
    // The count and arrays are replaced last, because the loops above still read them in the old
    // numbering.
    uiVertexCount2D = static_cast<uint32_t>(count);
    baRest = std::move(rest);
    if (withTexture)
        baTex = std::move(tex);
    else
        baTex.clear();
    if (withPoints)
        arrTrianglePoint = std::move(points);
    else
        arrTrianglePoint.clear();
    // A list of the wrong length is left untouched.
    if (withValues)
        *perVertex = std::move(values);
}

bool Quadrangulate(Mesh2D& target, int pointCount, const double* points, int triangleCount, const int* triangles,
                   int segmentCount, const int* segments, const int* segmentFlags)
{
    // Until the quad remesher is built the mesh keeps the triangulation.
    if (pointCount < 0 || triangleCount < 0 || (pointCount > 0 && points == nullptr) ||
        (triangleCount > 0 && triangles == nullptr))
        return false;
    // Zeroed so that the fields not set here are null or 0. The const_casts below are sound
    // because SetFromTriangulation reads the arrays without writing to them.
    TriangulateIO io{};
    io.numberofpoints = pointCount;
    io.pointlist = const_cast<double*>(points);
    io.numberoftriangles = triangleCount;
    io.numberofcorners = 3;
    io.trianglelist = const_cast<int*>(triangles);
    const bool flip = false;
    // Needed first, as SetFromTriangulation would keep old quads whose indices happen to fit the
    // new vertex count.
    target.ClearQuads();
    target.SetFromTriangulation(io, &flip);
    // The result is false here too, so it does not tell a caller whether the target was changed.
    return false;
}

} // namespace Quilvane
