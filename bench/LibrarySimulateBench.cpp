// What the Library's frame stepping itself costs per sub-step: stand-in
// controllers that do nothing, so only the walks over the controller list,
// the parameter copies of the cloth steps and the skin stopwatch count. The
// cost should grow linearly with the number of controllers.
#include <benchmark/benchmark.h>

#include "Simulation/DeforQuilvaneProperty.h"
#include "Simulation/WindProperty.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"

using namespace Quilvane;

namespace {

class StandInController : public Controller {
public:
    explicit StandInController(int type) { SetType(type); }
    bool Simulate(float timeStep, const DeforQuilvaneProperty* parameters) override
    {
        benchmark::DoNotOptimize(timeStep);
        benchmark::DoNotOptimize(parameters);
        return true;
    }
    const WindProperty* GetWindProperty() const override { return &wind; }
    bool HasSimulationMesh() const override { return true; }

    WindProperty wind;
};

// A scene of skins (range 0) with one wind controller and one cloth
// controller per eight skins, at least one.
void MakeScene(int skins)
{
    Library* library = Library::GetInstance();
    for (int i = 0; i < skins; ++i)
        library->GetControllers().push_back(new StandInController(ELEMENT_SKIN_CONTROLLER));
    auto* wind = new StandInController(ELEMENT_WIND_CONTROLLER);
    library->GetControllers().push_back(wind);
    library->SetWindController(wind);
    for (int i = 0; i < skins / 8 + 1; ++i) {
        auto* cloth = new StandInController(ELEMENT_CLOTH_CONTROLLER);
        library->GetControllers().push_back(cloth);
        if (i == 0)
            library->SetClothController(cloth);
    }
}

void FreeScene()
{
    Library::DestroyInstance();
    UIDElement::DestroyInstance();
}

void BM_SimulateSubStep(benchmark::State& state)
{
    MakeScene(static_cast<int>(state.range(0)));
    Library* library = Library::GetInstance();
    bool reachedEnd = false;
    for (auto _ : state) {
        library->Simulate(1, 0.01f, reachedEnd);
        benchmark::DoNotOptimize(reachedEnd);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetComplexityN(state.range(0));
    FreeScene();
}
BENCHMARK(BM_SimulateSubStep)->RangeMultiplier(8)->Range(1, 512)->Complexity(benchmark::oN);

void BM_ComputeSubSteps(benchmark::State& state)
{
    Library* library = Library::GetInstance();
    library->GetSimulationProperties().SetSubStepCount(4);
    float subStepTime = 0.0f;
    unsigned subStepCount = 0;
    float targetTime = 0.0f;
    for (auto _ : state) {
        library->ComputeSubSteps(subStepTime, subStepCount, targetTime);
        benchmark::DoNotOptimize(subStepTime);
        benchmark::DoNotOptimize(subStepCount);
    }
    FreeScene();
}
BENCHMARK(BM_ComputeSubSteps);

} // namespace
