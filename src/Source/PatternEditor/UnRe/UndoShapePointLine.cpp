/*
 * Exchanges a shape's outline lists and the ends of chosen lines with a held copy, so the same
 * operation serves undo and redo. Capture fills the copy, AddLinePoint adds entries for single
 * lines, and SwapAll runs Swap over the instance ring before one rebuild. Entries name lines by
 * their index in the captured line list, so they make sense only against that list, wherever it
 * sits at the moment.
 */
#include "Source/PatternEditor/UnRe/UndoShapePointLine.h"

#include <set>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/UndoShapePointLine";

// A non-owning copy: the snapshot never owns what the shape's lists hold.
template <typename List>
void CopyItems(List& to, const List& from)
{
    // Ownership goes off before the list is emptied and filled, so it never counts borrowed items
    // as its own.
    to.SetOwnsItems(false);
    to.Clear();
    to.assign(from.begin(), from.end());
}

} // namespace

UndoShapePointLine::UndoShapePointLine()
{
    Reset();
}

UndoShapePointLine::UndoShapePointLine(Shape2D* shape)
{
    Reset();
    CaptureWithTwins(shape);
}

UndoShapePointLine::~UndoShapePointLine()
{
    DeleteOwned();
}

void UndoShapePointLine::DeleteOwned()
{
    for (Element* item : ownedItems)
        delete item;
    // Emptied after the deletes, so a Reset followed by the destructor does not delete an item
    // twice.
    ownedItems.clear();
    newLines.reset();
    newPoints.reset();
}

void UndoShapePointLine::Reset()
{
    shape = nullptr;
    swapped = false;
    points.SetOwnsItems(false);
    points.Clear();
    lines.SetOwnsItems(false);
    lines.Clear();
    DeleteOwned();
    newPoints = std::make_unique<PointList>(true);
    newLines = std::make_unique<LineList>(true);
}

void UndoShapePointLine::Capture(Shape2D* target)
{
    // Null is stored too, which turns a later Swap into a no-op.
    shape = target;
    if (!target)
        return;
    CopyItems(points, target->GetPointList());
    CopyItems(lines, target->GetLineList());
    // These two values are not items of the list, so CopyItems does not bring them along.
    lines.SetPointList(target->GetLineList().GetPointList());
    lines.SetSegmentLength(target->GetLineList().GetSegmentLength());
    CopyItems(decorStitches, target->GetDecorStitches());
    CopyItems(outerPuckering, target->GetOuterPuckering());
    CopyItems(outerSeamAllowance, target->GetOuterSeamAllowanceLines());
    CopyItems(instructionLines, target->GetInstructionLines());
}

void UndoShapePointLine::CaptureWithTwins(Shape2D* target)
{
    kqAssert(target != nullptr, kSource, __LINE__);
    if (!target)
        return;
    std::vector<Shape2D*> linked;
    GetLinkedPrimitives<Shape2D>(target, true, true, linked);
    Capture(target);
    // Index 0 is skipped because this snapshot has just captured the shape itself: three linked
    // shapes give two twins. Each twin uses the plain constructor and Capture, since the one
    // taking a shape would gather the linked copies again.
    for (size_t i = 1; i < linked.size(); ++i) {
        auto* twin = new UndoShapePointLine();
        twin->Capture(linked[i]);
        Items().push_back(twin);
        Instance::LinkWith(twin);
    }
}

void UndoShapePointLine::AddLinePoint(const UndoLinePoint& entry)
{
    linePoints.push_back(entry);
}

std::vector<ThickParametricLine*> UndoShapePointLine::GetHeldThickLines() const
{
    std::vector<ThickParametricLine*> held;
    for (const ThickParametricLineList* list :
         {&decorStitches, &outerPuckering, &outerSeamAllowance, &instructionLines})
        held.insert(held.end(), list->begin(), list->end());
    return held;
}

void UndoShapePointLine::Swap()
{
    if (!shape)
        return;
    // The captured list names the lines of the entries.
    const LineList& named = swapped ? shape->GetLineList() : lines;
    // A second entry for a line would undo part of the first exchange, so with indices 3, 5, 3 the
    // last entry is skipped.
    std::set<uint64_t> used;
    // This loop runs before the lists are exchanged, because the reference above would otherwise
    // read the other list's contents and the indices would name the wrong lines.
    for (UndoLinePoint& entry : linePoints) {
        if (entry.lineIndex >= named.size() || !used.insert(entry.lineIndex).second)
            continue;
        Line* line = named[entry.lineIndex];
        if (!line)
            continue;
        Point* start = line->GetStartPoint();
        Point* end = line->GetEndPoint();
        line->SetStartPoint(entry.startPoint);
        line->SetEndPoint(entry.endPoint);
        // The entry now holds the line's former ends, ready for the next swap.
        entry.startPoint = start;
        entry.endPoint = end;
        line->GetControlPoints().SwapWith(entry.controlPoints);
        if (entry.holdsMeshRun)
            line->SwapMeshRun(entry.meshRun);
    }
    points.SwapWith(shape->GetPointList());
    lines.SwapWith(shape->GetLineList());
    const float length = lines.GetSegmentLength();
    lines.SetSegmentLength(shape->GetLineList().GetSegmentLength());
    shape->GetLineList().SetSegmentLength(length);
    decorStitches.SwapWith(shape->GetDecorStitches());
    outerPuckering.SwapWith(shape->GetOuterPuckering());
    outerSeamAllowance.SwapWith(shape->GetOuterSeamAllowanceLines());
    instructionLines.SwapWith(shape->GetInstructionLines());
    // The captured list has changed sides: the first swap reads it from the snapshot, the second
    // from the shape, the third from the snapshot again.
    swapped = !swapped;
}

void UndoShapePointLine::SwapAll()
{
    std::vector<UndoShapePointLine*> ring;
    GetInstanceTwins<UndoShapePointLine>(this, ring);
    // Every member swaps before the rebuild, which also covers the linked copies and so needs
    // their lists in place.
    for (UndoShapePointLine* member : ring)
        member->Swap();
    if (shape)
        shape->RebuildGeometryWithTwins(true, true);
}

} // namespace Quilvane
