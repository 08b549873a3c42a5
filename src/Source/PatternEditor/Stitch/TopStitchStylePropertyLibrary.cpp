/*
 * Marks topstitch styles as used or selected by handing the right list to the shared
 * StyleUsageMarks template, which does the marking. Selection marks go to the companion list,
 * usage marks to this library's own entries, so it matters on which of the two libraries a method
 * is called.
 */
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

#include "Source/PatternEditor/Stitch/StyleUsageMarks.h"

namespace Quilvane {

namespace {

// The policy StyleUsageMarks is instantiated with: it names the style type and tells which style a
// line carries.
struct TopStitchStyleKind {
    using Style = TopStitchStyleProperty;
    static Style* StyleOf(const ThickParametricLine& line) { return line.GetTopStitchStyle(); }
};

using Marks = StyleUsageMarks<TopStitchStyleKind>;

} // namespace

TopStitchStylePropertyLibrary::TopStitchStylePropertyLibrary(bool ownsItems,
                                                             SuperVector<TopStitchStyleProperty*>* companion)
    : ElementPointerLibrary<TopStitchStyleProperty>(ownsItems, companion)
{
}

void TopStitchStylePropertyLibrary::MarkStylesOfSelection()
{
    if (SuperVector<TopStitchStyleProperty*>* list = GetCompanion())
        Marks::MarkSelection(*list);
}

void TopStitchStylePropertyLibrary::MarkStylesInUse()
{
    Marks::MarkInUse(*this);
}

void TopStitchStylePropertyLibrary::MarkStylesInUseFor(const std::vector<PatternBlock*>& blocks)
{
    Marks::MarkInUseFor(*this, blocks);
}

void TopStitchStylePropertyLibrary::MarkStylesOfSelectedPatterns()
{
    Marks::MarkInUseOfSelectedPatterns(*this);
}

void TopStitchStylePropertyLibrary::CollectListed(const std::vector<TopStitchStyleProperty*>& styles,
                                                  std::vector<TopStitchStyleProperty*>& out)
{
    // Null entries are skipped, repeated ones are kept, and out is not cleared first.
    for (TopStitchStyleProperty* style : styles) {
        if (style != nullptr && style->IsListed())
            out.push_back(style);
    }
}

} // namespace Quilvane
