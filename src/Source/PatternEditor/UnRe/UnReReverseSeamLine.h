#pragma once

#include "Source/PatternEditor/Sewing/SeamGroupRecordTargets.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// One side of seam groups (and of their twins) reversed; reversing again
// undoes it, so undo and redo are the same step.
class UnReReverseSeamLine : public UnReFunctionCloth {
public:
    UnReReverseSeamLine(Editor2D* editor, const SeamLinePairGroupList& groups, int side);

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override { UndoChange(editor); }
    int GetUpdateLevel() const override { return 5; }
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

private:
    void ShowFirstGroup() const;

    SeamGroupRecordTargets groups;
    int side;
};

} // namespace Quilvane
