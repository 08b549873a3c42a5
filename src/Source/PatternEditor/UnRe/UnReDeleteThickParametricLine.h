#pragma once

#include <cstdint>
#include <vector>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"

namespace Quilvane {

class Shape2D;

// Thick lines of one type (3 topstitches, 7 outline puckering, 13 outer
// seam allowances, 14 instruction lines) taken off shapes. The shapes keep owning
// the removed lines, so the record deletes nothing; undo and redo exchange
// each shape's list of the type with the stored one and restore the
// selection of that state. Shapes are named by ID; a gone shape is skipped.
class UnReDeleteThickParametricLine : public UnReFunctionCloth {
public:
    // otherState[j]: shape j's list of the type before the removal.
    UnReDeleteThickParametricLine(Editor2D* editor, const std::vector<Shape2D*>& shapes,
                                  std::vector<ThickParametricLineList> otherState, std::vector<SelectedElement> before,
                                  std::vector<SelectedElement> after, int thickLineType);

    // The shape's shown list of the type; null for a type shapes do not keep.
    static ThickParametricLineList* ListOfType(Shape2D& shape, int thickLineType);

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;
    int GetUpdateLevel() const override { return 4; }
    int PostUpdate() override;
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

private:
    std::vector<Shape2D*> GetShapes() const;
    void Exchange();

    int thickLineType;
    std::vector<uint32_t> shapeIds;
    std::vector<ThickParametricLineList> other;
    std::vector<SelectedElement> before;
    std::vector<SelectedElement> after;
};

} // namespace Quilvane
