/*
 * Undoes and redoes a merge of outline lines by exchanging shape snapshots with what the shapes
 * show, rather than merging again. The constructor runs after the merge and sorts the items that
 * left the shapes from the thick lines that came in. Apply swaps the snapshots and the ends of the
 * parametric lines, rebuilds the seam pairs and then restores the matching selection. The
 * destructor uses the done flag to decide which side's items the record deletes, and PostUpdate
 * marks the merged shapes and those reached through the seam groups for the cloth rebuild.
 */
#include "Source/PatternEditor/UnRe/UnReMergeLine.h"

#include <set>

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ParametricLine.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

// Wraps a single shape's data into the one-element lists the constructor takes. The later
// selection is collected here, so call it once the merge is made and its result selected.
std::unique_ptr<UnReMergeLine>
UnReMergeLine::ForShape(Editor2D* editor, Shape2D* shape, std::unique_ptr<UndoShapePointLine> snapshot,
                        std::unique_ptr<PointList> newPoints, std::unique_ptr<LineList> newLines,
                        std::vector<Reattachment> moved, std::vector<SelectedElement> selectionBefore)
{
    std::vector<SelectedElement> after;
    Library::GetInstance()->CollectSelectedElements(after);
    Snapshots snapshots;
    snapshots.push_back(std::move(snapshot));
    std::vector<std::unique_ptr<PointList>> pointLists;
    pointLists.push_back(std::move(newPoints));
    std::vector<std::unique_ptr<LineList>> lineLists;
    lineLists.push_back(std::move(newLines));
    std::vector<std::vector<Reattachment>> reattachments;
    reattachments.push_back(std::move(moved));
    return std::make_unique<UnReMergeLine>(editor, std::vector<Shape2D*>{shape}, std::move(snapshots),
                                           std::move(pointLists), std::move(lineLists), std::move(reattachments),
                                           std::move(selectionBefore), std::move(after));
}

UnReMergeLine::UnReMergeLine(Editor2D* editor, const std::vector<Shape2D*>& shapes, Snapshots snapshots,
                             std::vector<std::unique_ptr<PointList>> newPoints,
                             std::vector<std::unique_ptr<LineList>> newLines,
                             std::vector<std::vector<Reattachment>> reattachments,
                             std::vector<SelectedElement> selectionBefore, std::vector<SelectedElement> selectionAfter)
    : UnReFunctionCloth(editor)
    , shapes(shapes)
    , snapshots(std::move(snapshots))
    , newPoints(std::move(newPoints))
    , newLines(std::move(newLines))
    , reattachments(std::move(reattachments))
    , selectionBefore(std::move(selectionBefore))
    , selectionAfter(std::move(selectionAfter))
{
    kqAssert(this->shapes.size() == this->snapshots.size(), "UndoFunctions", __LINE__);
    if (!this->shapes.empty())
        UndoRecordViews::ShowElement(this->shapes.front());
    CollectRemovedItems();
}

// Compares each snapshot with its shape as it stands after the merge; run on an undone merge, the
// removed and added sides would change places. New points and lines are not gathered here, as the
// caller hands them over.
void UnReMergeLine::CollectRemovedItems()
{
    for (const std::unique_ptr<UndoShapePointLine>& head : snapshots) {
        if (!head)
            continue;
        std::vector<UndoShapePointLine*> ring;
        GetInstanceTwins<UndoShapePointLine>(head.get(), ring);
        for (const UndoShapePointLine* snapshot : ring) {
            const Shape2D* shape = snapshot->GetShape();
            if (!shape)
                continue;
            // What the shape shows now against what it showed before.
            std::vector<ThickParametricLine*> shown;
            for (const ThickParametricLineList* list :
                 {&shape->GetDecorStitches(), &shape->GetOuterPuckering(), &shape->GetOuterSeamAllowanceLines(),
                  &shape->GetInstructionLines()})
                shown.insert(shown.end(), list->begin(), list->end());
            const std::vector<ThickParametricLine*> held = snapshot->GetHeldThickLines();
            const std::set<const ThickParametricLine*> shownNow(shown.begin(), shown.end());
            const std::set<const ThickParametricLine*> before(held.begin(), held.end());
            // With A and B held and B and C shown, A is a removed line, C an added one, and B,
            // found in both, goes to neither list.
            for (ThickParametricLine* line : held) {
                if (line && !shownNow.count(line))
                    removedThickLines.push_back(line);
            }
            for (ThickParametricLine* line : shown) {
                if (line && !before.count(line))
                    addedThickLines.push_back(line);
            }
            const std::set<const Point*> kept(shape->GetPointList().begin(), shape->GetPointList().end());
            const std::set<const Line*> keptLines(shape->GetLineList().begin(), shape->GetLineList().end());
            // A point that the merged outline still uses must stay out of the list, or the record
            // would delete it while the shape holds it. The same goes for the lines below.
            for (Point* point : snapshot->GetHeldPoints()) {
                if (!kept.count(point))
                    removedPoints.push_back(point);
            }
            for (Line* line : snapshot->GetHeldLines()) {
                if (!keptLines.count(line))
                    removedLines.push_back(line);
            }
        }
    }
}

UnReMergeLine::~UnReMergeLine()
{
    // Done, the merged outline holds the new items; undone, they are out of
    // every outline and only these lists hold them.
    const bool owned = OwnsAddedItems();
    // These lists get the flag either way, so just one of the removed and added sides is deleted
    // with the record.
    removedThickLines.SetOwnsItems(OwnsRemovedItems());
    addedThickLines.SetOwnsItems(owned);
    removedLines.SetOwnsItems(OwnsRemovedItems());
    removedPoints.SetOwnsItems(OwnsRemovedItems());
    // The caller's lists keep their own setting while the record is undone; while it is done they
    // must let go, because the shapes hold their items.
    for (std::unique_ptr<PointList>& points : newPoints) {
        if (points && !owned)
            points->SetOwnsItems(false);
    }
    for (std::unique_ptr<LineList>& lines : newLines) {
        kqAssert(lines != nullptr, "UndoFunctions", __LINE__);
        if (lines && !owned)
            lines->SetOwnsItems(false);
    }
}

// Reads the present line and ratio before writing the stored ones. An entry with line A at 0.25,
// against a start on line B at 0.6, puts the start on A at 0.25 and keeps B at 0.6, so a second
// call reverts the first.
void UnReMergeLine::Exchange(Reattachment& entry)
{
    ParametricLine* parametric = entry.parametricLine;
    Line* line = entry.atStart ? parametric->GetStartLine() : parametric->GetEndLine();
    const float ratio = entry.atStart ? parametric->GetStartRatio() : parametric->GetEndRatio();
    if (entry.atStart) {
        parametric->SetStartLine(entry.line);
        parametric->SetStartRatio(entry.ratio);
    } else {
        parametric->SetEndLine(entry.line);
        parametric->SetEndRatio(entry.ratio);
    }
    entry.line = line;
    entry.ratio = ratio;
}

void UnReMergeLine::Apply(Editor2D* editor, bool undo)
{
    Library::GetInstance()->ClearSelection();
    for (size_t i = 0; i < snapshots.size(); ++i) {
        if (snapshots[i]) {
            snapshots[i]->SwapAll();
            // The shapes own what they show; the outline they no longer show
            // is the record's.
            std::vector<UndoShapePointLine*> ring;
            GetInstanceTwins<UndoShapePointLine>(snapshots[i].get(), ring);
            for (UndoShapePointLine* snapshot : ring) {
                if (Shape2D* shape = snapshot->GetShape())
                    shape->SyncOwningCopies();
            }
        }
        // There may be fewer reattachment lists than snapshots; a shape without one has just its
        // snapshot exchanged.
        if (i >= reattachments.size())
            continue;
        for (Reattachment& entry : reattachments[i]) {
            if (entry.parametricLine)
                Exchange(entry);
            // Runs after this entry's end is exchanged, so the pairs are rebuilt with the new end
            // in place.
            if (entry.group)
                entry.group->RebuildSeamLinePairs();
        }
    }
    // Applied after the swaps, when the elements of the chosen state are back in their shapes.
    const std::vector<SelectedElement>& selection = undo ? selectionBefore : selectionAfter;
    for (const SelectedElement& entry : selection)
        entry.ApplyToElement();
    UndoRecordViews::Refresh3DView(editor);
    UndoRecordViews::ShowElement(UndoRecordViews::FirstElement(selection));
}

int UnReMergeLine::PostUpdate()
{
    for (Shape2D* shape : shapes) {
        if (shape)
            Shape2D::MarkForUpdate(shape, 5, true);
    }
    // A seam group can reach shapes that are not in the list above, so the shapes of the lines on
    // both its sides are marked too.
    for (const std::vector<Reattachment>& entries : reattachments) {
        for (const Reattachment& entry : entries) {
            if (!entry.group)
                continue;
            for (int side = 0; side < 2; ++side) {
                for (ThickParametricLine* line : entry.group->GetSideLines(side)) {
                    if (Shape2D* shape = line ? line->GetShape() : nullptr)
                        Shape2D::MarkForUpdate(shape, 5, true);
                }
            }
        }
    }
    return GetUpdateLevel();
}

} // namespace Quilvane
