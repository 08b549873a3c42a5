// The 2D mesh morph after an outline edit (10 steps, 3 passes, as the
// pattern runs it) on a 100 × 100 grid (20,000 triangles) whose border is
// pulled onto a wavy outline, with 1, 2, 8 and 15 OpenMP threads, for the
// circumcentric (arg 0) and the Laplacian (arg 1) variant. The result is the
// same for every thread count (tested in the 2D mesh morph tests).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "bench/BenchSizes.h"

using namespace Quilvane;

namespace {

constexpr uint32_t kCells = 100;
constexpr float kSize = 5.0f;

struct MorphCase {
    Mesh2D mesh;
    std::vector<uint32_t> bits;
    std::vector<vec2> wanted;
    std::vector<std::vector<uint32_t>> around;
};

MorphCase MakeCase()
{
    std::vector<vec2> rest;
    for (uint32_t j = 0; j <= kCells; ++j) {
        for (uint32_t i = 0; i <= kCells; ++i)
            rest.push_back(vec2(kSize * i, kSize * j));
    }
    std::vector<uint32_t> tri;
    for (uint32_t j = 0; j < kCells; ++j) {
        for (uint32_t i = 0; i < kCells; ++i) {
            const uint32_t a = j * (kCells + 1) + i;
            tri.insert(tri.end(), {a, a + 1, a + kCells + 2, a, a + kCells + 2, a + kCells + 1});
        }
    }
    MorphCase c{Mesh2D(std::move(rest), std::move(tri)), {}, {}, {}};
    const uint32_t n = c.mesh.uiVertexCount2D;
    const float edge = kSize * kCells;
    c.bits.assign((n + 31) / 32, 0u);
    c.wanted = c.mesh.baRest;
    for (uint32_t i = 0; i < n; ++i) {
        const vec2 p = c.mesh.baRest[i];
        if (p.x == 0.0f || p.y == 0.0f || p.x == edge || p.y == edge) {
            c.bits[i / 32] |= 1u << (i % 32);
            c.wanted[i] = vec2(p.x * 1.1f + 6.0f * std::sin(p.y * 0.02f), p.y + 9.0f * std::cos(p.x * 0.015f));
        }
    }
    c.around.resize(n);
    for (uint32_t t = 0; t < c.mesh.uiTriangleCount; ++t) {
        for (int k = 0; k < 3; ++k)
            c.around[c.mesh.baTri[3 * t + k]].push_back(t);
    }
    return c;
}

void BM_Mesh2DMorph(benchmark::State& state)
{
    const bool laplacian = state.range(0) == 1;
    const int threads = static_cast<int>(state.range(1));
    const MorphCase start = MakeCase();
    for (auto _ : state) {
        state.PauseTiming();
        Mesh2D mesh = start.mesh;
        state.ResumeTiming();
        const bool done = laplacian ? mesh.MorphLaplacian(start.bits, start.wanted, start.around, 10, 3, threads)
                                    : mesh.MorphCircumcentric(start.bits, start.wanted, start.around, 10, 3, threads);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(mesh.baRest.data());
    }
    state.counters["threads"] = threads;
    state.counters["vertices/s"] = benchmark::Counter(static_cast<double>(start.mesh.uiVertexCount2D) * 33.0,
                                                      benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_Mesh2DMorph)
    ->ArgsProduct({{0, 1}, QuilvanixBench::Threads({1, 2, 8, 15})})
    ->ArgNames({"laplacian", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
