#pragma once

#include <memory>
#include <vector>

#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/UnRe/UndoLinePoint.h"

namespace Quilvane {

class Element;
class Shape2D;

// A snapshot of one shape's working outline lists (points, lines, the four
// thick-line lists) and of the end points and control points of chosen
// lines. Swapping exchanges them with the shape, so two swaps restore the
// state. One snapshot is made per linked copy of the shape; they form an
// instance ring whose first member owns the others.
//
// The captured lists never own their items; the snapshot owns only the
// points and lines the edit created (new points, new lines) and the items
// handed to it (owned items).
class UndoShapePointLine : public Instance, public Symmetry {
public:
    UndoShapePointLine();
    // Reset, then CaptureWithTwins.
    explicit UndoShapePointLine(Shape2D* shape);
    UndoShapePointLine(const UndoShapePointLine&) = delete;
    UndoShapePointLine& operator=(const UndoShapePointLine&) = delete;
    ~UndoShapePointLine() override;

    // No shape, empty lists, fresh owning new-point and new-line lists, no
    // owned items.
    void Reset();
    // Keeps the shape and copies its working lists.
    void Capture(Shape2D* shape);
    // Capture, and one new snapshot for every other linked copy of the shape
    // (its instances, its symmetric twin and the twin's instances), owned by
    // this one and joined into its ring.
    void CaptureWithTwins(Shape2D* shape);
    void AddLinePoint(const UndoLinePoint& entry);
    // Exchanges the lists and the named lines' ends and control points with
    // the shape's. An entry naming no line is ignored; of two entries naming
    // one line only the first counts.
    void Swap();
    // Swap on every snapshot of the ring, then the first one's shape is
    // rebuilt with its linked copies.
    void SwapAll();

    Shape2D* GetShape() const { return shape; }
    // The lists not in the shape at the moment (before any swap: the ones
    // captured).
    const PointList& GetHeldPoints() const { return points; }
    const LineList& GetHeldLines() const { return lines; }
    // The four thick-line lists not in the shape at the moment, one after
    // the other.
    std::vector<ThickParametricLine*> GetHeldThickLines() const;
    PointList* GetNewPoints() { return newPoints.get(); }
    LineList* GetNewLines() { return newLines.get(); }
    std::vector<Element*>& GetOwnedItems() { return ownedItems; }
    std::vector<void*>& GetPointers() { return pointers; }
    const std::vector<UndoLinePoint>& GetLinePoints() const { return linePoints; }

private:
    void DeleteOwned();

    Shape2D* shape = nullptr;
    PointList points{false};
    LineList lines{false};
    ThickParametricLineList decorStitches{false};
    ThickParametricLineList outerPuckering{false};
    ThickParametricLineList outerSeamAllowance{false};
    ThickParametricLineList instructionLines{false};
    std::vector<UndoLinePoint> linePoints;
    std::unique_ptr<PointList> newPoints;
    std::unique_ptr<LineList> newLines;
    std::vector<void*> pointers;
    std::vector<Element*> ownedItems;
    // The captured lists are in the shape (an odd number of swaps): the line
    // points then name lines of the shape's list, else of the snapshot's.
    bool swapped = false;
};

} // namespace Quilvane
