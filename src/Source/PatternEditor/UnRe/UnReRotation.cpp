#include "Source/PatternEditor/UnRe/UnReRotation.h"

#include <algorithm>

#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

UnReRotation::UnReRotation(Editor2D* editor, const std::vector<ShapePointLine>& snapshots)
    : UnReFunctionCloth(editor)
    , snapshots(snapshots)
{
    if (!snapshots.empty())
        UndoRecordViews::ShowElement(snapshots.front().shape);
}

int UnReRotation::LevelOf(const ShapePointLine& snapshot)
{
    return snapshot.shape && snapshot.shape->IsPattern() ? 2 : 5;
}

int UnReRotation::GetUpdateLevel() const
{
    int level = 0;
    for (const ShapePointLine& snapshot : snapshots)
        level = std::max(level, LevelOf(snapshot));
    return level;
}

int UnReRotation::PostUpdate()
{
    for (const ShapePointLine& snapshot : snapshots) {
        if (snapshot.shape)
            Shape2D::MarkForUpdate(snapshot.shape, LevelOf(snapshot), true);
    }
    return GetUpdateLevel();
}

void UnReRotation::Print(FILE* stream) const
{
    UnReFunction::Print(stream);
    std::fprintf(stream, "- shapePointLineListSize: %d\n", static_cast<int>(snapshots.size()));
}

// The placements of repeated prints are left alone: prints have no repeat
// (PrintTexture's placements and ReapplyRepeat).
void UnReRotation::Exchange()
{
    for (auto snapshot = snapshots.rbegin(); snapshot != snapshots.rend(); ++snapshot)
        snapshot->SwapState();
}

} // namespace Quilvane
