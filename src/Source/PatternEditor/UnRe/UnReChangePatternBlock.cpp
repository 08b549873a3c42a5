#include "Source/PatternEditor/UnRe/UnReChangePatternBlock.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"

namespace Quilvane {

UnReChangePatternBlock::UnReChangePatternBlock(Editor2D* editor, std::unique_ptr<HierarchyDeposit> depositBefore,
                                               std::unique_ptr<HierarchyDeposit> depositAfter,
                                               std::vector<SelectedElement> selectionBefore,
                                               std::vector<SelectedElement> selectionAfter,
                                               const ClothItems& savedItems, const ClothItems& ownedItems,
                                               PatternBlock* block, const SeamLinePairGroupList& groups,
                                               const SeamLinePairGroupList& releasedGroups,
                                               std::vector<ParametricLineForUndo> lineEnds)
    : UnReFunctionCloth(editor)
{
}

UnReChangePatternBlock::~UnReChangePatternBlock() {}

void UnReChangePatternBlock::Print(FILE* stream) const {}

void UnReChangePatternBlock::Apply(Editor2D* editor, bool undo) {}

void UnReChangePatternBlock::UndoChange(Editor2D* editor) {}

void UnReChangePatternBlock::RedoChange(Editor2D* editor) {}

} // namespace Quilvane
