// The document purges over 100,000 items. A purge walks its list once and
// moves each kept item once, so the time per item stays flat from 1,000 to
// 100,000 items; erasing items one by one would make it grow with the list.
#include <benchmark/benchmark.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"

using namespace Quilvane;

namespace {

// Half the patterns are held by someone, the other half go.
void BM_PurgeHalfOfThePatterns(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Library* library = Library::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            auto* pattern = new Element;
            if (i % 2 == 0)
                pattern->IncreaseReferCount();
            library->AddPattern(pattern);
        }
        state.ResumeTiming();

        library->PurgePatternsAndMaterials();

        state.PauseTiming();
        for (Element* pattern : library->GetPatterns())
            pattern->DecreaseReferCount();
        library->PurgePatternsAndMaterials();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PurgeHalfOfThePatterns)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

// Every material holds a texture that holds an image; one call frees all
// three lists.
void BM_PurgeMaterialsTexturesImages(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Library* library = Library::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            auto* image = new Image;
            auto* texture = new Texture;
            texture->SetImage(image);
            auto* material = new Material;
            material->AddTexture(texture);
            library->GetImages().push_back(image);
            library->GetTextures().push_back(texture);
            library->GetMaterials().push_back(material);
        }
        state.ResumeTiming();

        library->PurgeMaterialsAndTextures();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count * 3);
}
BENCHMARK(BM_PurgeMaterialsTexturesImages)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

// Button styles: the purge also drops the deleted styles from the listed list.
void BM_PurgeButtonStylesWithListedView(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Library* library = Library::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            auto* style = new ButtonHeadStyle;
            if (i % 2 == 0)
                style->IncreaseReferCount();
            library->AddButtonHeadStyle(style, false, false);
        }
        state.ResumeTiming();

        library->PurgeButtonHeadStylesAndDependents();

        state.PauseTiming();
        for (ButtonHeadStyle* style : library->GetButtonHeadStyles())
            style->DecreaseReferCount();
        library->PurgeButtonHeadStylesAndDependents();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PurgeButtonStylesWithListedView)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

} // namespace
