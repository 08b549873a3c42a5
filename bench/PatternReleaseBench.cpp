// Closing a pattern editor of many empty patterns, as closing the document
// or deleting every pattern does: the cost per pattern must not grow with the
// pattern count.
#include <benchmark/benchmark.h>

#include "bench/EmptyPatternGarment.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

void BM_ReleaseEveryPattern(benchmark::State& state)
{
    RegisterEmptyPatternDocumentKinds();
    const KqVariantMap garment = GarmentOfEmptyPatterns(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = NewEmptyPatternDocument();
        DXFImportOption options;
        editor->LoadGarmentRecord(garment, QString(), 1000, options, nullptr);
        editor->ClearEditor();
        state.ResumeTiming();
        editor->ClothItems::DeleteAll();
        state.PauseTiming();
        benchmark::DoNotOptimize(Library::GetInstance()->GetPatterns().size());
        EndEmptyPatternDocument(editor);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_ReleaseEveryPattern)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
