// The shipped default avatar wearing a front and a back panel sewn at the
// sides and shoulders, dressed as a user dresses it: the avatar package
// loaded by the scene graph, the panels put on its "Front" and "Back" points,
// the cloth made by the scene graph, draped until the seams close, then
// stepped frame by frame through the document. Per 1/30 s frame: the step,
// and its parts (the system build, the solve with the state update and
// within it the conjugate gradient, the proximity pass, the solid and the
// self collisions), summed over the frame's sub-steps, and the conjugate
// gradient's iterations per sub-step; and the processor time of all the
// threads together per frame, the work a machine that others load cannot
// show in the step's time. The step at 15 threads should leave room for the
// 3D draw (BM_View3DDraw) within 100 ms.
//
// Arguments: the panels' edge length in tenths of a millimetre (75 gives
// about 20,000 cloth vertices) and the solver's thread count.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "bench/BenchSizes.h"
#include "bench/ShirtOnDefaultAvatar.h"

using namespace Quilvane;

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kDrapingFrames = 20;

// The step's parts, summed over sub-steps: the document steps its skins
// after the cloth in every sub-step, so a skin controller of its own reads
// the cloth's phase seconds there.
class PhaseRecorder : public Controller {
public:
    PhaseRecorder() { SetType(ELEMENT_SKIN_CONTROLLER); }
    void FinishStep() override
    {
        double times[5];
        if (cloth == nullptr)
            return;
        cloth->GetPhaseTimes(times);
        for (int k = 0; k < 5; ++k)
            seconds[k] += times[k];
        if (solver != nullptr) {
            cgSeconds += solver->dCgSeconds;
            cgIterations += solver->GetLastIterationCount();
        }
    }

    Controller* cloth = nullptr;
    const DeforQuilvane* solver = nullptr;
    double seconds[5] = {};
    // Within the solve: the conjugate gradient with its warm-start product.
    double cgSeconds = 0.0;
    int64_t cgIterations = 0;
};

void BM_DefaultAvatarDrape(benchmark::State& state)
{
    const float edge = 0.1f * static_cast<float>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    QuilvanixBench::ShirtOnDefaultAvatar dressed;
    Library* library = dressed.library;
    library->GetSimulationProperties().SetThreadCount(static_cast<unsigned>(threads));
    if (const char* error = dressed.Dress(edge, std::make_unique<ClothItems>())) {
        state.SkipWithError(error);
        return;
    }
    ClothController* cloth = dressed.cloth;
    cloth->SetActive(true);

    // As the 3D view starts a simulation: draping frames under strong air
    // damping bring the seams together, then they are sewn.
    const unsigned drapingSteps = std::max(1u, library->GetSimulationProperties().GetSubStepCount());
    for (int frame = 0; frame < kDrapingFrames; ++frame) {
        if (!cloth->HasSimulationMesh())
            cloth->RebuildSimulationMesh();
        DeforQuilvaneProperty parameters = library->GetSimulationProperties().GetSolverParameters();
        parameters.fAirDamping = 10.0f;
        cloth->SimulateSteps(2, drapingSteps, 0.01f / static_cast<float>(drapingSteps), &parameters);
    }
    cloth->MarkSeamsSewn();
    if (!cloth->HasSimulationMesh())
        cloth->RebuildSimulationMesh();

    // The document owns the controllers of its list.
    auto* recorder = new PhaseRecorder();
    recorder->cloth = cloth;
    recorder->solver = cloth;
    library->GetControllers().push_back(recorder);

    double step = 0.0;
    double cpu = 0.0;
    int64_t frames = 0;
    unsigned subSteps = 0;
    for (auto _ : state) {
        float simulated = 0.0f;
        const Clock::time_point start = Clock::now();
        const std::clock_t cpuStart = std::clock();
        while (simulated < kFrame - 1e-5f) {
            float subStep = 0.0f;
            unsigned count = 0;
            float target = 0.0f;
            library->ComputeSubSteps(subStep, count, target);
            if (count == 0 || subStep <= 0.0f)
                break;
            bool reachedEnd = false;
            library->Simulate(count, subStep, reachedEnd);
            simulated += subStep * static_cast<float>(count);
            subSteps += count;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        step += 1000.0 * seconds;
        cpu += 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        state.SetIterationTime(seconds);
        ++frames;
    }
    const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0.0;
    const double* parts = recorder->seconds;
    state.counters["cloth_vertices"] = static_cast<double>(cloth->uiVertexCount);
    state.counters["sub_steps_per_frame"] = static_cast<double>(subSteps) * perFrame;
    state.counters["step_ms"] = step * perFrame;
    state.counters["cpu_ms"] = cpu * perFrame;
    state.counters["build_ms"] = 1000.0 * parts[0] * perFrame;
    state.counters["solve_ms"] = 1000.0 * parts[1] * perFrame;
    state.counters["cg_ms"] = 1000.0 * recorder->cgSeconds * perFrame;
    state.counters["cg_iterations"] =
        subSteps > 0 ? static_cast<double>(recorder->cgIterations) / static_cast<double>(subSteps) : 0.0;
    state.counters["proximity_ms"] = 1000.0 * parts[2] * perFrame;
    state.counters["self_collision_ms"] = 1000.0 * parts[3] * perFrame;
    state.counters["solid_collision_ms"] = 1000.0 * parts[4] * perFrame;
    state.counters["final_colour_share"] = cloth->FinalColourShare();
    state.counters["refused"] = cloth->bStepRefused ? 1.0 : 0.0;
}

} // namespace

BENCHMARK(BM_DefaultAvatarDrape)
    ->ArgsProduct({QuilvanixBench::Sizes({75}, {400}), QuilvanixBench::Threads({1, 4, 8, 15})})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
