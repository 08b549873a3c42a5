#pragma once

#include "Source/PatternEditor/SeamGroupRecordTargets.h"
#include "Source/PatternEditor/UnReFunction.h"

namespace Quilvane {

// Seam groups shown or hidden: undo and redo flip each group's own state.
class UnReShowHideSeamLinePairGroup : public UnReFunctionCloth {
public:
    // Also redraws the 2D and 3D views, which the command left as they were.
    UnReShowHideSeamLinePairGroup(Editor2D* editor, const SeamLinePairGroupList& groups);

    void Undo(Editor2D* editor) override;
    void Redo(Editor2D* editor) override { Undo(editor); }
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

private:
    SeamGroupRecordTargets groups;
};

} // namespace Quilvane
