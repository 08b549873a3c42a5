// The proximity pass of a solver step: the grid refresh, then vertex-triangle,
// edge-edge and crossing tests with the paths and region labels that follow.
// Two waved sheets of 10 mm squares lie 2.5 mm apart (within reach of each
// other everywhere), about 10,000, 40,000 and 100,000 vertices in all, with
// 1, 4, 8 and 15 threads; the counter gives the vertex-triangle records.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "Simulation/InteractiveMesh.h"
#include "bench/BenchSizes.h"

using namespace Quilvane;

namespace {

// Vertices per sheet side: 2·71² = 10,082, 2·141² = 39,762, 2·224² = 100,352.
const std::vector<int64_t> kSides = QuilvanixBench::Sizes({71, 141, 224}, {10});
const std::vector<int64_t> kThreads = QuilvanixBench::Threads({1, 4, 8, 15});

std::unique_ptr<InteractiveMesh> MakeLayers(int side)
{
    std::vector<float> xyz;
    std::vector<uint32_t> indices;
    for (int layer = 0; layer < 2; ++layer) {
        const uint32_t first = static_cast<uint32_t>(xyz.size() / 3);
        const float shift = 5.0f * layer;
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                const float x = 10.0f * i + shift, z = 10.0f * j + shift;
                xyz.insert(xyz.end(), {x, 3.0f * std::sin(0.01f * (x + z)) + 2.5f * layer, z});
            }
        for (int j = 0; j + 1 < side; ++j)
            for (int i = 0; i + 1 < side; ++i) {
                const uint32_t a = first + static_cast<uint32_t>(j * side + i);
                const uint32_t s = static_cast<uint32_t>(side);
                indices.insert(indices.end(), {a, a + s + 1, a + 1, a, a + s, a + s + 1});
            }
    }
    auto mesh = std::make_unique<InteractiveMesh>();
    mesh->InitialiseGeometry(static_cast<uint32_t>(xyz.size() / 3), xyz.data(), 3,
                             static_cast<uint32_t>(indices.size() / 3), indices.data(), 1);
    mesh->AllocateProximityGrid();
    return mesh;
}

void BM_ProximityPass(benchmark::State& state)
{
    static std::map<int, std::unique_ptr<InteractiveMesh>> cache;
    std::unique_ptr<InteractiveMesh>& mesh = cache[static_cast<int>(state.range(0))];
    if (!mesh)
        mesh = MakeLayers(static_cast<int>(state.range(0)));
    mesh->SetThreadCount(static_cast<int>(state.range(1)));
    // The solver's entry: the grid refresh and the detection in one pass.
    for (auto _ : state)
        mesh->RunProximityPass(*mesh, true, true, true);
    size_t records = 0;
    for (const InteractiveVertex& v : mesh->arrInteractiveVertex)
        records += v.arrTriangleProximity.size();
    state.counters["vertices"] = static_cast<double>(mesh->uiVertexCount);
    state.counters["vt_records"] = static_cast<double>(records);
}

void Arguments(benchmark::internal::Benchmark* b)
{
    for (int64_t side : kSides)
        for (int64_t threads : kThreads)
            b->Args({side, threads});
}

BENCHMARK(BM_ProximityPass)->Apply(Arguments)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
