// The simulation mesh rebuild: the patterns, seams and wings of the garment
// numbered into one solver mesh, and everything that refers to solver
// indices brought up to date.

#include <algorithm>

#include <QDebug>

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"

namespace Quilvane {

namespace {

// PLIndex holds signed ints, so the cast is meaningful only for non-negative indices. Both calls
// below pass a pattern index already checked against zero and a vertex number that was unsigned to
// begin with.
GarmentVertexPair ToVertexPair(const PLIndex& key)
{
    return {static_cast<uint32_t>(key.first), static_cast<uint32_t>(key.second)};
}

} // namespace

// Rebuilds with the colliders already in use. The copy keeps the argument separate from
// listCollider, which the overload assigns before it reads anything else.
void ClothController::RebuildSimulationMesh()
{
    const std::vector<Mesh*> colliders = listCollider;
    RebuildSimulationMesh(colliders);
}

// Works in three stages. First the mesh, seams, wings and tacks are gathered into local arrays
// while the previous solver mesh still exists. Then that mesh is released and SetupCloth takes the
// arrays. Last, whatever refers to solver springs, wings or vertex flags is renumbered or applied
// again. If no index can be built, only listCollider has changed.
void ClothController::RebuildSimulationMesh(const std::vector<Mesh*>& colliders)
{
    listCollider = colliders;

    unsigned int movingVertexCount = 0;
    unsigned int movingTriangleCount = 0;
    unsigned int vertexCount = 0;
    unsigned int triangleCount = 0;
    std::vector<float> positions;
    std::vector<int> triangles;
    if (!ClothItems::BuildSimulationIndex(movingVertexCount, movingTriangleCount, vertexCount, triangleCount, positions,
                                          triangles, true))
        return;

    // The rest shape has its own vertex count and its own triangle corners, apart from the
    // solver's numbering, and both sets are handed to SetupCloth.
    const uint32_t restVertexCount = GetRestVertexCount();
    std::vector<float> restPositions;
    std::vector<int> restTriangles;
    std::vector<float> restGrainAngles;
    FillRestShape(restPositions, restTriangles, &restGrainAngles);

    // Seam springs of the seam-line pairs: L1 closes, L2 keeps an offset.
    std::vector<std::pair<PLIndex, PLIndex>> seams;
    std::vector<std::pair<PLIndex, PLIndex>> offsetSeams;
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group)
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (!pair)
                continue;
            // Cleared before any of the checks that skip a pair, so an unsewn pair ends up with an
            // empty list. The renumbering after SetupCloth relies on this to leave such pairs
            // alone.
            pair->GetSpringIndices().clear();
            if (!group->IsActive())
                continue;
            const Pattern* a = pair->GetSide1().GetPattern();
            const Pattern* b = pair->GetSide2().GetPattern();
            const int ia = listPattern.IndexOf(a);
            const int ib = listPattern.IndexOf(b);
            // Both patterns must be in this garment's list, but one active side is enough for the
            // seam to be considered.
            if (ia < 0 || ib < 0 || !(a->IsActive() || b->IsActive()))
                continue;
            for (const SeamLine* side : {&pair->GetSide1(), &pair->GetSide2()}) {
                if (side->GetMeshVertices().empty())
                    qCWarning(lcModel).noquote()
                        << "ClothController::RebuildSimulationMesh: a seam line of" << group->GetName() << "on"
                        << side->GetPattern()->GetName() << "has no mesh vertices; the seam is not sewn there";
            }
            const bool offset = pair->IsOffsetSeam();
            const std::vector<unsigned int>& side1 = pair->GetSide1().GetMeshVertices();
            const std::vector<unsigned int>& side2 = pair->GetSide2().GetMeshVertices();
            // Vertices are matched by position and the longer side's remainder gets no spring:
            // sides of 12 and 10 vertices give at most 10 springs.
            for (size_t j = 0; j < side1.size() && j < side2.size(); ++j) {
                const PLIndex pa{ia, static_cast<int>(side1[j])};
                const PLIndex pb{ib, static_cast<int>(side2[j])};
                // Two vertices with the same link representative are already held together, so a
                // spring between them would have nothing to close.
                if (GetLinkRepresentative(ToVertexPair(pa)) == GetLinkRepresentative(ToVertexPair(pb)))
                    continue;
                const int g = listPattern.FindPairIndex(pa);
                const int h = listPattern.FindPairIndex(pb);
                // A negative index means the vertex has no solver vertex, and equal indices would
                // tie a solver vertex to itself. Filtering here also lets resolve cast the indices
                // to unsigned without a check of its own.
                if (g < 0 || h < 0 || g == h)
                    continue;
                auto& list = offset ? offsetSeams : seams;
                // For now this is the spring's position within its own list, taken before the
                // append. It becomes a solver spring index only once SetupCloth has fixed the
                // spring count.
                pair->GetSpringIndices().push_back(static_cast<uint32_t>(list.size()));
                list.emplace_back(pa, pb);
            }
        }
        group->PrepareSeamBuffers();
    }
    // Curved patterns join along their shared boundaries with closing seam
    // springs that no seam-line pair lists.
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* a = GetPatternAt(i);
        if (!a || !a->IsCurvedPattern())
            continue;
        // Starting at i + 1 visits each couple of patterns once, so a shared boundary is not sewn
        // twice.
        for (int j = i + 1; j < GetPatternCount(); ++j) {
            const Pattern* b = GetPatternAt(j);
            if (!b || !b->IsCurvedPattern())
                continue;
            const std::vector<uint32_t> la = a->GetSharedVertices(*b);
            const std::vector<uint32_t> lb = b->GetSharedVertices(*a);
            // The two lists are matched entry by entry, which only makes sense when they are
            // equally long.
            if (la.empty() || la.size() != lb.size())
                continue;
            for (size_t k = 0; k < la.size(); ++k) {
                const PLIndex pa{i, static_cast<int>(la[k])};
                const PLIndex pb{j, static_cast<int>(lb[k])};
                // A join to a vertex without a solver vertex (a deactivated
                // pattern) is not made.
                if (listPattern.FindPairIndex(pa) >= 0 && listPattern.FindPairIndex(pb) >= 0)
                    seams.emplace_back(pa, pb);
            }
        }
    }

    // Flattens the springs to two solver vertex indices each, so spring k takes entries 2k and 2k
    // + 1. Each pair in the lists has been checked to have solver vertices at both ends.
    const auto resolve = [this](const std::vector<std::pair<PLIndex, PLIndex>>& list) {
        std::vector<uint32_t> pairs;
        pairs.reserve(2 * list.size());
        for (const auto& [a, b] : list) {
            pairs.push_back(static_cast<uint32_t>(listPattern.FindPairIndex(a)));
            pairs.push_back(static_cast<uint32_t>(listPattern.FindPairIndex(b)));
        }
        return pairs;
    };
    const auto seamCount = static_cast<uint32_t>(seams.size());
    const auto offsetCount = static_cast<uint32_t>(offsetSeams.size());
    const std::vector<uint32_t> seamPairs = resolve(seams);
    const std::vector<uint32_t> offsetPairs = resolve(offsetSeams);
    // A rest length of zero pulls the two sides together, while the offset springs rest at 1.0 and
    // so keep a gap.
    const std::vector<float> seamRest(seamCount, 0.0f);
    const std::vector<float> offsetRest(offsetCount, 1.0f);

    // The entries of arrInertWing index this list directly, so they must belong to the wings just
    // built.
    std::vector<BendingWing> wings = BuildBendingWings();
    // An unfilled wing still has to name a real hinge for the solver to take
    // the mesh: it lies on the first triangle, folded onto itself, and is
    // made inert below.
    for (uint32_t w : arrInertWing) {
        BendingWing& wing = wings[w];
        wing = BendingWing();
        wing.uiHingeVertex0 = static_cast<uint32_t>(triangles[0]);
        wing.uiHingeVertex1 = static_cast<uint32_t>(triangles[1]);
        wing.uiTipVertex0 = wing.uiTipVertex1 = static_cast<uint32_t>(triangles[2]);
        wing.fStiffnessScale = 0.0f;
    }

    // Triangles that no pattern claims keep the default of 1. Those numbered from
    // movingTriangleCount on are skipped below, since the array has no slot for them.
    std::vector<uint32_t> attributes(movingTriangleCount, 1);
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (!pattern)
            continue;
        const uint32_t count = pattern->GetTriangleIndices() ? pattern->GetTriangleCount3D() : 0;
        for (uint32_t t = 0; t < count; ++t) {
            const int g = listPattern.FindTrianglePairIndex({i, static_cast<int>(t)});
            if (g >= 0 && static_cast<unsigned int>(g) < movingTriangleCount)
                attributes[static_cast<size_t>(g)] = static_cast<uint32_t>(pattern->GetTriangleFactor(t));
        }
    }

    // Tacks need the solver's triangle numbering, so they are gathered
    // last.
    const std::vector<const AvatarTapeLine*> avatarTapes = TackOnAvatar::CollectTapes();
    std::vector<TackSpring> tackSprings = GatherTackSprings();
    std::vector<SolidTackSpring> solidTackSprings = GatherSolidTackSprings(avatarTapes);
    std::vector<std::vector<SolidPointOnTriangle>> tapes = GatherTapePointLists(avatarTapes);
    std::vector<LinePinPair> linePins = GatherLinePins(tapes.size());

    const std::vector<uint32_t> meshTriangles(triangles.begin(), triangles.end());
    const std::vector<uint32_t> restCorners(restTriangles.begin(), restTriangles.end());
    // A copy by value, taken before the release, so that SetupCloth reads settings that the
    // release cannot alter.
    const DeforQuilvaneProperty parameters = static_cast<const DeforQuilvaneProperty&>(*this);
    const int threadCount = static_cast<int>(Library::GetInstance()->GetSimulationProperties().GetThreadCount());
    // Nothing may be gathered from the old solver mesh after this point. It is gone even when
    // SetupCloth returns false.
    ReleaseSimulationMesh();
    if (!SetupCloth(movingVertexCount, vertexCount, positions.data(), restVertexCount, restPositions.data(),
                    movingTriangleCount, triangleCount, meshTriangles.data(), restCorners.data(),
                    restGrainAngles.data(), std::move(wings), seamCount, seamPairs.data(), seamRest.data(), offsetCount,
                    offsetPairs.data(), offsetRest.data(), attributes.data(), std::move(tackSprings),
                    std::move(solidTackSprings), listCollider, tapes, linePins, parameters, threadCount)) {
        qCWarning(lcModel) << "ClothController::RebuildSimulationMesh: the solver refused the garment's mesh";
        return;
    }
    // SetupCloth has taken over the local wings, so the inert ones are now reached through
    // arrBendingWing. Zero coefficients keep them from adding force, and the first five spring
    // slots are pointed at the spring in the sixth.
    for (uint32_t w : arrInertWing) {
        if (w >= arrBendingWing.size())
            continue;
        BendingWing& wing = arrBendingWing[w];
        for (float& f : wing.fForceCoef)
            f = 0.0f;
        for (float& g : wing.fJacobianCoef)
            g = 0.0f;
        for (int k = 0; k < 5; ++k)
            wing.uiPairSpring[k] = wing.uiPairSpring[5];
    }

    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (pattern && (pattern->IsActive() || pattern->IsFrozen()))
            pattern->ReapplyDynamics();
    }

    // The solver put the seam springs, then the offset seam springs, last.
    const uint32_t springCount = uiSpringCount;
    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group || !group->IsActive())
            continue;
        for (SeamLinePair* pair : group->GetSeamLinePairs()) {
            // Only pairs sewn in this garment have springs (and patterns of it).
            if (!pair || pair->GetSpringIndices().empty())
                continue;
            // Turns list positions into solver spring indices. With 1000 springs, 100 closing and
            // 20 offset, closing springs start at 880 and offset springs at 980, so position 3
            // becomes 883 or 983. The curved-pattern joins count in seamCount although no pair
            // lists them. The shift must run once per rebuild, on freshly filled lists.
            const uint32_t base =
                pair->IsOffsetSeam() ? springCount - offsetCount : springCount - offsetCount - seamCount;
            for (uint32_t& e : pair->GetSpringIndices())
                e += base;
        }
    }
    // Comes after the shift, when the pairs hold solver spring indices.
    listSeamLinePairGroup.UpdateAllPairs(true);

    // Curved patterns that keep their rest angles: captured once from the
    // shape, then given back on every rebuild. A stored list that no longer
    // matches the wings (the mesh changed) is captured anew.
    for (const auto& [pattern, keptWings] : mapKeptRestAngleWings) {
        Pattern* curved = const_cast<Pattern*>(pattern);
        std::vector<float>& angles = curved->GetRestAngles();
        // With 40 stored angles and 42 wings, the list is emptied here and 42 new angles are read
        // below. An empty list simply means that nothing has been captured yet.
        if (!angles.empty() && angles.size() != keptWings.size()) {
            qCWarning(lcModel) << "ClothController::RebuildSimulationMesh: kept rest angles of" << curved->GetName()
                               << "do not match its wings; captured anew";
            angles.clear();
        }
        if (angles.empty()) {
            for (uint32_t w : keptWings)
                angles.push_back(GetBendingWingAngle(w));
        }
        // Angle k belongs to wing k of the kept list, and the sizes agree by now. Freshly captured
        // angles are written back as well.
        for (size_t k = 0; k < keptWings.size(); ++k) {
            if (keptWings[k] < arrBendingWing.size())
                arrBendingWing[keptWings[k]].fRestSineHalfAngle = angles[k];
        }
    }

    ApplyLineRestLengths();
    // The springs of rubber-band and taped lines act in the solver only
    // once marked with the lines' settings.
    ReapplyLineSettings(false);
    ApplyFoldLinesToBendingWings();

    for (SeamLinePairGroup* group : listSeamLinePairGroup) {
        if (!group || !group->IsActive())
            continue;
        // The group's own values are passed back in, so the settings stay as they are and the
        // calls matter only for what the setters do with the new mesh.
        group->SetRestSineAngle(group->GetRestSineAngle());
        group->SetBKScale(group->GetBKScale());
    }

    ClearFixedStates();

    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (!pattern || !pattern->HasPositions())
            continue;
        // Frozen flags anew, pinned flags from the pins; the fixed flags
        // stay. A pattern that does not move is frozen all over.
        pattern->ResetVertexFlags(false);
        // Has to follow the reset, which writes these flags anew and would undo the fill.
        if (!pattern->IsActive())
            std::fill(pattern->arrVertexFlag2.begin(), pattern->arrVertexFlag2.end(), 1);
    }

    RelinkPins();
    UpdateLayerRelations();
    ApplyPatternRenderStates();

    // Steam strokes go last, on top of the rest shape, flags and pins set up above.
    for (int i = 0; i < GetPatternCount(); ++i) {
        Pattern* pattern = GetPatternAt(i);
        if (pattern && !pattern->listSteamStroke.empty())
            pattern->ReapplySteamStrokes();
    }
}

} // namespace Quilvane
