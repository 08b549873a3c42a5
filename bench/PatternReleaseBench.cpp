// Closing a pattern editor of many empty patterns, as closing the document
// or deleting every pattern does: the cost per pattern must not grow with the
// pattern count.
#include <benchmark/benchmark.h>

#include <memory>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/PatternEditor.h"

using namespace Quilvane;

namespace {

KqVariantMap GarmentOfEmptyPatterns(int64_t count)
{
    KqVariantArray patterns(static_cast<size_t>(count), KqVariantFromMap(KqVariantMap()));
    KqVariantMap patternList;
    KqVariantMapInsert(patternList, "listPattern", KqVariantFromList(patterns));
    KqVariantMap editor;
    KqVariantMapInsert(editor, "mapPatternList", KqVariantFromMap(patternList));
    KqVariantMap garment;
    KqVariantMapInsert(garment, "mapPatternEditor", KqVariantFromMap(editor));
    return garment;
}

void BM_ReleaseEveryPattern(benchmark::State& state)
{
    RegisterDocumentElementKinds();
    SetPatternEditorCast([](Element* element) { return dynamic_cast<PatternEditor*>(element); });
    SetPatternEditorItemsQuery([](PatternEditor* editor) -> ClothItems* { return editor; });
    const KqVariantMap garment = GarmentOfEmptyPatterns(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Library* library = Library::GetInstance();
        library->AddFabric(std::make_shared<Fabric>(), false, false);
        library->EnsureFirstColorway();
        auto editor = std::make_unique<PatternEditor>();
        library->GetDocumentRoot().AddChild(editor.get());
        DXFImportOption options;
        editor->LoadGarmentRecord(garment, QString(), 1000, options, nullptr);
        editor->ClearEditor();
        state.ResumeTiming();
        editor->ClothItems::DeleteAll();
        state.PauseTiming();
        benchmark::DoNotOptimize(library->GetPatterns().size());
        editor->GetSubLayers().clear();
        editor.reset();
        Library::DestroyInstance();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_ReleaseEveryPattern)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
