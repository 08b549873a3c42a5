#pragma once

#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

// A colourway moved from one place of the list to another ("Edit Order").
// Undo moves it back and makes it current there; redo moves it again.
class UnReChangeCoordination : public UnReFunction {
public:
    UnReChangeCoordination(Editor2D* editor, int from, int to);

    int GetFrom() const { return from; }
    int GetTo() const { return to; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    int from;
    int to;
};

} // namespace Quilvane
