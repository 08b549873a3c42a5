#pragma once

#include <vector>

#include "Source/Ingredient/SelectedElement.h"
#include "Source/PatternEditor/UnReFunction.h"

namespace Quilvane {

// A change of the selection: undo puts back the selection before it, redo
// the selection after it. Elements deleted in between are skipped.
class UnReSelection : public UnReFunction {
public:
    UnReSelection(Editor2D* editor, std::vector<SelectedElement> before, std::vector<SelectedElement> after);

    const std::vector<SelectedElement>& GetBefore() const { return before; }
    const std::vector<SelectedElement>& GetAfter() const { return after; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    std::vector<SelectedElement> before;
    std::vector<SelectedElement> after;
};

} // namespace Quilvane
