// The linear system of one implicit step: per-vertex terms, spring and tack
// terms, the parallel membrane and bending phase, and the block matrix.

#include <cmath>
#include <cstdio>

#include <QDebug>
#include <omp.h>

#include "Simulation/DeforQuilvane.h"
#include "Simulation/MatrixMath.h"
#include "Simulation/VectorMath.h"

namespace Quilvane {

namespace {

// The two factors come from the second-order backward difference (BDF2) time step: a force enters
// the displacement equation times 4/9 h², a velocity-dependent one times 2/3 h.
constexpr float kFourNinths = 0.4444444f;   // two units in the last place below 4/9, as the scheme uses it
constexpr float kTwoThirds = 0.6666666f;
constexpr float kTackStiffness = 500000.0f;
constexpr float kSolidTackStiffness = 5000000.0f;

// A NaN fails both comparisons and is returned unchanged, so this bounds magnitudes but does not
// filter bad values.
float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

// Maps one index range onto two arrays: mesh springs first, extra springs after them. With
// uiSpringCount at 100, index 103 is arrExtraSpring[3]. There is no range check, so the caller
// must keep s below uiSpringCount plus uiExtraSpringCount, as LayoutSystemMatrix does.
DeforQuilvaneSpring& DeforQuilvane::UnifiedSpring(uint32_t s)
{
    return s < uiSpringCount ? arrSpring[s] : arrExtraSpring[s - uiSpringCount];
}

// Finds where a solid tack is anchored, either at a point on a collider or on a polyline drawn
// over colliders. The valid flag is lowered first, so every early return reports failure, and the
// zero position it returns must not be used.
vec3 DeforQuilvane::SolidTargetPosition(const SolidPointOnTriangle& target, float offset, bool& valid) const
{
    valid = false;
    vec3 result(0.0f, 0.0f, 0.0f);
    if (target.bOnPolyline) {
        if (target.uiPolyline >= listLinePolyline.size())
            return result;
        const std::vector<SolidPointOnTriangle>& line = listLinePolyline[target.uiPolyline];
        // A segment needs its end point too: in a line of 5 points the last usable segment is 3.
        // Widening to size_t before the addition keeps a maximal index from wrapping to 0 where
        // size_t is 64 bits wide.
        if (static_cast<size_t>(target.uiSegment) + 1 >= line.size())
            return result;
        vec3 p0, p1;
        if (!line[target.uiSegment].GetPosition(p0, listCollider, offset)
            || !line[target.uiSegment + 1].GetPosition(p1, listCollider, offset))
            return result;
        result = p0 + (p1 - p0) * target.fSegmentT;
        valid = true;
        return result;
    }
    valid = target.GetPosition(result, listCollider, offset);
    return result;
}

// Starts the right side and the diagonal mass blocks afresh for each simulated vertex, so it must
// run before BuildSystem, which only adds to the former and reads the latter. Forces go in
// unscaled here because BuildSystem multiplies the finished right side by 4/9 h²; matrix terms
// carry their time factors at once.
void DeforQuilvane::PrepareSystem(bool withGravity)
{
    if (!IsSetUp()) {
        qWarning() << "DeforQuilvane::PrepareSystem: the solver is not set up";
        return;
    }
    const float h = fTimeStep;
    const vec3 gravity(fGravity_x, fGravity_y, fGravity_z);
    const int64_t n = uiInteractiveVertexCount;
#pragma omp parallel for num_threads(Workers()) schedule(static) if (n >= kParallelMinimum)
    for (int64_t i = 0; i < n; ++i) {
        const float m = arrMass[i];
        const vec3 nrm = arrVertexNormal[i];
        const vec3 x = arrPosition[i];
        const vec3 v = arrVelocity[i];
        vec3 b = withGravity ? gravity * m : vec3(0.0f, 0.0f, 0.0f);
        if (wind.bActive) {
            const vec3 r = x - wind.vPosition;
            const vec3 rHat = Vec3Normalized(r);
            const vec3 w = wind.vCurrentWindDirection;
            const float s = wind.fCurrentWindStrength;
            float f;
            if (wind.bPlanar) {
                const float g = s / (wind.fDecay * 0.001f * std::fabs(Vec3Dot(rHat, w)) + 1.0f);
                f = g * Vec3Dot(w, nrm);
            } else {
                // Strength falls off with distance from the source: with fDecay 1 and a distance
                // of 1000 the divisor is 2, so half the strength is left.
                const float g = s / (wind.fDecay * 0.001f * Vec3Length(r) + 1.0f);
                f = g * Vec3Dot(rHat, nrm);
            }
            // Wind acts along the vertex normal only; the part of the flow that runs tangentially
            // to the cloth exerts no force.
            b += nrm * f;
        }
        b -= nrm * (Vec3Dot(v, nrm) * m * fAirDamping);
        // Air drag opposes motion along the normal alone. The current velocity gives the force
        // above, and this outer product is the matching implicit term, which leaves sliding within
        // the surface undamped.
        mat3 P = Mat3OuterScaled(nrm, kTwoThirds * h * m * fAirDamping);
        Mat3AddDiagonal(P, m);
        arrMassBlock[i] = P;
        // Only vertices whose normal faces the same way as the plane's are held. The signed
        // distance makes the pull act from either side, and since no matrix block goes with it,
        // the term is fully explicit.
        if (bPlaneConstraint && Vec3Dot(nrm, v3PlaneNormal) > 0.0f)
            b += v3PlaneNormal * (Vec3Dot(v3PlanePoint - x, v3PlaneNormal) * (100.0f * m));
        // History terms of the two-step scheme, written so that the later factor 4/9 h² cancels
        // the divisions: 0.75 / h² becomes 1/3 of the previous displacement, and 0.5 / h becomes
        // 2/9 h times (4v − previous v), both times the mass.
        b += arrPrevDisplacement[i] * (0.75f / (h * h) * m);
        b += (v * 4.0f - arrPrevVelocity[i]) * (0.5f / h * m);
        arrRhs[i] = b;
    }

    // Runs on one thread because neighbouring triangles add to the same vertex entries.
    for (uint32_t t = 0; t < uiInteractiveTriangleCount; ++t) {
        const DeforQuilvaneTriangle& tri = arrSolverTriangle[t];
        const float p = tri.fRestArea * tri.fPressure;
        if (p == 0.0f)
            continue;
        // Every corner takes the full pressure force, not a third of it.
        const vec3 f = arrTriangleNormal[t] * p;
        for (int k = 0; k < 3; ++k)
            arrRhs[arrIndex[3 * t + k]] += f;
    }
    SolidTackSpringPass();
}

// Pulls cloth points toward their anchors on solids. The anchor is not an unknown of the system,
// so each tack touches only the right side and the diagonal blocks of its three corners. Being
// part of PrepareSystem, its forces are in place before BuildSystem applies the common scale.
void DeforQuilvane::SolidTackSpringPass()
{
    const float h = fTimeStep;
    for (const SolidTackSpring& tack : arrSolidTackSpring) {
        const uint32_t t = tack.clothPoint.uiTriangle;
        if (t >= uiTriangleCount)
            continue;
        bool valid = false;
        const vec3 target = SolidTargetPosition(tack.solidPoint, arrInteractiveTriangle[t].fThickness, valid);
        if (!valid)
            continue;
        const float* w = tack.clothPoint.fWeight;
        vec3 q(0.0f, 0.0f, 0.0f);
        for (int k = 0; k < 3; ++k)
            q += arrPreviousPosition[arrIndex[3 * t + k]] * w[k];
        vec3 e = target - q;
        const float L = Vec3Normalize(e);
        // The force is signed: longer than fLength pulls the cloth toward the anchor, shorter
        // pushes it away. A distance of 5 with fLength 2 gives 3 times the stiffness, shared among
        // the corners by weight.
        const float f = kSolidTackStiffness * (L - tack.fLength);
        // Full stiffness along the tack (0.6 + 0.4) and 0.4 of it sideways, so the block also
        // resists sliding around the anchor.
        mat3 shape = Mat3OuterScaled(e, 0.6f);
        Mat3AddDiagonal(shape, 0.4f);
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = arrIndex[3 * t + k];
            arrRhs[v] += e * (w[k] * f);
            // The corner weight enters once, not squared: with weights that sum to 1 this lumps
            // the coupling between corners onto the diagonal, and no off-diagonal blocks are
            // needed.
            Mat3AddScaled(arrMassBlock[v], shape, w[k] * kFourNinths * h * h * kSolidTackStiffness);
        }
    }
}

// Handles the springs that act as plain distance constraints: seam and layer springs when asked
// for, and other kinds only when an override is set. The remaining springs leave with zero blocks,
// which the membrane and bending terms fill later. It writes shared vertex entries, so it stays
// serial and runs before the parallel region.
void DeforQuilvane::SpringPass(bool isotropic, bool withSeamSprings)
{
    const float h = fTimeStep;
    for (uint32_t s = 0; s < uiSpringCount; ++s) {
        DeforQuilvaneSpring& sp = arrSpring[s];
        // Cleared ahead of every skip below, because BuildSystem later adds to these blocks and a
        // skipped spring would otherwise keep those of the previous build.
        sp.m3BlockS = Mat3Zero();
        sp.m3BlockD = Mat3Zero();
        const bool seamKind = sp.iType == kSpringSeam || sp.iType == kSpringLayer;
        const bool overridden = sp.bOverride0 || sp.bOverride1;
        if (seamKind ? !withSeamSprings : !overridden)
            continue;
        const uint32_t a = sp.uiVertexA, b = sp.uiVertexB;
        // An end without triangles is left out, which also guarantees that arrTriangle[0] exists
        // when the seam stiffness is read below.
        if (arrInteractiveVertex[a].arrTriangle.empty() || arrInteractiveVertex[b].arrTriangle.empty())
            continue;
        vec3 d = arrPreviousPosition[a] - arrPreviousPosition[b];
        const float L = Vec3Normalize(d);
        // Coincident ends give no usable direction, and L is a divisor further down.
        if (L < 1e-6f)
            continue;
        float k = sp.fStiffness, L0 = sp.fRestLength;
        if (overridden) {
            k = sp.fOverrideStiffness;
            L0 = sp.fOverrideRestRatio * sp.fRestLength;
        } else if (seamKind) {
            const DeforQuilvaneTriangle& ta = arrSolverTriangle[arrInteractiveVertex[a].arrTriangle[0]];
            const DeforQuilvaneTriangle& tb = arrSolverTriangle[arrInteractiveVertex[b].arrTriangle[0]];
            // Seam stiffness follows the cloth on both sides, taken from the first triangle at
            // each end. One layer with fSuK 100 meeting two layers with 100 gives 2.5 × 300 = 750.
            k = 2.5f * (static_cast<float>(ta.uiLayerCount) * ta.fSuK + static_cast<float>(tb.uiLayerCount) * tb.fSuK);
        }
        float u = L - L0;
        // Limits the force a badly stretched spring can exert in one step, to 1 unit of length for
        // overridden springs and 20 for the others.
        u = overridden ? Clamp(u, -1.0f, 1.0f) : Clamp(u, -20.0f, 20.0f);
        float ratio = L0 / L;
        if (bUseLayer && sp.iType == kSpringLayer) {
            uint8_t order = 0;
            vec3 nrm;
            if (QueryVertexVertexOrder(a, b, order, nrm)) {
                const float dn = Vec3Dot(d, nrm);
                if ((dn > 0.0f && order) || (dn < 0.0f && !order)) {
                    // The pair lies against its layer order: push it apart by
                    // the two collision offsets.
                    u = 0.3f * (arrInteractiveVertex[a].fThickness + arrInteractiveVertex[b].fThickness);
                    // u is positive here, so unless the isotropic form is asked for, the last
                    // branch below yields half an outer product plus half the identity: full
                    // stiffness along the pair and half across it, whatever L0 / L was.
                    ratio = 0.5f;
                }
            }
        }
        arrRhs[a] -= d * (k * u);
        arrRhs[b] += d * (k * u);
        mat3 G;
        if (isotropic) {
            G = Mat3Zero();
            // The isotropic form resists all directions equally, which is stiffer than the true
            // derivative but never indefinite.
            Mat3AddDiagonal(G, 1.0f);
        } else if (u < 0.0f) {
            // For a compressed spring the sideways term 1 − L0 / L would be negative and could
            // make the matrix indefinite, which conjugate gradients cannot handle, so only the
            // axial part is kept.
            G = Mat3OuterScaled(d, 1.0f);
        } else {
            // For a stretched spring this is the exact stiffness: with L0 = 8 and L = 10 the ratio
            // is 0.8, giving 1 along the spring and 0.2 across it.
            G = Mat3OuterScaled(d, ratio);
            Mat3AddDiagonal(G, 1.0f - ratio);
        }
        const mat3 ddT = Mat3OuterScaled(d, 1.0f);
        // Block S is the finished matrix contribution, time factors included. Block D holds the
        // bare damping matrix, which BuildSystem needs unscaled for the right side.
        Mat3AddScaled(sp.m3BlockS, G, kFourNinths * h * h * k);
        Mat3AddScaled(sp.m3BlockS, ddT, kTwoThirds * h * k * sp.fDamping);
        Mat3AddScaled(sp.m3BlockD, ddT, k * sp.fDamping);
    }
}

// Spreads each cloth-to-cloth tack over as many as nine springs, one for each pair of corners of
// its two triangles. The blocks are cleared in a separate loop first because tacks that name the
// same extra spring add up in it.
void DeforQuilvane::TackSpringPass()
{
    const float h = fTimeStep;
    for (uint32_t s = 0; s < uiBaseExtraSpringCount && s < arrExtraSpring.size(); ++s) {
        arrExtraSpring[s].m3BlockS = Mat3Zero();
        arrExtraSpring[s].m3BlockD = Mat3Zero();
    }
    for (const TackSpring& tack : arrTackSpring) {
        const uint32_t ta = tack.pointA.uiTriangle, tb = tack.pointB.uiTriangle;
        vec3 A(0.0f, 0.0f, 0.0f), B(0.0f, 0.0f, 0.0f);
        for (int k = 0; k < 3; ++k) {
            A += arrPreviousPosition[arrIndex[3 * ta + k]] * tack.pointA.fWeight[k];
            B += arrPreviousPosition[arrIndex[3 * tb + k]] * tack.pointB.fWeight[k];
        }
        vec3 e = A - B;
        const float L = Vec3Normalize(e);
        // The rest distance leaves room for both thicknesses: 1.5 + 1.5 with fLength 1 gives 4, so
        // at a distance of 30 the excess of 26 is cut to 20.
        const float offset = arrInteractiveTriangle[ta].fThickness + arrInteractiveTriangle[tb].fThickness + tack.fLength;
        const float z = Clamp(L - offset, -20.0f, 20.0f);
        mat3 shape = Mat3OuterScaled(e, 0.8f);
        Mat3AddDiagonal(shape, 0.2f);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const int32_t s = tack.iExtraSpring[i][j];
                if (s < 0 || static_cast<uint32_t>(s) >= uiBaseExtraSpringCount)
                    continue;
                // Each pair takes the product of its weights: 0.5 and 0.2 give a tenth of the
                // stiffness, 50000. If both weight sets sum to 1, nine present pairs add up to the
                // whole.
                const float G = tack.pointA.fWeight[i] * tack.pointB.fWeight[j] * kTackStiffness;
                arrRhs[arrIndex[3 * ta + i]] -= e * (z * G);
                arrRhs[arrIndex[3 * tb + j]] += e * (z * G);
                Mat3AddScaled(arrExtraSpring[s].m3BlockS, shape, kFourNinths * h * h * G);
            }
        }
    }
    // Restarts the count at the tack springs, so that extra springs counted in an earlier build
    // are not carried over.
    uiExtraSpringCount = uiBaseExtraSpringCount;
}

// Completes the system begun by PrepareSystem. Serial spring passes come first, then workers
// gather membrane and bending terms in private buffers that are summed per spring and per vertex,
// and finally the sparse matrix is laid out and filled. The right side is scaled here, so a second
// call without a new PrepareSystem would scale it twice.
void DeforQuilvane::BuildSystem(bool isotropic, bool withBending, bool withSeamSprings)
{
    if (!IsSetUp()) {
        qWarning() << "DeforQuilvane::BuildSystem: the solver is not set up";
        return;
    }
    const float h = fTimeStep;
    const int threads = iThreadCount < 1 ? DefaultThreadCount() : iThreadCount;
    // The region never runs with more workers than the buffers were made for.
    if (static_cast<int>(arrThreadForce.size()) != threads || arrThreadForce[0].size() != uiVertexCount
        || arrThreadSpringBlockS[0].size() != uiSpringCount)
        SetThreadCount(threads);

    SpringPass(isotropic, withSeamSprings);
    TackSpringPass();

    const int64_t clothT = uiInteractiveTriangleCount;
    const int64_t clothV = uiInteractiveVertexCount;
    const int64_t wings = uiBendingWingCount;
    const int64_t springs = uiSpringCount;
    const int64_t vertices = uiVertexCount;
    const float scale = kFourNinths * h * h;
#pragma omp parallel num_threads(threads)
    {
        const int tid = omp_get_thread_num();
#pragma omp single
        iBuildTeamSize = omp_get_num_threads();
        vec3* force = arrThreadForce[tid].data();
        mat3* blockS = arrThreadSpringBlockS[tid].data();
        mat3* blockD = arrThreadSpringBlockD[tid].data();
        // Not a shared loop: every worker clears the whole of its own buffers.
        for (int64_t i = 0; i < clothV; ++i)
            force[i] = vec3(0.0f, 0.0f, 0.0f);
        for (int64_t s = 0; s < springs; ++s) {
            blockS[s] = Mat3Zero();
            blockD[s] = Mat3Zero();
        }
#pragma omp barrier
#pragma omp for schedule(static)
        for (int64_t t = 0; t < clothT; ++t)
            AccumulateMembraneTerms(static_cast<uint32_t>(t), isotropic, force, blockS, blockD);
        if (withBending) {
#pragma omp for schedule(static)
            for (int64_t w = 0; w < wings; ++w)
                AccumulateBendingTerms(static_cast<uint32_t>(w), force, blockS, blockD);
        }
        // The runtime may grant fewer workers than requested. Buffers beyond the team were not
        // cleared in this build, so the sums below stop at the real team size; with 8 requested
        // and 6 granted, only buffers 0 to 5 count.
        const int team = iBuildTeamSize;
#pragma omp for schedule(static)
        for (int64_t s = 0; s < springs; ++s) {
            mat3 sumS = Mat3Zero(), sumD = Mat3Zero();
            for (int k = 0; k < team; ++k) {
                sumS += arrThreadSpringBlockS[k][s];
                sumD += arrThreadSpringBlockD[k][s];
            }
            arrSpring[s].m3BlockS += sumS;
            arrSpring[s].m3BlockD += sumD;
        }
#pragma omp for schedule(static)
        // Damping acts on the new velocity, (3 × new − previous displacement) / 2h. The new part
        // sits in block S; this is the known part from the previous step. It needs the merged D
        // blocks, so it follows the loop above, and it writes to private buffers because springs
        // share vertices.
        for (int64_t s = 0; s < springs; ++s) {
            const DeforQuilvaneSpring& sp = arrSpring[s];
            const vec3 y = (arrPrevDisplacement[sp.uiVertexA] - arrPrevDisplacement[sp.uiVertexB]) * (1.0f / (2.0f * h));
            const vec3 f = Mat3Apply(sp.m3BlockD, y);
            force[sp.uiVertexA] += f;
            force[sp.uiVertexB] -= f;
        }
#pragma omp single
        {
            ClearContactSprings();
            if (bVertexTriangleProximity || bEdgeEdgeProximity)
                ApplyProximityForces();
            if (bPreIntersectionResolution)
                ApplyIntersectionForces(1);
            uiBlockCount = uiBaseBlockCount;
            // Sized by one thread, with the barrier at the end of the single block, before the
            // workers fill the rows.
            arrRowKey.resize(uiVertexCount);
        }
#pragma omp for schedule(static)
        for (int64_t i = 0; i < clothV; ++i) {
            vec3 sum(0.0f, 0.0f, 0.0f);
            for (int k = 0; k < team; ++k)
                sum += arrThreadForce[k][i];
            arrRhs[i] += sum;
            // Brings the forces to the scale already built into the matrix blocks. A force added
            // to a simulated vertex after this point would miss the factor.
            arrRhs[i] *= scale;
        }
#pragma omp for schedule(static)
        // The rows are copied so that the keys added below do not pile up in the base pattern from
        // build to build.
        for (int64_t i = 0; i < vertices; ++i)
            arrRowKey[i] = arrBaseRowKey[i];
#pragma omp single
        {
            for (uint32_t k = 0; k < uiExtraSpringCount; ++k) {
                const uint32_t a = arrExtraSpring[k].uiVertexA, b = arrExtraSpring[k].uiVertexB;
                if (a == b)
                    continue;
                // A key holds the column in its high half and the unified spring index in its low
                // half: column 5 with uiSpringCount 100 and k = 3 stores 5 and 103. Appending
                // leaves the diagonal entry where it was, and a pair already joined by a mesh
                // spring gets a second entry in the same column.
                arrRowKey[a].push_back((static_cast<uint64_t>(b) << 32) | (uiSpringCount + k));
                arrRowKey[b].push_back((static_cast<uint64_t>(a) << 32) | (uiSpringCount + k));
                uiBlockCount += 2;
            }
        }
    }
    LayoutSystemMatrix();
    FillSystemMatrix();
}

// Turns the row keys into compressed rows and tells each spring where its two off-diagonal blocks
// lie. It must run before FillSystemMatrix, which writes through those positions.
void DeforQuilvane::LayoutSystemMatrix()
{
    const int32_t rows = static_cast<int32_t>(arrRowKey.size());
    int64_t total = 0;
    for (const std::vector<uint64_t>& row : arrRowKey)
        total += static_cast<int64_t>(row.size());
    matSystem.Resize(rows, static_cast<int32_t>(total));
    int32_t running = 0;
    for (int32_t i = 0; i < rows; ++i) {
        // Running sum of row lengths: rows of 3, 2 and 4 entries start at 0, 3 and 5. With the
        // starts fixed, the loop below can fill rows in any order without overlap.
        matSystem.arrRowStart[i] = running;
        running += static_cast<int32_t>(arrRowKey[i].size());
    }
    matSystem.arrRowStart[rows] = matSystem.iEntryCount;
    const uint32_t unifiedCount = uiSpringCount + uiExtraSpringCount;
#pragma omp parallel for num_threads(Workers()) schedule(dynamic, 1) if (rows >= kParallelMinimum)
    for (int32_t i = 0; i < rows; ++i) {
        const std::vector<uint64_t>& row = arrRowKey[i];
        const int32_t start = matSystem.arrRowStart[i];
        for (size_t p = 0; p < row.size(); ++p) {
            const uint32_t column = static_cast<uint32_t>(row[p] >> 32);
            const uint32_t id = static_cast<uint32_t>(row[p] & 0xFFFFFFFFu);
            const uint32_t pos = static_cast<uint32_t>(start) + static_cast<uint32_t>(p);
            matSystem.arrColumn[pos] = column;
            if (column == static_cast<uint32_t>(i))
                continue;
            DeforQuilvaneSpring* sp = id < unifiedCount ? &UnifiedSpring(id) : nullptr;
            // Row A records one position and row B the other, so two threads never write the same
            // field of a spring.
            if (sp && sp->uiVertexA == static_cast<uint32_t>(i) && sp->uiVertexB == column)
                sp->uiBlockAB = pos;
            else if (sp && sp->uiVertexA == column && sp->uiVertexB == static_cast<uint32_t>(i))
                sp->uiBlockBA = pos;
            else
                std::printf("unexpected: %d %d %d %d %d  \n", i, static_cast<int>(column),
                            sp ? static_cast<int>(sp->uiVertexA) : -1, sp ? static_cast<int>(sp->uiVertexB) : -1,
                            static_cast<int>(uiInteractiveVertexCount));
        }
    }
}

// Adds every spring block to the diagonals of both ends and subtracts it from the two off-diagonal
// entries, so a spring adds nothing for a common translation of its ends. arrPreconditioner serves
// as the accumulator for the diagonal before it is inverted.
void DeforQuilvane::FillSystemMatrix()
{
    for (uint32_t i = 0; i < uiVertexCount; ++i)
        arrPreconditioner[i] = arrMassBlock[i];
    auto addSpring = [&](const DeforQuilvaneSpring& sp) {
        // Such a spring received no row keys in BuildSystem, so its block positions are not valid
        // for this matrix.
        if (sp.uiVertexA == sp.uiVertexB)
            return;
        arrPreconditioner[sp.uiVertexA] += sp.m3BlockS;
        arrPreconditioner[sp.uiVertexB] += sp.m3BlockS;
        matSystem.arrBlock[sp.uiBlockAB] -= sp.m3BlockS;
        matSystem.arrBlock[sp.uiBlockBA] -= sp.m3BlockS;
    };
    for (uint32_t s = 0; s < uiSpringCount; ++s)
        addSpring(arrSpring[s]);
    for (uint32_t k = 0; k < uiExtraSpringCount; ++k)
        addSpring(arrExtraSpring[k]);

    const int64_t clothV = uiInteractiveVertexCount;
    int64_t singular = 0;
#pragma omp parallel for num_threads(Workers()) schedule(static) reduction(+ : singular) if (clothV >= kParallelMinimum)
    for (int64_t i = 0; i < clothV; ++i) {
        // The diagonal must be the first entry of its row. It is stored before the inversion below
        // overwrites the accumulator with the block-Jacobi preconditioner.
        matSystem.arrBlock[matSystem.arrRowStart[i]] = arrPreconditioner[i];
        const float det = Mat3Determinant(arrPreconditioner[i]);
        if (det != 0.0f && std::isfinite(det)) {
            arrPreconditioner[i] = Mat3Inverse(arrPreconditioner[i]);
        } else {
            // A block without a usable inverse keeps its vertex where the
            // warm start put it instead of spreading NaN through the solve.
            arrPreconditioner[i] = Mat3Zero();
            ++singular;
        }
    }
    if (singular > 0)
        qWarning() << "DeforQuilvane::BuildSystem:" << singular << "vertices have a singular diagonal block";
}

// Advances one step without gravity, bending or seam and layer springs, using the isotropic spring
// matrix.
void DeforQuilvane::SettleStep()
{
    if (!IsSetUp()) {
        qWarning() << "DeforQuilvane::SettleStep: the solver is not set up";
        return;
    }
    AssembleForces();
    PrepareSystem(false);
    BuildSystem(true, false, false);
    SolveConjugateGradient(true, static_cast<int>(uiCGIterationCount), 0.0f, 0);
    UpdateStepState();
    // Shifts the history for the next step. Both velocity arrays end up equal, so unless
    // arrVelocity changes first, the term 4v − previous v in PrepareSystem becomes 3v.
    arrPrevVelocity = arrVelocity;
    arrPrevDisplacement = arrSolution;
    arrPreviousPosition = arrPosition;
    // Comes after the position update, since PrepareSystem takes wind, drag and pressure
    // directions from the normals.
    UpdateNormals();
}

} // namespace Quilvane
