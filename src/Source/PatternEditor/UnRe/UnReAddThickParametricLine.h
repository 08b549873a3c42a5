#pragma once

#include <vector>

#include "Source/PatternEditor/UnRe/UnReDeleteThickParametricLine.h"

namespace Quilvane {

// Thick lines of one type put on shapes. Undo and redo exchange each shape's
// list of the type as the removal record does; a record that dies undone
// deletes the lines it added, which then belong to no shape's list.
class UnReAddThickParametricLine : public UnReDeleteThickParametricLine {
public:
    // otherState[j]: shape j's list of the type before the addition; added:
    // the new lines, already in their shapes' lists.
    UnReAddThickParametricLine(Editor2D* editor, const QString& text, const std::vector<Shape2D*>& shapes,
                               std::vector<ThickParametricLineList> otherState, std::vector<ThickParametricLine*> added,
                               std::vector<SelectedElement> before, std::vector<SelectedElement> after,
                               int thickLineType);
    ~UnReAddThickParametricLine() override;

    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    std::vector<ThickParametricLine*> added;
    std::vector<uint32_t> addedShapeIds;
    bool undone = false;
};

} // namespace Quilvane
