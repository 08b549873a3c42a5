// One move of a fabric's stretch slider on the default garment: the shipped
// default avatar wearing the front and back shirt panels sewn at the sides
// and shoulders, the cloth built, and the fabric's weft stretch set to a new
// value, which reaches every solver triangle of the two panels.
//
// Argument: the panels' edge length in tenths of a millimetre (75 gives
// about 20,000 cloth vertices).
#include <memory>

#include <benchmark/benchmark.h>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "bench/BenchSizes.h"
#include "bench/ShirtOnDefaultAvatar.h"

using namespace Quilvane;

namespace {

void BM_FabricStretchSliderMove(benchmark::State& state)
{
    QuilvanixBench::ShirtOnDefaultAvatar dressed;
    // The fabric finds its patterns in the document's pattern editor.
    SetPatternEditorCast([](Element* element) { return dynamic_cast<PatternEditor*>(element); });
    SetPatternEditorItemsQuery([](PatternEditor* editor) -> ClothItems* { return editor; });
    if (const char* error =
            dressed.Dress(0.1f * static_cast<float>(state.range(0)), std::make_unique<PatternEditor>())) {
        state.SkipWithError(error);
        return;
    }
    if (!dressed.front->HasFabric()) {
        state.SkipWithError("the panel has no fabric");
        return;
    }

    const std::shared_ptr<Fabric> fabric = dressed.front->GetFabric();
    const float base = fabric->GetStretchWeft();
    int move = 0;
    for (auto _ : state) {
        // A slider drag: a slightly different value each time.
        fabric->SetStretchWeft(base * (1.0f + 0.001f * static_cast<float>(++move % 100)));
        benchmark::ClobberMemory();
    }
    state.counters["cloth_triangles"] = static_cast<double>(dressed.cloth->arrSolverTriangle.size());
}

} // namespace

BENCHMARK(BM_FabricStretchSliderMove)->Arg(QuilvanixBench::Pick<int64_t>(75, 400))->Unit(benchmark::kMicrosecond);
