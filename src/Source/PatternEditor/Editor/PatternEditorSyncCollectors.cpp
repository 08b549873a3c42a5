// What the cloth synchronisation must rebuild, read from the update levels
// of the garment's patterns.
#include <algorithm>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Cloth is recreated from this level up; changed patterns are updated in
// place from kChangedLevel.
constexpr int kRecreateLevel = 5;
constexpr int kChangedLevel = 4;

// Looks at the pattern's own lines only; taping on its inner shapes does not count here.
bool HasTapedOutlineLine(const Shape2D& pattern)
{
    const LineList& lines = pattern.GetLineList();
    return std::any_of(lines.begin(), lines.end(), [](const Line* line) { return line && line->IsSeamTaping(); });
}

// One line on a recreated pattern is enough, on either side, since a seam joins both sides.
bool LiesOnRecreatedPattern(const SeamLinePairGroup& group)
{
    for (int side = 0; side < 2; ++side) {
        for (const ThickParametricLine* line : group.GetSide(side)) {
            const Shape2D* pattern = line ? line->GetPattern() : nullptr;
            if (pattern && pattern->GetUpdateLevel() >= kRecreateLevel)
                return true;
        }
    }
    return false;
}

} // namespace

// Appends to patterns and raises level to the highest level met, never lowering it in the code
// here. Taped outlines mark trims for recreation but do not add their pattern; that depends on the
// pattern's own update level or on all.
void PatternEditor::CollectPatternsToRecreate(PatternList& patterns, int& level, bool all)
{
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        if (group)
            group->BuildPairsIfEmpty(level);
    }

    // Taping changes the outline the trims are sewn to. Pipings keep no
    // sewing groups of their own; zipper tapes and bindings do.
    for (Shape2D* pattern : GetPatterns()) {
        if (!pattern || !HasTapedOutlineLine(*pattern))
            continue;
        for (Zipper* zipper : GetKindItems<Zipper>()) {
            // The null check for the zipper sits in the loop condition, so a null entry runs no
            // side.
            for (int side = 0; zipper && side < Zipper::kSideCount; ++side) {
                for (const SeamLinePairGroup* group : zipper->GetTapeLine(side).GetSeamGroups()) {
                    if (!group || !group->UsesPattern(pattern))
                        continue;
                    zipper->SetDirtyLevel(kRecreateLevel);
                    level = std::max(level, kRecreateLevel);
                }
            }
        }
        for (Binding* binding : GetBindings()) {
            if (!binding)
                continue;
            for (const SeamLinePairGroup* group : binding->GetSeamGroups()) {
                if (!group || !group->UsesPattern(pattern))
                    continue;
                binding->SetDirtyLevel(kRecreateLevel);
                level = std::max(level, kRecreateLevel);
            }
        }
    }

    for (Shape2D* pattern : GetPatterns()) {
        // With all set, patterns below the recreate level are taken too, but they raise level no
        // further than their own: one at 2 leaves a level of 4 unchanged.
        if (!pattern || (!all && pattern->GetUpdateLevel() < kRecreateLevel))
            continue;
        patterns.push_back(pattern);
        level = std::max(level, pattern->GetUpdateLevel());
    }
}

// Expects the patterns' update levels to be set already, as they decide which groups are taken.
void PatternEditor::CollectSeamGroupsToRebuild(SeamLinePairGroupList& groups, bool all)
{
    // Comes before the loop so that the groups are read only after the removal.
    RemoveWholeLoopBindingSeams();
    for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
        // The list may arrive partly filled; a group already in it is not added again.
        if (!group || groups.Contains(group))
            continue;
        if (all || LiesOnRecreatedPattern(*group))
            groups.push_back(group);
    }
}

// Includes patterns at the recreate level as well: level 4 is collected here only, while level 5
// also passes the test in CollectPatternsToRecreate.
void PatternEditor::CollectChangedPatterns(PatternList& patterns) const
{
    for (Shape2D* pattern : GetPatterns()) {
        if (pattern && pattern->GetUpdateLevel() >= kChangedLevel)
            patterns.push_back(pattern);
    }
}

} // namespace Quilvane
