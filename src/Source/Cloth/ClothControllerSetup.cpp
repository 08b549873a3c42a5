// Set-up of the controller from a garment, the sub-layer relations handed
// to the solver and the small state refreshes.

#include <cmath>

#include <QDebug>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/ModelLog.h"

#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"

namespace Quilvane {

// Reads the stored avatar size from the stream if there is one, else from the map. True means the
// garment is sizable and the values are finite; a stream record with a count of zero gives true
// with an empty list. On false the values are empty. The optional cut flag separates a broken
// stream record from one that plainly says not sizable.
bool ClothController::ReadAvatarSizeRecord(FILE* stream, const KqVariantMap& map, int version,
                                           std::vector<float>& values, bool* cut)
{
    values.clear();
    if (cut)
        *cut = false;
    if (stream) {
        // Older streams have no such record, so nothing is read from them and cut stays false.
        if (version < kGarmentAvatarSizeVersion)
            return false;
        bool sizable = false;
        if (!ReadStreamBool(stream, sizable)) {
            if (cut)
                *cut = true;
            return false;
        }
        if (!sizable)
            return false;
        uint32_t count = 0;
        // The count is checked against the bytes left, four per value, before it sizes the vector:
        // with 40 bytes left, a count of 11 is refused. A damaged count thus cannot cause a huge
        // allocation.
        if (!ReadStreamUInt32(stream, count) || count > StreamBytesLeft(stream) / 4u) {
            qCWarning(lcModel) << "ClothController::LoadState: the avatar size record is cut; not sizable";
            if (cut)
                *cut = true;
            return false;
        }
        values.resize(count);
        for (float& value : values) {
            // One unreadable or non-finite value discards the whole list, since a partial set of
            // sizes would be taken for a complete one.
            if (!ReadStreamFloat(stream, value) || !std::isfinite(value)) {
                qCWarning(lcModel) << "ClothController::LoadState: the avatar size record is damaged; not sizable";
                values.clear();
                if (cut)
                    *cut = true;
                return false;
            }
            // Older records hold centimetres: a stored 92.5 becomes 925 millimetres.
            if (version < kGarmentAvatarSizeMillimetreVersion)
                value = ConvertLengthUnit(value, kUnitCentimetre, kUnitMillimetre);
        }
        return true;
    }
    KqVariantMap avatar;
    bool sizable = false;
    // A missing avatar map, a missing flag and a false flag all mean not sizable, without a
    // warning.
    if (!KqVariantMapGetMap(map, "mapAvatar", avatar) || !KqVariantMapGetBool(avatar, "bSizable", sizable) || !sizable)
        return false;
    KqVariantMapGetArrayOf(avatar, "arrCurrentParameterList", values);
    for (float value : values) {
        if (!std::isfinite(value)) {
            qCWarning(lcModel)
                << "ClothController::LoadState: a stored avatar size is not a finite number; not sizable";
            values.clear();
            return false;
        }
    }
    return true;
}

// Restores the controller from a stream or a map. The solver state comes first and the avatar size
// later because both are read from the same stream, each starting where the last read stopped.
// Links and draped flags follow once the items are in place.
void ClothController::LoadState(FILE* stream, const KqVariantMap& map, int version, const ClothItems& items,
                                const std::vector<Mesh*>& colliders, const DeforQuilvaneProperty& parameters,
                                bool applyAvatarSize, bool& avatarMismatch)
{
    avatarMismatch = false;
    bStreamRefused = false;
    Init();
    const int threadCount = static_cast<int>(Library::GetInstance()->GetSimulationProperties().GetThreadCount());
    bool solverRead = false;
    // Only streams before this version carry a solver record; newer ones, and maps, go straight to
    // the set-up below.
    if (stream && version < kGarmentNoSolverStateVersion) {
        solverRead = ReadState(stream, static_cast<unsigned>(version), colliders, parameters, threadCount);
        if (!solverRead)
            qCWarning(lcModel)
                << "ClothController::LoadState: the stored solver state was refused; the cloth is rebuilt";
    }
    // This is the normal path when there is no solver record and the fallback when one was
    // refused, so both start from the given colliders and parameters.
    if (!solverRead) {
        listCollider = colliders;
        CopyParameters(parameters);
        AllocateWorkArrays(threadCount);
    }

    AdoptItems(items);

    // After a refused solver record the stream stands nowhere in particular:
    // its avatar size is not read.
    if (stream && version < kGarmentNoSolverStateVersion && !solverRead) {
        arrAvatarSizeParameters.clear();
        bAvatarSizable = false;
        bStreamRefused = true;
    } else {
        bool cut = false;
        bAvatarSizable = ReadAvatarSizeRecord(stream, map, version, arrAvatarSizeParameters, &cut);
        // A cut size record also leaves the stream position unreliable, so it is reported the same
        // way as a refused solver record.
        bStreamRefused = stream != nullptr && cut;
    }

    // The relinking needs the patterns and their pins, so it cannot come before AdoptItems.
    RelinkPins();
    RelinkAvatarTacks();
    UpdateTackLinePairValidity();
    // A group counts as draped when every one of its pairs was sewn into
    // the solver (has seam wings); a group without pairs counts as draped.
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        int state = 0;
        // The pairs must exist before they are examined; a group whose pairs were not yet built
        // would pass as draped for having none. The state output is not used.
        group->BuildPairsIfEmpty(state);
        bool draped = true;
        // Wing starts of 0, 12 and -1 make the group not draped because of the last pair; null
        // pairs have no say.
        for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (pair && pair->GetSeamWingStart() < 0)
                draped = false;
        }
        group->SetDraped(draped);
    }
    // A mismatch is reported only when the file holds a size and the caller asked for it to be
    // applied.
    if (bAvatarSizable && applyAvatarSize)
        avatarMismatch = !ApplyAvatarSize();
}

// Gives the stored size to the avatar root nearest to the cloth's centre, which matters when there
// are several. False covers a missing avatar or root, an invalid body matrix, a root that must not
// be resized and a size it rejects.
bool ClothController::ApplyAvatarSize() const
{
    Avatar* avatar = Avatar::GetInstalled();
    AvatarRoot* root = avatar ? avatar->FindNearestAvatarRoot(GetCenter()) : nullptr;
    if (!root || !root->IsBodyMatrixValid() || root->IsNoResize())
        return false;
    // A size the avatar cannot take is a mismatch as well.
    return root->ApplySizeParameters(arrAvatarSizeParameters);
}

// Appends the items and points every pattern back at this controller. The loop covers all patterns
// in the list, not just the new ones.
void ClothController::AdoptItems(const ClothItems& items)
{
    AppendAll(items);
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        pattern->SetClothController(this);
        // A stored pattern may carry both flags; frozen wins, as setting
        // the freeze flag would have made it.
        if (pattern->IsFrozen() && pattern->IsActive()) {
            qCWarning(lcModel) << "ClothController: pattern" << pattern->GetName()
                               << "was frozen and active; kept frozen";
            pattern->SetActiveFlag(false);
        }
    }
}

// Replaces the whole content with the given items and starts without a simulation. Unlike
// LoadState it reads no solver state or avatar size and leaves the draped flags alone.
void ClothController::SetUpFromItems(const ClothItems& items, const std::vector<Mesh*>& colliders,
                                     const DeforQuilvaneProperty& parameters)
{
    ClothItems::Clear(true);
    AdoptItems(items);
    // The index maps are copied from the source list, so they fit only because the old patterns
    // were cleared first and positions match those in items.
    listPattern.CopyIndexMaps(items.GetPatterns());
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        int state = 0;
        if (group)
            group->BuildPairsIfEmpty(state);
    }
    listCollider = colliders;
    ClearSimulation();
    // Assigned again after ClearSimulation so that the colliders are in place whatever that call
    // does to the list.
    listCollider = colliders;
    CopyParameters(parameters);
    RelinkPins();
    RelinkAvatarTacks();
    UpdateTackLinePairValidity();
}

// Turns the sub-layer relations of patterns and seams into index maps and hands them to the solver
// in one call. Without a simulation mesh there is nothing to relate, so it does nothing.
void ClothController::UpdateLayerRelations()
{
    if (!HasSimulationMesh())
        return;
    std::map<std::pair<uint32_t, uint32_t>, int32_t> patternPairs;
    for (const SubLayer& layer : listSubLayer) {
        const int main = listPattern.IndexOf(layer.GetMainPattern());
        const int sub = listPattern.IndexOf(layer.GetSubPattern());
        // A relation whose main or sub pattern is not in the list is dropped, since it has no
        // index to pass on.
        if (main < 0 || sub < 0)
            continue;
        // The key is ordered, main before sub. If two layers name the same ordered pair, the later
        // one in the list decides the direction.
        patternPairs[{static_cast<uint32_t>(main), static_cast<uint32_t>(sub)}] = layer.GetDirection() ? 1 : 0;
    }
    std::vector<uint32_t> triangleCounts;
    triangleCounts.reserve(listPattern.size());
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        // A null pattern still adds a zero, so positions stay equal to pattern indices: 120
        // triangles, a null and 80 give {120, 0, 80}.
        triangleCounts.push_back(pattern ? pattern->uiTriangleCount : 0);
    }
    std::map<std::pair<uint32_t, uint32_t>, int32_t> springPairs;
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group || !group->IsUseSubLayer())
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            for (uint32_t s : pair->GetSpringIndices()) {
                // Spring indices beyond the spring array are skipped; using one would read past
                // its end.
                if (s >= arrSpring.size())
                    continue;
                const uint32_t a = arrSpring[s].uiVertexA;
                const uint32_t b = arrSpring[s].uiVertexB;
                // The vertex order carries the direction and the mapped value the face: for
                // vertices 4 and 9 the key is (4,9) when the direction is set and (9,4) otherwise.
                const auto key = group->GetSubLayerDirection() ? std::make_pair(a, b) : std::make_pair(b, a);
                springPairs[key] = group->GetSubLayerFace() ? 1 : 0;
            }
        }
    }
    // The same entries under the key type that SetLayerPairs takes; the values are passed on
    // unchanged.
    std::map<IndexPair, int32_t> clothTriangles;
    for (const auto& [key, g] : listPattern.GetTriangleIndexMap())
        clothTriangles.emplace(IndexPair(key.first, key.second), g);
    SetLayerPairs(patternPairs, triangleCounts, springPairs, clothTriangles);
}

// The list is stored even when there is no simulation mesh; the update then does nothing and has
// to run again once a mesh exists.
void ClothController::SetSubLayers(const std::vector<SubLayer>& layers)
{
    listSubLayer = layers;
    UpdateLayerRelations();
}

// Takes back the draped flags of all groups along with the simulation, since a group counts as
// draped only while its seams are sewn into the solver.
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
    // Read once before the loop, so every pattern is refreshed with the same setting.
    const bool transparent = Library::GetInstance()->GetClothDisplayState().GetClothRenderMode() == 3;
    for (int i = 0; i < GetPatternCount(); ++i) {
        if (Pattern* pattern = GetPatternAt(i))
            pattern->RefreshRenderState(transparent);
    }
}

} // namespace Quilvane

namespace Quilvane {

// Does nothing while the cloth has no node or the node has no scene objects, as there is then no
// displayed mesh to refresh.
void ClothController::UpdateAllRenderMeshes()
{
    if (!pClothNode || pClothNode->GetSceneObjects().empty())
        return;
    const std::vector<Pattern*> patterns = CollectPatterns();
    RefreshPatternRenderMeshes(patterns);
}

// Recomputes the points of the chalk shapes of the given patterns; other dummy shapes are left as
// they are.
void ClothController::UpdateChalkShapes(const std::vector<Pattern*>& patterns)
{
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        for (DummyShape2D* dummy : pattern->listDummyShape) {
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
    // Works from a copy of the list, so changes made to listPattern during the attach do not
    // disturb the patterns being attached.
    AttachToClothNode(false, patterns, pClothNode);
}

} // namespace Quilvane
