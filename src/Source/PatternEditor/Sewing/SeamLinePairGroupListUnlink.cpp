// Operations over all seam groups of a list at once, and the command
// "Unlink M:N Sewing".
#include <algorithm>
#include <memory>
#include <set>

#include <QCoreApplication>
#include <QtGlobal>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupEditorHooks.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// Runs operations across all seam groups of a list: gathering and snapping pairs, highlighting,
// clearing flags, marking styles in use, and splitting selected groups with several lines on a
// side into 1:1 groups. Most of them reach the pairs through GetSeamLinePairs, which builds
// missing ones, so even a plain walk can create pairs. The split works through editor hooks and
// gathers removal and addition in one undo record, which is played back if the addition is
// refused.
QString Tr(const char* text)
{
    return QCoreApplication::translate("SeamLinePairGroupList", text);
}

bool HasManyOnASide(const SeamLinePairGroup& group)
{
    // One side with two lines is enough, so 1:2 and 2:1 count as well as 2:3; only groups with at
    // most one line on each side do not.
    return group.GetSide(0).size() >= 2 || group.GetSide(1).size() >= 2;
}

// The groups of a refused unlink and their twins: the old groups came back
// with the undo and rebuild their pairs, so these go unless a list took them.
void DeleteUnheldGroups(const std::vector<SeamLinePairGroup*>& groups)
{
    // Everything is collected before anything is deleted, since asking a deleted group for its
    // twin would read freed memory. Duplicates are left out because both twins may be in the
    // input: A and B, twins of each other, come up as A, B, B, A and are kept as A, B.
    std::vector<SeamLinePairGroup*> all;
    for (SeamLinePairGroup* group : groups) {
        for (SeamLinePairGroup* item : {group, group ? group->GetTwin() : nullptr}) {
            if (item && std::find(all.begin(), all.end(), item) == all.end())
                all.push_back(item);
        }
    }
    Library* library = Library::GetInstance();
    for (SeamLinePairGroup* group : all) {
        Element* element = group;
        // A group that something still refers to, or that the library's sewing groups contain, has
        // an owner and must not be deleted here.
        if (group->GetReferCount() != 0 || library->GetSewingGroups().IndexOf(element) != static_cast<unsigned>(-1))
            continue;
        SymmetryPairVector unlinked;
        // The twin link is cut before the delete, so a twin that survives is not left pointing at
        // freed memory.
        group->Unlink(unlinked);
        delete group;
    }
}

} // namespace

void SeamLinePairGroupList::GatherPairs(SeamLinePairList& out)
{
    for (SeamLinePairGroup* group : *this) {
        if (!group)
            continue;
        // The pairs stay the property of their groups; out merely borrows them, and the caller
        // must empty it without deleting them.
        for (SeamLinePair* pair : group->GetSeamLinePairs())
            out.Append(pair);
    }
}

void SeamLinePairGroupList::UpdateAllPairs(bool drawSeamLinks)
{
    for (SeamLinePairGroup* group : *this) {
        // The flag is set on each group's pair list, and fetching that list builds it when it is
        // empty. The loaders rely on this to have pairs ready.
        if (group)
            group->GetSeamLinePairs().SetDrawSeamLinks(drawSeamLinks);
    }
}

void SeamLinePairGroupList::SnapSeamLineEnds(float distance)
{
    // All groups go into one list, so that line ends belonging to different groups are considered
    // together.
    SeamLinePairList gathered(false);
    GatherPairs(gathered);
    gathered.SnapSeamLineEnds(distance);
    // Emptied through the base class before the local list is destroyed, because the pairs still
    // belong to their groups.
    gathered.Base::clear();
}

void SeamLinePairGroupList::SnapLineToSeamLineEnds(ParametricLine* line, float distance)
{
    SeamLinePairList gathered(false);
    GatherPairs(gathered);
    gathered.SnapLineEnds(line, distance);
    gathered.Base::clear();
}

void SeamLinePairGroupList::SnapLineEndToSeamLineEnds(ParametricLine* line, float distance)
{
    // There is no separate handling for a single end, so a change to the called method changes
    // this one too.
    SnapLineToSeamLineEnds(line, distance);
}

void SeamLinePairGroupList::SetSeamLineFlags(bool flag)
{
    for (SeamLinePairGroup* group : *this) {
        if (group)
            group->SetPairSeamLineFlags(flag);
    }
}

bool SeamLinePairGroupList::HighlightGroupAt(const Shape2D* shape, const vec2& point, float outlineParameter,
                                             float distance)
{
    // Old highlights are cleared in a full pass first, since the loop below returns at its first
    // hit and would leave later groups highlighted.
    for (SeamLinePairGroup* group : *this) {
        if (group)
            group->ClearSelecting();
    }
    for (SeamLinePairGroup* group : *this) {
        // The first group in list order wins when several have an end within distance, so at most
        // one group is highlighted by a call.
        if (group && group->GetSeamLinePairs().HitsSeamLineEnd(shape, point, outlineParameter, distance)) {
            group->SetSelecting();
            return true;
        }
    }
    return false;
}

// Each argument governs its own kind of line. Passing null leaves that kind untouched instead of
// clearing all of it, so a call with two nulls changes nothing.
void SeamLinePairGroupList::ClearPickFlagsExcept(const SeamLine* seamLine, const ThickParametricLine* sideLine)
{
    for (SeamLinePairGroup* group : *this) {
        if (!group)
            continue;
        if (sideLine) {
            for (int side = 0; side < 2; ++side) {
                for (ThickParametricLine* line : group->GetSide(side)) {
                    if (line && line != sideLine)
                        line->SetPicked(false);
                }
            }
        }
        if (seamLine) {
            for (SeamLinePair* pair : group->GetSeamLinePairs()) {
                for (int side = 0; side < 2; ++side) {
                    // Compared by address, so an equal line in another pair still loses its flag.
                    if (&pair->GetSide(side) != seamLine)
                        pair->GetSide(side).SetPicked(false);
                }
            }
        }
    }
}

void SeamLinePairGroupList::ClearMarks(const std::vector<int>& positions)
{
    for (int position : positions) {
        // Positions may be out of date: negative ones, those past the end and empty slots are
        // skipped.
        if (position >= 0 && static_cast<size_t>(position) < size() && (*this)[static_cast<size_t>(position)])
            (*this)[static_cast<size_t>(position)]->Unmark();
    }
}

void SeamLinePairGroupList::MarkUsedPuckeringStyles()
{
    // Flags are only ever raised here. A style that no stitch uses keeps its earlier value, so a
    // caller that wants exactly the used styles must clear the flags beforehand.
    for (SeamLinePairGroup* group : *this) {
        if (!group)
            continue;
        for (const SeamLineStitchPair* pair : group->GetPuckeringViewPairs()) {
            if (!pair)
                continue;
            pair->ForEachStitch([](const SeamLineStitch& stitch) {
                if (PuckeringProperty* style = stitch.GetPuckering())
                    style->SetUsed(true);
            });
        }
    }
}

void SeamLinePairGroupList::MarkUsedTopStitchStyles()
{
    for (SeamLinePairGroup* group : *this) {
        if (!group)
            continue;
        // Works like the puckering version, but goes through the stitch view pairs and marks top
        // stitch styles.
        for (const SeamLineStitchPair* pair : group->GetStitchViewPairs()) {
            if (!pair)
                continue;
            pair->ForEachStitch([](const SeamLineStitch& stitch) {
                if (TopStitchStyleProperty* style = stitch.GetTopStitchStyle())
                    style->SetUsed(true);
            });
        }
    }
}

void SeamLinePairGroupList::SwapAllSides()
{
    for (SeamLinePairGroup* group : *this) {
        if (group)
            group->SwapSides();
    }
}

bool SeamLinePairGroupList::UnlinkSelectedManyToMany(UnReMultipleOperations* parent, bool showMessage)
{
    const auto isSelectedManyToMany = [](const SeamLinePairGroup* group) {
        return group && group->IsSelected() && HasManyOnASide(*group);
    };
    // Settled before anything is changed, because the loop below deselects groups and the refusal
    // has to come ahead of that.
    const bool anyToSplit = std::any_of(begin(), end(), isSelectedManyToMany);

    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    const SeamLinePairGroupEditorHooks& hooks = GetSeamLinePairGroupEditorHooks();
    // The split cannot be taken back without the editor's removal and
    // addition; refusing first leaves everything as it was.
    if (anyToSplit && (!editor || !hooks.deleteSeamLinePairGroups || !hooks.addSeamLines)) {
        qCWarning(lcModel, "Unlink M:N Sewing: no pattern editor to carry it out; nothing changed");
        return false;
    }

    Editor2D* editor2D = editor ? hooks.getEditor2D(editor) : nullptr;
    // Removal and addition are both recorded here, so the user undoes the command in one step.
    auto record = std::make_unique<UnReMultipleOperations>(editor2D, Tr("Unlink M:N Sewing"));
    std::vector<SeamLinePairGroup*> made;
    // Handled groups are only looked up, never walked, so pointer order
    // does not show.
    std::set<const SeamLinePairGroup*> handled;
    // The loop walks a copy, so it does not depend on the list staying unchanged while groups are
    // split.
    const std::vector<SeamLinePairGroup*> groups(begin(), end());
    for (SeamLinePairGroup* group : groups) {
        if (!group || !group->IsSelected())
            continue;
        if (!HasManyOnASide(*group)) {
            // Stays: the removal below takes only what is still selected.
            group->Deselect();
            continue;
        }
        // When both twins are selected, splitting the first also marks the second as handled, so
        // the pair is not split twice.
        if (handled.count(group))
            continue;
        handled.insert(group);
        SeamLinePairGroup* twin = group->GetTwin();
        group->UnlinkIntoPairGroups(made, true);
        if (twin)
            handled.insert(twin);
    }
    // Having nothing to split counts as success, though selected 1:1 groups have been deselected
    // by now.
    if (!anyToSplit)
        return true;

    // The old groups go before the new ones are added, so the two sets do not sew the same lines
    // at once.
    hooks.deleteSeamLinePairGroups(editor, record.get(), true);
    if (!made.empty() && !hooks.addSeamLines(editor, made, showMessage, record.get())) {
        if (showMessage)
            ShowMessageBox(Tr("An error occurred while attempting to unlink M:N Sewing."));
        // The order matters: the undo brings the old groups back, then the record is destroyed so
        // that it no longer holds the new groups, and only then are those deleted.
        record->Undo(editor2D);
        record.reset();
        DeleteUnheldGroups(made);
        hooks.refresh3DView(editor);
        return false;
    }
    // An empty record would give the user an undo step that does nothing.
    if (record->Count() == 0)
        return true;
    // Inside a larger command the record becomes one part of the parent; otherwise it is a step of
    // its own on the undo stack.
    if (parent)
        parent->Add(std::move(record));
    else if (UndoStackHolder* stack = library->GetUndoStackHolder())
        stack->AddUndo(std::move(record));
    return true;
}

} // namespace Quilvane
