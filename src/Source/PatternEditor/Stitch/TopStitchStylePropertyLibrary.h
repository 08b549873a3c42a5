#pragma once

#include <vector>

#include "Source/Ingredient/Element/ElementPointerLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

class PatternBlock;

// The document's topstitch styles (the store owns them; the listed view
// borrows them and has the store as its companion). Besides holding them it
// keeps two marks on them: used in the document (or the part of it being
// written), which decides what garment records store, and used by a
// selected line.
class TopStitchStylePropertyLibrary : public ElementPointerLibrary<TopStitchStyleProperty> {
public:
    TopStitchStylePropertyLibrary(bool ownsItems, SuperVector<TopStitchStyleProperty*>* companion = nullptr);

    // The selection marks of the companion's styles: set exactly on the
    // styles that selected lines of the pattern editor refer to; nothing
    // without a companion.
    void MarkStylesOfSelection() override;
    // The usage marks of this library's styles, for every line of the
    // pattern editor's patterns and seam groups; all false without one.
    void MarkStylesInUse() override;
    // The same for the patterns of the blocks and the seam groups between
    // the patterns of one block.
    void MarkStylesInUseFor(const std::vector<PatternBlock*>& blocks);
    // The same for the wholly selected patterns and the seam groups that
    // join only wholly selected shapes.
    void MarkStylesOfSelectedPatterns();
    // Appends the listed styles of the vector to out, in order.
    static void CollectListed(const std::vector<TopStitchStyleProperty*>& styles,
                              std::vector<TopStitchStyleProperty*>& out);
};

} // namespace Quilvane
