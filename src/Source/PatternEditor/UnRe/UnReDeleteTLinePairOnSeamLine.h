#pragma once

#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Sewing/TLinePairExchange.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// T-line pairs taken off seam groups. The groups keep owning the removed
// pairs, so the record deletes nothing; undo and redo exchange the pair
// lists of the family and restore the selection of that state.
class UnReDeleteTLinePairOnSeamLine : public UnReFunctionCloth {
public:
    // otherState[j]: group j's pairs of the family before the removal.
    UnReDeleteTLinePairOnSeamLine(Editor2D* editor, const std::vector<SeamLinePairGroup*>& groups,
                                  std::vector<SeamLineStitchPairList> otherState, std::vector<SelectedElement> before,
                                  std::vector<SelectedElement> after, int thickLineType);

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;
    int GetUpdateLevel() const override { return 4; }
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

private:
    TLinePairExchange exchange;
    std::vector<SelectedElement> before;
    std::vector<SelectedElement> after;
};

} // namespace Quilvane
