/*
 * Checks how an InteractiveMesh sizes its bucket grids, which elements it files in them and how
 * many entries one box leaves behind. Each test builds its own small mesh, allocates or builds a
 * grid through it, then reads the buckets back through the grid's getters. Element kinds are
 * passed as plain numbers: 0 for vertices, 1 for edges, 2 for triangles. Allocation settles the
 * bucket count and step; filing also needs element boxes and a cell size, which the build calls
 * supply and the last test sets by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Simulation/InteractiveMesh.h"

using namespace Quilvane;

namespace {

// Five vertices, three triangles (one with a side of no length), seven
// edges; vertex 4 lies on vertex 3.
void BuildFan(InteractiveMesh& mesh)
{
    // The three triangles have nine sides, but (1, 2) and (1, 3) are each shared by two of them,
    // which leaves seven edges. The tests below depend on these counts.
    const std::vector<float> xyz = {0, 0, 0, 4, 0, 0, 0, 4, 0, 4, 4, 1, 4, 4, 1};
    const std::vector<uint32_t> indices = {0, 1, 2, 2, 1, 3, 3, 1, 4};
    mesh.InitialiseGeometry(5, xyz.data(), 3, 3, indices.data(), 2);
}

// Every element index that some bucket of the grid holds.
std::set<uint32_t> Filed(const Voxel& grid)
{
    // A set drops repeats, so an element filed in several cells appears once. This shows which
    // elements are present, not how often; the last test counts entries itself for that reason.
    std::set<uint32_t> filed;
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        for (uint32_t k = 0; k < grid.GetBucketSize(j); ++k)
            filed.insert(grid.GetBucket(j)[k]);
    return filed;
}

} // namespace

TEST(InteractiveMeshGrids, AllocationsTable)
{
    InteractiveMesh mesh;
    BuildFan(mesh); // 5 vertices, 7 edges, 3 triangles
    struct Row {
        const char* name;
        void (*allocate)(InteractiveMesh&);
        const Voxel& (*grid)(const InteractiveMesh&);
        // 5 vertices give 10 and so 11, 7 edges give 14 and so 13, 3 triangles give 6 and so 7 (5
        // is equally near, the larger is taken).
        uint32_t buckets; // the prime nearest to twice the element count
        uint32_t step;
    };
    const std::vector<Row> rows = {
        {"proximity by triangles", [](InteractiveMesh& m) { m.AllocateProximityGrid(); },
         [](const InteractiveMesh& m) -> const Voxel& { return m.triangleProximityGrid; }, 7, 20},
        {"collision by vertices", [](InteractiveMesh& m) { m.AllocateCollisionGrid(0); },
         [](const InteractiveMesh& m) -> const Voxel& { return m.vertexCollisionGrid; }, 11, 40},
        {"collision by edges", [](InteractiveMesh& m) { m.AllocateCollisionGrid(1); },
         [](const InteractiveMesh& m) -> const Voxel& { return m.edgeCollisionGrid; }, 13, 40},
        {"collision by triangles", [](InteractiveMesh& m) { m.AllocateCollisionGrid(2); },
         [](const InteractiveMesh& m) -> const Voxel& { return m.vertexCollisionGrid; }, 7, 40},
        {"intersection by edges", [](InteractiveMesh& m) { m.AllocateIntersectionGrid(1); },
         [](const InteractiveMesh& m) -> const Voxel& { return m.intersectionGrid; }, 13, 40},
        {"intersection by triangles", [](InteractiveMesh& m) { m.AllocateIntersectionGrid(2); },
         [](const InteractiveMesh& m) -> const Voxel& { return m.intersectionGrid; }, 7, 40},
    };
    // All rows work on one mesh and some share a grid: collision by triangles resizes the vertex
    // grid from 11 buckets to 7. Each row must therefore be checked before the next one allocates.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.allocate(mesh);
        EXPECT_EQ(row.grid(mesh).GetBucketCount(), row.buckets);
        EXPECT_EQ(row.grid(mesh).GetBucketStep(), row.step);
    }

    // Other kinds leave every grid as it was.
    mesh.AllocateIntersectionGrid(0);
    mesh.AllocateIntersectionGrid(3);
    mesh.AllocateCollisionGrid(-1);
    mesh.AllocateCollisionGrid(5);
    // These are the sizes left by the last row that touched each grid.
    EXPECT_EQ(mesh.intersectionGrid.GetBucketCount(), 7u);
    EXPECT_EQ(mesh.vertexCollisionGrid.GetBucketCount(), 7u);
    EXPECT_EQ(mesh.edgeCollisionGrid.GetBucketCount(), 13u);
}

TEST(InteractiveMeshGrids, IntersectionGridLeavesOutEdgesOfNoLength)
{
    InteractiveMesh mesh;
    BuildFan(mesh);
    // The edge (3, 4) has no length.
    uint32_t shortEdge = mesh.uiEdgeCount;
    // The edge count serves as "not found". The search expects the lower vertex first, although
    // triangle (3, 1, 4) runs along this side from 4 to 3.
    for (uint32_t e = 0; e < mesh.uiEdgeCount; ++e) {
        if (mesh.arrInteractiveEdge[e].uiVertex0 == 3 && mesh.arrInteractiveEdge[e].uiVertex1 == 4)
            shortEdge = e;
    }
    ASSERT_LT(shortEdge, mesh.uiEdgeCount);

    mesh.BuildIntersectionGrid(1);
    EXPECT_EQ(mesh.intersectionGrid.GetKind(), 1);
    float mean = 0.0f;
    // Recomputes the mean extent with margin 0.1, the one the expected origin below also uses, so
    // that the cell size can be compared with it.
    mesh.ComputeTriangleBoxes(0.1f, mean);
    EXPECT_FLOAT_EQ(mesh.intersectionGrid.GetCellSize(), 2.0f * mean);
    std::set<uint32_t> expected;
    for (uint32_t e = 0; e < mesh.uiEdgeCount; ++e) {
        if (e != shortEdge)
            expected.insert(e);
    }
    EXPECT_EQ(Filed(mesh.intersectionGrid), expected);
    // The origin is the smallest lower corner of the edge boxes (margin 0.1
    // and thickness 1.5).
    EXPECT_FLOAT_EQ(mesh.intersectionGrid.GetOrigin().x, -1.6f);

    // Rebuilding replaces both kind and contents of the same grid. Triangle 2 has no area, yet it
    // is filed: only edges are left out for having no length.
    mesh.BuildIntersectionGrid(2);
    EXPECT_EQ(mesh.intersectionGrid.GetKind(), 2);
    EXPECT_EQ(Filed(mesh.intersectionGrid), (std::set<uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.intersectionGrid.GetBucketCount(), 7u);
}

// With nothing to average, the mean extent falls back to 10, hence the cell size of 20, and a grid
// for no elements still gets one bucket.
TEST(InteractiveMeshGrids, GridsOfAMeshWithoutTriangles)
{
    InteractiveMesh mesh;
    const std::vector<float> xyz = {0, 0, 0, 1, 0, 0};
    mesh.InitialiseGeometry(2, xyz.data(), 3, 0, nullptr, 1);
    mesh.BuildIntersectionGrid(2);
    // Twice the mean extent of no triangles.
    EXPECT_EQ(mesh.intersectionGrid.GetCellSize(), 20.0f);
    EXPECT_TRUE(Filed(mesh.intersectionGrid).empty());
    mesh.AllocateProximityGrid();
    EXPECT_EQ(mesh.triangleProximityGrid.GetBucketCount(), 1u);
}

TEST(InteractiveMeshGrids, RecordFillsFileEveryCellOfABox)
{
    InteractiveMesh mesh;
    BuildFan(mesh);
    mesh.AllocateCollisionGrid(0);
    // Cells of side 1 make the counts predictable: a box from 0.2 to 0.4 stays in one cell, while
    // one from 0.2 to 1.5 reaches two along each axis.
    mesh.vertexCollisionGrid.SetCellSize(1.0f);
    // A box over 2 × 2 × 2 cells is filed eight times, the others once.
    for (InteractiveVertex& v : mesh.arrInteractiveVertex) {
        v.vBoxMin = vec3(0.2f, 0.2f, 0.2f);
        v.vBoxMax = vec3(0.4f, 0.4f, 0.4f);
    }
    mesh.arrInteractiveVertex[1].vBoxMax = vec3(1.5f, 1.5f, 1.5f);
    mesh.vertexCollisionGrid.InsertVertices(mesh.uiVertexCount, mesh.arrInteractiveVertex);
    EXPECT_EQ(mesh.vertexCollisionGrid.GetKind(), 0);
    uint32_t filedOne = 0, filed = 0;
    for (uint32_t j = 0; j < mesh.vertexCollisionGrid.GetBucketCount(); ++j) {
        for (uint32_t k = 0; k < mesh.vertexCollisionGrid.GetBucketSize(j); ++k) {
            ++filed;
            filedOne += mesh.vertexCollisionGrid.GetBucket(j)[k] == 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(filedOne, 8u);
    // Eight entries for vertex 1 and one for each of the other four. Cells that share a bucket
    // still add separate entries.
    EXPECT_EQ(filed, 12u);

    // A box far larger than the grid is filed once per bucket.
    mesh.arrInteractiveVertex[1].vBoxMax = vec3(1e30f, 1e30f, 1e30f);
    // Each insertion starts from empty buckets; otherwise the eight entries from before would add
    // to this count.
    mesh.vertexCollisionGrid.InsertVertices(mesh.uiVertexCount, mesh.arrInteractiveVertex);
    filedOne = 0;
    for (uint32_t j = 0; j < mesh.vertexCollisionGrid.GetBucketCount(); ++j)
        for (uint32_t k = 0; k < mesh.vertexCollisionGrid.GetBucketSize(j); ++k)
            filedOne += mesh.vertexCollisionGrid.GetBucket(j)[k] == 1 ? 1 : 0;
    EXPECT_EQ(filedOne, mesh.vertexCollisionGrid.GetBucketCount());

    // A box in the last cell of the coordinate range is filed once (the walk
    // over its cells must not wrap around).
    mesh.arrInteractiveVertex[1].vBoxMin = vec3(3e9f, 0.2f, 0.2f);
    // 3e9 cells exceeds the largest signed 32-bit value, 2147483647. Setting all three components
    // also removes the 1e30 left in y and z, so the box is a single point.
    mesh.arrInteractiveVertex[1].vBoxMax = vec3(3e9f, 0.2f, 0.2f);
    mesh.vertexCollisionGrid.InsertVertices(mesh.uiVertexCount, mesh.arrInteractiveVertex);
    filedOne = 0;
    for (uint32_t j = 0; j < mesh.vertexCollisionGrid.GetBucketCount(); ++j)
        for (uint32_t k = 0; k < mesh.vertexCollisionGrid.GetBucketSize(j); ++k)
            filedOne += mesh.vertexCollisionGrid.GetBucket(j)[k] == 1 ? 1 : 0;
    EXPECT_EQ(filedOne, 1u);
}
