// Cloth solver on pinned sheets of about 10,000, 50,000 and 100,000
// vertices: system build, one CG iteration, iterations to a 1e-4 residual,
// the full step, memory, and scaling over 1, 2, 4, 8 and 15 threads; the
// system product's effective bandwidth beside a stream-like copy. At 40,000
// vertices the build beside the 50-iteration solve, and the step's speed-up
// from 1 to 15 threads.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "Simulation/DeforQuilvane.h"
#include "bench/BenchSizes.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// Side lengths of the square sheets: 100² = 10,000, 224² = 50,176, 317² = 100,489.
const std::vector<int64_t> kSides = QuilvanixBench::Sizes({100, 224, 317}, {20});
const std::vector<int64_t> kThreads = QuilvanixBench::Threads({1, 2, 4, 8, 15});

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
    double perThread = 0.0;
    for (const std::vector<vec3>& f : s.arrThreadForce)
        perThread += static_cast<double>(f.size()) * sizeof(vec3);
    const double matrix = static_cast<double>(s.matSystem.iEntryCount) * (3 * sizeof(uint32_t)) +
                          static_cast<double>(s.matSystem.arrBlock.size()) * sizeof(mat3);
    state.counters["vertices"] = s.uiVertexCount;
    // The build uses no per-thread buffers; the force buffers stay for the
    // proximity response.
    state.counters["thread_buffers_MB"] = perThread / 1e6;
    state.counters["matrix_MB"] = matrix / 1e6;
}

void BuildArgs(benchmark::internal::Benchmark* b)
{
    for (int64_t side : kSides)
        for (int64_t t : kThreads)
            b->Args({side, t});
    b->Unit(benchmark::kMillisecond);
}

void BM_BuildSystem(benchmark::State& state)
{
    DeforQuilvane& s = Prepared(state);
    for (auto _ : state) {
        s.UpdateConstraints();
        s.PrepareSystem(true);
        s.BuildSystem(false, true, true);
    }
    MemoryCounters(state, s);
}
BENCHMARK(BM_BuildSystem)->Apply(BuildArgs)->Iterations(5);

void BM_CgIteration(benchmark::State& state)
{
    DeforQuilvane& s = Prepared(state);
    s.UpdateConstraints();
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
    s.UpdateConstraints();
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
    s.UpdateConstraints();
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

// 200² = 40,000 vertices: the system build (constraints, per-vertex terms,
// coupling terms, matrix) beside the 50-iteration solve of the same system,
// both timed in one run so that both see the same machine load.
const int kTargetSide = QuilvanixBench::Pick(200, 20);

void TargetArgs(benchmark::internal::Benchmark* b)
{
    for (int t : QuilvanixBench::Threads({1, 4, 8, 15}))
        b->Args({kTargetSide, t});
    b->Unit(benchmark::kMillisecond);
}

void BM_BuildAgainstCg(benchmark::State& state)
{
    DeforQuilvane& s = Prepared(state);
    double buildSeconds = 0.0, cgSeconds = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.UpdateConstraints();
        s.PrepareSystem(true);
        s.BuildSystem(false, true, true);
        auto t1 = std::chrono::steady_clock::now();
        s.SolveConjugateGradient(true, 50, 0.0f, 0);
        auto t2 = std::chrono::steady_clock::now();
        buildSeconds += std::chrono::duration<double>(t1 - t0).count();
        cgSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_ms"] = 1e3 * buildSeconds / n;
    state.counters["cg50_ms"] = 1e3 * cgSeconds / n;
    state.counters["build_over_cg"] = buildSeconds / cgSeconds;
    MemoryCounters(state, s);
}
BENCHMARK(BM_BuildAgainstCg)->Apply(TargetArgs)->Iterations(20);

// Whole steps at 40,000 vertices; speedup is the 1-thread time of the same
// run over this one.
void BM_StepScaling(benchmark::State& state)
{
    static double oneThreadSeconds = 0.0;
    DeforQuilvane& s = Prepared(state);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        s.Step(2, false, nullptr, nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                           static_cast<double>(state.iterations());
    if (state.range(1) == 1)
        oneThreadSeconds = seconds;
    state.counters["step_ms"] = 1e3 * seconds;
    if (oneThreadSeconds > 0.0)
        state.counters["speedup"] = oneThreadSeconds / seconds;
}
BENCHMARK(BM_StepScaling)->Apply(TargetArgs)->Iterations(20);

} // namespace
