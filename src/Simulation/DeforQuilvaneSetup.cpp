// Solver set-up: springs, rest data, masses, buffers and vertex states.

#include <cmath>

#include <QDebug>
#include <omp.h>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/SolverLog.h"

namespace Quilvane {

namespace {

// Tack springs take the first slots, up to nine each, and contact springs share what remains. 555
// tacks with no shared corners would already use 4995 slots.
constexpr uint32_t kExtraSpringPoolSize = 5000;
// Vertices covered by one entry of arrReductionPartial.
constexpr uint32_t kReductionChunk = 1024;

// A count of zero returns true without touching the pointer, so a null array with no elements
// passes.
bool IndicesBelow(const uint32_t* indices, size_t count, uint32_t bound)
{
    for (size_t i = 0; i < count; ++i) {
        if (indices[i] >= bound)
            return false;
    }
    return true;
}

// Does not check t; callers must have compared it with the triangle count first.
bool IsCornerOf(const std::vector<uint32_t>& index, uint32_t t, uint32_t v)
{
    return index[3 * t] == v || index[3 * t + 1] == v || index[3 * t + 2] == v;
}

// Corner k of triangle t whose side (k, k + 1) joins a and b in either order; −1 when none.
int HingeSlot(const std::vector<uint32_t>& index, uint32_t t, uint32_t a, uint32_t b)
{
    // The slot also tells the winding: the side runs from corner k to corner (k + 1) % 3, and the
    // corner after that is the one off the hinge. For corners 4, 7, 9 and the pair 9, 4 the answer
    // is 2, the side that wraps around.
    for (int k = 0; k < 3; ++k) {
        const uint32_t u = index[3 * t + k], w = index[3 * t + (k + 1) % 3];
        if ((u == a && w == b) || (u == b && w == a))
            return k;
    }
    return -1;
}

} // namespace

// Cloth vertices and triangles must come first in the mesh arrays; whatever follows them is kept
// as fixed geometry. After the checks the order is binding: mesh geometry, solver records, vertex
// states, step buffers, and last the tack springs, each using what the earlier ones built.
bool DeforQuilvane::SetupCloth(
    uint32_t clothVertexCount, uint32_t meshVertexCount, const float* meshPositions, uint32_t patternPointCount,
    const float* patternPoints, uint32_t clothTriangleCount, uint32_t meshTriangleCount, const uint32_t* meshTriangles,
    const uint32_t* patternTriangles, const float* grainAngles, std::vector<BendingWing> wings, uint32_t seamPairCount,
    const uint32_t* seamPairs, const float* seamRestLengths, uint32_t layerPairCount, const uint32_t* layerPairs,
    const float* layerRestLengths, const uint32_t* layerCounts, std::vector<TackSpring> tackSprings,
    std::vector<SolidTackSpring> solidTackSprings, const std::vector<Mesh*>& colliders,
    const std::vector<std::vector<SolidPointOnTriangle>>& polylines, const std::vector<LinePinPair>& linePins,
    const DeforQuilvaneProperty& parameters, int threadCount)
{
    // Everything is checked before anything changes, so a refused set-up
    // leaves the solver as it was.
    auto refuse = [](const char* what) {
        qCWarning(lcSolver) << "DeforQuilvane::SetupCloth: refused:" << what;
        return false;
    };
    if (clothVertexCount > meshVertexCount || clothTriangleCount > meshTriangleCount)
        return refuse("cloth counts above the mesh counts");
    if ((meshVertexCount && !meshPositions) || (meshTriangleCount && !meshTriangles))
        return refuse("missing mesh arrays");
    if (!IndicesBelow(meshTriangles, static_cast<size_t>(meshTriangleCount) * 3, meshVertexCount))
        return refuse("a triangle corner outside the mesh");
    // Membrane blocks go to the springs of a cloth triangle's edges, which
    // exist only between cloth vertices.
    if (!IndicesBelow(meshTriangles, static_cast<size_t>(clothTriangleCount) * 3, clothVertexCount))
        return refuse("a cloth triangle with a corner outside the cloth vertices");
    // Without pattern points of its own the cloth takes the mesh positions as its rest shape, so
    // pattern corners are then bounded by the mesh vertex count.
    const bool ownPattern = patternPoints && patternPointCount > 0;
    const uint32_t patternBound = ownPattern ? patternPointCount : meshVertexCount;
    if (patternTriangles && !IndicesBelow(patternTriangles, static_cast<size_t>(meshTriangleCount) * 3, patternBound))
        return refuse("a pattern corner outside the pattern points");
    // With no pattern triangles the mesh corners themselves index the pattern points, so they have
    // to fit that array as well.
    if (!patternTriangles && ownPattern &&
        !IndicesBelow(meshTriangles, static_cast<size_t>(meshTriangleCount) * 3, patternBound))
        return refuse("a triangle corner outside the pattern points");
    if ((seamPairCount && !seamPairs) || (layerPairCount && !layerPairs))
        return refuse("missing pair arrays");
    if (!IndicesBelow(seamPairs, static_cast<size_t>(seamPairCount) * 2, meshVertexCount) ||
        !IndicesBelow(layerPairs, static_cast<size_t>(layerPairCount) * 2, meshVertexCount))
        return refuse("a seam or layer pair outside the mesh");
    // A copy of the incoming corners for the wing checks, since arrIndex does not hold the new
    // mesh until SetMeshGeometry has run.
    std::vector<uint32_t> index(meshTriangles, meshTriangles + static_cast<size_t>(meshTriangleCount) * 3);
    for (const BendingWing& w : wings) {
        if (w.uiTriangle0 >= meshTriangleCount || w.uiTriangle1 >= meshTriangleCount)
            return refuse("a bending wing outside the mesh");
        // The range test above has to come first, because these helpers index by triangle
        // unchecked. A wing that fails here could not be caught later: cornerSlot in
        // CreateSolverRecords answers 0 for a vertex it does not find and would measure from the
        // wrong corner.
        if (!IsCornerOf(index, w.uiTriangle0, w.uiTipVertex0) || !IsCornerOf(index, w.uiTriangle1, w.uiTipVertex1) ||
            HingeSlot(index, w.uiTriangle0, w.uiHingeVertex0, w.uiHingeVertex1) < 0 ||
            HingeSlot(index, w.uiTriangle1, w.uiHingeVertex0, w.uiHingeVertex1) < 0)
            return refuse("a bending wing whose vertices are not its triangles' corners");
    }
    for (const TackSpring& t : tackSprings) {
        if (t.pointA.uiTriangle >= meshTriangleCount || t.pointB.uiTriangle >= meshTriangleCount)
            return refuse("a tack spring outside the mesh");
    }
    for (const SolidTackSpring& t : solidTackSprings) {
        if (t.clothPoint.uiTriangle >= meshTriangleCount)
            return refuse("a solid tack spring outside the mesh");
    }
    for (const LinePinPair& p : linePins) {
        if (p.uiVertex >= meshVertexCount || p.uiPolyline >= polylines.size())
            return refuse("a line pin outside the mesh or the polylines");
    }

    // From here on the previous set-up is being replaced; every refusal above returns before this
    // call.
    ResetSolverState();
    listCollider = colliders;
    listLinePolyline = polylines;
    listLinePin = linePins;
    CopyParameters(parameters);

    SetMeshGeometry(meshVertexCount, meshPositions, 3, meshTriangleCount, meshTriangles, threadCount);
    // Set before the records and vertex states are made, as both compare against these counts to
    // tell cloth from the rest of the mesh.
    uiInteractiveVertexCount = clothVertexCount;
    uiInteractiveTriangleCount = clothTriangleCount;
    arrBendingWing = std::move(wings);
    uiBendingWingCount = static_cast<uint32_t>(arrBendingWing.size());

    // All flags are cleared before any is set, so a hinge vertex shared by a flipped and an
    // unflipped wing ends up marked whatever the order of the wings.
    for (InteractiveVertex& v : arrInteractiveVertex)
        v.bNoNeighbourhood = false;
    for (const BendingWing& w : arrBendingWing) {
        if (w.bFlip) {
            arrInteractiveVertex[w.uiHingeVertex0].bNoNeighbourhood = true;
            arrInteractiveVertex[w.uiHingeVertex1].bNoNeighbourhood = true;
        }
    }

    std::vector<vec3> pattern;
    if (ownPattern) {
        pattern.resize(patternPointCount);
        for (uint32_t i = 0; i < patternPointCount; ++i)
            pattern[i] = vec3(patternPoints[3 * i], patternPoints[3 * i + 1], patternPoints[3 * i + 2]);
    } else {
        // Needs the positions that SetMeshGeometry has just stored.
        pattern = arrPosition;
    }
    if (!CreateSolverRecords(pattern, patternTriangles ? patternTriangles : meshTriangles, grainAngles, seamPairCount,
                             seamPairs, seamRestLengths, layerPairCount, layerPairs, layerRestLengths, layerCounts))
        return false;

    // Follows CreateSolverRecords, which sizes the vertex records whose contact pointers are
    // cleared here.
    InitialiseVertexStates();

    arrTackSpring = std::move(tackSprings);
    uiTackSpringCount = static_cast<uint32_t>(arrTackSpring.size());
    arrSolidTackSpring = std::move(solidTackSprings);
    uiSolidTackSpringCount = static_cast<uint32_t>(arrSolidTackSpring.size());

    // Must come after the records, because masses need rest areas and the sparsity pattern needs
    // the springs. It must also come before the loop below, because it empties the extra-spring
    // pool and would wipe out the tack springs.
    AllocateStepBuffers(threadCount);

    for (TackSpring& tack : arrTackSpring) {
        // Reserves a spring for each pairing of a corner at one point with a corner at the other,
        // nine at most. Stiffness is zero and the direction is only a start value.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const uint32_t a = arrIndex[3 * tack.pointA.uiTriangle + i];
                const uint32_t b = arrIndex[3 * tack.pointB.uiTriangle + j];
                if (a == b) {
                    tack.iExtraSpring[i][j] = -1;
                    continue;
                }
                const uint32_t s = AddExtraSpring(a, b, 0.0f, vec3(1.0f, 0.0f, 0.0f), 0.0f, 0.0f);
                // A full pool and a corner common to both triangles are both recorded as -1, so
                // one test on the slot covers the two cases.
                tack.iExtraSpring[i][j] = s == 0xFFFFFFFFu ? -1 : static_cast<int32_t>(s);
            }
        }
    }
    // Marks where the tack springs end in the pool and later additions begin.
    uiBaseExtraSpringCount = uiExtraSpringCount;
    return true;
}

// Fills arrSpring in a fixed order: mesh edges between cloth vertices, wing tips, seams, layers.
// Triangles come next because they need the edge springs, and wings last because they need the
// triangles' springs and rest areas. patternTriangles must not be null.
bool DeforQuilvane::CreateSolverRecords(const std::vector<vec3>& pattern, const uint32_t* patternTriangles,
                                        const float* grainAngles, uint32_t seamPairCount, const uint32_t* seamPairs,
                                        const float* seamRestLengths, uint32_t layerPairCount,
                                        const uint32_t* layerPairs, const float* layerRestLengths,
                                        const uint32_t* layerCounts)
{
    const uint32_t clothV = uiInteractiveVertexCount;
    arrSolverVertex.assign(uiVertexCount, DeforQuilvaneVertex());
    arrSolverEdge.assign(uiEdgeCount, DeforQuilvaneEdge());
    arrSolverTriangle.assign(uiTriangleCount, DeforQuilvaneTriangle());

    uint32_t edgeSprings = 0;
    for (const InteractiveEdge& e : arrInteractiveEdge) {
        // Has to be the same test as in the filling loop below, or the running index would no
        // longer match the size of arrSpring.
        if (e.uiVertex0 < clothV && e.uiVertex1 < clothV)
            ++edgeSprings;
    }
    uiSpringCount = edgeSprings + uiBendingWingCount + seamPairCount + layerPairCount;
    arrSpring.assign(uiSpringCount, DeforQuilvaneSpring());

    auto patternOf = [&](uint32_t t, int k) { return pattern[patternTriangles[3 * t + k]]; };
    // Returns 0 when v is not a corner of t, so it may only be asked about corners. Edges get
    // there through their own triangles, wing tips through the check in SetupCloth.
    auto cornerSlot = [&](uint32_t t, uint32_t v) {
        for (int k = 0; k < 3; ++k) {
            if (arrIndex[3 * t + k] == v)
                return k;
        }
        return 0;
    };

    std::vector<uint32_t> edgeToSpring(uiEdgeCount, 0);
    uint32_t next = 0;
    for (uint32_t e = 0; e < uiEdgeCount; ++e) {
        const InteractiveEdge& edge = arrInteractiveEdge[e];
        // An edge with an end outside the cloth gets no spring and stores the index of the next
        // one made. For cloth, other, cloth the entries are 0, 1, 1. The middle one is not read,
        // because only cloth triangles look up their edges and their corners are all cloth
        // vertices.
        edgeToSpring[e] = next;
        if (edge.uiVertex0 >= clothV || edge.uiVertex1 >= clothV)
            continue;
        // The two sides of an edge may differ in length in the pattern, so the rest length is
        // their mean: 10 and 12 give 11. An edge without triangles gets zero, which avoids a
        // division by zero.
        float sum = 0.0f;
        for (uint32_t t : edge.arrTriangle)
            sum +=
                Vec3Length(patternOf(t, cornerSlot(t, edge.uiVertex1)) - patternOf(t, cornerSlot(t, edge.uiVertex0)));
        arrSpring[next++].Set(kSpringMeshEdge, edge.uiVertex0, edge.uiVertex1, 100000.0f, 0.0001f,
                              edge.arrTriangle.empty() ? 0.0f : sum / static_cast<float>(edge.arrTriangle.size()));
    }
    for (uint32_t w = 0; w < uiBendingWingCount; ++w) {
        BendingWing& wing = arrBendingWing[w];
        // The tips' pattern points are taken through their triangles, which
        // also holds where pattern points and mesh vertices are numbered apart.
        const float rest = Vec3Length(patternOf(wing.uiTriangle1, cornerSlot(wing.uiTriangle1, wing.uiTipVertex1)) -
                                      patternOf(wing.uiTriangle0, cornerSlot(wing.uiTriangle0, wing.uiTipVertex0)));
        arrSpring[next].Set(kSpringWingTips, wing.uiTipVertex0, wing.uiTipVertex1, 100000.0f, 0.0001f, rest);
        // Slot 5 belongs to the tip-to-tip spring. The other five slots refer to triangle edges
        // and are filled once the triangles know their springs.
        wing.uiPairSpring[5] = next++;
    }
    // One loop covers both kinds, seams first. With 3 seam pairs, i = 4 is layer pair 1. A missing
    // array of rest lengths means zero for that whole kind.
    for (uint32_t i = 0; i < seamPairCount + layerPairCount; ++i) {
        const bool seam = i < seamPairCount;
        const uint32_t j = seam ? i : i - seamPairCount;
        const uint32_t* pairs = seam ? seamPairs : layerPairs;
        const float* rest = seam ? seamRestLengths : layerRestLengths;
        arrSpring[next++].Set(seam ? kSpringSeam : kSpringLayer, pairs[2 * j], pairs[2 * j + 1], 500000.0f, 0.0001f,
                              rest ? rest[j] : 0.0f);
    }

    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        DeforQuilvaneTriangle& tri = arrSolverTriangle[t];
        // Layer counts are given for cloth triangles only; the others keep the default of their
        // record.
        if (t < uiInteractiveTriangleCount && layerCounts)
            tri.uiLayerCount = layerCounts[t];
        const vec3 p0 = patternOf(t, 0), p1 = patternOf(t, 1), p2 = patternOf(t, 2);
        const float l01 = Vec3Length(p1 - p0), l12 = Vec3Length(p2 - p1), l20 = Vec3Length(p0 - p2);
        float area = 0.5f * Vec3Length(Vec3Cross(p1 - p0, p2 - p0));
        // Slivers are given a rest area of zero. With l01 = 10 and an area of 0.2 the height over
        // that side is 0.04, below 0.05, so the triangle is dropped. It then adds no mass, and
        // wings touching it keep zero coefficients. The lengths are tested before they are divided
        // by.
        if (area < 0.01f || l01 < 0.05f || l12 < 0.05f || l20 < 0.05f || 2.0f * area / l01 < 0.05f ||
            2.0f * area / l20 < 0.05f)
            area = 0.0f;
        tri.fRestArea = area;
        // Triangles outside the cloth keep only their rest area, which contact stiffness and
        // masses still use. They get no rest frame and no edge springs.
        if (t >= uiInteractiveTriangleCount)
            continue;
        // Grain angles are indexed by pattern point, and the triangle takes the angle of its first
        // corner.
        const float grain = grainAngles ? grainAngles[patternTriangles[3 * t]] : 0.0f;
        SetTriangleRestInGrainFrame(tri, vec2(p0.x, p0.y), vec2(p1.x, p1.y), vec2(p2.x, p2.y), grain);
        for (int k = 0; k < 3; ++k)
            tri.uiEdgeSpring[k] = edgeToSpring[arrInteractiveTriangle[t].uiEdge[k]];
    }

    std::vector<vec2> pattern2D(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern2D[i] = vec2(pattern[i].x, pattern[i].y);
    bool warned = false;
    for (uint32_t w = 0; w < uiBendingWingCount; ++w) {
        BendingWing& wing = arrBendingWing[w];
        const uint32_t t0 = wing.uiTriangle0, t1 = wing.uiTriangle1;
        const uint32_t q1 = wing.uiTipVertex0, q2 = wing.uiTipVertex1;
        const uint32_t h1 = wing.uiHingeVertex0, h2 = wing.uiHingeVertex1;
        // Such a wing gets zero coefficients, and its first five slots are pointed at its tip
        // spring so that each slot still holds an existing index.
        if (t0 >= uiInteractiveTriangleCount || t1 >= uiInteractiveTriangleCount) {
            // Wings over triangles that are not simulated have no edge
            // springs to carry their blocks: they stay inert.
            if (!warned)
                qCWarning(lcSolver)
                    << "DeforQuilvane::SetupCloth: bending wings over non-simulated triangles are inert";
            warned = true;
            for (float& f : wing.fForceCoef)
                f = 0.0f;
            for (float& g : wing.fJacobianCoef)
                g = 0.0f;
            for (int k = 0; k < 5; ++k)
                wing.uiPairSpring[k] = wing.uiPairSpring[5];
            continue;
        }
        auto inTriangle = [&](uint32_t t, uint32_t a, uint32_t b) {
            for (int k = 0; k < 3; ++k) {
                const DeforQuilvaneSpring& s = arrSpring[arrSolverTriangle[t].uiEdgeSpring[k]];
                if ((s.uiVertexA == a && s.uiVertexB == b) || (s.uiVertexA == b && s.uiVertexB == a))
                    return arrSolverTriangle[t].uiEdgeSpring[k];
            }
            return arrSolverTriangle[t].uiEdgeSpring[0];
        };
        // Slots 0 and 1 join the first tip to the two hinge vertices, slot 2 is the hinge itself,
        // and slots 3 and 4 join the second tip to the hinge vertices.
        wing.uiPairSpring[0] = inTriangle(t0, q1, h1);
        wing.uiPairSpring[1] = inTriangle(t0, q1, h2);
        wing.uiPairSpring[2] = FindTriangleEdgeSpring(t0, h1, h2);
        wing.uiPairSpring[3] = FindTriangleEdgeSpring(t1, q2, h1);
        wing.uiPairSpring[4] = FindTriangleEdgeSpring(t1, q2, h2);
        // Cannot be -1 here, since SetupCloth refuses a wing whose hinge is not a side of both its
        // triangles.
        const int k = HingeSlot(arrIndex, t0, h1, h2);
        const uint32_t pIndex = patternTriangles[3 * t0 + k];
        const uint32_t pPrimeIndex = patternTriangles[3 * t0 + (k + 1) % 3];
        // The grain comes from the pattern point where the hinge side ends in the first triangle,
        // not from the triangle's first corner as above.
        const float grain = grainAngles ? grainAngles[pPrimeIndex] : 0.0f;
        SetWingUWeight(wing, pattern2D.data(), pPrimeIndex, pIndex, grain);
        ComputeWingCoefficients(wing, pattern, patternTriangles);
    }
    return true;
}

// Works out a wing's bending coefficients from the pattern alone, so they hold for as long as the
// rest shape does. The rest areas of both triangles must already be stored.
void DeforQuilvane::ComputeWingCoefficients(BendingWing& wing, const std::vector<vec3>& pattern,
                                            const uint32_t* patternTriangles) const
{
    // Cleared first, so that each early return below leaves a wing that exerts nothing.
    for (float& f : wing.fForceCoef)
        f = 0.0f;
    for (float& g : wing.fJacobianCoef)
        g = 0.0f;
    const uint32_t t0 = wing.uiTriangle0, t1 = wing.uiTriangle1;
    const int k1 = HingeSlot(arrIndex, t0, wing.uiHingeVertex0, wing.uiHingeVertex1);
    const int k2 = HingeSlot(arrIndex, t1, wing.uiHingeVertex0, wing.uiHingeVertex1);
    if (k1 < 0 || k2 < 0)
        return;
    auto patternOf = [&](uint32_t t, int k) { return pattern[patternTriangles[3 * t + (k % 3)]]; };
    // The hinge runs from P to Pp in the first triangle and from C to E in the second; O1 and O2
    // are the corners off it.
    const vec3 P = patternOf(t0, k1), Pp = patternOf(t0, k1 + 1), O1 = patternOf(t0, k1 + 2);
    vec3 C = patternOf(t1, k2), E = patternOf(t1, k2 + 1);
    const vec3 O2 = patternOf(t1, k2 + 2);
    // Two triangles wound alike run along their common hinge in opposite order, so P - Pp and E -
    // C point the same way. Where the second triangle runs along it in the same order as the
    // first, this swap restores that agreement.
    if (wing.bFlip)
        std::swap(C, E);
    const float e1 = Vec3Length(P - Pp), e2 = Vec3Length(E - C);
    const float A1 = arrSolverTriangle[t0].fRestArea, A2 = arrSolverTriangle[t1].fRestArea;
    // Rest areas are either zero or at least 0.01, so this catches the triangles dropped as
    // slivers. It also keeps the divisions below away from zero.
    if (A1 < 0.01f || A2 < 0.01f || e1 < 1e-6f || e2 < 1e-6f)
        return;
    // Area over hinge length is half the triangle's height: an area of 50 on a hinge of 10 gives
    // 5.
    const float a1 = A1 / e1, a2 = A2 / e2;
    const vec3 E1 = (P - Pp) * (1.0f / A1);
    const vec3 E2 = (E - C) * (1.0f / A2);
    // Two triangles of area 50 on a hinge of 10 give 100/100 + 100/100 = 2.
    const float H = e1 * e1 / (2.0f * A1) + e2 * e2 / (2.0f * A2);
    const float Q = H * Vec3Dot((O1 - P) * (1.0f / A1), E1);
    const float S = H * Vec3Dot((O2 - E) * (1.0f / A2), E2);
    const float Pc = Vec3Dot((O1 - Pp) * (1.0f / A1), E1);
    const float Rc = Vec3Dot((O2 - C) * (1.0f / A2), E2);
    const float E1sq = Vec3Dot(E1, E1), E2sq = Vec3Dot(E2, E2);
    // Coefficients 0, 2 and 4 belong to the first triangle and add up to zero, as do 1, 3 and 5
    // for the second. With hinge 10, area 50, H = 2 and the tip above the middle of the hinge, the
    // first three are -0.4, 0.2 and 0.2. A change to one of them has to keep that sum.
    wing.fForceCoef[0] = -H * e1 / A1;
    wing.fForceCoef[1] = -H * e2 / A2;
    wing.fForceCoef[2] = -a1 * Q;
    wing.fForceCoef[3] = -a2 * S;
    wing.fForceCoef[4] = a1 * H * Pc;
    wing.fForceCoef[5] = a2 * H * Rc;
    wing.fJacobianCoef[0] = -Q;
    wing.fJacobianCoef[1] = H * Pc;
    wing.fJacobianCoef[2] = Pc * Q * a1 * a1;
    wing.fJacobianCoef[3] = Rc * S * a2 * a2;
    wing.fJacobianCoef[4] = -E2sq * S * a2 * a2;
    wing.fJacobianCoef[5] = H * Rc * E2sq * a2 * a2;
    // The one coefficient that mixes both triangles; the others take the second triangle into
    // account only through H, or the first in the same way.
    wing.fJacobianCoef[6] = -0.5f * H * E1sq * E2sq * a1 * a2;
}

// Sets up springs between points in a plane, with no triangles at all. Every vertex therefore has
// the smallest mass ComputeVertexMasses allows, and the first fixedCount vertices are held.
bool DeforQuilvane::SetupPlanarSprings(uint32_t vertexCount, const float* positionsXY, uint32_t springCount,
                                       const uint32_t* springPairs, const float* restLengths, uint32_t fixedCount,
                                       int threadCount)
{
    // Rest lengths are required here, whereas SetupCloth takes missing ones as zero. The null
    // tests stand first because IndicesBelow reads the pairs as soon as there are any.
    if ((vertexCount && !positionsXY) || (springCount && (!springPairs || !restLengths)) ||
        !IndicesBelow(springPairs, static_cast<size_t>(springCount) * 2, vertexCount)) {
        qCWarning(lcSolver) << "DeforQuilvane::SetupPlanarSprings: refused springs outside the vertices";
        return false;
    }
    ResetSolverState();
    InteractiveMesh::Clear();
    InteractiveMesh::ClearInteractiveData();
    // Positions at z = 0, previous positions equal to them, velocities zero.
    SetMeshGeometry(vertexCount, positionsXY, 2, 0, nullptr, threadCount);
    arrSolverVertex.assign(uiVertexCount, DeforQuilvaneVertex());
    uiSpringCount = springCount;
    arrSpring.assign(uiSpringCount, DeforQuilvaneSpring());
    for (uint32_t i = 0; i < springCount; ++i)
        arrSpring[i].Set(kSpringMeshEdge, springPairs[2 * i], springPairs[2 * i + 1], 100000.0f, 0.0001f,
                         restLengths[i]);
    InitialiseVertexStates();
    // Comes after InitialiseVertexStates, which rewrites all states and would release these
    // vertices again. A fixedCount above the vertex count simply holds them all.
    for (uint32_t v = 0; v < uiVertexCount && v < fixedCount; ++v)
        arrVertexState[v] = kVertexFixed;
    AllocateStepBuffers(threadCount);
    uiBaseExtraSpringCount = uiExtraSpringCount;
    return true;
}

// Sets up a flat triangle mesh whose rest shape is not passed in: InitArrayRestState gives each
// triangle an equilateral one. There are no wings and no tacks.
bool DeforQuilvane::SetupFromArrays(uint32_t vertexCount, const float* positionsXY, uint32_t triangleCount,
                                    const uint32_t* triangles, uint32_t fixedCount, int threadCount)
{
    if ((vertexCount && !positionsXY) || (triangleCount && !triangles) ||
        !IndicesBelow(triangles, static_cast<size_t>(triangleCount) * 3, vertexCount)) {
        qCWarning(lcSolver) << "DeforQuilvane::SetupFromArrays: refused a mesh with corners outside its vertices";
        return false;
    }
    ResetSolverState();
    SetMeshGeometry(vertexCount, positionsXY, 2, triangleCount, triangles, threadCount);
    arrSolverVertex.assign(uiVertexCount, DeforQuilvaneVertex());
    arrSolverEdge.assign(uiEdgeCount, DeforQuilvaneEdge());
    arrSolverTriangle.assign(uiTriangleCount, DeforQuilvaneTriangle());
    arrBendingWing.clear();
    uiBendingWingCount = 0;
    // Needs the edges from SetMeshGeometry and has to precede AllocateStepBuffers, which turns the
    // rest areas into masses.
    InitArrayRestState(fixedCount);
    InitialiseVertexStates();
    for (uint32_t v = 0; v < uiVertexCount && v < fixedCount; ++v)
        arrVertexState[v] = kVertexFixed;
    arrTackSpring.clear();
    uiTackSpringCount = 0;
    arrSolidTackSpring.clear();
    uiSolidTackSpringCount = 0;
    AllocateStepBuffers(threadCount);
    uiBaseExtraSpringCount = uiExtraSpringCount;
    return true;
}

// Makes one spring for each edge under the edge's own index, and gives each triangle an
// equilateral rest shape. The side is taken from two held corners where the triangle has them, and
// is 20 otherwise.
void DeforQuilvane::InitArrayRestState(uint32_t fixedCount)
{
    uiSpringCount = uiEdgeCount;
    arrSpring.assign(uiSpringCount, DeforQuilvaneSpring());
    for (uint32_t e = 0; e < uiEdgeCount; ++e)
        arrSpring[e].Set(kSpringMeshEdge, arrInteractiveEdge[e].uiVertex0, arrInteractiveEdge[e].uiVertex1, 100000.0f,
                         0.0001f, 1.0f);
    volatile float angle = 1.0471976f; // evaluated at run time, as the rest side's construction requires
    const float s = std::sin(static_cast<float>(angle));
    const float c = std::cos(static_cast<float>(angle));
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        DeforQuilvaneTriangle& tri = arrSolverTriangle[t];
        tri.fHK = tri.fSuK;
        const uint32_t i[3] = {arrIndex[3 * t], arrIndex[3 * t + 1], arrIndex[3 * t + 2]};
        float side = 20.0f;
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = i[k], b = i[(k + 1) % 3];
            // The first side with both ends among the held vertices sets the scale, measured at
            // its starting position.
            if (a < fixedCount && b < fixedCount) {
                side = Vec3Length(arrPosition[b] - arrPosition[a]);
                break;
            }
        }
        // Area of an equilateral triangle: a side of 20 gives 400 * 0.866 / 2, about 173.2.
        float area = side * side * s / 2.0f;
        const float l01 = Vec3Length(arrPosition[i[1]] - arrPosition[i[0]]);
        const float l12 = Vec3Length(arrPosition[i[2]] - arrPosition[i[1]]);
        const float l20 = Vec3Length(arrPosition[i[0]] - arrPosition[i[2]]);
        // The lengths tested are those of the starting positions, while the area is that of the
        // rest shape. A triangle that starts with two corners in one place thus gets zero area
        // whatever its rest side. The length tests come before the divisions and keep them from
        // dividing by zero.
        if (area < 0.01f || l01 < 0.05f || l12 < 0.05f || l20 < 0.05f || 2.0f * area / l01 < 0.05f ||
            2.0f * area / l20 < 0.05f)
            area = 0.0f;
        tri.fRestArea = area;
        if (area > 0.0f) {
            // Inverse of the matrix whose columns are the rest edges (side, 0) and (c * side, s *
            // side), stored column by column. For a side of 20 the entries are 0.05, 0, about
            // -0.0289 and about 0.0577.
            const float w = 1.0f / (s * side * side);
            tri.m2RestInverse[0] = s * side * w;
            tri.m2RestInverse[1] = 0.0f;
            tri.m2RestInverse[2] = -c * side * w;
            tri.m2RestInverse[3] = side * w;
        } else {
            tri.m2RestInverse = mat2{{0.0f, 0.0f, 0.0f, 0.0f}};
        }
        for (int k = 0; k < 3; ++k)
            tri.uiEdgeSpring[k] = arrInteractiveTriangle[t].uiEdge[k];
    }
}

// Frees the cloth vertices and fixes those after them. Vertices to be held on top of that must be
// set after this call, since it overwrites every state.
void DeforQuilvane::InitialiseVertexStates()
{
    arrVertexState.assign(uiVertexCount, kVertexFree);
    for (uint32_t v = uiInteractiveVertexCount; v < uiVertexCount; ++v)
        arrVertexState[v] = kVertexFixed;
    arrConstraintDirection.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    for (DeforQuilvaneVertex& v : arrSolverVertex)
        v.pContactMesh = nullptr;
}

// Each triangle gives a third of its mass to each corner, counted once per layer. Density 2, rest
// area 6 and one layer give 4 to a corner.
void DeforQuilvane::ComputeVertexMasses()
{
    arrMass.assign(uiVertexCount, 0.0f);
    for (uint32_t v = 0; v < uiVertexCount; ++v) {
        float m = 0.0f;
        for (uint32_t t : arrInteractiveVertex[v].arrTriangle) {
            const DeforQuilvaneTriangle& tri = arrSolverTriangle[t];
            m += tri.fDensity * 0.33333334f * tri.fRestArea * static_cast<float>(tri.uiLayerCount);
        }
        // Vertices with no triangles, or only ones of zero rest area, would otherwise weigh
        // nothing and put a zero on the diagonal of their mass block.
        arrMass[v] = m < 1e-7f ? 1e-7f : m;
    }
}

// Masses come first because the effective masses, the mass blocks and the starting preconditioner
// are all made from them. Calling this again empties the extra-spring pool, so whatever was stored
// there has to be added anew.
void DeforQuilvane::AllocateSystemBuffers(int threadCount)
{
    ComputeVertexMasses();
    arrEffectiveMass = arrMass;
    arrRhs.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrMassBlock.assign(uiVertexCount, Mat3Zero());
    for (uint32_t v = 0; v < uiVertexCount; ++v)
        Mat3AddDiagonal(arrMassBlock[v], arrMass[v]);
    arrPreconditioner = arrMassBlock;
    arrPrecondResidual.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrSearchDirection.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrProduct.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrResidual.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrSolution.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrResidualForce.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    // Rounded up so that a last, partly filled chunk has its place: 2500 vertices need 3 entries.
    arrReductionPartial.assign((uiVertexCount + kReductionChunk - 1) / kReductionChunk, 0.0);
    SetThreadCount(threadCount);
    // The pool gets its full length at once; uiExtraSpringCount alone says how much of it is in
    // use.
    arrExtraSpring.assign(kExtraSpringPoolSize, DeforQuilvaneSpring());
    uiExtraSpringCount = 0;
    arrVertexExtraSpring.assign(uiVertexCount, std::vector<uint32_t>());
}

// Lists for each row the blocks its springs need. A key holds the column vertex in the upper 32
// bits and the spring in the lower 32, so sorted keys group by column. Spring 5 between vertices 2
// and 7 puts (7, 5) in row 2 and (2, 5) in row 7.
void DeforQuilvane::BuildBaseSparsityPattern()
{
    InvalidateMatrixLayout();
    uiBaseBlockCount = 0;
    arrBaseRowKey.assign(uiVertexCount, std::vector<uint64_t>());
    const int64_t n = uiVertexCount;
#pragma omp parallel for num_threads(Workers()) schedule(static) if (n >= kParallelMinimum)
    // The diagonal key carries the row number in both halves. Each pass of the loop appends to its
    // own row only, which lets it run in parallel; the spring loop below writes to two rows that
    // other springs may share and stays serial.
    for (int64_t i = 0; i < n; ++i)
        arrBaseRowKey[i].push_back((static_cast<uint64_t>(i) << 32) | static_cast<uint64_t>(i));
    uiBaseBlockCount += uiVertexCount;
    for (uint32_t s = 0; s < uiSpringCount; ++s) {
        const uint32_t a = arrSpring[s].uiVertexA, b = arrSpring[s].uiVertexB;
        // A spring from a vertex to itself has no block off the diagonal, and the diagonal key is
        // already there.
        if (a == b)
            continue;
        arrBaseRowKey[a].push_back((static_cast<uint64_t>(b) << 32) | s);
        arrBaseRowKey[b].push_back((static_cast<uint64_t>(a) << 32) | s);
        // Counts keys, not distinct blocks: two springs between the same vertices count four
        // times.
        uiBaseBlockCount += 2;
    }
}

// Ends each of the set-ups' buffer work. Springs and rest areas must be final by now, because the
// masses and the row keys are derived from them.
void DeforQuilvane::AllocateStepBuffers(int threadCount)
{
    arrPrevVelocity.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    arrPrevDisplacement.assign(uiVertexCount, vec3(0.0f, 0.0f, 0.0f));
    AllocateSystemBuffers(threadCount);
    BuildBaseSparsityPattern();
}

// Changes cloth vertices only; the fixed ones after them cannot be released this way, and such a
// call is ignored without notice. The contact is dropped and the motion cleared, so the vertex
// enters its new state at rest.
void DeforQuilvane::SetVertexState(uint32_t v, int32_t value)
{
    if (arrVertexState.empty() || v >= uiInteractiveVertexCount || v >= arrVertexState.size())
        return;
    arrVertexState[v] = value;
    arrSolverVertex[v].pContactMesh = nullptr;
    ResetVertexMotion(v);
}

void DeforQuilvane::ResetVertexMotion(uint32_t v)
{
    if (v >= uiInteractiveVertexCount || v >= arrPosition.size())
        return;
    // Previous and current position are made equal so that no motion is left in their difference,
    // in line with the zero velocity.
    arrPreviousPosition[v] = arrPosition[v];
    arrVelocity[v] = vec3(0.0f, 0.0f, 0.0f);
    // The step buffers are allocated separately from the positions, hence a size check of their
    // own.
    if (v < arrPrevVelocity.size())
        arrPrevVelocity[v] = vec3(0.0f, 0.0f, 0.0f);
    if (v < arrPrevDisplacement.size())
        arrPrevDisplacement[v] = vec3(0.0f, 0.0f, 0.0f);
}

// Drops only the contact; state and motion stay as they are. Unlike SetVertexState it also accepts
// vertices outside the cloth.
void DeforQuilvane::DetachVertex(uint32_t v)
{
    if (v < uiVertexCount && v < arrSolverVertex.size())
        arrSolverVertex[v].pContactMesh = nullptr;
}

bool DeforQuilvane::IsVertexAttached(uint32_t v) const
{
    return v < uiVertexCount && v < arrSolverVertex.size() && arrSolverVertex[v].pContactMesh != nullptr;
}

// Matches the two vertices in either order. When none of the three springs joins them, the
// triangle's first edge spring is returned, so a caller cannot tell a miss from a hit and should
// ask only for sides of t.
uint32_t DeforQuilvane::FindTriangleEdgeSpring(uint32_t t, uint32_t v, uint32_t w) const
{
    const DeforQuilvaneTriangle& tri = arrSolverTriangle[t];
    for (int k = 0; k < 3; ++k) {
        const uint32_t s = tri.uiEdgeSpring[k];
        if (s >= uiSpringCount)
            continue;
        const DeforQuilvaneSpring& sp = arrSpring[s];
        if ((sp.uiVertexA == v && sp.uiVertexB == w) || (sp.uiVertexA == w && sp.uiVertexB == v))
            return s;
    }
    return tri.uiEdgeSpring[0];
}

// The wider signed result leaves room for -1 beside every 32-bit vertex number. Springs (3, 8) and
// (8, 5) give 8. If both ends match, the first end of s is returned.
int64_t DeforQuilvane::FindSharedSpringVertex(uint32_t s, uint32_t r) const
{
    if (s >= uiSpringCount || r >= uiSpringCount)
        return -1;
    const DeforQuilvaneSpring& a = arrSpring[s];
    const DeforQuilvaneSpring& b = arrSpring[r];
    if (a.uiVertexA == b.uiVertexA || a.uiVertexA == b.uiVertexB)
        return a.uiVertexA;
    if (a.uiVertexB == b.uiVertexA || a.uiVertexB == b.uiVertexB)
        return a.uiVertexB;
    return -1;
}

uint32_t DeforQuilvane::SetWingRestSineHalfAngles(int64_t start, uint32_t count, float value)
{
    // The sum is formed in 64 bits, so a large count cannot wrap around and pass. With 10 wings, a
    // start of 8 and a count of 3 reach 11 and the whole request is refused; no part of the range
    // is written.
    if (start < 0 || start + count > uiBendingWingCount) {
        qCWarning(lcSolver) << "DeforQuilvane: refused a rest angle for wings" << start << "to" << start + count - 1
                            << "of" << uiBendingWingCount;
        return 0;
    }
    for (uint32_t i = 0; i < count; ++i)
        arrBendingWing[static_cast<size_t>(start) + i].fRestSineHalfAngle = value;
    // An accepted request for no wings also returns 0, the same value as a refusal.
    return count;
}

// Takes a range under the same all-or-nothing rule as SetWingRestSineHalfAngles and stores the
// scale as given, with no limits applied.
uint32_t DeforQuilvane::SetWingStiffnessScales(int64_t start, uint32_t count, float value)
{
    if (start < 0 || start + count > uiBendingWingCount) {
        qCWarning(lcSolver) << "DeforQuilvane: refused a bending scale for wings" << start << "to" << start + count - 1
                            << "of" << uiBendingWingCount;
        return 0;
    }
    for (uint32_t i = 0; i < count; ++i)
        arrBendingWing[static_cast<size_t>(start) + i].fStiffnessScale = value;
    return count;
}

} // namespace Quilvane
