#pragma once

#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// Seam groups removed from the pattern editor's group list. The record keeps
// the whole list of the state not shown and exchanges it with the editor's,
// so undo puts every group back at its old place. It holds one reference on
// each removed group while it lives, so that the purge of unreferenced
// groups leaves them for a redo or an undo; dying done, it deletes the
// removed groups that nothing else holds.
class UnReDeleteSeamLinePairGroup : public UnReFunctionCloth {
public:
    UnReDeleteSeamLinePairGroup(Editor2D* editor, const SeamLinePairGroupList& listBefore,
                                std::vector<SelectedElement> before, std::vector<SelectedElement> after);
    ~UnReDeleteSeamLinePairGroup() override;

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;
    int GetUpdateLevel() const override { return 5; }
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const SeamLinePairGroupList& GetRemovedGroups() const { return removed; }

private:
    void Exchange();

    SeamLinePairGroupList other{false};
    SeamLinePairGroupList removed{false};
    std::vector<SelectedElement> before;
    std::vector<SelectedElement> after;
};

} // namespace Quilvane
