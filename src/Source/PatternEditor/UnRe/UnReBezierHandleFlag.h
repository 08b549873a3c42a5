#pragma once

#include <cstdint>

#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Point;

// A handle flag of a point switched on the point and its twins. Undo and
// redo both write the negation of the point's flag as it is then, so the
// record follows the point's flag at that moment, not the value it saw when
// it was made. The point is named by ID; a gone point is skipped.
class UnReBezierHandleFlag : public UnReFunctionCloth {
public:
    void UndoChange(Editor2D* editor) override { Toggle(); }
    void RedoChange(Editor2D* editor) override { Toggle(); }
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    // The value the last undo or redo wrote.
    bool GetFlagValue() const { return flagValue; }

protected:
    using Read = bool (Point::*)() const;
    using Write = void (*)(Point* point, bool value);
    UnReBezierHandleFlag(Editor2D* editor, Point* point, Read read, Write write);

private:
    void Toggle();

    uint32_t pointId = 0;
    Read read;
    Write write;
    bool flagValue = false;
};

} // namespace Quilvane
