#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Mesh.h"
#include "Simulation/Voxel.h"

using namespace Quilvane;

namespace {

bool BucketHolds(const Voxel& grid, uint32_t bucket, uint32_t element)
{
    const uint32_t* b = grid.GetBucket(bucket);
    return std::find(b, b + grid.GetBucketSize(bucket), element) != b + grid.GetBucketSize(bucket);
}

} // namespace

TEST(Voxel3D, TrianglesAreFiledInEveryCellOfTheirBox)
{
    // Two unit right triangles, one at the origin in z = 0, one standing at x = 3.
    const std::vector<float> pos = {0, 0, 0, 1, 0, 0, 0, 1, 0, 3, 0, 0, 3, 1, 0, 3, 0, 1};
    const std::vector<uint32_t> tri = {0, 1, 2, 3, 4, 5};
    Voxel grid;
    ASSERT_TRUE(grid.BuildFromTrianglesAutoCell(4, 20, 6, 2, pos.data(), tri.data(), 0.0f));
    EXPECT_EQ(grid.GetKind(), Voxel::KindTriangles);
    EXPECT_EQ(grid.GetBucketCount(), Voxel::ChooseBucketCount(4));
    EXPECT_EQ(grid.GetBucketStep(), 20u);
    // Extents (1 + 1 + 0 + 0 + 1 + 1) / 6.
    EXPECT_FLOAT_EQ(grid.GetCellSize(), 4.0f / 6.0f);
    EXPECT_FLOAT_EQ(grid.GetOrigin().x, 0.0f);
    EXPECT_FLOAT_EQ(grid.GetOrigin().z, 0.0f);

    int32_t x, y, z;
    grid.GetCellCoordinates3D(vec3(3.0f, 1.0f, 1.0f), x, y, z);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 1);
    // Triangle 0 covers cells x, y in [0, 1], z = 0; triangle 1 x = 4, y, z in [0, 1].
    for (int32_t cx = 0; cx <= 1; ++cx)
        for (int32_t cy = 0; cy <= 1; ++cy)
            EXPECT_TRUE(BucketHolds(grid, grid.GetBucketIndex3D(cx, cy, 0), 0));
    for (int32_t cy = 0; cy <= 1; ++cy)
        for (int32_t cz = 0; cz <= 1; ++cz)
            EXPECT_TRUE(BucketHolds(grid, grid.GetBucketIndex3D(4, cy, cz), 1));
    // The hash wraps in unsigned 32 bits.
    const uint32_t h = 2376512323u * 4u - 669632447u * 1u - 887442657u * 1u;
    EXPECT_EQ(grid.GetBucketIndex3D(4, 1, 1), h % grid.GetBucketCount());
}

TEST(Voxel3D, RefusesTinyTrianglesAndSurvivesOddInput)
{
    const std::vector<float> tiny = {0, 0, 0, 1e-6f, 0, 0, 0, 1e-6f, 0};
    const std::vector<uint32_t> tri = {0, 1, 2};
    Voxel grid;
    EXPECT_FALSE(grid.BuildFromTrianglesAutoCell(2, 20, 3, 1, tiny.data(), tri.data(), 0.0f));
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        EXPECT_EQ(grid.GetBucketSize(j), 0u);
    // A margin widens every box: the same triangles now make a grid.
    EXPECT_TRUE(grid.BuildFromTrianglesAutoCell(2, 20, 3, 1, tiny.data(), tri.data(), 1e-3f));

    // A corner beyond the vertex count is filed nowhere rather than read.
    const std::vector<float> pos = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::vector<uint32_t> bad = {0, 1, 2, 0, 1, 9};
    ASSERT_TRUE(grid.BuildFromTrianglesAutoCell(4, 20, 3, 2, pos.data(), bad.data(), 0.0f));
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        EXPECT_FALSE(BucketHolds(grid, j, 1));

    // One huge triangle among many small ones lands in every bucket instead
    // of walking billions of cells.
    std::vector<float> mixed;
    std::vector<uint32_t> idx;
    for (uint32_t t = 0; t < 100; ++t) {
        const float o = static_cast<float>(t);
        mixed.insert(mixed.end(), {o, 0, 0, o + 0.01f, 0, 0, o, 0.01f, 0.01f});
        idx.insert(idx.end(), {3 * t, 3 * t + 1, 3 * t + 2});
    }
    mixed.insert(mixed.end(), {0, 0, 0, 1e5f, 0, 0, 0, 1e5f, 1e5f});
    idx.insert(idx.end(), {300, 301, 302});
    ASSERT_TRUE(grid.BuildFromTrianglesAutoCell(202, 20, 303, 101, mixed.data(), idx.data(), 0.0f));
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        EXPECT_TRUE(BucketHolds(grid, j, 100));
}

TEST(Voxel3D, BuildsTakeTheGivenOrTheMeanCellSize)
{
    // Two triangles in z = 0 whose boxes, grown by 0.5, measure 2 × 2 × 1:
    // mean extent (2 + 2 + 1) / 3. Without the margin in z, 4/3 as below.
    const std::vector<vec3> pos = {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0),
                                   vec3(5, 5, 0), vec3(6, 5, 0), vec3(5, 6, 0)};
    const std::vector<uint32_t> tri = {0, 1, 2, 3, 4, 5};
    Voxel grown;
    ASSERT_TRUE(grown.BuildFromTrianglesAutoCell(4, 20, 2, pos.data(), tri.data(), 0.5f));
    EXPECT_FLOAT_EQ(grown.GetCellSize(), 5.0f / 3.0f);
    EXPECT_FLOAT_EQ(grown.GetOrigin().x, -0.5f);
    EXPECT_FLOAT_EQ(grown.GetOrigin().z, -0.5f);

    // Boxes of extents (2, 2, 0): 4/3.
    const std::vector<vec3> wide = {vec3(0, 0, 0), vec3(2, 0, 0), vec3(0, 2, 0)};
    Voxel flat;
    ASSERT_TRUE(flat.BuildFromTrianglesAutoCell(4, 20, 1, wide.data(), tri.data(), 0.0f));
    EXPECT_FLOAT_EQ(flat.GetCellSize(), 4.0f / 3.0f);

    Voxel given;
    ASSERT_TRUE(given.BuildFromTriangles(4, 20, 2, pos.data(), tri.data(), 0.25f, 0.0f));
    EXPECT_EQ(given.GetCellSize(), 0.25f);
    EXPECT_EQ(given.GetKind(), Voxel::KindTriangles);

    // Too small: false, buckets made but empty, cell size and kind unchanged.
    const std::vector<vec3> dot = {vec3(1, 1, 1), vec3(1, 1, 1), vec3(1, 1, 1)};
    Voxel tiny;
    tiny.SetCellSize(7.0f);
    EXPECT_FALSE(tiny.BuildFromTriangles(6, 20, 1, dot.data(), tri.data(), 3.0f, 0.0f));
    EXPECT_EQ(tiny.GetBucketCount(), 7u);
    EXPECT_EQ(tiny.GetCellSize(), 7.0f);
    for (uint32_t j = 0; j < tiny.GetBucketCount(); ++j)
        EXPECT_EQ(tiny.GetBucketSize(j), 0u);
}

TEST(Voxel3D, BuildFromMeshBoundsCornersByTheVertexCount)
{
    Mesh mesh;
    mesh.SetGeometry({vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1)}, {0, 1, 2, 0, 1, 3});
    Voxel grid;
    ASSERT_TRUE(grid.BuildFromMesh(2 * 2, 20, mesh, 0.0f));
    EXPECT_EQ(grid.GetBucketCount(), 5u);
    uint32_t entries = 0;
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        entries += grid.GetBucketSize(j);
    EXPECT_GE(entries, 2u);

    // A corner the mesh does not have leaves its triangle out.
    mesh.arrIndex[5] = 9;
    Voxel partial;
    ASSERT_TRUE(partial.BuildFromMesh(4, 20, mesh, 0.0f));
    for (uint32_t j = 0; j < partial.GetBucketCount(); ++j)
        EXPECT_FALSE(BucketHolds(partial, j, 1));
}
