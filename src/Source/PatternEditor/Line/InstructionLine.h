#pragma once

#include <cstdint>

#include "Source/PatternEditor/Line/ThickParametricLine.h"

namespace Quilvane {

// A drafting symbol along a pattern's outline (thick-line type 14): place on
// fold, a directional line, stretch, shrink, gather or a cut mark. Its first
// band draws the offset copy of the line, its second the symbol.
class InstructionLine : public ThickParametricLine {
public:
    // Instruction types, as the type icons name them.
    static constexpr int kFoldArcs = 0;
    static constexpr int kFoldBracket = 1;
    static constexpr int kArrowAtStart = 2;
    static constexpr int kArrowAtEnd = 3;
    static constexpr int kStretch = 4;
    static constexpr int kShrink = 5;
    static constexpr int kGather = 6;
    static constexpr int kCutLine = 7;
    static constexpr int kNone = 8;

    InstructionLine();
    // The span exactly as given, of thick-line type 14.
    InstructionLine(Shape2D* shape, Line* startLine, Line* endLine, float startRatio, float endRatio, int type);

    // 0 to 8; the element's own GetType is its element type code.
    int GetInstructionType() const { return enInstructionType; }
    void SetInstructionType(int type) { enInstructionType = type; }
    // The symbol's size in percent of its drawn size.
    float GetScale() const { return fScale; }
    void SetScale(float percent) { fScale = percent; }
    // GetScale / 100 within [0.1, 10]; a scale that is not a finite number
    // gives 0.1.
    float GetSymbolScale() const;

private:
    int32_t enInstructionType = kNone;
    float fScale = 100.0f;
};

} // namespace Quilvane
