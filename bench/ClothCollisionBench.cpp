// Cloth draped on a moving body: a square sheet of about 10,000, 40,000 and
// 100,000 vertices over a sphere skin of about 50,000 triangles that sways
// under it, with 1, 4, 8 and 15 threads, 5 steps per 1/30 s frame. Reports
// milliseconds per frame split into the step's phases and the skin's update,
// CG iterations per step and memory.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <unistd.h>

#include "bench/BenchSizes.h"
#include "bench/SwayingDrape.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// 100² = 10,000, 200² = 40,000, 317² = 100,489 vertices.
const std::vector<int64_t> kSides = QuilvanixBench::Sizes({100, 200, 317}, {20});
const std::vector<int64_t> kThreads = QuilvanixBench::Threads({1, 4, 8, 15});
constexpr int kStepsPerFrame = kDrapeStepsPerFrame;

using Drape = SwayingDrape;

// A fresh scene for every size and thread count, stepped the same frames
// before the measured ones.
Drape& Scene(int side, int threads)
{
    static std::unique_ptr<Drape> current;
    static int currentSide = 0, currentThreads = 0;
    if (current && currentSide == side && currentThreads == threads)
        return *current;
    current.reset();
    current = MakeSwayingDrape(side, threads);
    currentSide = side;
    currentThreads = threads;
    return *current;
}

// Resident memory of the process now (one scene at a time is alive).
double ResidentMemoryMB()
{
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void BM_DrapeFrame(benchmark::State& state)
{
    Drape& d = Scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    DeforQuilvane& c = d.cloth;
    double proximity = 0.0, build = 0.0, cg = 0.0, update = 0.0, solid = 0.0, continuous = 0.0, impacts = 0.0;
    double skinGrid = 0.0;
    double iterations = 0.0;
    int frames = 0;
    for (auto _ : state) {
        for (int k = 0; k < kStepsPerFrame; ++k) {
            SubStep(d);
            proximity += c.dProximitySeconds;
            build += c.dBuildSeconds;
            cg += c.dCgSeconds;
            update += c.dSolveUpdateSeconds - c.dCgSeconds;
            solid += c.dSolidCollisionSeconds;
            continuous += c.dContinuousCollisionSeconds;
            impacts += c.dImpactSeconds;
            skinGrid += d.skinSeconds;
            iterations += c.GetLastIterationCount();
        }
        ++frames;
    }
    const double perFrame = 1000.0 / frames;
    state.counters["vertices"] = c.uiVertexCount;
    state.counters["skin_triangles"] = d.skin.uiTriangleCount;
    state.counters["proximity_ms"] = proximity * perFrame;
    state.counters["build_ms"] = build * perFrame;
    state.counters["cg_ms"] = cg * perFrame;
    state.counters["update_ms"] = update * perFrame;
    state.counters["skin_collision_ms"] = solid * perFrame;
    state.counters["self_ccd_ms"] = continuous * perFrame;
    state.counters["impact_ms"] = impacts * perFrame;
    state.counters["skin_grid_ms"] = skinGrid * perFrame;
    // All collision work of a frame: the step's proximity, skin, self and
    // impact phases and the skin's own update before each step.
    state.counters["collision_ms"] = (proximity + solid + continuous + impacts + skinGrid) * perFrame;
    state.counters["cg_iterations_per_step"] = iterations / (frames * kStepsPerFrame);
    state.counters["memory_MB"] = ResidentMemoryMB();
    state.counters["contact_springs"] = c.uiExtraSpringCount - c.uiBaseExtraSpringCount;
    uint32_t inContact = 0;
    for (uint32_t i = 0; i < c.uiVertexCount; ++i)
        inContact += c.arrVertexState[i] != kVertexFree ? 1 : 0;
    state.counters["skin_contacts"] = inContact;
}

void DrapeArgs(benchmark::internal::Benchmark* b)
{
    for (int64_t side : kSides)
        for (int64_t t : kThreads)
            b->Args({side, t});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DrapeFrame)->Apply(DrapeArgs)->Iterations(2);

} // namespace
