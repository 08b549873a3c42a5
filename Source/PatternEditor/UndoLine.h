#pragma once

#include <cstdint>

#include "Source/Ingredient/Instance.h"
#include "Source/Ingredient/Symmetry.h"
#include "Source/PatternEditor/PointList.h"

namespace Quilvane {

class Line;
class Shape2D;

// An undo snapshot of one line's type and control points, with one child
// snapshot per twin shape (its instanced copies and its symmetric partner's
// copies) recording the line at the same index there. The children are the
// owned items of the snapshot's instance ring. Shapes are named by element
// ID and looked up when the snapshot is restored; a shape that no longer
// exists, or that no longer has a line at the index, is skipped.
//
// The recorded control points are the line's own points, not copies: the
// snapshot's list does not own them.
class UndoLine : public Instance, public Symmetry {
public:
    // No shape, an owning empty point list, no children.
    UndoLine();
    // Takes the snapshot of the line in its shape and in the twin shapes.
    UndoLine(Line* line, Shape2D* shape);
    UndoLine(const UndoLine&) = delete;
    UndoLine& operator=(const UndoLine&) = delete;
    ~UndoLine() override;

    // Gives each recorded line back its recorded type and control points
    // and keeps the line's current ones in their place, so that restoring
    // again swaps back (undo and redo). With update the shapes resample
    // their lines.
    void Restore(bool update);

    int GetLineType() const { return iLineType; }
    const PointList& GetControlPoints() const { return controlPoints; }
    unsigned int GetLineIndex() const { return uiLineIndex; }

private:
    void Record(Line* line, Shape2D* shape);

    int32_t iLineType = 0;
    PointList controlPoints{true};
    uint32_t shapeID = 0;
    uint32_t uiLineIndex = 0;
};

} // namespace Quilvane
