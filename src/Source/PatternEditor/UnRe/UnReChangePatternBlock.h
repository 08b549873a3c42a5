#pragma once

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/ParametricLineForUndo.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class HierarchyDeposit;
class PatternBlock;

// Blocks and connections added to the design: undo and redo exchange the
// editor's items with the saved ones, put back the hierarchy and exchange
// the block's own connections.
class UnReChangePatternBlock : public UnReFunctionCloth {
public:
    // Both deposits are required and owned.
    UnReChangePatternBlock(Editor2D* editor, std::unique_ptr<HierarchyDeposit> depositBefore,
                           std::unique_ptr<HierarchyDeposit> depositAfter, std::vector<SelectedElement> selectionBefore,
                           std::vector<SelectedElement> selectionAfter, const ClothItems& savedItems,
                           const ClothItems& ownedItems, PatternBlock* block, const SeamLinePairGroupList& groups,
                           const SeamLinePairGroupList& releasedGroups, std::vector<ParametricLineForUndo> lineEnds);
    ~UnReChangePatternBlock() override;

    void Print(FILE* stream) const override;
    int GetUpdateLevel() const override { return 0; }
    void Apply(Editor2D* editor, bool undo) override;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    std::unique_ptr<HierarchyDeposit> depositBefore;
    std::unique_ptr<HierarchyDeposit> depositAfter;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
    ClothItems savedItems;
    ClothItems ownedItems;
    SeamLinePairGroupList groups{false};
    // Held by reference, never owned: a group may outlive the record.
    SeamLinePairGroupList releasedGroups{false};
    std::vector<ParametricLineForUndo> lineEnds;
    PatternBlock* block = nullptr;
};

} // namespace Quilvane
