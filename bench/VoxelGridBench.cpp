// Refilling the voxel grids of a cloth mesh, as every step does: the vertex
// grid and the triangle grid of a sheet of 25,000 to 400,000 vertices whose
// element boxes (a 1.5 mm thickness around the current positions) are
// given. On one thread the cost must grow linearly with the vertex count
// (compare the times per doubling); at 100,000 vertices the same fills on
// 1, 4, 8 and 15 threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Voxel.h"
#include "bench/BenchSizes.h"

using namespace Quilvane;

namespace {

// Axis-aligned bounds of one vertex or triangle, already widened by the thickness. MakeSheet fills
// them and the benchmark hands them to the grids unchanged.
struct Box {
    vec3 vBoxMin;
    vec3 vBoxMax;
};

struct Sheet {
    std::vector<Box> vertices;
    std::vector<Box> triangles;
    float meanTriangleExtent = 0.0f;
};

// A wavy square sheet of about n vertices, 10 mm apart.
Sheet MakeSheet(int64_t n)
{
    // The root is cut to a whole number, so the sheet can be slightly smaller than asked: 25,000
    // gives a side of 158 and 24,964 vertices.
    const uint32_t side = static_cast<uint32_t>(std::sqrt(static_cast<double>(n)));
    std::vector<vec3> p;
    for (uint32_t j = 0; j < side; ++j)
        for (uint32_t i = 0; i < side; ++i)
            p.push_back(vec3(10.0f * i, 20.0f * std::sin(0.05f * i) * std::cos(0.03f * j), 10.0f * j));
    Sheet s;
    // Added on both sides, so a vertex box is 3 mm wide along each axis.
    const float h = 1.5f;
    for (const vec3& v : p)
        s.vertices.push_back({vec3(v.x - h, v.y - h, v.z - h), vec3(v.x + h, v.y + h, v.z + h)});
    double extent = 0.0;
    // Comparing j + 1 with side, not j with side - 1, avoids unsigned wrap-around when side is 0.
    for (uint32_t j = 0; j + 1 < side; ++j) {
        for (uint32_t i = 0; i + 1 < side; ++i) {
            const uint32_t a = j * side + i;
            // Both triangles of a cell share the diagonal from a to a + side + 1. With side = 158,
            // cell 0 gives {0, 1, 159} and {0, 159, 158}.
            const uint32_t corners[2][3] = {{a, a + 1, a + side + 1}, {a, a + side + 1, a + side}};
            for (const auto& c : corners) {
                Box b;
                b.vBoxMin = vec3(std::min({p[c[0]].x, p[c[1]].x, p[c[2]].x}) - h,
                                 std::min({p[c[0]].y, p[c[1]].y, p[c[2]].y}) - h,
                                 std::min({p[c[0]].z, p[c[1]].z, p[c[2]].z}) - h);
                b.vBoxMax = vec3(std::max({p[c[0]].x, p[c[1]].x, p[c[2]].x}) + h,
                                 std::max({p[c[0]].y, p[c[1]].y, p[c[2]].y}) + h,
                                 std::max({p[c[0]].z, p[c[1]].z, p[c[2]].z}) + h);
                extent += (b.vBoxMax.x - b.vBoxMin.x) + (b.vBoxMax.y - b.vBoxMin.y) + (b.vBoxMax.z - b.vBoxMin.z);
                s.triangles.push_back(b);
            }
        }
    }
    // Averages over three axes per triangle, so there must be at least one cell (n of 4 or more).
    // Boxes measure 13 mm in x and z and 3 to 4.6 mm in y, a mean of about 10 mm.
    s.meanTriangleExtent = static_cast<float>(extent / (3.0 * static_cast<double>(s.triangles.size())));
    return s;
}

void BM_VoxelRefill(benchmark::State& state)
{
    const Sheet sheet = MakeSheet(state.range(0));
    const int threads = state.range(1) > 0 ? static_cast<int>(state.range(1)) : 1;
    const uint32_t vertexCount = static_cast<uint32_t>(sheet.vertices.size());
    const uint32_t triangleCount = static_cast<uint32_t>(sheet.triangles.size());
    Voxel vertexGrid(static_cast<int>(2 * triangleCount), 20);
    Voxel triangleGrid(static_cast<int>(2 * triangleCount), 40);
    // Gives cells of about 20 mm, so a 13 mm triangle box reaches into at most two cells along an
    // axis.
    vertexGrid.SetCellSize(2.0f * sheet.meanTriangleExtent);
    triangleGrid.SetCellSize(2.0f * sheet.meanTriangleExtent);
    vertexGrid.SetFillThreads(threads);
    triangleGrid.SetFillThreads(threads);
    for (auto _ : state) {
        vertexGrid.InsertVertices(vertexCount, sheet.vertices);
        triangleGrid.InsertTriangles(triangleCount, sheet.triangles);
        // Reading a bucket of each grid into DoNotOptimize keeps the compiler from treating the
        // fills as unused work.
        benchmark::DoNotOptimize(vertexGrid.GetBucketSize(0) + triangleGrid.GetBucketSize(0));
    }
    // Counted after the loop, so it adds nothing to the time. One index serves both grids because
    // they were constructed with the same first argument.
    uint64_t entries = 0;
    for (uint32_t j = 0; j < vertexGrid.GetBucketCount(); ++j)
        entries += vertexGrid.GetBucketSize(j) + triangleGrid.GetBucketSize(j);
    state.SetComplexityN(state.range(0));
    state.counters["vertices"] = vertexCount;
    state.counters["entries"] = static_cast<double>(entries);
}

} // namespace

// The range {1, 1} holds the thread count at one. The multiplier steps through powers of two
// between the limits, so 25,000 to 400,000 also runs 32,768, 65,536, 131,072 and 262,144. The
// linear fit uses the N set by SetComplexityN.
BENCHMARK(BM_VoxelRefill)
    ->RangeMultiplier(2)
    ->Ranges({{QuilvanixBench::Pick(25000, 1000), QuilvanixBench::Pick(400000, 4000)}, {1, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Runs the same function at one fixed size, so there is no complexity fit; the separate name keeps
// its results apart from the single-thread series.
BENCHMARK(BM_VoxelRefill)
    ->ArgsProduct({{QuilvanixBench::Pick(100000, 1000)}, QuilvanixBench::Threads({1, 4, 8, 15})})
    ->Unit(benchmark::kMillisecond)
    ->Name("BM_VoxelRefillThreads");
