// Set-up of the controller from a garment, the sub-layer relations handed
// to the solver and the small state refreshes.

#include <QDebug>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/MatShape.h"
#include "Source/Ingredient/Transformer3D.h"
#include "Source/PatternEditor/DummyShape2D.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"

namespace Quilvane {

// Replaces the controller's whole content with the given items. The old content is cleared first,
// then the patterns are tied to this controller, the seam pairs built, the simulation reset and
// the parameters taken over; pins are relinked last, when the new patterns are in place.
void ClothController::SetUpFromItems(const ClothItems& items, const std::vector<Mesh*>& colliders,
                                     const DeforQuilvaneProperty& parameters)
{
    ClothItems::Clear(true);
    AppendAll(items);
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        pattern->SetClothController(this);
        // A stored pattern may carry both flags; frozen wins, as setting
        // the freeze flag would have made it.
        if (pattern->IsFrozen() && pattern->IsActive()) {
            qWarning() << "ClothController: pattern" << pattern->GetName() << "was frozen and active; kept frozen";
            pattern->SetActiveFlag(false);
        }
    }
    // The maps come from the source list, and this must follow AppendAll, which fills the list
    // they belong to.
    listPattern.CopyIndexMaps(items.GetPatterns());
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        int state = 0;
        if (group)
            group->BuildPairsIfEmpty(state);
    }
    listCollider = colliders;
    ClearSimulation();
    // Assigned on both sides of ClearSimulation, so that the given colliders are in place during
    // the clearing and also afterwards, whatever it does to the list.
    listCollider = colliders;
    CopyParameters(parameters);
    // Tacks on the avatar and tack-line pairs are relinked here once the
    // tack model carries them; pins already do.
    RelinkPins();
}

// Translates the sub-layer settings into index tables for the solver: pattern pairs from
// listSubLayer, and spring vertex pairs from the seam groups that use a sub-layer. Without a
// simulation mesh nothing is handed over.
void ClothController::UpdateLayerRelations()
{
    if (!HasSimulationMesh())
        return;
    std::map<std::pair<uint32_t, uint32_t>, int32_t> patternPairs;
    for (const SubLayer& layer : listSubLayer) {
        const int main = listPattern.IndexOf(layer.GetMainPattern());
        const int sub = listPattern.IndexOf(layer.GetSubPattern());
        if (main < 0 || sub < 0)
            continue;
        // The key is ordered, main before sub. If two layers name the same pair in the same order,
        // the later one's direction replaces the earlier.
        patternPairs[{static_cast<uint32_t>(main), static_cast<uint32_t>(sub)}] = layer.GetDirection() ? 1 : 0;
    }
    std::vector<uint32_t> triangleCounts;
    triangleCounts.reserve(listPattern.size());
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        // A null pattern adds a 0 instead of being skipped, because the position in this list must
        // stay equal to the pattern index used in patternPairs.
        triangleCounts.push_back(pattern ? pattern->uiTriangleCount : 0);
    }
    std::map<std::pair<uint32_t, uint32_t>, int32_t> springPairs;
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group || !group->IsSubLayerUsed())
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            for (uint32_t s : pair->GetSpringIndices()) {
                // Spring indices kept by a pair that lie beyond the present spring array are
                // ignored.
                if (s >= arrSpring.size())
                    continue;
                const uint32_t a = arrSpring[s].uiVertexA;
                const uint32_t b = arrSpring[s].uiVertexB;
                // The direction decides which vertex comes first. A spring from 5 to 9 gives the
                // key (5, 9) when it is set and (9, 5) when it is not; the value stored under the
                // key is the face.
                const auto key = group->GetSubLayerDirection() ? std::make_pair(a, b) : std::make_pair(b, a);
                springPairs[key] = group->GetSubLayerFace() ? 1 : 0;
            }
        }
    }
    std::map<IndexPair, int32_t> clothTriangles;
    for (const auto& [key, g] : listPattern.GetTriangleIndexMap())
        clothTriangles.emplace(IndexPair(key.first, key.second), g);
    SetLayerPairs(patternPairs, triangleCounts, springPairs, clothTriangles);
}

// The layers are stored even when there is no simulation mesh yet, but then this call passes
// nothing on to the solver.
void ClothController::SetSubLayers(const std::vector<SubLayer>& layers)
{
    listSubLayer = layers;
    UpdateLayerRelations();
}

// Besides resetting the simulation this undoes welding: BuildRepresentativeVertexList joins
// vertices of draped groups only, so afterwards it gives each vertex its own number.
void ClothController::ClearDrapedState()
{
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (group)
            group->SetDraped(false);
    }
    ClearSimulation();
}

void ClothController::ApplyPatternRenderStates()
{
    const bool textureMode = Library::GetInstance()->GetClothDisplayState().GetClothRenderMode() == 3;
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        MatShape* shape = pattern ? pattern->GetRenderMesh() : nullptr;
        if (!shape)
            continue;
        uint32_t state = 4;
        // In render mode 3 the state stays 4 whatever the flags say. Otherwise it is 0 for active,
        // 3 for frozen and 1 for neither, with active tested first.
        if (!textureMode)
            state = pattern->IsActive() ? 0 : (pattern->IsFrozen() ? 3 : 1);
        shape->SetMeshDisplayState(state);
    }
}

} // namespace Quilvane

namespace Quilvane {

void ClothController::UpdateAllRenderMeshes()
{
    // Without a cloth node, or with one that has no scene objects, there are no meshes to refresh.
    if (!pClothNode || pClothNode->GetSceneObjects().empty())
        return;
    std::vector<Pattern*> patterns;
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (Pattern* pattern = GetPatternAt(i))
            patterns.push_back(pattern);
    }
    RefreshPatternRenderMeshes(patterns);
}

void ClothController::UpdateChalkShapes(const std::vector<Pattern*>& patterns)
{
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        for (DummyShape2D* dummy : pattern->listDummyShape) {
            // Dummy shapes of other types are left untouched.
            if (dummy && dummy->GetDummyType() == DummyChalk)
                dummy->RefreshChalkPoints();
        }
    }
}

void ClothController::ReapplyRenderMode()
{
    if (!pClothNode || pClothNode->GetSceneObjects().empty())
        return;
    // Every pattern shape is made anew in the current mode (front, back and
    // rim, or one surface).
    const PatternList patterns = listPattern;
    // A copy of the list is handed over, so that changes to listPattern during the attaching do
    // not alter the list being worked on.
    AttachToClothNode(false, patterns, pClothNode);
}

} // namespace Quilvane
