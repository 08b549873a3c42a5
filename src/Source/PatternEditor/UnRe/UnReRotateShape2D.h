#pragma once

#include <cstdint>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Shape2D;

// One shape turned by a known angle (degrees) about a world pivot: undo
// turns it back by the negated angle, redo by the angle again. With twins
// its instanced copies turn too, each about the pivot carried into its own
// frame, and the symmetric twin's copies by the negated angle.
class UnReRotateShape2D : public UnReFunctionCloth {
public:
    UnReRotateShape2D(Editor2D* editor, Shape2D* shape, const vec2& pivot, float angle, bool withTwins);

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

    float GetAngle() const { return angle; }

private:
    void Turn(float degrees) const;

    uint32_t shapeId = 0;
    vec2 pivot;
    float angle;
    bool withTwins;
};

} // namespace Quilvane
