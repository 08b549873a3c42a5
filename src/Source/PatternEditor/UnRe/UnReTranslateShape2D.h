#pragma once

#include <cstdint>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Shape2D;

// One shape (with its twins) moved by a known vector: undo moves it back by
// the negated vector, redo by the vector again.
class UnReTranslateShape2D : public UnReFunctionCloth {
public:
    UnReTranslateShape2D(Editor2D* editor, Shape2D* shape, const vec2& offset);

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    const vec2& GetOffset() const { return offset; }

private:
    void Move(const vec2& by) const;

    uint32_t shapeId = 0;
    vec2 offset;
};

} // namespace Quilvane
