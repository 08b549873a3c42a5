// Switching the garment's sewing on and off, showing and hiding it,
// reversing it and splitting M:N sewing, and copying graphics and buttons
// onto symmetric twins, each as one undo step.
#include <algorithm>
#include <functional>
#include <vector>

#include "Source/Cloth/UnReActivatePatternAndSeamLinePairGroup.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReReverseSeamLine.h"
#include "Source/PatternEditor/UnRe/UnReShowHideSeam.h"
#include "Source/PatternEditor/UnRe/UnReShowHideSeamLinePairGroup.h"

namespace Quilvane {

namespace {

// The groups of the list that pass, in list order, in a list that owns
// nothing.
SeamLinePairGroupList Collect(SeamLinePairGroupList& groups, const std::function<bool(SeamLinePairGroup&)>& take)
{
    // The matches are gathered before the caller changes any of them. The predicates test the very
    // flags the callers then set, so the finished list is also the exact set of changed groups
    // that the undo record needs.
    SeamLinePairGroupList taken(false);
    for (SeamLinePairGroup* group : groups)
        if (group != nullptr && take(*group))
            taken.push_back(group);
    return taken;
}

// Whether one of the group's 1:1 pairs has a seam line on the pattern; a
// group without pairs has none.
bool SewsPattern(SeamLinePairGroup& group, const Shape2D* pattern)
{
    // Without a pattern nothing matches, so a command that runs with no current shape changes
    // nothing and adds no undo step.
    if (pattern == nullptr)
        return false;
    for (const SeamLinePair* pair : group.GetSeamLinePairs()) {
        if (pair == nullptr)
            continue;
        for (int side = 0; side < 2; ++side) {
            const Shape2D* shape = pair->GetSide(side).GetShape();
            // The owner pattern is compared and not the shape itself, so sewing on a shape inside
            // the pattern counts as sewing on that pattern.
            if (shape != nullptr && shape->GetOwnerPattern() == pattern)
                return true;
        }
    }
    return false;
}

} // namespace

// Switches the groups that touch the current shape's pattern, whether or not they are selected.
// Groups already in the wanted state are filtered out, so undo does not flip sewing that this call
// never changed.
void PatternEditor::SetSeamLinePairGroupsActiveAtCurrentPattern(bool active)
{
    const Shape2D* current = GetCurrentShape();
    SeamLinePairGroupList changed = Collect(GetSeamLinePairGroups(), [&](SeamLinePairGroup& group) {
        return group.IsActive() != active && SewsPattern(group, current);
    });
    for (SeamLinePairGroup* group : changed)
        group->SetActive(active);
    // Both pattern lists are empty because only sewing changes here, although the record type can
    // cover patterns as well.
    if (!changed.empty())
        AddUndo(
            new UnReActivatePatternAndSeamLinePairGroup(this, PatternList(false), PatternList(false), changed, {}, {}));
}

void PatternEditor::ActivateAllSeamLinePairGroups()
{
    // Neither selection nor pattern matters here. With three groups of which one is inactive, the
    // step holds that one alone.
    SeamLinePairGroupList changed =
        Collect(GetSeamLinePairGroups(), [](SeamLinePairGroup& group) { return !group.IsActive(); });
    for (SeamLinePairGroup* group : changed)
        group->SetActive(true);
    if (!changed.empty())
        AddUndo(
            new UnReActivatePatternAndSeamLinePairGroup(this, PatternList(false), PatternList(false), changed, {}, {}));
}

void PatternEditor::SetSelectedSeamLinePairGroupsActive(bool active)
{
    // Works from the selection and ignores the current pattern. If all selected groups already
    // have the wanted state, the undo history stays as it is.
    SeamLinePairGroupList changed = Collect(GetSeamLinePairGroups(), [&](SeamLinePairGroup& group) {
        return group.IsSelected() && group.IsActive() != active;
    });
    for (SeamLinePairGroup* group : changed)
        group->SetActive(active);
    if (!changed.empty())
        AddUndo(
            new UnReActivatePatternAndSeamLinePairGroup(this, PatternList(false), PatternList(false), changed, {}, {}));
}

void PatternEditor::ShowAllSeamLines()
{
    // Tests and sets the same flag as SetSelectedSeamLinesVisible, but for every group in the
    // garment.
    SeamLinePairGroupList changed =
        Collect(GetSeamLinePairGroups(), [](SeamLinePairGroup& group) { return !group.IsShown(); });
    for (SeamLinePairGroup* group : changed)
        group->SetShow(true);
    if (!changed.empty())
        AddUndo(new UnReShowHideSeamLinePairGroup(this, changed));
}

void PatternEditor::SetSelectedSeamLinesVisible(bool visible)
{
    SeamLinePairGroupList changed = Collect(GetSeamLinePairGroups(), [&](SeamLinePairGroup& group) {
        return group.IsSelected() && group.IsShown() != visible;
    });
    for (SeamLinePairGroup* group : changed)
        group->SetShow(visible);
    if (!changed.empty())
        AddUndo(new UnReShowHideSeamLinePairGroup(this, changed));
}

// Uses the flag behind IsSeamShown and SetShowSeam, which is separate from the one behind IsShown
// and SetShow, and so needs its own undo record type. Mixing the two would record a state that was
// not changed.
void PatternEditor::SetSelectedSeamsVisible(bool visible)
{
    SeamLinePairGroupList changed = Collect(GetSeamLinePairGroups(), [&](SeamLinePairGroup& group) {
        return group.IsSelected() && group.IsSeamShown() != visible;
    });
    for (SeamLinePairGroup* group : changed)
        group->SetShowSeam(visible);
    if (!changed.empty())
        AddUndo(new UnReShowHideSeam(this, changed));
}

// Follows the picked shape, whereas SetSeamLinePairGroupsActiveAtCurrentPattern follows the
// current one. All sewing on the pattern is affected, selected or not.
void PatternEditor::SetSeamLinesOfPickedPatternVisible(bool visible)
{
    const Shape2D* picked = GetPickedShape();
    if (picked == nullptr)
        return;
    SeamLinePairGroupList changed = Collect(GetSeamLinePairGroups(), [&](SeamLinePairGroup& group) {
        return group.IsShown() != visible && SewsPattern(group, picked);
    });
    for (SeamLinePairGroup* group : changed)
        group->SetShow(visible);
    if (!changed.empty())
        AddUndo(new UnReShowHideSeamLinePairGroup(this, changed));
}

// Reverses the selected sewing of the garment together with the selected connections between
// pattern blocks, and records both in one step.
void PatternEditor::ReverseSeamLines()
{
    const auto selected = [](SeamLinePairGroup& group) { return group.IsSelected(); };
    SeamLinePairGroupList reversed = Collect(GetSeamLinePairGroups(), selected);
    for (SeamLinePairGroup* group : Collect(GetPatternBlocks().GetBlockConnections(), selected))
        if (std::find(reversed.begin(), reversed.end(), group) == reversed.end())
            reversed.push_back(group);
    for (SeamLinePairGroup* group : reversed)
        group->ReverseSide(true, 0);
    if (!reversed.empty())
        AddUndo(new UnReReverseSeamLine(this, reversed, 0));
}

void PatternEditor::SplitMtoNSewing(UnReMultipleOperations* parent)
{
    // The second argument is true exactly when there is no parent step. Nothing is recorded in
    // this method itself.
    GetSeamLinePairGroups().UnlinkSelectedManyToMany(parent, parent == nullptr);
}

void PatternEditor::DuplicateButtonsToSymmetricPattern(bool headToHead)
{
    // Asks the button tool to do the copying; the flag only chooses between the head-to-head and
    // the head-to-hole request.
    AskEditButtonTool(headToHead ? EditButtonToolCall::DuplicateHeadToHead : EditButtonToolCall::DuplicateHeadToHole);
}

// Makes fresh copies of the source graphics for each twin and hands them over in one call, so they
// arrive together. The sources themselves are only read.
void PatternEditor::DuplicateGraphicsToSymmetricPattern()
{
    std::vector<Pattern*> partners;
    std::vector<std::vector<PrintTexture*>> copies;
    for (const auto& [partner, sources] : CollectGraphicsForSymmetricTwins()) {
        std::vector<PrintTexture*> made;
        for (PrintTexture* print : sources)
            made.push_back(new PrintTexture(*print, vec2(0.0f, 0.0f), false));
        // The two lists are parallel: copies[i] belongs to partners[i]. Both must grow in the same
        // pass, or graphics would land on another pattern.
        partners.push_back(partner);
        copies.push_back(std::move(made));
    }
    AddPrintTextures(partners, copies, false, nullptr);
}

} // namespace Quilvane
