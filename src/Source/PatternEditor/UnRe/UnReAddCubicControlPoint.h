#pragma once

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UndoLine.h"

namespace Quilvane {

// Control points added to curved lines. Undo and redo swap the line
// snapshots (the shapes rebuild with their twins) and restore the selection
// of their state. The added points exist only after the change: the record
// deletes them when it dies undone (unless a line owns them), and leaves
// them to the lines when it dies done.
class UnReAddCubicControlPoint : public UnReFunctionCloth {
public:
    UnReAddCubicControlPoint(Editor2D* editor, const PointList& addedPoints,
                             std::vector<std::unique_ptr<UndoLine>> snapshots,
                             std::vector<SelectedElement> selectionOnUndo,
                             std::vector<SelectedElement> selectionOnRedo);
    ~UnReAddCubicControlPoint() override;

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;
    int GetUpdateLevel() const override { return 5; }
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

private:
    void Swap(Editor2D* editor, const std::vector<SelectedElement>& selection);

    PointList added{false};
    std::vector<std::unique_ptr<UndoLine>> snapshots;
    std::vector<SelectedElement> selectionOnUndo;
    std::vector<SelectedElement> selectionOnRedo;
};

} // namespace Quilvane
