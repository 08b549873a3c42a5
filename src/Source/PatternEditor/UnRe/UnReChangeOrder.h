#pragma once

#include <memory>

#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

// A change of the order of the editor's patterns (their drawing order in the
// 2D hierarchy). The record holds the other order of the pattern list and
// the hierarchy before and after; undo and redo restore one hierarchy and
// exchange the pattern lists.
class UnReChangeOrder : public UnReFunction {
public:
    // Takes both deposits (required) and copies the order before the change;
    // the scene tree is rebuilt without a current element.
    UnReChangeOrder(Editor2D* editor, std::unique_ptr<HierarchyDeposit> before, std::unique_ptr<HierarchyDeposit> after,
                    const PatternList& patterns);

    // The cloth is re-created: the patterns' order is the mesh's order.
    int GetUpdateLevel() const override { return 5; }
    // Marks every pattern, with its twins, for the level-5 update.
    int PostUpdate() override;

    // The order the next undo or redo installs.
    const PatternList& GetPatterns() const { return patterns; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange(Editor2D* editor);

    PatternList patterns;
    std::unique_ptr<HierarchyDeposit> before;
    std::unique_ptr<HierarchyDeposit> after;
};

} // namespace Quilvane
