// Activation of patterns and the folding pre-phase.

#include <QDebug>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// One inner shape with a rest sine angle other than exactly zero is enough, whatever its sign.
// Null entries are skipped, and a pattern without inner shapes does not fold.
bool HasFoldAngle(const Pattern& pattern)
{
    for (Shape2D* shape : pattern.listInnerShape) {
        if (shape && shape->GetInnerRestSineAngle() != 0.0f)
            return true;
    }
    return false;
}

// A match on either side of one pair is enough, so a group that sews the pattern to itself counts
// too. Patterns are compared by address, not by name or content.
bool GroupTouches(SeamLinePairGroup& group, const Pattern* pattern)
{
    for (const SeamLinePair* pair : group.GetSeamLinePairs()) {
        if (pair && (pair->GetSide1().GetPattern() == pattern || pair->GetSide2().GetPattern() == pattern))
            return true;
    }
    return false;
}

// The pattern a button head is sewn on: that of its first sewing area.
const Pattern* AnchorPatternOf(const ButtonHead& head)
{
    // The cast yields null both when there is no first anchor line and when that anchor is
    // something other than a pattern. Callers read null as "not sewn on a pattern".
    return dynamic_cast<const Pattern*>(head.GetFirstAnchorLine());
}

// A button head placed on a mesh rather than sewn on a pattern: it is not
// switched with the garment.
bool IsAnchoredToMesh(const Pattern& pattern)
{
    const auto* head = dynamic_cast<const ButtonHead*>(&pattern);
    // For an ordinary pattern the cast gives null and the answer is false, so only button heads
    // can be held back by this test.
    return head && AnchorPatternOf(*head) == nullptr;
}

Zipper* FindZipperOf(ClothItems* editor, const Pattern* teeth)
{
    if (editor == nullptr)
        return nullptr;
    for (Zipper* zipper : editor->GetKindItems<Zipper>())
        if (zipper && zipper->FindTeethSide(teeth) >= 0)
            return zipper;
    return nullptr;
}

} // namespace

// The three output lists run in parallel: entry i of each describes the same pattern, with its
// flags as they were before the change. They are appended to, not cleared, and receive only
// patterns whose active flag really differs from the requested one.
void ClothController::ActivatePatterns(bool activate, PatternList& changed, std::vector<bool>& oldActive,
                                       std::vector<bool>& oldFreeze)
{
    ClothItems* editor = Library::GetInstance()->GetPatternEditorItems();

    // A selected piping or binding takes its patterns along; they are
    // deselected again at the end (only those selected here).
    std::vector<Pattern*> spread;
    if (editor) {
        // The selected test also prevents double entries: a pattern reached through two trims is
        // selected and noted the first time and passed over the second. Patterns the user had
        // selected never enter the list, so they keep their selection.
        const auto take = [&spread](Pattern* pattern) {
            if (pattern && !pattern->IsSelected()) {
                pattern->Select();
                spread.push_back(pattern);
            }
        };
        for (Piping* piping : editor->GetKindItems<Piping>()) {
            if (piping && piping->IsSelected())
                take(piping->GetPattern());
        }
        for (Binding* binding : editor->GetKindItems<Binding>()) {
            if (!binding || !binding->IsSelected())
                continue;
            for (const auto& segment : binding->GetSegments())
                take(segment ? segment->GetBindingPattern() : nullptr);
        }
        for (Zipper* zipper : editor->GetKindItems<Zipper>()) {
            if (!zipper || !zipper->IsSelected())
                continue;
            for (int side = 0; side < Zipper::kSideCount; ++side)
                take(zipper->GetTeethPattern(side));
        }
    }

    // The buttons sewn on a selected pattern, in the editor's order.
    std::vector<std::pair<Pattern*, const Pattern*>> buttons;
    // This scan has to follow the spreading above, because a button counts when its anchor is
    // selected, even if only a trim selected it. Without an editor the controller's own patterns
    // are searched.
    const PatternList& editorPatterns = editor ? editor->GetPatterns() : listPattern;
    for (size_t i = 0; i < editorPatterns.size(); ++i) {
        auto* head = dynamic_cast<ButtonHead*>(editorPatterns[i]);
        const Pattern* anchor = head ? AnchorPatternOf(*head) : nullptr;
        if (anchor && anchor->IsSelected())
            buttons.emplace_back(head, anchor);
    }

    bool activated = false;
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        // Both flags at once can come from a stored garment; such a pattern
        // is left as it is rather than changed on a guess.
        if (pattern->IsFrozen() && pattern->IsActive()) {
            qCWarning(lcModel) << "ClothController::ActivatePatterns: pattern" << pattern->GetName()
                               << "is frozen and active; skipped";
            continue;
        }
        if (!pattern->IsSelected() || IsAnchoredToMesh(*pattern))
            continue;
        // This comes before the test for an actual change, so the zipper's groups are switched
        // even if the teeth pattern already has the requested state.
        if (pattern->IsZipperTeethPattern())
            if (Zipper* zipper = FindZipperOf(editor, pattern))
                zipper->ActivateGroups(activate);
        std::vector<Pattern*> work{pattern};
        for (const auto& [head, anchor] : buttons) {
            // A head that is selected itself is left to its own turn in the outer loop; only
            // unselected heads follow their anchor here.
            if (anchor == pattern && !head->IsSelected() && !IsAnchoredToMesh(*head))
                work.push_back(head);
        }
        for (Pattern* q : work) {
            // A pattern already in the requested state is neither recorded nor unfrozen.
            if (activate == q->IsActive())
                continue;
            // The old flags must be read before the setters below run, otherwise the new state
            // would be recorded as the old one.
            changed.push_back(q);
            oldActive.push_back(q->IsActive());
            oldFreeze.push_back(q->IsFrozen());
            q->SetActiveFlag(activate);
            if (activate) {
                // Clearing the freeze keeps a pattern from ending up frozen and active at once,
                // the state that the loop above refuses to touch.
                q->SetFreeze(false);
                activated = true;
            }
        }
    }
    // Each inactive or frozen flag is passed through its setter again, for unselected patterns
    // too, once all changes are in. The flag values asked for are those the patterns already hold.
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        if (!pattern->IsActive())
            pattern->SetActiveFlag(false);
        if (pattern->IsFrozen())
            pattern->SetFreeze(true);
    }
    // Only a real activation withdraws the prepared state; deactivating, or activating what is
    // already active, leaves it as it is.
    if (activated)
        bPrepared = false;
    // The loop over the patterns relies on this selection, so it can only be undone here.
    for (Pattern* pattern : spread)
        pattern->Deselect();
}

// Saves the current flags, then holds still each active pattern that does not need to fold and
// releases the seams of those that do. Calling it again before the saved flags are put back would
// overwrite them with the changed ones.
void ClothController::PreparePrePhase()
{
    arrSavedPatternActive.clear();
    arrSavedPatternFreeze.clear();
    arrSavedSeamGroupActive.clear();
    // All groups are saved before the first one is switched off below. A null group still gets an
    // entry, so that index i stays the same in both lists.
    for (SeamLinePairGroup* group : listSeamLinePairGroup)
        arrSavedSeamGroupActive.push_back(group && group->IsActive());
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        // Pushed ahead of the null and inactive checks to keep one entry per pattern index.
        arrSavedPatternActive.push_back(pattern && pattern->IsActive());
        arrSavedPatternFreeze.push_back(pattern && pattern->IsFrozen());
        if (!pattern || !pattern->IsActive())
            continue;
        // An active pattern that is not draped and has an inner shape with sine 0.5 stays free to
        // move; the same pattern once draped is frozen.
        if (pattern->bDraped || !HasFoldAngle(*pattern)) {
            pattern->SetFreeze(true);
            continue;
        }
        // The pattern folds: its seams stay loose meanwhile.
        for (SeamLinePairGroup* group : listSeamLinePairGroup) {
            // A group joining a folding pattern to a frozen one is released as well. If both its
            // patterns fold, the first one switches it off and the second finds it inactive.
            if (group && group->IsActive() && GroupTouches(*group, pattern))
                group->SetActive(false);
        }
    }
    // Runs after the loop above so that it also covers the patterns just frozen there.
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        if (!pattern->IsActive())
            pattern->SetActiveFlag(false);
        if (pattern->IsFrozen())
            pattern->SetFreeze(true);
    }
}

} // namespace Quilvane
