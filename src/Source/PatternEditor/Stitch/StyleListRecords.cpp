#include "Source/PatternEditor/Stitch/StyleListRecords.h"

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

void SaveMarked(KqVariantArray& topStitchStyles, KqVariantArray& puckeringStyles)
{
    Library* library = Library::GetInstance();
    library->SaveTopStitchStyleList(topStitchStyles);
    library->SavePuckeringStyleList(puckeringStyles);
}

} // namespace

void StyleListRecords::SaveOfBlocks(const std::vector<PatternBlock*>& blocks, KqVariantArray& topStitchStyles,
                                    KqVariantArray& puckeringStyles)
{
    Library* library = Library::GetInstance();
    if (TopStitchStylePropertyLibrary* store = library->GetTopStitchStore())
        store->MarkStylesInUseFor(blocks);
    if (PuckeringPropertyLibrary* store = library->GetPuckeringStore())
        store->MarkStylesInUseFor(blocks);
    SaveMarked(topStitchStyles, puckeringStyles);
}

void StyleListRecords::SaveOfSelectedPatterns(KqVariantArray& topStitchStyles, KqVariantArray& puckeringStyles)
{
    Library* library = Library::GetInstance();
    if (TopStitchStylePropertyLibrary* store = library->GetTopStitchStore())
        store->MarkStylesOfSelectedPatterns();
    if (PuckeringPropertyLibrary* store = library->GetPuckeringStore())
        store->MarkStylesOfSelectedPatterns();
    SaveMarked(topStitchStyles, puckeringStyles);
}

} // namespace Quilvane
