/*
 * Passes usage marking of puckering styles to the StyleUsageMarks template, and filters listed
 * styles into a vector. The template reaches a line's style through the small struct below.
 * Marking by selection works on the companion's entries, while the other marking calls hand over
 * this library itself.
 */
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"

#include "Source/PatternEditor/Stitch/StyleUsageMarks.h"

namespace Quilvane {

namespace {

struct PuckeringKind {
    using Style = PuckeringProperty;
    static Style* StyleOf(const ThickParametricLine& line) { return line.GetPuckering(); }
};

using Marks = StyleUsageMarks<PuckeringKind>;

} // namespace

PuckeringPropertyLibrary::PuckeringPropertyLibrary(bool ownsItems, SuperVector<PuckeringProperty*>* companion)
    : ElementPointerLibrary<PuckeringProperty>(ownsItems, companion)
{
}

void PuckeringPropertyLibrary::MarkStylesOfSelection()
{
    if (SuperVector<PuckeringProperty*>* list = GetCompanion())
        Marks::MarkSelection(*list);
}

void PuckeringPropertyLibrary::MarkStylesInUse()
{
    Marks::MarkInUse(*this);
}

void PuckeringPropertyLibrary::MarkStylesInUseFor(const std::vector<PatternBlock*>& blocks)
{
    Marks::MarkInUseFor(*this, blocks);
}

void PuckeringPropertyLibrary::MarkStylesOfSelectedPatterns()
{
    Marks::MarkInUseOfSelectedPatterns(*this);
}

// Appends to out without clearing it, in the order given and with duplicates kept; null entries
// are skipped.
void PuckeringPropertyLibrary::CollectListed(const std::vector<PuckeringProperty*>& styles,
                                             std::vector<PuckeringProperty*>& out)
{
    for (PuckeringProperty* style : styles) {
        if (style != nullptr && style->IsListed())
            out.push_back(style);
    }
}

} // namespace Quilvane
