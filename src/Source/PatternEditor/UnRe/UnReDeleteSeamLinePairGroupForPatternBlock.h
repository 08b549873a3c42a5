/*
 * Declares the undo record for deleted seam line pair groups, which keeps one group list for the
 * editor and a further list for each pattern block concerned. Undo and redo share the helper
 * Exchange, which takes the direction as a flag.
 */
#pragma once

#include <utility>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class PatternBlock;

// Deleted groups of the design: undo and redo exchange the editor's group
// list and the blocks' own lists with the kept ones.
class UnReDeleteSeamLinePairGroupForPatternBlock : public UnReFunctionCloth {
public:
    using BlockEntry = std::pair<PatternBlock*, SeamLinePairGroupList>;

    UnReDeleteSeamLinePairGroupForPatternBlock(Editor2D* editor, const SeamLinePairGroupList& groups,
                                               std::vector<BlockEntry> blockEntries,
                                               std::vector<SelectedElement> selectionBefore,
                                               std::vector<SelectedElement> selectionAfter);

    void Print(FILE* stream) const override;
    int GetUpdateLevel() const override { return 0; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange(Editor2D* editor, bool undo);

    SeamLinePairGroupList groups{false};
    // Each entry ties a block to its own list; the block pointer is raw, so the record does not
    // keep the block alive.
    std::vector<BlockEntry> blockEntries;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
};

} // namespace Quilvane
