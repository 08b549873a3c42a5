// A sewn garment (a front and a back panel sewn at the sides and shoulders)
// draped on a moving body skin through the cloth controller, five steps per
// 1/30 s frame. Per frame: the solver steps and the post-step updates (the
// patterns taking the solver's positions after each step, the render shapes
// refilled once a frame), reported apart, and the rebuild
// of the simulation mesh (once per run). The post-step updates should stay
// well below a tenth of the solver's time.
//
// Arguments: panel columns (the garment has 2 · columns² vertices) and the
// thread count.
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Simulation/SkinMesh.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "bench/BenchSizes.h"
#include "tests/Simulation/BodyFixture.h"
#include "tests/Source/Cloth/PanelGarmentFixtures.h"

using namespace Quilvane;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

constexpr float kBodyRadius = 150.0f;
constexpr float kBodyHalfHeight = 250.0f;

void BM_ClothControllerDrape(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    QuilvanixTest::AddTestFabric();
    Library::GetInstance()->GetSimulationProperties().SetThreadCount(static_cast<unsigned>(threads));

    // Panels 400 mm wide, just in front of and behind the body.
    const float spacing = 400.0f / static_cast<float>(n - 1);
    QuilvanixTest::PanelGarment garment =
        QuilvanixTest::MakePanelGarment(n, n, spacing, -200.0f, -200.0f, kBodyRadius + 20.0f, n / 5);

    // About 50,000 triangles.
    Testing::BodyMesh body = Testing::MakeCapsule(kBodyRadius, kBodyHalfHeight, 80, 158);
    SkinMesh skin;
    skin.SetGeometry(body.VertexCount(), body.positions.data(), body.TriangleCount(), body.triangles.data(), threads);

    DeforQuilvaneProperty parameters;
    auto cloth = std::make_unique<ClothController>(garment.Items(), std::vector<Mesh*>{&skin}, parameters);
    const Clock::time_point rebuildStart = Clock::now();
    cloth->RebuildSimulationMesh();
    const double rebuild = Milliseconds(Clock::now() - rebuildStart);
    cloth->SetActive(true);
    Transformer3D node;
    cloth->AttachToClothNode(false, cloth->GetPatterns(), &node);
    std::vector<Pattern*> patterns;
    for (int i = 0; i < cloth->GetPatternCount(); ++i)
        patterns.push_back(cloth->GetPatternAt(i));

    const unsigned steps = 5;
    const float sub = 1.0f / 30.0f / static_cast<float>(steps);
    double solver = 0.0, post = 0.0, render = 0.0, time = 0.0;
    vec3 centre(0.0f, 0.0f, 0.0f);
    int64_t frames = 0;
    for (auto _ : state) {
        const Clock::time_point frameStart = Clock::now();
        cloth->PrepareCollision(false);
        for (unsigned k = 0; k < steps; ++k) {
            time += sub;
            const vec3 next(20.0f * static_cast<float>(std::sin(3.0 * time)), 0.0f, 0.0f);
            const vec3 move = next - centre;
            centre = next;
            skin.ClearChangedFlag();
            skin.bChanged = true;
            skin.StorePreviousState();
            for (vec3& p : skin.arrPosition)
                p += move;
            skin.Advance(sub);
            cloth->fTimeStep = sub;
            const Clock::time_point a = Clock::now();
            cloth->Step(2, false, nullptr, nullptr);
            const Clock::time_point b = Clock::now();
            // What the controller's step does after the solver's.
            for (int i = 0; i < cloth->GetPatternCount(); ++i)
                cloth->GetPatternAt(i)->bDraped = true;
            cloth->UpdatePatternsFromSimulation();
            const Clock::time_point c = Clock::now();
            solver += Milliseconds(b - a);
            post += Milliseconds(c - b);
            skin.LatchChangedFlag();
        }
        const Clock::time_point r = Clock::now();
        cloth->UpdateRenderMeshes(patterns);
        render += Milliseconds(Clock::now() - r);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - frameStart).count());
        ++frames;
    }
    const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0.0;
    state.counters["vertices"] = static_cast<double>(cloth->uiVertexCount);
    state.counters["skin_tris"] = static_cast<double>(body.TriangleCount());
    state.counters["rebuild_ms"] = rebuild;
    state.counters["solver_ms_per_frame"] = solver * perFrame;
    state.counters["post_ms_per_frame"] = (post + render) * perFrame;
    state.counters["render_ms_per_frame"] = render * perFrame;
    state.counters["post_over_solver"] = solver > 0.0 ? (post + render) / solver : 0.0;
    node.DetachSceneObjects();
    cloth.reset();
    garment = {};
    Library::DestroyInstance();
    UIDElement::DestroyInstance();
}

} // namespace

// 2 · 100² = 20,000 and 2 · 200² = 80,000 garment vertices.
BENCHMARK(BM_ClothControllerDrape)
    ->ArgsProduct({QuilvanixBench::Sizes({100, 200}, {10}), QuilvanixBench::Threads({1, 8, 15})})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
