#pragma once

#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// The outlines and matrices of blocks that a fit changed; undo and redo
// exchange them with the blocks'.
class UnReAdjustPatternBlockBorder : public UnReFunctionCloth {
public:
    UnReAdjustPatternBlockBorder(Editor2D* editor, PatternBlockBorderMap borders);

    void Print(FILE* stream) const override;
    int GetUpdateLevel() const override { return 0; }
    const PatternBlockBorderMap& GetBorders() const { return borders; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange();

    PatternBlockBorderMap borders;
};

} // namespace Quilvane
