#pragma once

#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

// Which patterns blocks hold; undo and redo exchange each block's list with
// the kept one.
class UnReChangeConnectedRelationPatternBlockToPattern : public UnReFunctionCloth {
public:
    UnReChangeConnectedRelationPatternBlockToPattern(Editor2D* editor, PatternBlockLinkState entries);

    void Print(FILE* stream) const override;
    int GetUpdateLevel() const override { return 0; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange();

    PatternBlockLinkState entries;
};

} // namespace Quilvane
