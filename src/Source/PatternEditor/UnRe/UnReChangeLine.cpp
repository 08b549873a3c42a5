/*
 * Undoes and redoes edits to outline lines by swapping each line with its snapshot. The same swap
 * serves both directions, since afterwards the snapshot holds the state just replaced. The shapes
 * are rebuilt only after all the swaps, and PostUpdate then marks them for the level-5 update.
 */
#include "Source/PatternEditor/UnRe/UnReChangeLine.h"

#include <set>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

UnReChangeLine::UnReChangeLine(Editor2D* editor, Snapshots snapshots)
    : UnReChangeLine(editor, QString(), std::move(snapshots))
{
}

UnReChangeLine::UnReChangeLine(Editor2D* editor, const QString& text, Snapshots lineSnapshots)
    : UnReFunctionCloth(editor, text)
    , snapshots(std::move(lineSnapshots))
{
    kqAssert(!snapshots.empty(), "UndoFunctions", __LINE__);
    ShowFirstShape();
}

void UnReChangeLine::ShowFirstShape() const
{
    // Checked here too, since SwapLines also calls this and a snapshot entry may be null.
    if (!snapshots.empty() && snapshots.front())
        UndoRecordViews::ShowElement(snapshots.front()->GetShape());
}

void UnReChangeLine::SwapLines()
{
    // A shape rebuilds once however many of its lines changed.
    std::vector<Shape2D*> shapes;
    std::set<Shape2D*> seen;
    for (const std::unique_ptr<UndoLine>& snapshot : snapshots) {
        if (!snapshot)
            continue;
        snapshot->SwapLinked(false);
        // The set filters repeats while the vector keeps first-seen order: snapshots on shapes A,
        // A, B rebuild A, then B.
        if (Shape2D* shape = snapshot->GetShape(); shape && seen.insert(shape).second)
            shapes.push_back(shape);
    }
    for (Shape2D* shape : shapes)
        shape->RebuildGeometryWithTwins(true, true);
    ShowFirstShape();
}

int UnReChangeLine::PostUpdate()
{
    for (const std::unique_ptr<UndoLine>& snapshot : snapshots) {
        if (Shape2D* shape = snapshot ? snapshot->GetShape() : nullptr)
            Shape2D::MarkForUpdate(shape, 5, true);
    }
    return GetUpdateLevel();
}

} // namespace Quilvane
