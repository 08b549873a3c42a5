// Tacks in the simulation: the solver records of tacks between cloth points
// and of tacks on the avatar, and the upkeep of their avatar links.

#include <limits>

#include <QDebug>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"

namespace Quilvane {

namespace {

// Every basting the simulation sees: the garment's own, then those of the
// valid tack-line pairs, in order.
template <class T, class F>
void ForEachSimulatedBasting(const std::vector<Basting*>& bastings, const std::vector<TackLinePair*>& pairs, F&& f)
{
    for (Basting* basting : bastings) {
        // The cast is both filter and null check: a null entry or a basting of another kind gives
        // null and is passed over, so one list can hold cloth tacks and avatar tacks together.
        if (auto* tack = dynamic_cast<T*>(basting))
            f(*tack);
    }
    for (const TackLinePair* pair : pairs) {
        if (!pair || !pair->IsValid())
            continue;
        for (Basting* basting : pair->GetBastingList()) {
            if (auto* tack = dynamic_cast<T*>(basting))
                f(*tack);
        }
    }
}

// A vector of Mesh* does not convert to a vector of const Mesh*, so the pointers are copied one by
// one; order and null entries are kept, and an index means the same mesh in both lists.
std::vector<const Mesh*> ConstMeshes(const std::vector<Mesh*>& meshes)
{
    return std::vector<const Mesh*>(meshes.begin(), meshes.end());
}

// The global solver triangle of a point, and its weights moved onto the
// triangle; false when the point's triangle is not numbered.
bool ToSolverPoint(const PatternList& patterns, const ParametricPoint& point, PointOnTriangle& out)
{
    // Two lookups lead to the solver: the pattern's place in the list, then that place and the
    // local triangle together give the global triangle. The out record is written only after both
    // succeed, so a false return leaves it untouched.
    IPatternPiece* pattern = point.GetPattern();
    const int index = pattern ? patterns.IndexOf(pattern->GetPatternShape()) : -1;
    if (index < 0)
        return false;
    const int triangle = patterns.FindTriangleIndex({index, point.GetTriangleIndex()});
    if (triangle < 0)
        return false;
    // The clamping works on a local copy, so the tack's stored point keeps its own weights.
    vec3 abc = point.GetBarycentric();
    ClampBarycentric(abc);
    out.uiTriangle = static_cast<uint32_t>(triangle);
    out.fWeight[0] = abc.x;
    out.fWeight[1] = abc.y;
    out.fWeight[2] = abc.z;
    return true;
}

} // namespace

// Builds a fresh list of springs from the tacks as they stand. A pair is dropped without notice
// when either end is outside the simulation or has no solver triangle, so there can be fewer
// springs than pairs and a spring's index is no index into a tack's pairs.
std::vector<TackSpring> ClothController::GatherTackSprings() const
{
    std::vector<TackSpring> springs;
    // Shared by the garment's tacks and the button tacks below, so both obey the same rules for
    // skipping a pair.
    const auto gather = [&](const Tack& tack) {
        for (const ParametricPointPair& pair : tack.GetPairs()) {
            if (!pair.mapParamPoint0.IsInSimulation() || !pair.mapParamPoint1.IsInSimulation())
                continue;
            TackSpring spring;
            // The first point may already be filled when the second fails; the spring is local and
            // is simply discarded.
            if (!ToSolverPoint(listPattern, pair.mapParamPoint0, spring.pointA) ||
                !ToSolverPoint(listPattern, pair.mapParamPoint1, spring.pointB))
                continue;
            spring.fLength = pair.fLength;
            springs.push_back(spring);
        }
    };
    ForEachSimulatedBasting<Tack>(listBasting, listTackLine, gather);
    // The tacks that hold each fastened button in its buttonhole.
    for (const ButtonArbiter* arbiter : GetKindItems<ButtonArbiter>()) {
        if (!arbiter)
            continue;
        for (const std::unique_ptr<Tack>& tack : arbiter->GetTacks())
            if (tack)
                gather(*tack);
    }
    return springs;
}

// Not const in effect: for a taped point the search below may write a new tape index back into the
// tack before the spring is made. The tape list given here must be the one the solver's polylines
// are numbered by, since that index is copied into the spring.
std::vector<SolidTackSpring> ClothController::GatherSolidTackSprings(const std::vector<const AvatarTapeLine*>& tapes)
{
    const std::vector<const Mesh*> meshes = ConstMeshes(listCollider);
    std::vector<SolidTackSpring> springs;
    ForEachSimulatedBasting<TackOnAvatar>(listBasting, listTackLine, [&](TackOnAvatar& tack) {
        for (SolidClothParametricPointPair& pair : tack.GetPairs()) {
            SolidParametricPoint& solid = pair.mapSolidParamPoint;
            if (!solid.IsValid(meshes, tapes) || !pair.mapClothParamPoint.IsInSimulation())
                continue;
            SolidTackSpring spring;
            if (!ToSolverPoint(listPattern, pair.mapClothParamPoint, spring.clothPoint))
                continue;
            if (solid.bAvatarTaped) {
                // This has to come before the record is filled, because uiPolyline takes the index
                // it may just have changed. The segment and its parameter go in by value and stay
                // as they were.
                FindNearestAvatarTape(tapes, solid.uiAvatarTapeIndex, solid.uiConstrainedLineVertexCount,
                                      solid.uiConstrainedLineSegIndex, solid.fConstrainedLineAlpha,
                                      pair.mapClothParamPoint.GetPosition3D());
                spring.solidPoint.bOnPolyline = true;
                spring.solidPoint.uiPolyline = solid.uiAvatarTapeIndex;
                spring.solidPoint.uiSegment = solid.uiConstrainedLineSegIndex;
                spring.solidPoint.fSegmentT = solid.fConstrainedLineAlpha;
            } else {
                spring.solidPoint.Setup(solid.uiColMeshIndex, solid.uiTriIndex, solid.v3ABC.x, solid.v3ABC.y,
                                        solid.v3ABC.z);
            }
            spring.fLength = pair.fLength;
            springs.push_back(spring);
        }
    });
    return springs;
}

// Picks, among tapes with the remembered number of points, the one whose point at the same segment
// and parameter lies closest to the cloth point. If none fits, index keeps its old value. With
// fitting tapes 0 and 2 at distances 3 and 1, index becomes 2; at equal distances the earlier tape
// stays.
void ClothController::FindNearestAvatarTape(const std::vector<const AvatarTapeLine*>& tapes, uint32_t& index,
                                            uint32_t pointCount, uint32_t segment, float parameter,
                                            const vec3& clothPoint)
{
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < tapes.size(); ++i) {
        const AvatarTapeLine* tape = tapes[i];
        // A tape of n points has n - 1 segments, so with 5 points segment 3 is the last one
        // accepted. The sum is made in 64 bits so that the largest 32-bit segment cannot wrap to 0
        // and pass the test.
        if (!tape || tape->GetTapePointCount() != pointCount || static_cast<uint64_t>(segment) + 1 >= pointCount)
            continue;
        const float distance = Vec3Length(tape->GetTapePoint(segment, parameter) - clothPoint);
        if (distance < nearest) {
            nearest = distance;
            index = static_cast<uint32_t>(i);
        }
    }
}

void ClothController::RelinkAvatarTacks()
{
    const std::vector<const AvatarTapeLine*> tapes = TackOnAvatar::CollectTapes();
    // Every basting, valid pair or not: a pair may become valid again.
    const auto relink = [&](Basting* basting) {
        auto* tack = dynamic_cast<TackOnAvatar*>(basting);
        if (!tack)
            return;
        for (SolidClothParametricPointPair& pair : tack->GetPairs()) {
            // A cloth point outside the simulation gives no position to search from, so its link
            // stays as it is.
            if (!pair.mapClothParamPoint.IsInSimulation())
                continue;
            SolidParametricPoint& solid = pair.mapSolidParamPoint;
            const vec3 target = pair.mapClothParamPoint.GetPosition3D();
            if (solid.bAvatarTaped)
                FindNearestAvatarTape(tapes, solid.uiAvatarTapeIndex, solid.uiConstrainedLineVertexCount,
                                      solid.uiConstrainedLineSegIndex, solid.fConstrainedLineAlpha, target);
            else
                FindPinColliderMesh(listCollider, solid.uiColMeshIndex, solid.uiColMeshTriangleCount,
                                    solid.uiColMeshVertexCount, solid.uiTriIndex, solid.v3ABC, target);
        }
    };
    for (Basting* basting : listBasting)
        relink(basting);
    for (TackLinePair* pair : listTackLine) {
        if (!pair)
            continue;
        for (Basting* basting : pair->GetBastingList())
            relink(basting);
    }
}

// The outer list has one entry per tape, in tape order, or none at all when there are no colliders
// or no tapes.
std::vector<std::vector<SolidPointOnTriangle>>
ClothController::GatherTapePointLists(const std::vector<const AvatarTapeLine*>& tapes) const
{
    std::vector<std::vector<SolidPointOnTriangle>> lists;
    if (listCollider.empty() || tapes.empty())
        return lists;
    // Sized before filling so that list t belongs to tape t. A tape that is skipped leaves an
    // empty list in its place, and the indices of later tapes do not shift.
    lists.resize(tapes.size());
    for (size_t t = 0; t < tapes.size(); ++t) {
        const Mesh* collider = tapes[t] ? tapes[t]->GetTapeCollider() : nullptr;
        // The last position of the tape's mesh in the collider list.
        int position = -1;
        for (size_t c = 0; collider && c < listCollider.size(); ++c) {
            if (listCollider[c] == collider)
                position = static_cast<int>(c);
        }
        if (position < 0) {
            if (tapes[t])
                qCWarning(lcModel) << "ClothController: an avatar tape lies on no collider of the simulation";
            continue;
        }
        tapes[t]->AppendSolverPoints(lists[t], static_cast<uint32_t>(position));
    }
    return lists;
}

// Pins each mesh point of a taped line to the polyline of its tape. A vertex that lies on two
// taped lines gets a pin from each, as nothing here removes duplicates.
std::vector<LinePinPair> ClothController::GatherLinePins(size_t tapeLists) const
{
    std::vector<LinePinPair> pins;
    const auto addLine = [&](int patternIndex, const Line* line) {
        // Tape indices at or beyond tapeLists are refused, so no pin refers to a missing polyline;
        // with a count of 0 there are no pins at all.
        if (!line || !line->HasAvatarTape() || !line->IsAvatarTapeValid() ||
            static_cast<size_t>(line->GetAvatarTapeIndex()) >= tapeLists)
            return;
        for (const uint32_t m : line->GetMeshPointIndices()) {
            const int vertex = listPattern.FindVertexIndex({patternIndex, static_cast<int>(m)});
            if (vertex < 0)
                continue;
            LinePinPair pin;
            pin.uiVertex = static_cast<uint32_t>(vertex);
            pin.uiPolyline = static_cast<uint32_t>(line->GetAvatarTapeIndex());
            pins.push_back(pin);
        }
    };
    for (int i = 0; i < GetPatternCount(); ++i) {
        const Pattern* pattern = GetPatternAt(i);
        if (!pattern || !pattern->IsActive() || pattern->IsFrozen())
            continue;
        for (const Line* line : pattern->GetLineList())
            addLine(i, line);
        // Inner shapes are looked up under the same pattern index i, as their mesh points are
        // numbered in the mesh of the pattern that holds them.
        for (const Shape2D* inner : pattern->listInnerShape) {
            if (!inner)
                continue;
            for (const Line* line : inner->GetLineList())
                addLine(i, line);
        }
    }
    return pins;
}

void ClothController::UpdateTackLinePairValidity()
{
    // Pairs are only marked, never removed, so a later call can make one valid again. The
    // gathering of springs asks for this mark and leaves out pairs that fail it.
    for (TackLinePair* pair : listTackLine) {
        if (pair)
            pair->SetValid(pair->IsPlacementValid());
    }
}

} // namespace Quilvane
