#pragma once

#include "Source/PatternEditor/Sewing/SeamGroupRecordTargets.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// The seams of groups shown or hidden in 3D: undo and redo flip each
// group's flag, so groups of mixed states keep their own.
class UnReShowHideSeam : public UnReFunctionCloth {
public:
    UnReShowHideSeam(Editor2D* editor, const SeamLinePairGroupList& groups);

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override { UndoChange(editor); }
    int GetUpdateLevel() const override { return 4; }
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

private:
    SeamGroupRecordTargets groups;
};

} // namespace Quilvane
