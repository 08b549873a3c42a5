// The voxel grid: bucket counts, growth of buckets, the cells and buckets of
// points, the record fills and the scan along a grid line.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Voxel.h"

using namespace Quilvane;

namespace {

// The fields the fills read of a record.
struct BoxRecord {
    vec3 vBoxMin;
    vec3 vBoxMax;
};

BoxRecord Box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return {vec3(x0, y0, z0), vec3(x1, y1, z1)};
}

uint32_t Occurrences(const Voxel& grid, uint32_t bucket, uint32_t element)
{
    const uint32_t* b = grid.GetBucket(bucket);
    return static_cast<uint32_t>(std::count(b, b + grid.GetBucketSize(bucket), element));
}

uint32_t TotalEntries(const Voxel& grid)
{
    uint32_t n = 0;
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        n += grid.GetBucketSize(j);
    return n;
}

// A grid of `buckets` with cell size 1 and the origin at 0.
Voxel UnitGrid(int buckets, int step)
{
    Voxel grid(buckets, step);
    grid.SetCellSize(1.0f);
    return grid;
}

} // namespace

TEST(Voxel, PrimeBucketCountsAndFirstCapacity)
{
    const int table[][2] = {{0, 1},     {1, 1},      {2, 1},       {3, 5},   {4, 5},   {6, 7},
                            {9, 11},    {10, 11},    {20, 19},     {25, 23}, {40, 41}, {100, 101},
                            {200, 199}, {1000, 997}, {4096, 4099}, {-7, 1},  {49, 47}, {121, 127}};
    for (const auto& row : table) {
        const Voxel grid(row[0], 20);
        EXPECT_EQ(grid.GetBucketCount(), static_cast<uint32_t>(row[1])) << "request " << row[0];
    }
    Voxel grid(40, 40);
    EXPECT_EQ(grid.GetBucketCount(), 41u);
    EXPECT_EQ(grid.GetBucketStep(), 40u);
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j) {
        EXPECT_EQ(grid.GetBucketCapacity(j), 40u);
        EXPECT_EQ(grid.GetBucketSize(j), 0u);
    }
    grid.Clear();
    EXPECT_EQ(grid.GetBucketCount(), 0u);
    EXPECT_EQ(grid.GetBucketStep(), 0u);
    const Voxel empty;
    EXPECT_EQ(empty.GetBucketCount(), 0u);
}

TEST(Voxel, BucketsGrowOneStepAtEachMultipleOfTheStep)
{
    // One bucket: every point lands in it.
    Voxel grid = UnitGrid(1, 2);
    std::vector<vec2> points;
    const std::vector<uint32_t> capacities = {2, 2, 4, 4, 6};
    for (size_t n = 1; n <= capacities.size(); ++n) {
        points.push_back(vec2(static_cast<float>(n), 0.0f));
        grid.InsertPoints2D(static_cast<uint32_t>(points.size()), points.data());
        EXPECT_EQ(grid.GetBucketSize(0), n);
        EXPECT_EQ(grid.GetBucketCapacity(0), capacities[n - 1]) << n << " entries";
    }
    // A refill keeps the arrays and empties them, then grows again at each
    // multiple of the step, whatever room the bucket had.
    grid.InsertPoints2D(3, points.data());
    EXPECT_EQ(grid.GetBucketSize(0), 3u);
    EXPECT_EQ(grid.GetBucketCapacity(0), 4u);

    // Steps that are not powers of two: room for the next whole step.
    for (const uint32_t step : {1u, 3u, 7u, 20u}) {
        Voxel stepped = UnitGrid(1, static_cast<int>(step));
        std::vector<vec2> filed;
        for (uint32_t n = 1; n <= 3 * step + 1; ++n) {
            filed.push_back(vec2(static_cast<float>(n), 0.0f));
            stepped.InsertPoints2D(n, filed.data());
            EXPECT_EQ(stepped.GetBucketCapacity(0), step * ((n + step - 1) / step)) << "step " << step << ", " << n;
        }
    }
}

TEST(Voxel, SpaceAndPlaneFillsTakeTurnsOnOneGrid)
{
    // One bucket with a step of 2: the 3D fills keep the appends' growth
    // rule although they file into one array of their own.
    Voxel grid = UnitGrid(1, 2);
    std::vector<BoxRecord> boxes;
    const auto entries = [&grid] {
        return std::vector<uint32_t>(grid.GetBucket(0), grid.GetBucket(0) + grid.GetBucketSize(0));
    };
    const std::vector<uint32_t> capacities = {2, 2, 4, 4, 6};
    for (uint32_t n = 1; n <= capacities.size(); ++n) {
        const float x = static_cast<float>(n);
        boxes.push_back(Box(x, 0.0f, 0.0f, x, 0.0f, 0.0f));
        grid.InsertVertices(n, boxes);
        EXPECT_EQ(grid.GetBucketSize(0), n);
        EXPECT_EQ(grid.GetBucketCapacity(0), capacities[n - 1]) << n << " entries";
    }
    EXPECT_EQ(entries(), (std::vector<uint32_t>{0, 1, 2, 3, 4}));

    // A plane fill then appends to the bucket's own array, which the 3D
    // fills never grew, and replaces their content.
    const std::vector<vec2> points(5, vec2(0.0f, 0.0f));
    grid.InsertPoints2D(5, points.data());
    EXPECT_EQ(entries(), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(grid.GetBucketCapacity(0), 6u);
    grid.InsertPoints2D(1, points.data());
    EXPECT_EQ(entries(), (std::vector<uint32_t>{0}));
    EXPECT_EQ(grid.GetBucketCapacity(0), 6u);

    // And a 3D fill after it lists only its own elements again.
    grid.InsertVertices(3, boxes);
    EXPECT_EQ(entries(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(grid.GetBucketCapacity(0), 4u);
}

TEST(Voxel, CellCoordinatesTruncateTowardZeroAndHashAsStated)
{
    Voxel grid = UnitGrid(101, 4);
    grid.SetCellSize(2.0f);
    grid.InsertVertices(1, std::vector<BoxRecord>{Box(10, 20, 30, 10, 20, 30)});
    int32_t x, y, z;
    grid.GetCellCoordinates3D(vec3(10, 20, 30), x, y, z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
    grid.GetCellCoordinates3D(vec3(10 - 0.5f * 2, 20, 30), x, y, z);
    EXPECT_EQ(x, 0); // between −1 and 0: cell 0
    grid.GetCellCoordinates3D(vec3(10 - 1.5f * 2, 20 + 4.1f, 30 - 7.9f), x, y, z);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, -3);

    EXPECT_EQ(grid.GetBucketIndex3D(0, 0, 0), 0u);
    EXPECT_EQ(grid.GetBucketIndex(0, 0), 5859909u % 101u);
    // The 3D hash in wrapping 32-bit arithmetic, remainder of the unsigned value.
    const int32_t cells[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 2, -3}, {2147483647, -2147483647 - 1, 5}};
    for (const auto& c : cells) {
        const uint32_t h = static_cast<uint32_t>(-1918454973) * static_cast<uint32_t>(c[0]) +
                           static_cast<uint32_t>(-669632447) * static_cast<uint32_t>(c[1]) +
                           static_cast<uint32_t>(-887442657) * static_cast<uint32_t>(c[2]);
        EXPECT_EQ(grid.GetBucketIndex3D(c[0], c[1], c[2]), h % 101u);
    }
    EXPECT_EQ(grid.GetBucketIndex(-3, 7), (5859909u - 99u + 7u) % 101u);
}

TEST(Voxel, BucketIndexIsTheRemainderForEveryBucketCountAndHash)
{
    // Hashes over the whole 32-bit range, through the flat formula
    // 33·x + y + 5859909 with x = 0.
    const uint32_t hashes[] = {0u,          1u,          100u,        5859909u,    65535u,     65536u,
                               2147483647u, 2147483648u, 4294967294u, 4294967295u, 123456789u, 3000000019u};
    for (int request : {0, 1, 5, 101, 4096, 65537, 200003}) {
        Voxel grid(request, 1);
        const uint32_t n = grid.GetBucketCount();
        for (uint32_t h : hashes) {
            const int32_t y = static_cast<int32_t>(h - 5859909u);
            EXPECT_EQ(grid.GetBucketIndex(0, y), h % n) << n << " " << h;
        }
        for (uint32_t k = 0; k < 1000; ++k) {
            const uint32_t h = k * 2654435761u;
            EXPECT_EQ(grid.GetBucketIndex(0, static_cast<int32_t>(h - 5859909u)), h % n);
        }
        // Copies and moves keep the count the index is taken by.
        Voxel copy = grid;
        Voxel moved = std::move(copy);
        EXPECT_EQ(moved.GetBucketIndex(0, 12345), grid.GetBucketIndex(0, 12345));
    }
}

TEST(Voxel, RecordFillsFileEveryCellOfTheBoxAndReplaceTheContent)
{
    Voxel grid = UnitGrid(7, 4);
    // A box over 2 × 2 × 2 cells is filed eight times (several into one
    // bucket when cells share it); a point-sized box once.
    const std::vector<BoxRecord> boxes = {Box(0, 0, 0, 1.5f, 1.5f, 1.5f), Box(5.2f, 0.2f, 0.2f, 5.2f, 0.2f, 0.2f)};
    grid.InsertTriangles(2, boxes);
    EXPECT_EQ(grid.GetKind(), Voxel::KindTriangles);
    uint32_t first = 0;
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        first += Occurrences(grid, j, 0);
    EXPECT_EQ(first, 8u);
    EXPECT_EQ(Occurrences(grid, grid.GetBucketIndex3D(5, 0, 0), 1), 1u);
    EXPECT_EQ(TotalEntries(grid), 9u);

    // The origin is the smallest lower corner.
    const std::vector<BoxRecord> shifted = {Box(-3, 4, 1, -2, 5, 2), Box(7, -6, 0.5f, 8, -5, 1)};
    grid.InsertVertices(2, shifted.data());
    EXPECT_EQ(grid.GetKind(), Voxel::KindPoints);
    EXPECT_EQ(grid.GetOrigin().x, -3.0f);
    EXPECT_EQ(grid.GetOrigin().y, -6.0f);
    EXPECT_EQ(grid.GetOrigin().z, 0.5f);
    // 2 × 2 × 2 cells and 2 × 2 × 1 cells from that origin.
    EXPECT_EQ(TotalEntries(grid), 12u);

    // Edges with a byte filter: only non-zero bytes take part, in the origin too.
    const std::vector<uint8_t> on = {0, 1};
    grid.InsertEdges(2, shifted, on.data());
    EXPECT_EQ(grid.GetKind(), Voxel::KindEdges);
    EXPECT_EQ(grid.GetOrigin().x, 7.0f);
    EXPECT_EQ(TotalEntries(grid), 4u);
    // A count of 0 only sets the kind.
    grid.InsertTriangles(0, shifted);
    EXPECT_EQ(grid.GetKind(), Voxel::KindTriangles);
    EXPECT_EQ(TotalEntries(grid), 4u);
}

TEST(Voxel, FilteredTrianglesTakePositiveValuesOnly)
{
    Voxel grid = UnitGrid(11, 4);
    const std::vector<BoxRecord> boxes = {Box(0, 0, 0, 0, 0, 0), Box(3, 3, 3, 3, 3, 3), Box(-4, 0, 0, -4, 0, 0)};
    const std::vector<int32_t> filter = {1, 2, -1};
    grid.InsertFilteredTriangles(3, boxes, filter.data());
    EXPECT_EQ(TotalEntries(grid), 2u);
    EXPECT_EQ(grid.GetOrigin().x, 0.0f);

    const std::vector<int32_t> none = {0, -5, 0};
    grid.InsertFilteredTriangles(3, boxes, none);
    EXPECT_EQ(TotalEntries(grid), 0u);
    const float top = std::numeric_limits<float>::max();
    EXPECT_EQ(grid.GetOrigin().x, top);
    EXPECT_EQ(grid.GetOrigin().y, top);
    EXPECT_EQ(grid.GetOrigin().z, top);

    // Without a filter every triangle takes part.
    grid.InsertFilteredTriangles(3, boxes);
    EXPECT_EQ(TotalEntries(grid), 3u);
    grid.InsertTriangleBoxes({});
    EXPECT_EQ(TotalEntries(grid), 0u);
    EXPECT_EQ(grid.GetOrigin().y, top);
}

TEST(Voxel, GridsWithoutBucketsOrCellsStayBounded)
{
    // Without buckets a fill only sets the kind.
    Voxel empty;
    empty.SetCellSize(1.0f);
    empty.InsertEdges(1, std::vector<BoxRecord>{Box(0, 0, 0, 1, 1, 1)});
    EXPECT_EQ(empty.GetKind(), Voxel::KindEdges);
    EXPECT_EQ(empty.GetBucketCount(), 0u);
    int32_t first = 0, last = 0;
    const int32_t counts[3] = {4, 4, 4};
    empty.ScanAxis(counts, 0, 0, 0, first, last);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, -1);

    // A box over billions of cells (a stray vertex, a zero cell size) is
    // filed once per bucket instead of walking its cells.
    Voxel grid = UnitGrid(13, 4);
    grid.InsertVertices(2, std::vector<BoxRecord>{Box(0, 0, 0, 0, 0, 0), Box(0, 0, 0, 3e9f, 3e9f, 3e9f)});
    for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
        EXPECT_EQ(Occurrences(grid, j, 1), 1u);
    grid.SetCellSize(0.0f);
    grid.InsertVertices(1, std::vector<BoxRecord>{Box(0, 0, 0, 1, 1, 1)});
    EXPECT_LE(TotalEntries(grid), grid.GetBucketCount());
}

TEST(Voxel, BoxVisitsWalkTheCellsOfTheBoxInOrder)
{
    // The visit against the cells and buckets of the plain formulas: x
    // outermost, then y, then z, every bucket once past the budget, nothing
    // for a box that is not finite, inverted or left of every cell.
    const auto reference = [](const Voxel& grid, const vec3& lo, const vec3& hi) {
        std::vector<uint32_t> buckets;
        if (grid.GetBucketCount() == 0 || !Voxel::IsFiniteBox(lo, hi))
            return buckets;
        int32_t x0, y0, z0, x1, y1, z1;
        grid.GetCellCoordinates3D(lo, x0, y0, z0);
        grid.GetCellCoordinates3D(hi, x1, y1, z1);
        if (x1 < 0 || y1 < 0 || z1 < 0 || x1 < x0 || y1 < y0 || z1 < z0)
            return buckets;
        const double cells = (double(x1) - x0 + 1) * (double(y1) - y0 + 1) * (double(z1) - z0 + 1);
        if (cells > Voxel::CellBudget(grid.GetBucketCount())) {
            for (uint32_t j = 0; j < grid.GetBucketCount(); ++j)
                buckets.push_back(j);
            return buckets;
        }
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y)
                for (int64_t z = z0; z <= z1; ++z)
                    buckets.push_back(grid.GetBucketIndex3D(int32_t(x), int32_t(y), int32_t(z)));
        return buckets;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const BoxRecord boxes[] = {
        Box(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f), // one cell
        Box(0.5f, 0.5f, 0.5f, 1.5f, 0.5f, 1.5f), // two cells on x and z
        Box(0.5f, 0.5f, 0.5f, 1.5f, 1.5f, 1.5f), // 2 × 2 × 2
        Box(0.5f, 0.5f, 0.5f, 2.5f, 1.5f, 3.5f), // larger on x and z
        Box(-2.5f, -0.5f, 3.0f, 1.0f, 0.5f, 3.0f), // lower cells below 0
        Box(-3.5f, 0, 0, -2.5f, 1, 1), // upper x cell below 0
        Box(2, 0, 0, 1, 1, 1), // inverted on x
        Box(0, 0, 0, 1, 1, 1.0f - 1e-7f), // just inside a cell
        Box(0, 0, 0, 40, 40, 40), // past the budget
        Box(-big, 0, 0, big, 0, 0), // saturated cells
        Box(2.1e9f, 0, 0, 2.2e9f, 0, 0), // upper x cell saturated
        Box(-2.2e9f, 0, 0, -2.1e9f, 0, 0), // both x cells saturated below
        Box(0, 0, 0, inf, 1, 1),
        Box(nan, 0, 0, 1, 1, 1),
        Box(0, 0, 0, 1, 1, -inf),
    };
    for (float cell : {1.0f, 0.7f, 1e-30f, 0.0f}) {
        for (int request : {1, 101, 4099}) {
            Voxel grid = UnitGrid(request, 4);
            grid.SetCellSize(cell);
            // The origin from a fill: fractional, so that cells split off-grid.
            grid.InsertVertices(1, std::vector<BoxRecord>{Box(-0.3f, -0.2f, -0.1f, 0, 0, 0)});
            for (const BoxRecord& b : boxes) {
                std::vector<uint32_t> visited;
                grid.VisitBoxBuckets(b.vBoxMin, b.vBoxMax, [&](uint32_t j) { visited.push_back(j); });
                EXPECT_EQ(visited, reference(grid, b.vBoxMin, b.vBoxMax))
                    << "cell " << cell << " buckets " << grid.GetBucketCount() << " box " << b.vBoxMin.x << " "
                    << b.vBoxMax.x;
            }
        }
    }
}

TEST(Voxel, ScanAxisFindsTheFirstAndLastOccupiedCells)
{
    Voxel grid = UnitGrid(1009, 4);
    // Points at x = 2 and x = 5 on the line y = 1, z = 3 (origin (0, 0, 0)).
    const std::vector<BoxRecord> points = {Box(0, 0, 0, 0, 0, 0), Box(2.5f, 1.5f, 3.5f, 2.5f, 1.5f, 3.5f),
                                           Box(5.5f, 1.5f, 3.5f, 5.5f, 1.5f, 3.5f)};
    grid.InsertVertices(3, points);
    const int32_t counts[3] = {8, 8, 8};
    int32_t first = 0, last = 0;
    grid.ScanAxis(counts, 1, 3, 0, first, last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);
    // Along z the line x = 2, y = 1 holds one cell; along y (a = z, b = x) too.
    grid.ScanAxis(counts, 2, 1, 2, first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 3);
    grid.ScanAxis(counts, 3, 5, 1, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    // An empty line: first = count + 1, last = −1.
    grid.ScanAxis(counts, 7, 7, 0, first, last);
    EXPECT_EQ(first, 9);
    EXPECT_EQ(last, -1);
}

TEST(Voxel, FlatFillsUseTheFlatHash)
{
    struct FlatBox {
        float fMinX, fMinY, fMaxX, fMaxY;
    };
    Voxel grid = UnitGrid(31, 4);
    grid.InsertBoxes2D(std::vector<FlatBox>{{1, 2, 2.5f, 2.5f}, {-1, 5, -1, 5}});
    EXPECT_EQ(grid.GetKind(), Voxel::KindTriangles);
    EXPECT_EQ(grid.GetOrigin().x, -1.0f);
    EXPECT_EQ(grid.GetOrigin().y, 2.0f);
    // Box 0 covers cells x 2..3, y 0; box 1 the single cell (0, 3).
    EXPECT_GE(Occurrences(grid, grid.GetBucketIndex(2, 0), 0), 1u);
    EXPECT_GE(Occurrences(grid, grid.GetBucketIndex(3, 0), 0), 1u);
    EXPECT_GE(Occurrences(grid, grid.GetBucketIndex(0, 3), 1), 1u);
    EXPECT_EQ(TotalEntries(grid), 3u);

    const std::vector<vec2> points = {vec2(0, 0), vec2(0.5f, 0.5f), vec2(4, 1)};
    grid.InsertPoints2D(3, points.data());
    EXPECT_EQ(grid.GetKind(), Voxel::KindPoints);
    EXPECT_EQ(Occurrences(grid, 5859909u % 31u, 0), 1u);
    EXPECT_EQ(Occurrences(grid, 5859909u % 31u, 1), 1u);
    EXPECT_EQ(Occurrences(grid, grid.GetBucketIndex(4, 1), 2), 1u);
}

TEST(Voxel, CopiesKeepTheBucketsAndAMovedGridIsEmpty)
{
    Voxel grid = UnitGrid(11, 4);
    const std::vector<vec2> points = {vec2(0, 0), vec2(3, 1)};
    grid.InsertPoints2D(2, points.data());
    const Voxel copy = grid;
    EXPECT_EQ(TotalEntries(copy), 2u);
    Voxel moved = std::move(grid);
    EXPECT_EQ(TotalEntries(moved), 2u);
    // The source's counts describe what it holds: nothing.
    EXPECT_EQ(grid.GetBucketCount(), 0u);
    grid.InsertPoints2D(2, points.data());
    EXPECT_EQ(grid.GetKind(), Voxel::KindPoints);
}

// Fills on several threads give the serial grid: the origin, every bucket's
// entries in the same order and the same capacities, with and without a
// filter, with boxes over many cells, boxes that fall back to every bucket,
// boxes that are not finite and equal lowest corners of both zero signs.
TEST(Voxel, ParallelFillsGiveTheSerialGrid)
{
    std::vector<BoxRecord> boxes;
    std::vector<uint8_t> filter;
    uint32_t seed = 12345u;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 9000; ++i) {
        const vec3 lo(40.0f * next() - 3.0f, 40.0f * next(), 40.0f * next());
        const float size = i % 97 == 0 ? 8.0f : next();
        boxes.push_back({lo, vec3(lo.x + size, lo.y + size * next(), lo.z + size)});
        filter.push_back(i % 5 == 0 ? 0 : 1);
    }
    boxes[10] = Box(-3.0f, -0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    boxes[8000] = Box(-3.0f, 0.0f, -0.0f, 1.0f, 1.0f, 1.0f);
    boxes[20] = Box(0.0f, 0.0f, 0.0f, 1e6f, 1e6f, 1e6f);
    boxes[30].vBoxMax.x = std::numeric_limits<float>::infinity();
    boxes[40].vBoxMin.y = std::numeric_limits<float>::quiet_NaN();

    const auto expectSame = [](const Voxel& grid, const Voxel& serial, const std::string& what) {
        const vec3 o = grid.GetOrigin(), so = serial.GetOrigin();
        EXPECT_EQ(std::signbit(o.y), std::signbit(so.y)) << what;
        EXPECT_EQ(std::signbit(o.z), std::signbit(so.z)) << what;
        EXPECT_TRUE(o.x == so.x && o.y == so.y && o.z == so.z) << what;
        ASSERT_EQ(grid.GetBucketCount(), serial.GetBucketCount());
        for (uint32_t j = 0; j < grid.GetBucketCount(); ++j) {
            ASSERT_EQ(grid.GetBucketSize(j), serial.GetBucketSize(j)) << what << ", bucket " << j;
            EXPECT_EQ(grid.GetBucketCapacity(j), serial.GetBucketCapacity(j));
            EXPECT_TRUE(std::equal(grid.GetBucket(j), grid.GetBucket(j) + grid.GetBucketSize(j), serial.GetBucket(j)))
                << what << ", bucket " << j;
            // The proximity pass reads only the entries above its own
            // triangle, relying on this order.
            EXPECT_TRUE(std::is_sorted(grid.GetBucket(j), grid.GetBucket(j) + grid.GetBucketSize(j)))
                << what << ", bucket " << j;
        }
    };
    // The same boxes packed apart, with the lowest kept corner the caller
    // found (the first of equal values per axis).
    struct PackedBox {
        vec3 vMin;
        vec3 vMax;
    };
    std::vector<PackedBox> packed;
    const float top = std::numeric_limits<float>::max();
    vec3 lowest(top, top, top);
    for (size_t i = 0; i < boxes.size(); ++i) {
        packed.push_back({boxes[i].vBoxMin, boxes[i].vBoxMax});
        if (filter[i] == 0)
            continue;
        lowest.x = boxes[i].vBoxMin.x < lowest.x ? boxes[i].vBoxMin.x : lowest.x;
        lowest.y = boxes[i].vBoxMin.y < lowest.y ? boxes[i].vBoxMin.y : lowest.y;
        lowest.z = boxes[i].vBoxMin.z < lowest.z ? boxes[i].vBoxMin.z : lowest.z;
    }
    const uint32_t count = static_cast<uint32_t>(boxes.size());
    // Fewer buckets than threads leave some threads owning none.
    for (const int buckets : {1500, 5, 1}) {
        for (const bool filtered : {false, true}) {
            Voxel serial = UnitGrid(buckets, 7);
            serial.InsertTriangles(50, boxes);
            if (filtered)
                serial.InsertEdges(count, boxes, filter);
            else
                serial.InsertTriangles(count, boxes);
            for (const int threads : {2, 3, 8, 15}) {
                Voxel grid = UnitGrid(buckets, 7);
                grid.SetFillThreads(threads);
                // A fill over an earlier content replaces it, leaving the
                // capacities that content grew.
                grid.InsertTriangles(50, boxes);
                if (filtered)
                    grid.InsertEdges(count, boxes, filter);
                else
                    grid.InsertTriangles(count, boxes);
                const std::string what = std::to_string(buckets) + " buckets, " + std::to_string(threads) + " threads";
                expectSame(grid, serial, what);
                if (filtered) {
                    Voxel kept = UnitGrid(buckets, 7);
                    kept.SetFillThreads(threads);
                    kept.InsertTriangles(50, boxes);
                    kept.InsertKeptBoxes(count, packed.data(), filter.data(), &lowest);
                    expectSame(kept, serial, what + ", kept boxes");
                }
            }
        }
    }
}

// The serial fill files small boxes either by their eight cells or cell by
// cell, as the fill before it suggests; both ways give one grid, which a
// fill over boxes of one cell each and a fill over larger boxes switch
// between.
TEST(Voxel, SerialFillsGiveOneGridWhicheverWayTheyFileSmallBoxes)
{
    struct Probe : Voxel {
        using Voxel::Voxel;
        bool ByMask() const { return bFileByMask; }
    };
    std::vector<BoxRecord> points, boxes;
    for (int i = 0; i < 600; ++i) {
        const float x = static_cast<float>(i % 23) + 0.25f, y = static_cast<float>(i % 7) + 0.5f;
        points.push_back(Box(x, y, 0.25f, x + 0.25f, y + 0.25f, 0.5f));
        // One to two cells per axis, one box over many and one over every bucket.
        const float size = i == 50 ? 5.0f : (i == 60 ? 1e6f : 0.3f + 0.7f * static_cast<float>(i % 3) / 2.0f);
        boxes.push_back(Box(x - 0.1f, y, 0.6f, x - 0.1f + size, y + size, 0.6f + size));
    }
    const uint32_t n = static_cast<uint32_t>(boxes.size());
    Probe byMask(301, 4), byCell(301, 4);
    for (Probe* grid : {&byMask, &byCell})
        grid->SetCellSize(1.0f);
    byCell.InsertVertices(n, points);
    ASSERT_FALSE(byCell.ByMask());
    ASSERT_TRUE(byMask.ByMask());
    byMask.InsertVertices(n, boxes);
    byCell.InsertVertices(n, boxes);
    EXPECT_TRUE(byCell.ByMask());
    for (uint32_t j = 0; j < byMask.GetBucketCount(); ++j) {
        ASSERT_EQ(byMask.GetBucketSize(j), byCell.GetBucketSize(j)) << "bucket " << j;
        EXPECT_EQ(byMask.GetBucketCapacity(j), byCell.GetBucketCapacity(j)) << "bucket " << j;
        EXPECT_TRUE(std::equal(byMask.GetBucket(j), byMask.GetBucket(j) + byMask.GetBucketSize(j), byCell.GetBucket(j)))
            << "bucket " << j;
    }
    EXPECT_GT(TotalEntries(byMask), 2 * n);
}
