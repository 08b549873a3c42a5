#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Line/PointList.h"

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

    // Gives the recorded line back its recorded type and control points and
    // keeps the line's current ones in their place, so that swapping again
    // swaps back (undo and redo). With update the shape rebuilds with its
    // twins.
    void Swap(bool update);
    // Swap on this snapshot and on every snapshot of its ring; with update
    // the shape and its twins rebuild once afterwards.
    void SwapLinked(bool update);

    // The recorded shape; null when it no longer exists.
    Shape2D* GetShape() const;
    // One of the recorded lines (of any ring member) owns the point.
    bool AnyLineStores(const Point* point) const;
    // Deletes the points that no line of the snapshots owns, then empties
    // the list: what a record was handed and no line took over.
    static void DeleteUnstoredPoints(PointList& points, const std::vector<std::unique_ptr<UndoLine>>& snapshots);

    int GetLineType() const { return iLineType; }
    const PointList& GetControlPoints() const { return controlPoints; }
    unsigned int GetLineIndex() const { return uiLineIndex; }

private:
    void Record(Line* line, Shape2D* shape);
    // Swap without the rebuild; false when the shape or line is gone.
    bool Exchange();

    int32_t iLineType = 0;
    PointList controlPoints{true};
    uint32_t shapeID = 0;
    uint32_t uiLineIndex = 0;
};

} // namespace Quilvane
