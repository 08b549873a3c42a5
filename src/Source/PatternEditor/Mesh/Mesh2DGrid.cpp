/*
 * Answers which triangle of the flat mesh holds a point, using padded triangle boxes filed in a
 * grid. RebuildVoxels makes one box record per triangle, chooses a cell size and files the boxes;
 * a query then reads the single bucket of its point, rejects by box and lets TestTriangle decide
 * by barycentric weights. Boxes and grid are derived from baRest and baTri, while the final test
 * reads those arrays directly, so both sides must describe the same positions. FindNearest scans
 * the triangles itself when the lookup fails.
 */
#include "Source/PatternEditor/Mesh/Mesh2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Simulation/Base/PlaneGeometry.h"

namespace Quilvane {

namespace {

// Padding on each side of a box, in mesh units. It keeps a point that lies just outside a
// triangle, yet within the weight tolerance, from being rejected by the box, and gives flat or
// empty boxes a size above zero.
constexpr float kBoxMargin = 0.1f;
constexpr int kGridStep = 10;

float EdgeDistance(const vec2& a, const vec2& b, const vec2& p)
{
    float s = 0.0f;
    const vec2 q = ClosestPointOnSegment2D(a, b, p, s);
    return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
}

// Cells a box covers along one axis under a cell size, as a float (boxes
// may be vast compared with the cell).
double CellSpan(float low, float high, float origin, float cell)
{
    // Both ends count: from 1 to 5 with origin 0 and cell 2 this is floor(2.5) − floor(0.5) + 1 =
    // 3 cells.
    return std::floor((static_cast<double>(high) - origin) / cell) -
           std::floor((static_cast<double>(low) - origin) / cell) + 1.0;
}

} // namespace

bool Mesh2D::TestTriangle(uint32_t t, const vec2& point, float tolerance, vec3& barycentric) const
{
    if (t >= uiTriangleCount || 3 * static_cast<size_t>(t) + 2 >= baTri.size())
        return false;
    const uint32_t* c = &baTri[3 * static_cast<size_t>(t)];
    if (c[0] >= baRest.size() || c[1] >= baRest.size() || c[2] >= baRest.size())
        return false;
    vec3 w;
    if (!BarycentricWeights2D(baRest[c[0]], baRest[c[1]], baRest[c[2]], point, w))
        return false;
    // Weights between −tolerance and 0 become 0.
    for (float* x : {&w.x, &w.y, &w.z}) {
        // With tolerance 1e-6, weights (−5e-7, 0.4, 0.6000005) become (0, 0.4, 0.6000005); their
        // sum now slightly exceeds 1, which the upper limit below allows for.
        if (*x < 0.0f && *x >= -tolerance)
            *x = 0.0f;
    }
    // The weights sum to 1 up to rounding and the snapped tolerance.
    if (w.x < 0.0f || w.y < 0.0f || w.z < 0.0f || w.x + w.y + w.z > 1.0f + tolerance + 1e-6f)
        return false;
    // Written only on a hit, so a failed test leaves the caller's weights as they were.
    barycentric = w;
    return true;
}

void Mesh2D::RebuildVoxels()
{
    arrTriangleBox.clear();
    voxel.Clear();
    if (uiVertexCount2D == 0)
        return;
    // Computed in 64 bits because doubling the count can exceed an int: 1,500,000,000 triangles
    // would ask for 3,000,000,000 and are held at the int maximum.
    const uint64_t request = 2ull * uiTriangleCount;
    voxel.Init(request > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                : static_cast<int>(request),
               kGridStep);
    arrTriangleBox.resize(uiTriangleCount);
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        Mesh2DTriangleBox& box = arrTriangleBox[t];
        box.uiIndex = t;
        // The corners are copied into the record so that ComputeTriangleBoxes can work from any
        // position array; they must be filled before it is called.
        for (int k = 0; k < 3; ++k)
            box.uiCorner[k] = baTri[3 * static_cast<size_t>(t) + k];
        box.uiFlag = 0;
    }
    float cell = ComputeTriangleBoxes(baRest);
    if (!arrTriangleBox.empty()) {
        // The mean box size suits meshes of even triangles. One box vast
        // beside many small ones would be filed in a huge number of cells,
        // so the cell grows until the whole filing stays within a budget.
        float ox = std::numeric_limits<float>::max();
        float oy = std::numeric_limits<float>::max();
        for (const Mesh2DTriangleBox& box : arrTriangleBox) {
            ox = std::min(ox, box.fMinX);
            oy = std::min(oy, box.fMinY);
        }
        // For 1000 boxes the budget is 20,096 cells; the constant part leaves small meshes room
        // for a few large boxes.
        const double budget = 16.0 * static_cast<double>(arrTriangleBox.size()) + 4096.0;
        // A cell of 0 would divide by zero in CellSpan and never grow by doubling, hence the
        // checks in the condition.
        for (int grow = 0; grow < 128 && cell > 0.0f && std::isfinite(cell); ++grow) {
            double cells = 0.0;
            for (const Mesh2DTriangleBox& box : arrTriangleBox) {
                cells += CellSpan(box.fMinX, box.fMaxX, ox, cell) * CellSpan(box.fMinY, box.fMaxY, oy, cell);
                // The total may be partial after this break; it serves only for the comparison
                // with the budget.
                if (cells > budget)
                    break;
            }
            if (cells <= budget)
                break;
            cell *= 2.0f;
        }
    }
    voxel.SetCellSize(cell);
    voxel.InsertTriangleBoxes(arrTriangleBox);
}

float Mesh2D::ComputeTriangleBoxes(const std::vector<vec2>& positions)
{
    if (arrTriangleBox.empty())
        return 0.0f;
    double sum = 0.0;
    for (Mesh2DTriangleBox& box : arrTriangleBox) {
        float minX = std::numeric_limits<float>::max();
        float minY = std::numeric_limits<float>::max();
        float maxX = std::numeric_limits<float>::lowest();
        float maxY = std::numeric_limits<float>::lowest();
        for (uint32_t corner : box.uiCorner) {
            if (corner >= positions.size())
                continue;
            minX = std::min(minX, positions[corner].x);
            minY = std::min(minY, positions[corner].y);
            maxX = std::max(maxX, positions[corner].x);
            maxY = std::max(maxY, positions[corner].y);
        }
        if (minX > maxX) {
            // No corner among the positions: a box of no size at the origin.
            minX = maxX = minY = maxY = 0.0f;
        }
        box.fMinX = minX - kBoxMargin;
        box.fMinY = minY - kBoxMargin;
        box.fMaxX = maxX + kBoxMargin;
        box.fMaxY = maxY + kBoxMargin;
        // Width and height are summed together, hence the division by twice the count: boxes of
        // 2×4 and 6×8 give 20 / 4 = 5. The margins are included.
        sum += (static_cast<double>(box.fMaxX) - box.fMinX) + (static_cast<double>(box.fMaxY) - box.fMinY);
    }
    return static_cast<float>(sum / (2.0 * static_cast<double>(arrTriangleBox.size())));
}

// Moving every vertex and the origin by the same offset leaves each triangle in the same cell
// relative to the origin. A rotation, scaling or uneven move changes the cells and needs
// RebuildVoxels.
void Mesh2D::ShiftGridOrigin(const std::vector<vec2>& positions)
{
    if (voxel.GetBucketCount() == 0 || arrTriangleBox.empty())
        return;
    ComputeTriangleBoxes(positions);
    float ox = std::numeric_limits<float>::max();
    float oy = std::numeric_limits<float>::max();
    for (const Mesh2DTriangleBox& box : arrTriangleBox) {
        ox = std::min(ox, box.fMinX);
        oy = std::min(oy, box.fMinY);
    }
    voxel.SetOrigin2D(ox, oy);
}

bool Mesh2D::Locate(const vec2& point, int32_t& triangle, vec3& barycentric, float tolerance)
{
    // A negative hint means none. When the hint fails, the grid search overwrites it, with −1 on a
    // miss.
    if (triangle >= 0 && static_cast<uint32_t>(triangle) < uiTriangleCount &&
        TestTriangle(static_cast<uint32_t>(triangle), point, tolerance, barycentric))
        return true;
    return FindInGridOrNearest(point, triangle, barycentric, tolerance, false, 0.0f);
}

bool Mesh2D::FindInGrid(const vec2& point, int32_t& triangle, vec3& barycentric, float tolerance) const
{
    return FindInGridOrNearest(point, triangle, barycentric, tolerance, false, 0.0f);
}

bool Mesh2D::FindInGridOrNearest(const vec2& point, int32_t& triangle, vec3& barycentric, float tolerance,
                                 bool fallBack, float fallBackTolerance) const
{
    // Set before the early returns, so every failure reports −1.
    triangle = -1;
    if (voxel.GetBucketCount() == 0 || arrTriangleBox.empty())
        return false;
    const uint32_t bucket = voxel.GetPointBucket(point);
    const uint32_t* entries = voxel.GetBucket(bucket);
    const uint32_t size = voxel.GetBucketSize(bucket);
    for (uint32_t j = 0; j < size; ++j) {
        if (entries[j] >= arrTriangleBox.size())
            continue;
        const Mesh2DTriangleBox& box = arrTriangleBox[entries[j]];
        if (point.x < box.fMinX || point.y < box.fMinY || point.x > box.fMaxX || point.y > box.fMaxY)
            continue;
        // The first hit wins; on an edge shared by two triangles the order of the bucket's entries
        // decides.
        if (TestTriangle(box.uiIndex, point, tolerance, barycentric)) {
            triangle = static_cast<int32_t>(box.uiIndex);
            return true;
        }
    }
    if (!fallBack)
        return false;
    // The box test is left out here, since the point may lie outside every box. Only this bucket
    // is compared, so the result is the nearest of its triangles, not necessarily of the mesh.
    uint32_t nearest = 0;
    float nearestDistance = std::numeric_limits<float>::infinity();
    bool any = false;
    for (uint32_t j = 0; j < size; ++j) {
        if (entries[j] >= arrTriangleBox.size())
            continue;
        const uint32_t t = arrTriangleBox[entries[j]].uiIndex;
        if (t >= uiTriangleCount)
            continue;
        const uint32_t* c = &baTri[3 * static_cast<size_t>(t)];
        if (c[0] >= baRest.size() || c[1] >= baRest.size() || c[2] >= baRest.size())
            continue;
        const float d =
            std::min({EdgeDistance(baRest[c[0]], baRest[c[1]], point), EdgeDistance(baRest[c[1]], baRest[c[2]], point),
                      EdgeDistance(baRest[c[2]], baRest[c[0]], point)});
        if (!any || d < nearestDistance) {
            nearest = t;
            nearestDistance = d;
            any = true;
        }
    }
    // The tolerance applies to weights, not distance: 0.05 on a triangle 20 mm high lets the point
    // lie about 1 mm beyond the edge.
    if (any && TestTriangle(nearest, point, fallBackTolerance, barycentric)) {
        triangle = static_cast<int32_t>(nearest);
        return true;
    }
    return false;
}

float Mesh2D::FindNearest(const vec2& point, int32_t& triangle, vec3& barycentric)
{
    // The incoming triangle serves as the hint for this virtual overload.
    if (Locate(point, triangle, barycentric))
        return 0.0f;
    triangle = -1;
    float best = std::numeric_limits<float>::max();
    // Cost grows with the triangle count, as each edge of each usable triangle is measured.
    for (uint32_t t = 0; t < uiTriangleCount && 3 * static_cast<size_t>(t) + 2 < baTri.size(); ++t) {
        const uint32_t* c = &baTri[3 * static_cast<size_t>(t)];
        if (c[0] >= baRest.size() || c[1] >= baRest.size() || c[2] >= baRest.size())
            continue;
        for (int k = 0; k < 3; ++k) {
            float s = 0.0f;
            const vec2& a = baRest[c[k]];
            const vec2& b = baRest[c[(k + 1) % 3]];
            const vec2 q = ClosestPointOnSegment2D(a, b, point, s);
            const float d = std::sqrt((q.x - point.x) * (q.x - point.x) + (q.y - point.y) * (q.y - point.y));
            if (d < best) {
                best = d;
                triangle = static_cast<int32_t>(t);
                float w[3] = {0.0f, 0.0f, 0.0f};
                // The nearest point lies on edge k, so the opposite corner keeps weight 0. For k =
                // 2 and s = 0.25 the weights are (0.25, 0, 0.75).
                w[k] = 1.0f - s;
                w[(k + 1) % 3] = s;
                barycentric = vec3(w[0], w[1], w[2]);
            }
        }
    }
    return best;
}

} // namespace Quilvane
