/*
 * Undoes and redoes the adding of cubic control points by exchanging line snapshots with the live
 * lines. Undo and Redo make the same exchange and differ only in the selection they restore and in
 * the done flag, so they must alternate. That flag also decides in the destructor what happens to
 * the added points.
 */
#include "Source/PatternEditor/UnReAddCubicControlPoint.h"

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Point.h"
#include "Source/PatternEditor/Shape2D.h"
#include "Source/PatternEditor/UndoRecordViews.h"

namespace Quilvane {

UnReAddCubicControlPoint::UnReAddCubicControlPoint(Editor2D* editor, const PointList& addedPoints,
                                                   std::vector<std::unique_ptr<UndoLine>> lineSnapshots,
                                                   std::vector<SelectedElement> onUndo,
                                                   std::vector<SelectedElement> onRedo)
    : UnReFunctionCloth(editor, QString())
    , snapshots(std::move(lineSnapshots))
    , selectionOnUndo(std::move(onUndo))
    , selectionOnRedo(std::move(onRedo))
{
    kqAssert(!snapshots.empty(), "UndoFunctions", __LINE__);
    added.assign(addedPoints.begin(), addedPoints.end());
    if (!snapshots.empty() && snapshots.front())
        UndoRecordViews::ShowElement(snapshots.front()->GetShape());
}

UnReAddCubicControlPoint::~UnReAddCubicControlPoint()
{
    // After an undo the shown lines no longer use the added points, so the record clears them with
    // true. While the change is done they belong to the shape and are left alone.
    if (!done)
        added.Clear(true);
}

void UnReAddCubicControlPoint::Swap(const std::vector<SelectedElement>& selection)
{
    for (const std::unique_ptr<UndoLine>& snapshot : snapshots) {
        if (snapshot)
            snapshot->SwapLinked(true);
    }
    UndoRecordViews::RestoreSelection(selection);
    UndoRecordViews::Refresh3DView();
}

void UnReAddCubicControlPoint::Undo(Editor2D* /*editor*/)
{
    Swap(selectionOnUndo);
    done = false;
}

void UnReAddCubicControlPoint::Redo(Editor2D* /*editor*/)
{
    Swap(selectionOnRedo);
    done = true;
}

int UnReAddCubicControlPoint::PostUpdate()
{
    for (const std::unique_ptr<UndoLine>& snapshot : snapshots) {
        // A null snapshot, or one without a shape, is passed over.
        if (Shape2D* shape = snapshot ? snapshot->GetShape() : nullptr)
            Shape2D::MarkForUpdate(shape, 5, true);
    }
    return GetUpdateLevel();
}

} // namespace Quilvane
