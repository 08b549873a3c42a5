/*
 * Adds to the line swap the lifetime of the points that the change removed. Swapping is left
 * entirely to the base class; this code only decides, on destruction, whether those points are
 * deleted.
 */
#include "Source/PatternEditor/UnRe/UnReChangeLineType.h"

#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

UnReChangeLineType::UnReChangeLineType(Editor2D* editor, Snapshots snapshots, std::vector<PointList> points)
    : UnReChangeLineType(editor, std::move(snapshots), std::move(points), QString())
{
}

UnReChangeLineType::UnReChangeLineType(Editor2D* editor, Snapshots snapshots, std::vector<PointList> points,
                                       const QString& text)
    : UnReChangeLine(editor, text, std::move(snapshots))
    , removedPoints(std::move(points))
{
    // The record decides when the points go.
    for (PointList& list : removedPoints)
        list.SetOwnsItems(false);
}

UnReChangeLineType::~UnReChangeLineType()
{
    // Must run here, while the base class's snapshots still exist to be checked against.
    if (!OwnsRemovedItems())
        return;
    for (PointList& list : removedPoints)
        UndoLine::DeleteUnstoredPoints(list, GetSnapshots());
}

} // namespace Quilvane
