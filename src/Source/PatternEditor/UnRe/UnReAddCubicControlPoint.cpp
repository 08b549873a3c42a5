#include "Source/PatternEditor/UnRe/UnReAddCubicControlPoint.h"

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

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
    if (OwnsAddedItems())
        UndoLine::DeleteUnstoredPoints(added, snapshots);
}

void UnReAddCubicControlPoint::Swap(Editor2D* editor, const std::vector<SelectedElement>& selection)
{
    for (const std::unique_ptr<UndoLine>& snapshot : snapshots) {
        if (snapshot)
            snapshot->SwapLinked(true);
    }
    UndoRecordViews::RestoreAndShow(selection);
    UndoRecordViews::Refresh3DView(editor);
}

void UnReAddCubicControlPoint::UndoChange(Editor2D* editor)
{
    Swap(editor, selectionOnUndo);
}

void UnReAddCubicControlPoint::RedoChange(Editor2D* editor)
{
    Swap(editor, selectionOnRedo);
}

int UnReAddCubicControlPoint::PostUpdate()
{
    for (const std::unique_ptr<UndoLine>& snapshot : snapshots) {
        if (Shape2D* shape = snapshot ? snapshot->GetShape() : nullptr)
            Shape2D::MarkForUpdate(shape, 5, true);
    }
    return GetUpdateLevel();
}

} // namespace Quilvane
