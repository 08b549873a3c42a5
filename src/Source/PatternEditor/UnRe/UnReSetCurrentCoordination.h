#pragma once

#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

// Switching the current colourway. Undo and redo are the same exchange: the
// held index becomes current and the index that was current is held.
class UnReSetCurrentCoordination : public UnReFunction {
public:
    UnReSetCurrentCoordination(Editor2D* editor, int previousIndex);

    int GetHeldIndex() const { return otherColorwayIndex; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange();

    int otherColorwayIndex;
};

} // namespace Quilvane
