// Opening a garment map of many empty patterns into the pattern editor, as a
// file of that garment would: the load's cost per pattern must not grow with
// the pattern count.
#include <benchmark/benchmark.h>

#include "bench/EmptyPatternGarment.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

void BM_OpenGarmentOfEmptyPatterns(benchmark::State& state)
{
    RegisterEmptyPatternDocumentKinds();
    const KqVariantMap garment = GarmentOfEmptyPatterns(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = NewEmptyPatternDocument();
        DXFImportOption options;
        state.ResumeTiming();
        editor->LoadGarmentRecord(garment, QString(), 1000, options, nullptr);
        state.PauseTiming();
        benchmark::DoNotOptimize(editor->GetPatterns().size());
        EndEmptyPatternDocument(editor);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_OpenGarmentOfEmptyPatterns)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
