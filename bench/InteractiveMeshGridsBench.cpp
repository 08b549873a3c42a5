// The per-step refresh of an interactive mesh's boxes and grids, as the
// proximity and continuous-collision passes of a solver step make it: static
// boxes of vertices, edges and triangles (margin 0.02) into the proximity
// grid, then swept boxes (margin 0.1) into the vertex and edge collision
// grids, and the thick swept boxes of the solid passes (margin 0.3). Square
// sheets of about 25,000, 50,000, 100,000 and 200,000 vertices with 1, 4, 8
// and 15 threads; the per-vertex time shows whether the cost stays linear.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "Simulation/InteractiveMesh.h"
#include "bench/BenchSizes.h"

using namespace Quilvane;

namespace {

// Side lengths in vertices: 159² = 25,281, 224² = 50,176, 317² = 100,489,
// 448² = 200,704 (each about twice the one before).
const std::vector<int64_t> kSides = QuilvanixBench::Sizes({159, 224, 317, 448}, {20});
const std::vector<int64_t> kThreads = QuilvanixBench::Threads({1, 4, 8, 15});

// A sheet of 10 mm squares, gently waved so that boxes are not flat, with
// every vertex moved by a small step since the previous positions.
std::unique_ptr<InteractiveMesh> MakeSheet(int side)
{
    std::vector<float> xyz;
    xyz.reserve(3 * static_cast<size_t>(side) * side);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            xyz.insert(xyz.end(), {10.0f * i, 3.0f * std::sin(0.1f * (i + j)), 10.0f * j});
    std::vector<uint32_t> indices;
    indices.reserve(6 * static_cast<size_t>(side - 1) * (side - 1));
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            const uint32_t a = static_cast<uint32_t>(j * side + i);
            const uint32_t s = static_cast<uint32_t>(side);
            indices.insert(indices.end(), {a, a + 1, a + s + 1, a, a + s + 1, a + s});
        }
    auto mesh = std::make_unique<InteractiveMesh>();
    mesh->InitialiseGeometry(static_cast<uint32_t>(side * side), xyz.data(), 3,
                             static_cast<uint32_t>(indices.size() / 3), indices.data(), 1);
    for (uint32_t v = 0; v < mesh->uiVertexCount; ++v)
        mesh->arrPosition[v] += vec3(0.3f, -1.0f, 0.2f);
    mesh->AllocateProximityGrid();
    mesh->AllocateCollisionGrid(Voxel::KindPoints);
    mesh->AllocateCollisionGrid(Voxel::KindEdges);
    return mesh;
}

InteractiveMesh& Sheet(benchmark::State& state)
{
    static std::map<int, std::unique_ptr<InteractiveMesh>> cache;
    std::unique_ptr<InteractiveMesh>& mesh = cache[static_cast<int>(state.range(0))];
    if (!mesh)
        mesh = MakeSheet(static_cast<int>(state.range(0)));
    if (mesh->iThreadCount != state.range(1))
        mesh->SetThreadCount(static_cast<int>(state.range(1)));
    return *mesh;
}

void Refresh(InteractiveMesh& mesh)
{
    float mean = 0.0f;
    mesh.ComputeVertexBoxes(0.02f);
    mesh.ComputeEdgeBoxes(0.02f);
    mesh.ComputeTriangleBoxes(0.02f, mean);
    mesh.triangleProximityGrid.SetCellSize(2.0f * mean);
    mesh.triangleProximityGrid.InsertTriangles(mesh.uiTriangleCount, mesh.arrInteractiveTriangle);

    mesh.ComputeSweptTriangleBoxes(0.1f, mean);
    mesh.ComputeSweptVertexBoxes(0.1f);
    mesh.vertexCollisionGrid.SetCellSize(mean);
    mesh.vertexCollisionGrid.InsertVertices(mesh.uiVertexCount, mesh.arrInteractiveVertex);
    mesh.ComputeSweptEdgeBoxes(0.1f, mean);
    mesh.edgeCollisionGrid.SetCellSize(mean);
    mesh.edgeCollisionGrid.InsertEdges(mesh.uiEdgeCount, mesh.arrInteractiveEdge);

    mesh.ComputeThickSweptTriangleBoxes(mesh.uiInteractiveTriangleCount, 0.3f);
    mesh.ComputeThickSweptVertexBoxes(mesh.uiInteractiveVertexCount, 0.3f);
}

void BM_GridAndBoxRefresh(benchmark::State& state)
{
    InteractiveMesh& mesh = Sheet(state);
    for (auto _ : state) {
        Refresh(mesh);
        benchmark::DoNotOptimize(mesh.edgeCollisionGrid.GetBucketSize(0));
    }
    double entries = 0.0;
    for (const Voxel* grid :
         {static_cast<const Voxel*>(&mesh.triangleProximityGrid), static_cast<const Voxel*>(&mesh.vertexCollisionGrid),
          static_cast<const Voxel*>(&mesh.edgeCollisionGrid)})
        for (uint32_t j = 0; j < grid->GetBucketCount(); ++j)
            entries += grid->GetBucketSize(j);
    state.counters["grid_entries"] = entries;
    state.counters["vertices"] = mesh.uiVertexCount;
    state.counters["ns_per_vertex"] =
        benchmark::Counter(static_cast<double>(mesh.uiVertexCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The boxes alone: the part that runs in parallel.
void BM_BoxRefresh(benchmark::State& state)
{
    InteractiveMesh& mesh = Sheet(state);
    float mean = 0.0f;
    for (auto _ : state) {
        mesh.ComputeVertexBoxes(0.02f);
        mesh.ComputeEdgeBoxes(0.02f);
        mesh.ComputeSweptTriangleBoxes(0.1f, mean);
        mesh.ComputeSweptVertexBoxes(0.1f);
        mesh.ComputeThickSweptTriangleBoxes(mesh.uiInteractiveTriangleCount, 0.3f);
        mesh.ComputeThickSweptVertexBoxes(mesh.uiInteractiveVertexCount, 0.3f);
        benchmark::DoNotOptimize(mean);
    }
    state.counters["vertices"] = mesh.uiVertexCount;
}

void Args(benchmark::internal::Benchmark* b)
{
    for (int64_t side : kSides)
        for (int64_t t : kThreads)
            b->Args({side, t});
    b->ArgNames({"side", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_GridAndBoxRefresh)->Apply(Args);
BENCHMARK(BM_BoxRefresh)->Apply(Args);
