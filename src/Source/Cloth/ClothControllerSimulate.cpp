// Driving the cloth in time: the solver steps, switching the simulation on
// and off, and the automatic arrangement (folding, then draping) of a
// freshly sewn garment.

#include <algorithm>
#include <cmath>
#include <limits>

#include <QDebug>
#include <QStringList>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

// Advances the cloth through the solver, copies the result back to the patterns, and manages the
// temporary activation flags around an arrangement. Single and batched steps both end in
// FollowStep, which marks patterns as draped and refreshes what depends on their new positions.
// The query methods read those draped marks to tell what is still to be folded or sewn.
// PrepareFolding records whose flags are about to be saved, and RestoreActivation hands them back
// by pointer and empties the store. FinishArrangement decides which seam pairs count as closed;
// the bending wings are later built from that decision.
bool HasFold(const Pattern& pattern)
{
    for (const Shape2D* shape : pattern.listInnerShape) {
        // The stored value itself: a fold too small to show as a whole
        // degree still counts.
        if (shape && shape->GetInnerRestSineAngle() != 0.0f)
            return true;
    }
    return false;
}

} // namespace

bool ClothController::Simulate(float timeStep, const DeforQuilvaneProperty* parameters)
{
    float first = 0.0f;
    float second = 0.0f;
    return SimulateStep(timeStep, parameters, false, first, second);
}

// A cloth without a simulation mesh reports true, since there is nothing to advance; false means
// only that the cloth is inactive. The parameters and the time step are stored before that check,
// so an inactive cloth still takes them over. Null parameters leave the present ones in force.
// Both early returns leave the two time outputs as the caller set them.
bool ClothController::SimulateStep(float timeStep, const DeforQuilvaneProperty* parameters, bool timing,
                                   float& firstTime, float& secondTime)
{
    if (!HasSimulationMesh())
        return true;
    if (parameters)
        CopyParameters(*parameters);
    fTimeStep = timeStep;
    if (!IsActive())
        return false;
    Step(2, timing, &firstTime, &secondTime);
    FollowStep();
    return true;
}

void ClothController::FollowStep()
{
    std::vector<Pattern*> patterns;
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (Pattern* pattern = GetPatternAt(i)) {
            // Set on inactive patterns too, so after one step no pattern counts as waiting for its
            // fold in NeedsArrangement or HasUndrapedFoldedPattern.
            pattern->bDraped = true;
            patterns.push_back(pattern);
        }
    }
    // The patterns take over the simulated state first, because the render meshes, glued trims and
    // fit map refreshed below follow from it.
    UpdatePatternsFromSimulation(listPattern);
    if (HasRenderShapes())
        UpdateRenderMeshes(patterns);
    FollowGluedTrims(GetKindItems<TrimObject>());
    UpdateFitMapData(listCollider);
}

// Maps each point of a solver step to one call on every collider. Only the velocity hook uses the
// time; the other hooks ignore it.
void ClothController::RunColliderHook(ColliderHook hook, float time)
{
    for (Mesh* collider : listCollider) {
        if (!collider)
            continue;
        switch (hook) {
        case ColliderHook::BeginStep: collider->ClearChangedFlag(); break;
        case ColliderHook::SavePreviousPositions: collider->StorePreviousState(); break;
        case ColliderHook::UpdateVelocities: collider->Advance(time); break;
        case ColliderHook::EndStep: collider->LatchChangedFlag(); break;
        }
    }
}

// Runs a batch without testing IsActive, unlike SimulateStep. Collision is prepared once for the
// whole batch and the patterns are updated once at its end: a count of 10 gives ten solver steps
// but a single FollowStep. A count of 0 still reaches FollowStep and so marks the patterns as
// draped.
void ClothController::SimulateSteps(int mode, unsigned count, float timeStep, const DeforQuilvaneProperty* parameters)
{
    if (!HasSimulationMesh())
        return;
    if (parameters)
        CopyParameters(*parameters);
    PrepareCollision(false);
    fTimeStep = timeStep;
    for (unsigned k = 0; k < count; ++k)
        Step(mode, false, nullptr, nullptr);
    FollowStep();
}

void ClothController::GetPhaseTimes(double (&times)[5]) const
{
    times[0] = dBuildSeconds;
    times[1] = dSolveUpdateSeconds;
    times[2] = dProximitySeconds;
    times[3] = dSelfCollisionSeconds;
    times[4] = dSolidCollisionSeconds;
}

void ClothController::SetActive(bool active)
{
    // Without this, a repeated call with the same value would record another undo entry or run the
    // restore again.
    if (active == IsActive())
        return;
    Controller::SetActive(active);
    if (!active)
        RestoreActivation();
    else
        RecordClothShapeUndo(1);
}

// An active, undraped group counts here even when it holds no pairs, whereas HasSeamsToSew asks
// for at least one. On the pattern side, a fold counts only while its pattern is active and
// undraped.
bool ClothController::NeedsArrangement() const
{
    for (const SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (group && group->IsActive() && !group->IsDraped())
            return true;
    }
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (pattern && pattern->IsActive() && !pattern->bDraped && HasFold(*pattern))
            return true;
    }
    return false;
}

bool ClothController::HasSeamsToSew() const
{
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (group && group->IsActive() && !group->IsDraped() && !group->GetSeamLinePairs().empty())
            return true;
    }
    return false;
}

// Asks about folds alone, so inactive and already draped patterns count as well.
bool ClothController::HasFoldedInnerShape() const
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (pattern && HasFold(*pattern))
            return true;
    }
    return false;
}

bool ClothController::HasUndrapedFoldedPattern() const
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (pattern && !pattern->bDraped && HasFold(*pattern))
            return true;
    }
    return false;
}

void ClothController::PrepareFolding()
{
    // The saved bits are filled in list order; the keys say whose they are,
    // so that a garment changed in between gets back only what is its own.
    arrSavedPatternKey.clear();
    // A null pattern gets a key too, so key k stands for position k of the pattern list.
    for (int i = 0; i < GetPatternCount(); ++i)
        arrSavedPatternKey.push_back(GetPatternAt(i));
    arrSavedSeamGroupKey.assign(listSeamLinePairGroup.begin(), listSeamLinePairGroup.end());
    PreparePrePhase();
}

void ClothController::RestoreActivation()
{
    // Every saved bit needs an owner at the same position. With 5 pattern keys but 4 freeze bits,
    // the seam group flags are dropped as well, not just the patterns'.
    const bool savedPatterns = arrSavedPatternKey.size() == arrSavedPatternActive.size() &&
                               arrSavedPatternKey.size() == arrSavedPatternFreeze.size();
    const bool savedGroups = arrSavedSeamGroupKey.size() == arrSavedSeamGroupActive.size();
    if (!savedPatterns || !savedGroups) {
        // Bits without keys cannot be matched to anything.
        qCWarning(lcModel) << "ClothController::RestoreActivation: the saved activation has no owners; dropped";
        arrSavedPatternActive.clear();
        arrSavedPatternFreeze.clear();
        arrSavedSeamGroupActive.clear();
        arrSavedPatternKey.clear();
        arrSavedSeamGroupKey.clear();
        return;
    }
    // Nothing was saved, so switching off a cloth that is not being arranged leaves its simulation
    // uncleared.
    if (arrSavedPatternKey.empty() && arrSavedSeamGroupKey.empty())
        return;

    bool grown = false;
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        size_t k = 0;
        // The keys are only compared, never dereferenced, so the key of a pattern that has left
        // the garment simply matches nothing.
        while (k < arrSavedPatternKey.size() && arrSavedPatternKey[k] != pattern)
            ++k;
        if (k == arrSavedPatternKey.size())
            continue; // joined the garment after the flags were saved
        // Must be read before the two setters overwrite the current state. A pattern now inactive
        // or frozen whose saved active bit is set turns this on; one that merely goes from active
        // to inactive does not.
        if (!grown && (!pattern->IsActive() || pattern->IsFrozen()) && arrSavedPatternActive[k])
            grown = true;
        pattern->SetActiveFlag(arrSavedPatternActive[k]);
        pattern->SetFreeze(arrSavedPatternFreeze[k], 0);
    }
    ReapplyPatternStates(grown);
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        for (size_t k = 0; k < arrSavedSeamGroupKey.size(); ++k) {
            if (arrSavedSeamGroupKey[k] == group) {
                group->SetActive(arrSavedSeamGroupActive[k]);
                break;
            }
        }
    }
    arrSavedPatternActive.clear();
    arrSavedPatternFreeze.clear();
    arrSavedSeamGroupActive.clear();
    arrSavedPatternKey.clear();
    arrSavedSeamGroupKey.clear();
    ClearSimulation();
}

void ClothController::FinishArrangement()
{
    QStringList open;
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group || !group->IsActive())
            continue;
        // The group becomes draped even if some of its pairs stay open; being open is recorded on
        // each pair instead.
        group->SetDraped(true);
        int k = 0;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            // Welding a gap would pull both sides onto their midpoint at
            // once, through whatever lies between them.
            const float gap = WidestSeamGap(*pair);
            // Decided afresh on each call, so a pair skipped earlier is released once its gap has
            // closed. A gap exactly at the limit counts as closed. Skipped pairs get no bending
            // wings.
            pair->SetSkipped(gap > kCoincidentSewnDistance);
            if (pair->IsSkipped()) {
                const Pattern* a = pair->GetSide1().GetPattern();
                const Pattern* b = pair->GetSide2().GetPattern();
                open << QStringLiteral("%1 pair %2 (%3 - %4, %5 mm)")
                            .arg(group->GetName().isEmpty() ? QStringLiteral("seam %1").arg(group->GetID())
                                                            : group->GetName())
                            .arg(k)
                            .arg(a ? a->GetName() : QString(), b ? b->GetName() : QString())
                            .arg(static_cast<double>(gap), 0, 'f', 1);
            }
            ++k;
        }
    }
    if (!open.isEmpty())
        qCWarning(lcModel).noquote() << "ClothController::FinishArrangement: seams still open, kept on their springs:"
                                     << open.join(QStringLiteral("; "));
    ClearSimulation();
}

// Takes the largest distance between points of equal position on the two sides: distances of 0.2,
// 3.5 and 1.0 give 3.5. Surplus points on the longer side are not measured, and a missing pattern
// or an empty side gives 0.
float ClothController::WidestSeamGap(const SeamLinePair& pair) const
{
    const Pattern* a = pair.GetSide1().GetPattern();
    const Pattern* b = pair.GetSide2().GetPattern();
    const std::vector<unsigned int>& side1 = pair.GetSide1().GetMeshVertices();
    const std::vector<unsigned int>& side2 = pair.GetSide2().GetMeshVertices();
    if (!a || !b)
        return 0.0f;
    float widest = 0.0f;
    for (size_t j = 0; j < side1.size() && j < side2.size(); ++j) {
        // A point beyond its mesh can never come together with its partner.
        if (side1[j] >= a->GetVertexCount() || side2[j] >= b->GetVertexCount())
            return std::numeric_limits<float>::infinity();
        const float d = Vec3Length(a->GetMesh3DPosition(static_cast<int>(side1[j])) -
                                   b->GetMesh3DPosition(static_cast<int>(side2[j])));
        // std::max(widest, d) would keep widest when d is NaN, so a broken position would pass
        // unnoticed; infinity keeps the pair open.
        if (std::isnan(d))
            return std::numeric_limits<float>::infinity();
        widest = std::max(widest, d);
    }
    return widest;
}

// Hands the setters values the patterns already report, so what matters is whatever they do beyond
// storing the flag. Patterns that are active and not frozen are left untouched.
void ClothController::ReapplyPatternStates(bool clearPrepared)
{
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        if (!pattern->IsActive())
            pattern->SetActiveFlag(false);
        if (pattern->IsFrozen())
            pattern->SetFreeze(true, 0);
    }
    if (clearPrepared)
        bPrepared = false;
}

} // namespace Quilvane
