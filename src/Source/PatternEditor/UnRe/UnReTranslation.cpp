#include "Source/PatternEditor/UnRe/UnReTranslation.h"

#include <algorithm>
#include <set>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoRecordViews.h"

namespace Quilvane {

UnReTranslation::UnReTranslation(Editor2D* editor, const std::vector<ShapePointLine>& snapshots)
    : UnReFunctionCloth(editor)
    , snapshots(snapshots)
{
    if (!snapshots.empty())
        UndoRecordViews::ShowElement(snapshots.front().shape);
}

int UnReTranslation::LevelOf(const ShapePointLine& snapshot)
{
    return snapshot.entirelySelected && snapshot.shape && snapshot.shape->IsPattern() ? 1 : 5;
}

int UnReTranslation::GetUpdateLevel() const
{
    int level = 0;
    for (const ShapePointLine& snapshot : snapshots)
        level = std::max(level, LevelOf(snapshot));
    return level;
}

int UnReTranslation::PostUpdate()
{
    for (const ShapePointLine& snapshot : snapshots) {
        if (snapshot.shape)
            Shape2D::MarkForUpdate(snapshot.shape, LevelOf(snapshot), true);
    }
    return GetUpdateLevel();
}

// The print placements of repeated prints are left alone: prints have no
// repeat (PrintTexture's repeat type, placements and ReapplyRepeat); nor is
// a moved block's reference outline stored (no PatternBlock::StoreReferenceOutline).
void UnReTranslation::UndoChange(Editor2D* editor)
{
    SwapSelectionBoxPoint(editor);
    for (auto snapshot = snapshots.rbegin(); snapshot != snapshots.rend(); ++snapshot)
        snapshot->SwapPositions();
    RefitSewingStitches();
}

void UnReTranslation::RedoChange(Editor2D* editor)
{
    SwapSelectionBoxPointOnRedo(editor);
    for (ShapePointLine& snapshot : snapshots)
        snapshot.SwapPositions();
    RefitSewingStitches();
}

void UnReTranslation::RefitSewingStitches() const
{
    // A whole pattern carries its seams along; moved points change the
    // lengths the stitches are placed on.
    std::set<const Shape2D*> reshaped;
    for (const ShapePointLine& snapshot : snapshots) {
        if (snapshot.shape && !snapshot.entirelySelected && snapshot.shape->IsPattern())
            reshaped.insert(snapshot.shape);
    }
    ClothItems* items = Library::GetInstance()->GetPatternEditorItems();
    if (reshaped.empty() || !items)
        return;
    for (SeamLinePairGroup* group : items->GetSeamLinePairGroups()) {
        std::vector<std::vector<Shape2D*>> sides;
        group->GetSideShapes(sides);
        const bool touched = std::any_of(sides.begin(), sides.end(), [&](const std::vector<Shape2D*>& side) {
            return std::any_of(side.begin(), side.end(), [&](const Shape2D* s) { return reshaped.count(s) > 0; });
        });
        if (touched) {
            group->RefreshStitchPairs(true, true);
            group->RefreshPuckeringPairs(true, true);
        }
    }
}

} // namespace Quilvane
