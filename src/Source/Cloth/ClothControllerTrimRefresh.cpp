// Bindings, pipings and zippers laid on the cloth again after the patterns
// they run along changed.

#include <QDebug>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/Cloth/ClothControllerTrimRefresh";

ClothItems* EditorItems()
{
    // The pointer is returned even when the check fails, which is why the callers that use it test
    // it again.
    ClothItems* editor = Library::GetInstance()->GetPatternEditorItems();
    kqAssertWithMessage(editor != nullptr, kSource, __LINE__,
                        QStringLiteral("the trims are refreshed without a pattern editor"));
    return editor;
}

} // namespace

// Works in two passes: first it collects a target for each matched seam vertex, then it moves the
// trim. Each false return comes before the first write, so a trim that cannot be laid keeps its
// shape and nothing is sent to the solver.
bool ClothController::LayTrimPatternOnCloth(Pattern* trim)
{
    if (trim == nullptr || GetPatternIndex(trim) < 0)
        return false;
    // The points where the trim is sewn to the cloth it runs along: each of
    // its seam vertices goes onto its partner's vertex.
    struct Target {
        uint32_t vertex;
        vec3 position;
    };
    std::vector<Target> targets;
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            // Both sides are tried, since the trim may be either one; a seam of the trim with
            // itself gives no target.
            for (int side = 0; side < 2; ++side) {
                const SeamLine& own = pair->GetSide(side);
                const SeamLine& other = pair->GetSide(1 - side);
                const Pattern* cloth = other.GetPattern();
                if (own.GetPattern() != trim || cloth == nullptr || cloth == trim)
                    continue;
                // A trim along a pattern this cloth does not hold stays as
                // it is.
                if (GetPatternIndex(cloth) < 0)
                    return false;
                const std::vector<unsigned int>& a = own.GetMeshVertices();
                const std::vector<unsigned int>& b = other.GetMeshVertices();
                // Vertices are matched by their order along the seam, up to the shorter side: with
                // 5 against 4, the fifth gets no target and moves only with the mean shift.
                for (size_t j = 0; j < a.size() && j < b.size(); ++j) {
                    if (a[j] < trim->GetOwnVertexCount() && b[j] < cloth->GetOwnVertexCount())
                        targets.push_back({a[j], cloth->GetMesh3DPosition(static_cast<int>(b[j]))});
                }
            }
        }
    }
    vec3* positions = trim->GetPositions();
    if (targets.empty() || positions == nullptr)
        return false;
    // The strip moves with the mean shift of its seam, then its seam lies on
    // the cloth exactly.
    vec3 shift(0.0f, 0.0f, 0.0f);
    // The shifts are summed before any vertex moves. Shifts of (2,0,0) and (4,0,0) give a mean of
    // (3,0,0) for the whole strip; a vertex with two targets counts twice.
    for (const Target& target : targets)
        shift = shift + (target.position - positions[target.vertex]);
    shift = shift * (1.0f / static_cast<float>(targets.size()));
    for (uint32_t v = 0; v < trim->GetOwnVertexCount(); ++v)
        positions[v] = positions[v] + shift;
    // Must follow the mean shift, which would otherwise carry the seam off its targets again.
    // Where a vertex has several targets, the last one wins.
    for (const Target& target : targets)
        positions[target.vertex] = target.position;
    PushPatternToSolver(trim, true, true);
    return true;
}

// The render meshes of the whole garment are updated, not just those of the trims, so callers do
// this once after their loop.
void ClothController::RefreshTrimRenderMeshes(bool any)
{
    if (!any || !HasRenderShapes())
        return;
    const std::vector<Pattern*> patterns = CollectPatterns();
    UpdateRenderMeshes(patterns);
}

void ClothController::RefreshBindings(const std::vector<Binding*>& bindings)
{
    // Called for its check alone; the result is not needed here.
    EditorItems();
    for (Binding* binding : bindings) {
        if (!binding)
            continue;
        // The binding stays unusable while its segments are being moved. One without segments ends
        // unusable too.
        binding->SetUsable(false);
        bool laid = !binding->GetSegments().empty();
        // The call stands to the left of && so that each segment is still laid after an earlier
        // one has failed; a single failure makes the whole binding unusable.
        for (const auto& segment : binding->GetSegments())
            laid = LayTrimPatternOnCloth(segment ? segment->GetBindingPattern() : nullptr) && laid;
        binding->SetUsable(laid);
    }
    RefreshTrimRenderMeshes(!bindings.empty());
}

void ClothController::RefreshPipings(const std::vector<Piping*>& pipings)
{
    EditorItems();
    for (Piping* piping : pipings) {
        if (!piping)
            continue;
        piping->SetUsable(false);
        piping->SetUsable(LayTrimPatternOnCloth(piping->GetPattern()));
    }
    RefreshTrimRenderMeshes(!pipings.empty());
}

void ClothController::RefreshZippers(const std::vector<Zipper*>& zippers)
{
    EditorItems();
    for (Zipper* zipper : zippers) {
        if (!zipper)
            continue;
        // The mark is cleared even when a teeth pattern is missing, in which case nothing is
        // arranged here.
        zipper->SetTapesArranged(false);
        if (zipper->GetTeethPattern(0) && zipper->GetTeethPattern(1))
            zipper->ArrangeTeeth(*this);
    }
    RefreshTrimRenderMeshes(!zippers.empty());
}

void ClothController::RefreshAllBindings()
{
    if (ClothItems* editor = EditorItems())
        RefreshBindings(editor->GetKindItems<Binding>());
}

void ClothController::RefreshAllPipings()
{
    if (ClothItems* editor = EditorItems())
        RefreshPipings(editor->GetKindItems<Piping>());
}

void ClothController::RefreshAllZippers()
{
    if (ClothItems* editor = EditorItems())
        RefreshZippers(editor->GetKindItems<Zipper>());
}

} // namespace Quilvane
