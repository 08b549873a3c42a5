// Cloth solver on pinned sheets of about 10,000, 50,000 and 100,000
// vertices: system build, one CG iteration, iterations to a 1e-4 residual,
// the full step, memory, and scaling over 1, 2, 4, 8 and 15 threads; the
// system product's effective bandwidth beside a stream-like copy.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "Simulation/DeforQuilvane.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// Side lengths of the square sheets: 100² = 10,000, 224² = 50,176, 317² = 100,489.
constexpr int kSides[] = {100, 224, 317};
constexpr int kThreads[] = {1, 2, 4, 8, 15};

struct PinnedSheet {
    ClothSheet sheet;
    DeforQuilvane solver;
};

// One solver per size, set up once and stepped a little so that the sheet is
// in motion; the benchmarks change its thread count.
PinnedSheet& Sheet(int side)
{
    static std::map<int, std::unique_ptr<PinnedSheet>> cache;
    std::unique_ptr<PinnedSheet>& p = cache[side];
    if (!p) {
        p = std::make_unique<PinnedSheet>();
        p->sheet = MakeSheet(side, side, 10.0f);
        SetupSheet(p->solver, p->sheet, QuietParameters(), DeforQuilvane::DefaultThreadCount());
        p->solver.SetVertexState(p->sheet.Vertex(0, 0), kVertexFixed);
        p->solver.SetVertexState(p->sheet.Vertex(side - 1, 0), kVertexFixed);
        for (int i = 0; i < 3; ++i)
            p->solver.Step(2, false, nullptr, nullptr);
    }
    return *p;
}

DeforQuilvane& Prepared(benchmark::State& state)
{
    DeforQuilvane& s = Sheet(static_cast<int>(state.range(0))).solver;
    if (s.iThreadCount != state.range(1))
        s.SetThreadCount(static_cast<int>(state.range(1)));
    return s;
}

void MemoryCounters(benchmark::State& state, const DeforQuilvane& s)
{
    const double threads = static_cast<double>(s.arrThreadSpringBlockS.size());
    double blocks = 0.0;
    for (const std::vector<mat3>& b : s.arrThreadSpringBlockS)
        blocks += static_cast<double>(b.size());
    for (const std::vector<mat3>& b : s.arrThreadSpringBlockD)
        blocks += static_cast<double>(b.size());
    const double perThread = blocks * sizeof(mat3) + threads * s.uiVertexCount * sizeof(vec3);
    const double matrix = static_cast<double>(s.matSystem.iEntryCount) * (sizeof(mat3) + sizeof(uint32_t));
    state.counters["vertices"] = s.uiVertexCount;
    state.counters["thread_buffers_MB"] = perThread / 1e6;
    state.counters["matrix_MB"] = matrix / 1e6;
    // Spring blocks per thread and spring: exactly the S and D buffers.
    state.counters["blocks_per_thread_spring"] = blocks / (threads * s.uiSpringCount);
    if (blocks > 2.0 * threads * s.uiSpringCount)
        state.SkipWithError("per-thread spring blocks outgrew thread count x spring count");
}

void BuildArgs(benchmark::internal::Benchmark* b)
{
    for (int side : kSides)
        for (int t : kThreads)
            b->Args({side, t});
    b->Unit(benchmark::kMillisecond);
}

void BM_BuildSystem(benchmark::State& state)
{
    DeforQuilvane& s = Prepared(state);
    for (auto _ : state) {
        s.AssembleForces();
        s.PrepareSystem(true);
        s.BuildSystem(false, true, true);
    }
    MemoryCounters(state, s);
}
BENCHMARK(BM_BuildSystem)->Apply(BuildArgs)->Iterations(5);

void BM_CgIteration(benchmark::State& state)
{
    DeforQuilvane& s = Prepared(state);
    s.AssembleForces();
    s.PrepareSystem(true);
    s.BuildSystem(false, true, true);
    const std::vector<vec3> warm = s.arrSolution;
    int iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.arrSolution = warm;
        state.ResumeTiming();
        s.SolveConjugateGradient(true, 20, 0.0f, 0);
        iterations += s.GetLastIterationCount();
    }
    // Seconds of one iteration, the warm-start product included pro rata.
    state.counters["per_iteration"] =
        benchmark::Counter(static_cast<double>(iterations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CgIteration)->Apply(BuildArgs)->Iterations(5);

void BM_IterationsToResidual(benchmark::State& state)
{
    DeforQuilvane& s = Prepared(state);
    s.AssembleForces();
    s.PrepareSystem(true);
    s.BuildSystem(false, true, true);
    const std::vector<vec3> warm = s.arrSolution;
    for (auto _ : state) {
        state.PauseTiming();
        s.arrSolution = warm;
        state.ResumeTiming();
        s.SolveConjugateGradient(true, 0, 1e-4f, 1);
    }
    state.counters["cg_iterations"] = s.GetLastIterationCount();
}
BENCHMARK(BM_IterationsToResidual)->Apply(BuildArgs)->Iterations(2);

void BM_Step(benchmark::State& state)
{
    DeforQuilvane& s = Prepared(state);
    for (auto _ : state)
        s.Step(2, false, nullptr, nullptr);
    state.counters["cg_iterations"] = s.GetLastIterationCount();
    MemoryCounters(state, s);
}
BENCHMARK(BM_Step)->Apply(BuildArgs)->Iterations(3);

// The product over all rows beside a copy of the same number of bytes,
// measured in the same run so that both see the same machine state.
void BM_SystemProductBandwidth(benchmark::State& state)
{
    DeforQuilvane& s = Prepared(state);
    s.AssembleForces();
    s.PrepareSystem(true);
    s.BuildSystem(false, true, true);
    std::fill(s.arrVertexState.begin(), s.arrVertexState.end(), kVertexFree);
    const double productBytes = s.matSystem.ProductBytes();
    const size_t words = static_cast<size_t>(productBytes / 2.0 / sizeof(float));
    std::vector<float> source(words, 1.0f), target(words, 0.0f);
    double productSeconds = 0.0, copySeconds = 0.0;
    const int64_t n = static_cast<int64_t>(words);
    const int threads = static_cast<int>(state.range(1));
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.MultiplySystem(s.arrSolution.data());
        auto t1 = std::chrono::steady_clock::now();
#pragma omp parallel for num_threads(threads) schedule(static)
        for (int64_t i = 0; i < n; ++i)
            target[i] = source[i];
        auto t2 = std::chrono::steady_clock::now();
        productSeconds += std::chrono::duration<double>(t1 - t0).count();
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
        benchmark::DoNotOptimize(target.data());
        benchmark::DoNotOptimize(s.arrProduct.data());
    }
    // The copy reads and writes as many bytes in all as the product moves.
    const double iterations = static_cast<double>(state.iterations());
    state.counters["product_GBps"] = productBytes * iterations / productSeconds / 1e9;
    state.counters["copy_GBps"] = productBytes * iterations / copySeconds / 1e9;
    for (uint32_t i = s.uiInteractiveVertexCount; i < s.uiVertexCount; ++i)
        s.arrVertexState[i] = kVertexFixed;
    s.arrVertexState[Sheet(static_cast<int>(state.range(0))).sheet.Vertex(0, 0)] = kVertexFixed;
    const int side = static_cast<int>(state.range(0));
    s.arrVertexState[Sheet(side).sheet.Vertex(side - 1, 0)] = kVertexFixed;
}
BENCHMARK(BM_SystemProductBandwidth)->Apply(BuildArgs)->MinTime(0.2);

} // namespace
