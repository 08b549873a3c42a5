// The pattern editor's upkeep of its bindings: deleting them, cutting the
// part on deleted patterns out of them, repairing them inside every undo
// push, and rebuilding them before the cloth is recreated.
#include <algorithm>
#include <memory>

#include <QCoreApplication>

#include "Source/Cloth/Trim/Binding.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/BindingGarmentState.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReAddAndDeleteBinding.h"
#include "Source/PatternEditor/UnRe/UnReChangeBinding.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternEditorBindings";

bool Holds(const std::vector<Binding*>& list, const Binding* binding)
{
    return std::find(list.begin(), list.end(), binding) != list.end();
}

// Gives null for a null line and also for a line whose shape is not a Pattern.
Pattern* PatternOfLine(const ParametricLine* line)
{
    return line ? dynamic_cast<Pattern*>(line->GetPattern()) : nullptr;
}

// The garment state before the command, with one snapshot for each pattern
// that carries a line of the bindings. Without a cloth controller (the
// garment was just reset) there is nothing of the cloth to keep: the 2D
// garment alone is recorded, and the cloth follows at its next rebuild.
std::unique_ptr<BindingGarmentState> BeginBindingChange(PatternEditor& editor, const std::vector<Binding*>& bindings)
{
    // Must be taken before the bindings are touched; the caller closes it with Finish after the
    // change, and the two together give undo its before and after.
    auto state = std::make_unique<BindingGarmentState>(editor);
    for (Binding* binding : bindings) {
        for (ThickParametricLine* line : binding->GetLines()) {
            kqAssert(line != nullptr && line->GetShape() != nullptr, kSource, __LINE__);
            state->AddPatternSnapshot(PatternOfLine(line));
        }
    }
    return state;
}

// The segments are taken out of the binding with their lines; the record
// owns them from then on.
std::vector<BindingSegment*> CutSegments(Binding& binding, const std::vector<BindingSegment*>& cut)
{
    // The lines are noted first, because they are needed again after the segments have left the
    // binding. Shapes are unlinked and segments detached while the binding still holds them; the
    // lines leave its list last.
    std::vector<ThickParametricLine*> lines;
    for (BindingSegment* segment : cut) {
        lines.push_back(segment->GetLine());
        binding.UnlinkSegmentShape(segment->GetLine());
    }
    binding.DetachSegments(lines);
    std::vector<BindingSegment*> removed;
    // Release gives up the binding's ownership, so the returned pointers must reach a record that
    // will own them.
    for (BindingSegment* segment : cut)
        removed.push_back(binding.RemoveSegment(segment).release());
    for (ThickParametricLine* line : lines)
        binding.GetLines().RemoveLine(line);
    return removed;
}

} // namespace

std::vector<Binding*>& PatternEditor::GetBindings()
{
    return GetKindItems<Binding>();
}

// Takes the bindings out of the editor's list without destroying them; the undo record receives
// the pointers. With an outer composite the record joins it, otherwise it becomes an undo entry of
// its own.
void PatternEditor::DeleteBindings(const std::vector<Binding*>& bindings, UnReMultipleOperations* outer)
{
    if (bindings.empty())
        return;
    std::unique_ptr<BindingGarmentState> state = BeginBindingChange(*this, bindings);
    std::vector<Binding*>& list = GetBindings();
    // A copy, because list is a reference to the editor's own vector and shrinks in the loop
    // below.
    const std::vector<Binding*> before = list;
    std::vector<Binding*> deleted;
    for (auto it = list.begin(); it != list.end();) {
        if (Holds(bindings, *it)) {
            (*it)->DetachAllSegments();
            deleted.push_back(*it);
            // Erase returns the next position, so only the other branch advances the iterator.
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    state->Finish(*this);
    auto record =
        std::make_unique<UnReAddAndDeleteBinding>(this, std::move(state), before, std::vector<Binding*>(), deleted);
    if (outer != nullptr) {
        outer->Add(std::move(record));
        return;
    }
    auto composite =
        std::make_unique<UnReMultipleOperations>(this, QCoreApplication::translate("PatternEditor", "Delete Binding"));
    composite->Add(std::move(record));
    AddUndo(std::move(composite));
}

// Sorts the bindings by how much of them lies on the given patterns. With only pattern A given, a
// binding wholly on A is deleted, while one that runs over A and B loses its segments on A and
// keeps the rest.
void PatternEditor::RemoveBindingsOnPatterns(const std::vector<Pattern*>& patterns, UnReMultipleOperations* outer)
{
    std::vector<Binding*> whole;
    std::vector<Binding*> partial;
    for (Binding* binding : GetBindings()) {
        bool all = false;
        if (binding == nullptr || !binding->IsOnPatterns(patterns, all))
            continue;
        (all ? whole : partial).push_back(binding);
    }
    // Both steps write to the same composite, so a single undo brings back deleted and shortened
    // bindings alike.
    DeleteBindings(whole, outer);
    UpdateBindingSegments(partial, patterns, outer);
}

void PatternEditor::RemoveBindingsOnPattern(Pattern* pattern, UnReMultipleOperations* outer)
{
    RemoveBindingsOnPatterns({pattern}, outer);
}

void PatternEditor::DeleteSelectedBindings()
{
    // Gathered into a separate list first, because DeleteBindings erases from the list walked
    // here.
    std::vector<Binding*> selected;
    for (Binding* binding : GetBindings()) {
        if (binding != nullptr && binding->IsSelected())
            selected.push_back(binding);
    }
    DeleteBindings(selected, nullptr);
}

// Sorts first and changes afterwards, so the editor's list is not altered while it is walked. A
// binding that needs a rebuild is not tested for validity in this pass, so it is never in both
// lists.
bool PatternEditor::MaintainBindings(UnReMultipleOperations* composite)
{
    std::vector<Binding*> rebuild;
    std::vector<Binding*> remove;
    for (Binding* binding : GetBindings()) {
        if (binding == nullptr)
            continue;
        if (binding->NeedsRebuild())
            rebuild.push_back(binding);
        else if (!binding->IsValid())
            remove.push_back(binding);
    }
    DeleteBindings(remove, composite);
    // The empty pattern list selects the rebuild mode of UpdateBindingSegments.
    UpdateBindingSegments(rebuild, {}, composite);
    return true;
}

// Works in two modes. Without patterns it brings each binding's segments in line with the changes
// the binding reports; with patterns it cuts out the segments lying on them. Either way, the added
// and removed segments go into one record.
void PatternEditor::UpdateBindingSegments(const std::vector<Binding*>& bindings, const std::vector<Pattern*>& patterns,
                                          UnReMultipleOperations* outer)
{
    if (bindings.empty())
        return;
    // Every caller passes its composite; alone, the change is one entry.
    std::unique_ptr<UnReMultipleOperations> own;
    if (outer == nullptr) {
        own = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Edit Binding"));
        outer = own.get();
    }
    // Taken before the first segment is cut, since Finish below completes the same state after the
    // change.
    std::unique_ptr<BindingGarmentState> state = BeginBindingChange(*this, bindings);
    const bool rebuild = patterns.empty();
    // One entry per binding in both lists, empty where nothing changed, so
    // that the record puts every binding back however few of them changed.
    UnReChangeBinding::SegmentLists added(bindings.size());
    UnReChangeBinding::SegmentLists removed(bindings.size());
    bool changed = false;
    for (size_t i = 0; i < bindings.size(); ++i) {
        Binding* binding = bindings[i];
        if (binding == nullptr)
            continue;
        if (rebuild) {
            std::vector<ThickParametricLine*> add;
            std::vector<ThickParametricLine*> drop;
            binding->CollectLineChanges(add, drop);
            std::vector<BindingSegment*> dropped;
            for (ThickParametricLine* line : drop) {
                if (BindingSegment* segment = binding->FindSegment(line))
                    dropped.push_back(segment);
            }
            // Outdated segments go before new ones are added. An empty list of dropped segments is
            // harmless and gives an empty entry.
            removed[i] = CutSegments(*binding, dropped);
            for (ThickParametricLine* line : add) {
                // The line joins the binding before its segment is built, and is taken out again
                // below if that fails. The binding keeps owning a segment built here; the added
                // list only notes it for undo.
                binding->GetLines().AddLine(line);
                if (binding->AddSegmentForLine(line)) {
                    if (BindingSegment* segment = binding->FindSegment(line))
                        added[i].push_back(segment);
                    continue;
                }
                // A line whose segment cannot be built is not kept.
                binding->GetLines().RemoveLine(line);
                // Once out of the binding's list the line has no other owner, so it is freed here.
                delete line;
            }
            if (removed[i].empty() && added[i].empty())
                continue;
        } else {
            bool all = false;
            // A binding wholly on the patterns is not emptied here; RemoveBindingsOnPatterns sends
            // such bindings to DeleteBindings.
            if (!binding->IsOnPatterns(patterns, all) || all)
                continue;
            std::vector<BindingSegment*> onPatterns;
            // The segments are collected first, because CutSegments removes them from the very
            // container walked here.
            for (const std::unique_ptr<BindingSegment>& segment : binding->GetSegments()) {
                const bool on = std::any_of(patterns.begin(), patterns.end(), [&segment](const Pattern* pattern) {
                    return segment->IsOnPattern(pattern);
                });
                if (on)
                    onPatterns.push_back(segment.get());
            }
            if (onPatterns.empty())
                continue;
            removed[i] = CutSegments(*binding, onPatterns);
        }
        // Marks the binding for renewal. RefreshBindings does not rebuild an unusable binding line
        // by line but marks all patterns for update instead, unless it is called for all lines.
        binding->SetDirtyLevel(5);
        binding->SetUsable(false);
        changed = true;
    }
    // A rebuild that could change nothing (no segment to build yet) is not
    // recorded, so that it does not recreate the cloth on every push.
    if (!changed)
        return;
    state->Finish(*this);
    outer->Add(
        std::make_unique<UnReChangeBinding>(this, std::move(state), bindings, std::move(added), std::move(removed)));
    // Only a composite made here is pushed; one passed in stays with the caller, who decides when
    // it becomes an undo entry.
    if (own)
        AddUndo(std::move(own));
}

// Removes from the bindings' seam groups each pair in which either side runs round the whole loop
// of one of that binding's own patterns.
void PatternEditor::RemoveWholeLoopBindingSeams()
{
    for (Binding* binding : GetBindings()) {
        if (binding == nullptr)
            continue;
        // True only when both conditions hold: the seam line covers the whole loop, and its
        // pattern belongs to a segment of this binding. A whole loop on a garment pattern does not
        // count.
        const auto onWholeBindingPattern = [binding](const SeamLine& line) {
            Shape2D* pattern = line.GetPattern();
            if (pattern == nullptr || !line.IsWholeLoop(false))
                return false;
            return std::any_of(binding->GetSegments().begin(), binding->GetSegments().end(),
                               [pattern](const std::unique_ptr<BindingSegment>& segment) {
                                   return segment->GetBindingPattern() == pattern;
                               });
        };
        for (SeamLinePairGroup* group : binding->GetSeamGroups()) {
            if (group == nullptr)
                continue;
            bool again = true;
            // Removing a pair rebuilds the group's pair list, so the index and the reference from
            // before can no longer be used. The scan starts again at the first pair until a full
            // pass finds nothing to remove.
            while (again) {
                again = false;
                SeamLinePairList& pairs = group->GetSeamLinePairs();
                for (size_t k = 0; k < pairs.size(); ++k) {
                    SeamLinePair* pair = pairs[k];
                    if (pair == nullptr ||
                        !(onWholeBindingPattern(pair->GetSide(0)) || onWholeBindingPattern(pair->GetSide(1))))
                        continue;
                    for (int side = 0; side < 2; ++side) {
                        // The lines of both sides are matched by position, so the same index is
                        // erased on each to keep the remaining pairs together.
                        ParametricLineGroup& lines = group->GetSide(side);
                        if (k < lines.size())
                            lines.EraseAt(k);
                        // The ratios are renewed on both sides before the pairs are rebuilt from
                        // them.
                        lines.UpdateRatios();
                    }
                    group->RebuildSeamLinePairs();
                    again = true;
                    break;
                }
            }
        }
    }
}

// Rebuilds the bindings on lines whose patterns changed, or on every line when all is set. If a
// binding is unusable or was rebuilt, all patterns are marked for update, not just those it
// touches.
void PatternEditor::RefreshBindings(bool all)
{
    for (Binding* binding : GetBindings()) {
        if (binding == nullptr)
            continue;
        std::vector<ThickParametricLine*> collected;
        for (ThickParametricLine* line : binding->GetLines()) {
            if (line == nullptr)
                continue;
            Shape2D* pattern = line->GetPattern();
            kqAssert(pattern != nullptr, kSource, __LINE__);
            if (pattern == nullptr)
                continue;
            // A full refresh makes the binding usable again, so that the rebuild below is tried
            // even after an edit had switched it off.
            if (all) {
                collected.push_back(line);
                binding->SetUsable(true);
                continue;
            }
            // A change on a linked twin counts as well, since twins share their shape. Levels
            // above 4 qualify, which includes the 5 used for marking below.
            std::vector<Pattern*> family;
            GetLinkedTwins<Pattern>(dynamic_cast<Pattern*>(pattern), family);
            const bool changed = std::any_of(family.begin(), family.end(),
                                             [](const Pattern* member) { return member->GetUpdateLevel() > 4; });
            if (changed)
                collected.push_back(line);
        }
        if (collected.empty())
            continue;
        bool rebuilt = false;
        if (binding->IsUsable()) {
            // The call stands on the left of the or, so each line is rebuilt even after an earlier
            // one has succeeded.
            for (ThickParametricLine* line : collected)
                rebuilt = binding->RebuildOnLine(line) || rebuilt;
        }
        if (!binding->IsUsable() || rebuilt) {
            for (Shape2D* shape : GetPatterns())
                Shape2D::MarkForUpdateDefault(shape, 5);
        }
    }
}

// Accepts either the binding itself or one of its binding patterns, and returns the first match in
// list order, or null.
Binding* PatternEditor::FindBindingOf(const Element* element)
{
    if (element == nullptr)
        return nullptr;
    const auto* pattern = dynamic_cast<const Pattern*>(element);
    for (Binding* binding : GetBindings()) {
        if (binding == element || (pattern != nullptr && binding != nullptr && binding->HasBindingPattern(pattern)))
            return binding;
    }
    return nullptr;
}

void PatternEditor::InstallBindingDataQuery()
{
    // The lambda captures nothing and gets the editor as an argument, so the installed query does
    // not depend on the lifetime of the editor that installed it.
    SetPatternEditorBindingDataQuery(
        [](PatternEditor* editor, Element* element) { return editor ? editor->FindBindingOf(element) : nullptr; });
}

} // namespace Quilvane
