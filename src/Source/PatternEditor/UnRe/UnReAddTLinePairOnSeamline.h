#pragma once

#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Sewing/TLinePairExchange.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// T-line pairs added to seam groups. Undo and redo exchange the groups'
// pair lists of the family with the lists of the other state and restore
// the selection of that state. The added pairs are the groups' while the
// addition is done; a record that dies undone takes them out of their
// groups and deletes them.
class UnReAddTLinePairOnSeamline : public UnReFunctionCloth {
public:
    // otherState[j]: group j's pairs of the family before the addition;
    // added[j]: the pairs the addition gave group j.
    UnReAddTLinePairOnSeamline(Editor2D* editor, const QString& text, const std::vector<SeamLinePairGroup*>& groups,
                               std::vector<SeamLineStitchPairList> otherState,
                               std::vector<SeamLineStitchPairList> added, std::vector<SelectedElement> before,
                               std::vector<SelectedElement> after, int thickLineType);
    ~UnReAddTLinePairOnSeamline() override;

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;
    int GetUpdateLevel() const override { return 4; }
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

private:
    TLinePairExchange exchange;
    std::vector<SeamLineStitchPairList> added;
    std::vector<SelectedElement> before;
    std::vector<SelectedElement> after;
};

} // namespace Quilvane
