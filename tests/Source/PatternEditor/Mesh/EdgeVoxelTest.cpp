// The edge grid: bucket counts, bucket growth and the cells a segment box
// is filed under.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Source/PatternEditor/Mesh/EdgeVoxel.h"

using namespace Quilvane;

namespace {

// Returns a copy of the bucket for the cell that contains the point. Different cells can hash to
// the same bucket, so finding an element here proves it was filed, but an extra element would not
// prove an error.
std::vector<uint32_t> BucketOf(const EdgeVoxel& grid, const vec2& point)
{
    int32_t x = 0, y = 0;
    grid.GetCellCoordinates(point, x, y);
    const uint32_t j = grid.GetBucketIndex(x, y);
    return std::vector<uint32_t>(grid.GetBucket(j), grid.GetBucket(j) + grid.GetBucketSize(j));
}

bool Holds(const std::vector<uint32_t>& bucket, uint32_t element)
{
    return std::find(bucket.begin(), bucket.end(), element) != bucket.end();
}

} // namespace

// When two primes are equally near, the larger is expected: 9 lies between 7 and 11 and gives 11,
// 4096 lies between 4093 and 4099 and gives 4099. The smallest count is 1, which requests of 0 and
// 2 also get, so there is a bucket even for a request of nothing.
TEST(EdgeVoxel, BucketCountIsTheNearestAllowedPrime)
{
    const int requests[][2] = {{0, 1},   {1, 1},   {2, 1},     {6, 7},     {9, 11},     {10, 11},    {20, 19},
                               {25, 23}, {40, 41}, {100, 101}, {200, 199}, {1000, 997}, {4096, 4099}};
    for (const auto& r : requests)
        EXPECT_EQ(Voxel::ChooseBucketCount(r[0]), static_cast<uint32_t>(r[1])) << r[0];

    EdgeVoxel grid;
    grid.Init(10, 4);
    EXPECT_EQ(grid.GetBucketCount(), 11u);
    EXPECT_EQ(grid.GetBucketCapacity(3), 4u);
    grid.Clear();
    EXPECT_EQ(grid.GetBucketCount(), 0u);
    EXPECT_EQ(grid.GetBucketStep(), 0u);
}

TEST(EdgeVoxel, SegmentsGoIntoEveryCellTheirBoxCovers)
{
    EdgeVoxel grid;
    // Seven buckets of two hold 14 entries, so the 28 filed below force at least one bucket to
    // grow. Each box covers 14 cells, more than there are buckets, so a segment can stand in one
    // bucket several times and is counted each time.
    grid.Init(7, 2);
    grid.SetCellSize(2.0f);
    const std::vector<vec2> points = {vec2(0, 0), vec2(10, 0), vec2(10, 10)};
    const std::vector<vec2> minima = {vec2(-1, -1), vec2(9, -1)};
    const std::vector<vec2> maxima = {vec2(11, 1), vec2(11, 11)};
    grid.InsertPolyline(points, minima, maxima);

    EXPECT_EQ(grid.GetKind(), Voxel::KindEdges);
    // The origin comes from the smallest box corner, not from the first point. The upper bound is
    // inclusive: (11 + 1) / 2 = 6 still files the first box in column 6.
    EXPECT_FLOAT_EQ(grid.GetOrigin().x, -1.0f);
    EXPECT_FLOAT_EQ(grid.GetOrigin().y, -1.0f);
    EXPECT_TRUE(Holds(BucketOf(grid, vec2(5, 0)), 0u));
    EXPECT_TRUE(Holds(BucketOf(grid, vec2(10, 5)), 1u));
    EXPECT_TRUE(Holds(BucketOf(grid, vec2(10, 0)), 0u));
    EXPECT_TRUE(Holds(BucketOf(grid, vec2(10, 0)), 1u));
    // Cells 0..6 × 0..1 for the first box and 5..6 × 0..6 for the second:
    // 28 entries in 7 buckets, each grown in whole steps.
    uint32_t total = 0;
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j) {
        total += grid.GetBucketSize(j);
        EXPECT_EQ(grid.GetBucketCapacity(j) % 2u, 0u);
        EXPECT_GE(grid.GetBucketCapacity(j), grid.GetBucketSize(j));
    }
    EXPECT_EQ(total, 28u);

    // A refill replaces the content; a single point inserts nothing.
    grid.InsertPolyline({vec2(0, 0)}, {}, {});
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        EXPECT_EQ(grid.GetBucketSize(j), 0u);
}

TEST(EdgeVoxel, UnusableGridsInsertNothing)
{
    const std::vector<vec2> points = {vec2(0, 0), vec2(1, 0)};
    const std::vector<vec2> minima = {vec2(-1, -1)};
    const std::vector<vec2> maxima = {vec2(2, 1)};

    // Without Init there are no buckets, so a cell has nothing to be reduced modulo.
    EdgeVoxel empty;
    empty.SetCellSize(1.0f);
    empty.InsertPolyline(points, minima, maxima);
    EXPECT_EQ(empty.GetBucketCount(), 0u);

    // A cell size of zero gives no usable cell coordinates, so the buckets exist but must stay
    // empty.
    EdgeVoxel zeroCell;
    zeroCell.Init(5, 5);
    zeroCell.SetCellSize(0.0f);
    zeroCell.InsertPolyline(points, minima, maxima);
    for (uint32_t j = 0; j < zeroCell.GetBucketCount(); ++j)
        EXPECT_EQ(zeroCell.GetBucketSize(j), 0u);
}

TEST(EdgeVoxel, CellsLeftOfTheOriginHashToValidBuckets)
{
    EdgeVoxel grid;
    grid.Init(11, 5);
    grid.SetCellSize(1.0f);
    grid.SetOrigin2D(0.0f, 0.0f);
    int32_t x = 0, y = 0;
    grid.GetCellCoordinates(vec2(-3.5f, -0.5f), x, y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 0); // truncated toward zero
    // 33·(−3) + 0 + 5859909 in unsigned arithmetic.
    EXPECT_EQ(grid.GetBucketIndex(x, y), (5859909u - 99u) % 11u);
    // 33 times this x is far outside 32 bits. Unsigned arithmetic wraps, and the remainder stays
    // within 0 to 10, where a signed one could be negative and index before the first bucket.
    EXPECT_LT(grid.GetBucketIndex(-2000000000, -7), 11u);
}
