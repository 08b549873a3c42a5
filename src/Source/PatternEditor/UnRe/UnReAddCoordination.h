#pragma once

#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

// A colourway added at the end of the list. The record keeps the colourway
// with its rows: undo takes it out again and makes the previous colourway
// current, redo puts the same rows back. Each side restores the selection
// it had.
class UnReAddCoordination : public UnReFunction {
public:
    // Listed as "Add Colorway"; added is the colourway as the document holds
    // it, its index its position.
    UnReAddCoordination(Editor2D* editor, int previousIndex, const Coordination& added,
                        std::vector<SelectedElement> before, std::vector<SelectedElement> after);

    const Coordination& GetColorway() const { return colorway; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    int previousIndex;
    Coordination colorway;
    std::vector<SelectedElement> oldSelection;
    std::vector<SelectedElement> newSelection;
};

} // namespace Quilvane
