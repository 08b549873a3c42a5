// The per-frame update of a cloth render mesh of 100,489 vertices (the
// 317 × 317 sheet of ClothSolverBench) at 1, 4, 8 and 15 threads: the
// positions taken from the simulated vertices through the render-to-pattern
// map alone, and the whole frame of the cloth controller (normals cleared,
// positions, area-weighted normals, normalised). Beside it one solver step
// of the same sheet with the solver benchmark's set-up, at the same thread
// counts, so that the two can be compared: the update must cost less than a
// tenth of a step.

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <vector>

#include <omp.h>

#include "Simulation/DeforQuilvane.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "bench/BenchSizes.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

const int kSide = QuilvanixBench::Pick(317, 20);

struct RenderedSheet {
    ClothSheet sheet;
    Shape shape;
    // The simulated vertices, moved a little from the rest shape.
    std::vector<vec3> simulated;
};

RenderedSheet& Sheet()
{
    static std::unique_ptr<RenderedSheet> p;
    if (!p) {
        p = std::make_unique<RenderedSheet>();
        p->sheet = MakeSheet(kSide, kSide, 10.0f);
        const uint32_t n = p->sheet.VertexCount();
        const std::vector<uint32_t>& triangles = p->sheet.triangles;
        p->shape.BuildFromArrays(n, p->sheet.positions.data(), nullptr, nullptr,
                                 {static_cast<uint32_t>(triangles.size())}, {triangles.data()});
        std::vector<uint32_t>& map = p->shape.GetRenderToPatternMap();
        map.resize(n);
        std::iota(map.begin(), map.end(), 0u);
        p->simulated.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            const float* q = p->sheet.positions.data() + size_t(i) * 3;
            p->simulated[i] = vec3(q[0], q[1] + 0.01f * float(i % 7), q[2]);
        }
    }
    return *p;
}

void Threads(benchmark::internal::Benchmark* b)
{
    for (int threads : QuilvanixBench::Threads({1, 4, 8, 15}))
        b->Arg(threads);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_PositionsFromPattern(benchmark::State& state)
{
    RenderedSheet& s = Sheet();
    omp_set_num_threads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.shape.UpdatePositionsFromPoints(s.simulated.data(), static_cast<uint32_t>(s.simulated.size()));
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = static_cast<double>(s.shape.GetVertexCount());
}
BENCHMARK(BM_PositionsFromPattern)->Apply(Threads);

void BM_ClothFrameUpdate(benchmark::State& state)
{
    RenderedSheet& s = Sheet();
    omp_set_num_threads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.shape.ClearNormals();
        s.shape.UpdatePositionsFromPoints(s.simulated.data(), static_cast<uint32_t>(s.simulated.size()));
        s.shape.ComputeNormals(false, false);
        s.shape.NormalizeNormals();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClothFrameUpdate)->Apply(Threads);

void BM_SolverStep(benchmark::State& state)
{
    static std::unique_ptr<DeforQuilvane> solver;
    if (!solver) {
        const ClothSheet& sheet = Sheet().sheet;
        solver = std::make_unique<DeforQuilvane>();
        SetupSheet(*solver, sheet, QuietParameters(), DeforQuilvane::DefaultThreadCount());
        solver->SetVertexState(sheet.Vertex(0, 0), kVertexFixed);
        solver->SetVertexState(sheet.Vertex(kSide - 1, 0), kVertexFixed);
        for (int i = 0; i < 3; ++i)
            solver->Step(2, false, nullptr, nullptr);
    }
    solver->SetThreadCount(static_cast<int>(state.range(0)));
    for (auto _ : state)
        solver->Step(2, false, nullptr, nullptr);
}
BENCHMARK(BM_SolverStep)->Apply(Threads)->Iterations(5);

} // namespace
