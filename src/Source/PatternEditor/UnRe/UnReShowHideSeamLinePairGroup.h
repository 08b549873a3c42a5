#pragma once

#include "Source/PatternEditor/Sewing/SeamGroupRecordTargets.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// Seam groups shown or hidden: undo and redo flip each group's own state.
class UnReShowHideSeamLinePairGroup : public UnReFunctionCloth {
public:
    // Also redraws the 2D and 3D views, which the command left as they were.
    UnReShowHideSeamLinePairGroup(Editor2D* editor, const SeamLinePairGroupList& groups);

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override { UndoChange(editor); }
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

private:
    SeamGroupRecordTargets groups;
};

} // namespace Quilvane
