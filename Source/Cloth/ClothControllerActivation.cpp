// Activation of patterns and the folding pre-phase.

#include <QDebug>

#include "Source/Cloth/ClothController.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// One inner shape with a rest sine other than exactly zero is enough for the pattern to count as
// folding. There is no tolerance, so even a tiny angle counts, and a pattern without inner shapes
// gives false.
bool HasFoldAngle(const Pattern& pattern)
{
    for (Shape2D* shape : pattern.listInnerShape) {
        if (shape && shape->GetInnerRestSineAngle() != 0.0f)
            return true;
    }
    return false;
}

// A pair counts when either of its sides lies on the pattern, so a seam joining two patterns is
// found from both of them.
bool GroupTouches(SeamLinePairGroup& group, const Pattern* pattern)
{
    for (const SeamLinePair* pair : group.GetSeamLinePairs()) {
        if (pair && (pair->GetSide1().GetPattern() == pattern || pair->GetSide2().GetPattern() == pattern))
            return true;
    }
    return false;
}

} // namespace

// The three output lists run in parallel: entry i of oldActive and oldFreeze holds the flags that
// changed[i] had before the call. They are appended to, not cleared, and patterns that already
// have the wanted state are not recorded.
void ClothController::ActivatePatterns(bool activate, PatternList& changed, std::vector<bool>& oldActive,
                                       std::vector<bool>& oldFreeze)
{
    bool activated = false;
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        // Both flags at once can come from a stored garment; such a pattern
        // is left as it is rather than changed on a guess.
        if (pattern->IsFrozen() && pattern->IsActive()) {
            qWarning() << "ClothController::ActivatePatterns: pattern" << pattern->GetName()
                       << "is frozen and active; skipped";
            continue;
        }
        if (!pattern->IsSelected() || IsButtonLikeElement(pattern))
            continue;
        if (activate) {
            if (pattern->IsActive())
                continue;
            // The old flags must be read before the setters below run, otherwise the new state
            // would be recorded as the old one.
            changed.push_back(pattern);
            oldActive.push_back(pattern->IsActive());
            oldFreeze.push_back(pattern->IsFrozen());
            pattern->SetActiveFlag(true);
            pattern->SetFreeze(false);
            activated = true;
        } else if (pattern->IsActive()) {
            changed.push_back(pattern);
            oldActive.push_back(true);
            // This records false here, because a pattern that is both frozen and active was
            // skipped above.
            oldFreeze.push_back(pattern->IsFrozen());
            pattern->SetActiveFlag(false);
        }
    }
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        if (!pattern->IsActive())
            pattern->SetActiveFlag(false);
        if (pattern->IsFrozen())
            pattern->SetFreeze(true);
    }
    // Deactivating alone leaves bPrepared as it was; one newly activated pattern is enough to
    // clear it.
    if (activated)
        bPrepared = false;
}

// Splits the active patterns in two: those that still have to fold stay active with their seam
// groups switched off, the others are frozen. The flags from before are kept in the arrSaved
// lists.
void ClothController::PreparePrePhase()
{
    arrSavedPatternActive.clear();
    arrSavedPatternFreeze.clear();
    arrSavedSeamGroupActive.clear();
    // The group states must be saved before the pattern loop, which switches groups off. A null
    // group is stored as false, so that positions in the saved list match those in
    // listSeamLinePairGroup.
    for (SeamLinePairGroup* group : listSeamLinePairGroup)
        arrSavedSeamGroupActive.push_back(group && group->IsActive());
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        arrSavedPatternActive.push_back(pattern && pattern->IsActive());
        arrSavedPatternFreeze.push_back(pattern && pattern->IsFrozen());
        if (!pattern || !pattern->IsActive())
            continue;
        if (pattern->bDraped || !HasFoldAngle(*pattern)) {
            pattern->SetFreeze(true);
            continue;
        }
        // The pattern folds: its seams stay loose meanwhile.
        for (SeamLinePairGroup* group : listSeamLinePairGroup) {
            // The whole group goes inactive even if just one of its pairs touches the folding
            // pattern, so its pairs between other patterns come loose too.
            if (group && group->IsActive() && GroupTouches(*group, pattern))
                group->SetActive(false);
        }
    }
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
