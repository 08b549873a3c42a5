// Cloth draped on a moving body: a square sheet of about 10,000, 40,000 and
// 100,000 vertices over a sphere skin of about 50,000 triangles that sways
// under it, with 1, 4, 8 and 15 threads, 5 steps per 1/30 s frame. Reports
// milliseconds per frame split into the step's phases and the skin's update,
// CG iterations per step and memory.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include <unistd.h>

#include "Simulation/DeforQuilvane.h"
#include "Simulation/SkinMesh.h"
#include "tests/Simulation/BodyFixture.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// 100² = 10,000, 200² = 40,000, 317² = 100,489 vertices.
constexpr int kSides[] = {100, 200, 317};
constexpr int kThreads[] = {1, 4, 8, 15};
constexpr int kStepsPerFrame = 5;
constexpr float kFrame = 1.0f / 30.0f;
constexpr float kRadius = 250.0f;
constexpr float kSway = 20.0f;       // mm of the body's swing along x
constexpr float kSwayRate = 3.0f;    // rad/s

struct Drape {
    BodyMesh body;
    SkinMesh skin;
    ClothSheet sheet;
    DeforQuilvane cloth;
    double time = 0.0;
    float offsetX = 0.0f;
    // Seconds of the last sub-step's skin update: its collision surface and
    // the grid of its swept triangles, rebuilt every sub-step before the
    // cloth steps.
    double skinSeconds = 0.0;
};

// One sub-step in the order of the simulation frame: the skin moves, its
// collision surface follows, then the cloth steps.
void SubStep(Drape& d)
{
    const float h = d.cloth.fTimeStep;
    d.time += h;
    const float x = kSway * static_cast<float>(std::sin(kSwayRate * d.time));
    const float dx = x - d.offsetX;
    d.offsetX = x;
    d.skin.ClearChangedFlag();
    d.skin.bChanged = true;
    d.skin.StorePreviousState();
    for (uint32_t i = 0; i < d.skin.uiVertexCount; ++i)
        d.skin.arrPosition[i].x += dx;
    const auto start = std::chrono::steady_clock::now();
    d.skin.Advance(h);
    d.skinSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    d.cloth.Step(2, false, nullptr, nullptr);
    d.skin.LatchChangedFlag();
}

// A fresh scene for every size and thread count, stepped the same frames
// before the measured ones: the step gives the same result at any thread
// count, so every row measures the same frames.
Drape& Scene(int side, int threads)
{
    static std::unique_ptr<Drape> current;
    static int currentSide = 0, currentThreads = 0;
    if (current && currentSide == side && currentThreads == threads)
        return *current;
    current.reset();
    current = std::make_unique<Drape>();
    currentSide = side;
    currentThreads = threads;
    Drape& d = *current;
    // 158 bands of 158 segments: 49,928 triangles.
    d.body = MakeSphere(kRadius, 159, 158);
    d.skin.SetGeometry(d.body.VertexCount(), d.body.positions.data(), d.body.TriangleCount(), d.body.triangles.data(),
                       threads);
    d.skin.PrepareCollision(true);

    // A 1 m square laid just above the top of the body.
    const float spacing = 1000.0f / static_cast<float>(side - 1);
    d.sheet = MakeSheet(side, side, spacing);
    for (uint32_t i = 0; i < d.sheet.VertexCount(); ++i) {
        d.sheet.positions[3 * i] -= 500.0f;
        d.sheet.positions[3 * i + 1] = kRadius + 5.0f;
        d.sheet.positions[3 * i + 2] -= 500.0f;
    }
    DeforQuilvaneProperty parameters;
    parameters.fTimeStep = kFrame / kStepsPerFrame;
    SetupSheet(d.cloth, d.sheet, parameters, threads);
    d.cloth.AddCollider(&d.skin);
    // Two frames so that the sheet lies on the body and starts to hang.
    for (int i = 0; i < 2 * kStepsPerFrame; ++i)
        SubStep(d);
    return d;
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
    for (int side : kSides)
        for (int t : kThreads)
            b->Args({side, t});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DrapeFrame)->Apply(DrapeArgs)->Iterations(2);

} // namespace
