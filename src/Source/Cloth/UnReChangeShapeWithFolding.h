#pragma once

#include <cstdint>
#include <vector>

#include "Source/Cloth/UnReChangeClothShape.h"

namespace Quilvane {

class IPatternPiece;
class SeamLinePairGroup;
class Shape2D;

// A fold angle change (of a fold shape or else of a seam group) with the
// cloth shape it gave and the placement of the buttons anchored on one line.
// Undo and redo exchange the cloth state, then the angle and the button
// matrices. Shape and group are named by element ID.
class UnReChangeShapeWithFolding : public UnReChangeClothShape {
public:
    UnReChangeShapeWithFolding(Editor2D* editor, const PatternList& patterns, const SeamLinePairGroupList& groups,
                               Shape2D* foldShape, SeamLinePairGroup* foldGroup, IPatternPiece* anchorLine,
                               int foldAngle);

    // Whole degrees of a fold kept as sin((angle − 180) / 360 × π).
    static int DegreesFromSine(float sine);

    // The fold exchange; the direction is not read.
    void Apply(Editor2D* editor, bool undo) override;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    uint32_t foldShapeId = 0;
    uint32_t foldGroupId = 0;
    int foldAngle = 0;
    IPatternPiece* anchorLine = nullptr;
    std::vector<mat4> buttonMatrices;
};

} // namespace Quilvane
