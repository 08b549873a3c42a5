#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Pattern;

// Undo of chalk marks (dummy shapes) added to patterns: each pattern's
// dummy-shape list of the state not shown is exchanged with the pattern's on
// undo and redo, with the transformer tree and the selection of that state.
// Patterns and the added marks are named by element ID.
//
// The added marks are the record's only while it is undone, and only those
// that no pattern holds in its own store then; a mark that is gone already
// is skipped.
class UnReChangeChalkShape : public UnReFunctionCloth {
public:
    // One list before and one list of added marks per pattern; lists of
    // other lengths leave the record empty.
    UnReChangeChalkShape(Editor2D* editor, std::unique_ptr<HierarchyDeposit> hierarchyBefore,
                         std::unique_ptr<HierarchyDeposit> hierarchyAfter, const std::vector<Pattern*>& patterns,
                         std::vector<DummyShape2DList> listsBefore, const std::vector<DummyShape2DList>& newLists,
                         std::vector<SelectedElement> selectionBefore, std::vector<SelectedElement> selectionAfter);
    ~UnReChangeChalkShape() override;

    void Print(FILE* stream) const override;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange(Editor2D* editor, bool undo);

    std::vector<uint32_t> patternIds;
    std::vector<DummyShape2DList> exchangedLists;
    std::vector<uint32_t> newShapeIds;
    std::vector<SelectedElement> selectionBefore;
    std::vector<SelectedElement> selectionAfter;
    std::unique_ptr<HierarchyDeposit> hierarchyBefore;
    std::unique_ptr<HierarchyDeposit> hierarchyAfter;
};

} // namespace Quilvane
