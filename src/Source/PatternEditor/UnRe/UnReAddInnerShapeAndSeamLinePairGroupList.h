#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Shape2DList.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"

namespace Quilvane {

class SeamLinePairGroup;

// Undo of adding internal shapes to patterns (with linked copies on the
// patterns linked to them) together with new seam-line pair groups. The
// record keeps the state the document does not show: the transformer tree,
// the patterns' inner lists (one snapshot ring per pattern family), the
// editor's seam group list and the selection; undo and redo exchange them.
//
// The added shapes stay in their patterns' owned lists whatever the state,
// so the patterns free them and the record deletes none.
class UnReAddInnerShapeAndSeamLinePairGroupList : public UnReFunctionCloth {
public:
    struct Parts {
        std::unique_ptr<HierarchyDeposit> hierarchyBefore;
        std::unique_ptr<HierarchyDeposit> hierarchyAfter;
        // One list per snapshot: the shapes the command put on that family.
        std::vector<Shape2DList> addedShapes;
        std::vector<std::unique_ptr<UndoPatternAndShape>> patternSnapshots;
        // The editor's seam group list before the command (pointers only).
        SeamLinePairGroupList exchangedGroups{false};
        std::vector<SeamLinePairGroup*> addedGroups;
        std::vector<SelectedElement> selectionBefore;
        std::vector<SelectedElement> selectionAfter;
    };

    UnReAddInnerShapeAndSeamLinePairGroupList(Editor2D* editor, Parts parts);
    ~UnReAddInnerShapeAndSeamLinePairGroupList() override;

    int GetUpdateLevel() const override { return 5; }
    // Marks the shapes of both the added lists and the added groups.
    int PostUpdate() override;
    void Print(FILE* stream) const override;

    const std::vector<Shape2DList>& GetAddedShapes() const { return addedShapes; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange(Editor2D* editor, bool undo);

    std::vector<Shape2DList> addedShapes;
    std::vector<std::unique_ptr<UndoPatternAndShape>> patternSnapshots;
    SeamLinePairGroupList exchangedGroups{false};
    std::vector<SeamLinePairGroup*> addedGroups;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
    std::unique_ptr<HierarchyDeposit> hierarchyBefore;
    std::unique_ptr<HierarchyDeposit> hierarchyAfter;
};

} // namespace Quilvane
