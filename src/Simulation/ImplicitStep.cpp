// The linear system of one implicit step: per-vertex terms, spring and tack
// terms, the parallel membrane and bending phase, and the block matrix.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <QDebug>
#include <omp.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/SolverLog.h"

namespace Quilvane {

namespace {

constexpr float kFourNinths = 0.4444444f; // two units in the last place below 4/9, as the scheme uses it
constexpr float kTwoThirds = 0.6666666f;
constexpr float kTackStiffness = 500000.0f;
constexpr float kSolidTackStiffness = 5000000.0f;

// A NaN fails both comparisons and comes back unchanged.
float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Spreads the low 10 bits of v to every third bit.
uint32_t SpreadBits(uint32_t v)
{
    // For v = 5, bits 0 and 2 move to bits 0 and 6, giving 65. The mask keeps the result within 30
    // bits, so three of them fit side by side in MortonOrder's code.
    v &= 0x3FFu;
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

// The elements [0, count) along a Morton curve through their centres on a
// 1024³ grid over the centres' box; ties, and centres that are not finite
// (put first), keep their index order.
template <typename Centre>
std::vector<uint32_t> MortonOrder(uint32_t count, Centre centre)
{
    std::vector<vec3> centres(count);
    vec3 low(0.0f, 0.0f, 0.0f), high(0.0f, 0.0f, 0.0f);
    bool any = false;
    for (uint32_t e = 0; e < count; ++e) {
        const vec3 c = centre(e);
        centres[e] = c;
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z))
            continue;
        // The first finite centre starts the box, so the origin does not widen it for cloth that
        // lies elsewhere.
        low = any ? vec3(std::fmin(low.x, c.x), std::fmin(low.y, c.y), std::fmin(low.z, c.z)) : c;
        high = any ? vec3(std::fmax(high.x, c.x), std::fmax(high.y, c.y), std::fmax(high.z, c.z)) : c;
        any = true;
    }
    const float extent = std::fmax(std::fmax(high.x - low.x, high.y - low.y), high.z - low.z);
    // One scale from the longest side serves all three axes, which keeps the cells cubic. When all
    // centres coincide the scale is zero, every code is zero and the order is that of the indices.
    const float scale = extent > 0.0f ? 1023.0f / extent : 0.0f;
    auto cell = [scale](float v, float from) {
        const float q = (v - from) * scale;
        // Values from 1023 up are cut off before the cast, so rounding at the upper edge of the
        // box cannot spill into an eleventh bit.
        return q >= 1023.0f ? 1023u : (q > 0.0f ? static_cast<uint32_t>(q) : 0u);
    };
    std::vector<uint64_t> keys(count);
    for (uint32_t e = 0; e < count; ++e) {
        const vec3 c = centres[e];
        uint64_t code = 0;
        if (std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z))
            code = SpreadBits(cell(c.x, low.x)) | (SpreadBits(cell(c.y, low.y)) << 1) |
                   (SpreadBits(cell(c.z, low.z)) << 2);
        // The code fills the upper half and the index the lower, so no two keys are equal and the
        // sort has just one possible result, although std::sort is not stable.
        keys[e] = (code << 32) | e;
    }
    std::sort(keys.begin(), keys.end());
    std::vector<uint32_t> order(count);
    for (uint32_t e = 0; e < count; ++e)
        order[e] = static_cast<uint32_t>(keys[e] & 0xFFFFFFFFu);
    return order;
}

} // namespace

// Gives mesh springs and extra springs one common numbering, which the matrix layout stores. With
// 100 mesh springs, number 103 is extra spring 3. There is no range check, and the reference is
// lost when the extra pool grows.
DeforQuilvaneSpring& DeforQuilvane::UnifiedSpring(uint32_t s)
{
    return s < uiSpringCount ? arrSpring[s] : arrExtraSpring[s - uiSpringCount];
}

// Finds where a tack's target on a solid lies now, either on a single solid triangle or on a
// segment of a polyline. The position may be used only when valid comes back true.
vec3 DeforQuilvane::SolidTargetPosition(const SolidPointOnTriangle& target, float offset, bool& valid) const
{
    valid = false;
    vec3 result(0.0f, 0.0f, 0.0f);
    if (target.bOnPolyline) {
        if (target.uiPolyline >= listLinePolyline.size())
            return result;
        const std::vector<SolidPointOnTriangle>& line = listLinePolyline[target.uiPolyline];
        // A segment runs from its own point to the next one, so the last point of a line starts
        // none.
        if (static_cast<size_t>(target.uiSegment) + 1 >= line.size())
            return result;
        vec3 p0, p1;
        if (!line[target.uiSegment].GetPosition(p0, listCollider, offset) ||
            !line[target.uiSegment + 1].GetPosition(p1, listCollider, offset))
            return result;
        result = p0 + (p1 - p0) * target.fSegmentT;
        valid = true;
        return result;
    }
    valid = target.GetPosition(result, listCollider, offset);
    return result;
}

// Starts the system of a step by assigning arrMassBlock and arrRhs for the interactive vertices.
// It must run before BuildSystem, which adds to the forces and takes these blocks as the start of
// the diagonal. The forces stay in force units here; FillSystemMatrix scales them later.
void DeforQuilvane::PrepareSystem(bool withGravity)
{
    if (!IsSetUp()) {
        qCWarning(lcSolver) << "DeforQuilvane::PrepareSystem: the solver is not set up";
        return;
    }
    const float h = fTimeStep;
    const vec3 gravity(fGravity_x, fGravity_y, fGravity_z);
    const int64_t n = uiInteractiveVertexCount;
#pragma omp parallel for num_threads(Workers()) schedule(dynamic, 1024) if (n >= kParallelMinimum)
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
                // The strength falls with the distance from the source. With fDecay at 1000, a
                // vertex at distance 1 gets half of it and one at distance 3 a quarter.
                const float g = s / (wind.fDecay * 0.001f * Vec3Length(r) + 1.0f);
                f = g * Vec3Dot(rHat, nrm);
            }
            // The normal enters twice, in f and here, so turning it round leaves the force
            // unchanged. The wind therefore pushes the same way on either face of the cloth.
            b += nrm * f;
        }
        // Air drag acts on the velocity along the normal alone, so the cloth slides freely within
        // its own plane.
        b -= nrm * (Vec3Dot(v, nrm) * m * fAirDamping);
        // This is the implicit share of the same drag. The end velocity contains 3 / (2h) times
        // the new displacement, and the system is scaled by 4/9·h², which together leave 2/3·h.
        mat3 P = Mat3OuterScaled(nrm, kTwoThirds * h * m * fAirDamping);
        Mat3AddDiagonal(P, m);
        arrMassBlock[i] = P;
        // Vertices whose normal faces along the plane normal are drawn to the plane with a
        // stiffness of 100 times their mass. The pull is explicit: it goes into the force and has
        // no term in the matrix.
        if (bPlaneConstraint && Vec3Dot(nrm, v3PlaneNormal) > 0.0f)
            b += v3PlaneNormal * (Vec3Dot(v3PlanePoint - x, v3PlaneNormal) * (100.0f * m));
        AddInertiaHistory(static_cast<uint32_t>(i), b);
        arrRhs[i] = b;
    }

    // Corners are shared, so the forces go on in triangle order on one
    // thread; only the search for pressed triangles runs on all workers.
    SelectInOrder(
        uiInteractiveTriangleCount,
        [&](uint32_t t) { return arrSolverTriangle[t].fRestArea * arrSolverTriangle[t].fPressure != 0.0f; },
        arrSelectedTriangle);
    for (const uint32_t t : arrSelectedTriangle) {
        const DeforQuilvaneTriangle& tri = arrSolverTriangle[t];
        const float p = tri.fRestArea * tri.fPressure;
        // Every corner takes the full pressure force, not a third of it.
        const vec3 f = arrTriangleNormal[t] * p;
        for (int k = 0; k < 3; ++k)
            arrRhs[arrIndex[3 * t + k]] += f;
    }
    // This comes last because it adds to arrRhs and arrMassBlock, which the vertex loop assigns
    // afresh.
    SolidTackSpringPass();
}

// Pulls cloth points towards their targets on solids. The solid is not an unknown of the system,
// so forces and stiffness go to the three cloth corners alone, and the stiffness touches just
// their diagonal blocks.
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
        // The vector e points from the cloth to the target, so a tack longer than its rest length
        // gives a positive f and a pull towards the solid, and a shorter one pushes away.
        const float f = kSolidTackStiffness * (L - tack.fLength);
        // Together the two terms give stiffness 1 along the tack and 0.4 across it, so the matrix
        // also resists sideways motion.
        mat3 shape = Mat3OuterScaled(e, 0.6f);
        Mat3AddDiagonal(shape, 0.4f);
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = arrIndex[3 * t + k];
            arrRhs[v] += e * (w[k] * f);
            Mat3AddScaled(arrMassBlock[v], shape, w[k] * kFourNinths * h * h * kSolidTackStiffness);
        }
    }
}

// Sets the force and blocks of one mesh spring. It writes to records of spring s alone, so
// different springs can be handled on different threads.
void DeforQuilvane::SpringTerms(uint32_t s, bool isotropic, bool withSeamSprings)
{
    DeforQuilvaneSpring& sp = arrSpring[s];
    // Clearing comes before the early returns, so a spring that is skipped carries nothing over
    // from the last step and later passes can add to its blocks.
    sp.m3BlockS = Mat3Zero();
    sp.m3BlockD = Mat3Zero();
    arrSpringForce[s] = vec3(0.0f, 0.0f, 0.0f);
    const bool seamKind = sp.iType == kSpringSeam || sp.iType == kSpringLayer;
    const bool overridden = sp.bOverride0 || sp.bOverride1;
    // Seam and layer springs are worked out here if the caller wants them. Other kinds count only
    // when overridden; without an override they leave with zero terms, to which the membrane and
    // bending passes can add.
    if (seamKind ? !withSeamSprings : !overridden)
        return;
    const uint32_t a = sp.uiVertexA, b = sp.uiVertexB;
    // Both ends need a triangle, because the seam stiffness below reads the first one of each.
    if (arrInteractiveVertex[a].arrTriangle.empty() || arrInteractiveVertex[b].arrTriangle.empty())
        return;
    vec3 d;
    const float L = SpringDirection(sp, arrPreviousPosition.data(), d);
    // Ends that coincide give no usable direction, and L is a divisor further down.
    if (L < 1e-6f)
        return;
    float k = sp.fStiffness, L0 = sp.fRestLength;
    if (overridden) {
        k = sp.fOverrideStiffness;
        // The override gives the rest length as a ratio: 0.9 on a spring of length 10 makes it 9.
        L0 = sp.fOverrideRestRatio * sp.fRestLength;
    } else if (seamKind) {
        const DeforQuilvaneTriangle& ta = arrSolverTriangle[arrInteractiveVertex[a].arrTriangle[0]];
        const DeforQuilvaneTriangle& tb = arrSolverTriangle[arrInteractiveVertex[b].arrTriangle[0]];
        // The seam takes its stiffness from the cloth on both sides, weighted by layers. Two
        // single layers with fSuK at 100 give 2.5 · 200 = 500.
        k = 2.5f * (static_cast<float>(ta.uiLayerCount) * ta.fSuK + static_cast<float>(tb.uiLayerCount) * tb.fSuK);
    }
    float u = L - L0;
    // The limit caps the force, so a seam whose sides are still far apart pulls with at most 20·k
    // instead of growing with the gap. Overridden springs are held to a stretch of 1.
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
                // The positive u drives A along −d, past B and out on the side its layer belongs
                // to. The ratio is set by hand because L0 / L means nothing for this new target;
                // 0.5 keeps half the stiffness across the spring.
                ratio = 0.5f;
            }
        }
    }
    // This is the force on A. FillSystemMatrix gives B the opposite one, which keeps the pair in
    // balance.
    arrSpringForce[s] = d * (-k * u);
    AddSpringBlocks(sp, d, SpringShape(d, ratio, u < 0.0f, isotropic), k);
}

// Leaves in d the unit vector from B to A and returns the length it had before. Forces and blocks
// rely on this direction, with A as the positive end.
float DeforQuilvane::SpringDirection(const DeforQuilvaneSpring& sp, const vec3* x, vec3& d)
{
    d = x[sp.uiVertexA] - x[sp.uiVertexB];
    return Vec3Normalize(d);
}

// Returns the stiffness pattern that AddSpringBlocks multiplies by k. A stretched spring has 1
// along d and 1 − ratio across it: with L = 2 and L0 = 1 that is 1 and 0.5. When compressed, L =
// 0.5 gives a ratio of 2 and −1 across, which could cost the matrix the positive definiteness that
// conjugate gradients need, so that part is dropped.
mat3 DeforQuilvane::SpringShape(const vec3& d, float ratio, bool compressed, bool isotropic)
{
    mat3 G;
    if (isotropic) {
        G = Mat3Zero();
        Mat3AddDiagonal(G, 1.0f);
    } else if (compressed) {
        G = Mat3OuterScaled(d, 1.0f);
    } else {
        G = Mat3OuterScaled(d, ratio);
        Mat3AddDiagonal(G, 1.0f - ratio);
    }
    return G;
}

// Adds elastic and damping terms to the matrix block, both already scaled by 4/9·h². The damping
// factor comes out as 2/3·h because the end velocity holds 3 / (2h) of the new displacement. The
// second block keeps the bare damping for SpringHistoryForce, whose result is scaled along with
// the other forces.
void DeforQuilvane::AddSpringBlocks(DeforQuilvaneSpring& sp, const vec3& d, const mat3& G, float k) const
{
    const float h = fTimeStep;
    const mat3 ddT = Mat3OuterScaled(d, 1.0f);
    Mat3AddScaled(sp.m3BlockS, G, kFourNinths * h * h * k);
    Mat3AddScaled(sp.m3BlockS, ddT, kTwoThirds * h * k * sp.fDamping);
    Mat3AddScaled(sp.m3BlockD, ddT, k * sp.fDamping);
}

// Adds what the two-step backward difference formula already knows of the acceleration. After the
// scaling by 4/9·h² the parts are a third of the last displacement and 2/9·h times (4v − v of the
// step before). For steady motion at v these are h·v / 3 and 2·h·v / 3, so a vertex without forces
// moves on by exactly h·v.
void DeforQuilvane::AddInertiaHistory(uint32_t i, vec3& b) const
{
    const float h = fTimeStep, m = arrMass[i];
    b += arrPrevDisplacement[i] * (0.75f / (h * h) * m);
    b += (arrVelocity[i] * 4.0f - arrPrevVelocity[i]) * (0.5f / h * m);
}

// The end velocity is (3 · new − previous displacement) / (2h). The first part is in the matrix;
// this is the second, moved to the right side and therefore positive. Like arrSpringForce it is
// the force on A.
vec3 DeforQuilvane::SpringHistoryForce(const DeforQuilvaneSpring& sp) const
{
    const vec3 y =
        (arrPrevDisplacement[sp.uiVertexA] - arrPrevDisplacement[sp.uiVertexB]) * (1.0f / (2.0f * fTimeStep));
    return Mat3Apply(sp.m3BlockD, y);
}

// Ties pairs of cloth points inside triangles together by spreading each tack over the corner
// pairs of its two triangles. The springs for these pairs exist beforehand as the first
// uiBaseExtraSpringCount extra springs; this pass just refills them.
void DeforQuilvane::TackSpringPass()
{
    const float h = fTimeStep;
    // All blocks are cleared before the first tack is handled, because below they are added to,
    // and tacks that share a corner pair would otherwise lose terms.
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
        // The tack rests when the points are apart by both cloth thicknesses plus its own length,
        // so it does not pull the layers into each other.
        const float offset =
            arrInteractiveTriangle[ta].fThickness + arrInteractiveTriangle[tb].fThickness + tack.fLength;
        const float z = Clamp(L - offset, -20.0f, 20.0f);
        mat3 shape = Mat3OuterScaled(e, 0.8f);
        Mat3AddDiagonal(shape, 0.2f);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const int32_t s = tack.iExtraSpring[i][j];
                // A corner pair without a spring is left out of both force and matrix, so the two
                // stay consistent.
                if (s < 0 || static_cast<uint32_t>(s) >= uiBaseExtraSpringCount)
                    continue;
                // A pair gets the product of its two weights. With both points at the centre of
                // their triangles, that is 1/9 of the stiffness for each of the nine pairs.
                const float G = tack.pointA.fWeight[i] * tack.pointB.fWeight[j] * kTackStiffness;
                // The two corners receive opposite forces, so a tack adds no net force to the
                // cloth.
                arrRhs[arrIndex[3 * ta + i]] -= e * (z * G);
                arrRhs[arrIndex[3 * tb + j]] += e * (z * G);
                Mat3AddScaled(arrExtraSpring[s].m3BlockS, shape, kFourNinths * h * h * G);
            }
        }
    }
}

// Drops the contact springs of the previous assembly and keeps the tack springs. It needs the old
// uiExtraSpringCount to find the lists to trim, so the count is lowered at the end.
void DeforQuilvane::BeginContactSprings()
{
    // Contact springs were appended after the tack springs, so each vertex
    // list ends with the ones to drop.
    for (uint32_t k = uiBaseExtraSpringCount; k < uiExtraSpringCount && k < arrExtraSpring.size(); ++k) {
        for (uint32_t v : {arrExtraSpring[k].uiVertexA, arrExtraSpring[k].uiVertexB}) {
            if (v >= arrVertexExtraSpring.size())
                continue;
            std::vector<uint32_t>& list = arrVertexExtraSpring[v];
            while (!list.empty() && list.back() >= uiBaseExtraSpringCount)
                list.pop_back();
        }
    }
    // The records stay in the pool, and AddExtraSpring overwrites them one by one from this index
    // on.
    uiExtraSpringCount = uiBaseExtraSpringCount;
}

// Assembles the matrix and the right side on top of what PrepareSystem left. Spring, membrane and
// bending terms are gathered per spring first, then contacts are added, and last the rows are
// filled. Calling it twice after one PrepareSystem would add the tack forces again and scale
// arrRhs a second time.
void DeforQuilvane::BuildSystem(bool isotropic, bool withBending, bool withSeamSprings)
{
    if (!IsSetUp()) {
        qCWarning(lcSolver) << "DeforQuilvane::BuildSystem: the solver is not set up";
        return;
    }
    const int threads = Workers();
    // The spring forces and colour classes belong to the permanent layout.
    EnsureMatrixLayout();

    BeginContactSprings();
    TackSpringPass();

    const int64_t springs = uiSpringCount;
    const bool parallel = springs + uiInteractiveTriangleCount >= kParallelMinimum;
    constexpr int64_t kSpringChunk = 2048;
    // The division rounds up: 5000 springs make three chunks, the last with 904.
    const int64_t springChunks = (springs + kSpringChunk - 1) / kSpringChunk;
    auto eachSpring = [springs](int64_t c, auto&& f) {
        const int64_t end = std::min(springs, (c + 1) * kSpringChunk);
        for (int64_t s = c * kSpringChunk; s < end; ++s)
            f(static_cast<uint32_t>(s));
    };
    ChunkPhases phases;
#pragma omp parallel num_threads(threads) if (parallel)
    {
        ChunkPhases::Cursor at;
        // The spring phase stands first because SpringTerms clears the blocks and forces that the
        // later phases add to.
        phases.Run(at, springChunks,
                   [&](int64_t c) { eachSpring(c, [&](uint32_t s) { SpringTerms(s, isotropic, withSeamSprings); }); });
        AccumulateMembranePhase(isotropic ? MembraneModel::Isotropic : MembraneModel::Full, &phases, &at);
        if (withBending)
            RunColourClasses(
                wingColours, [&](uint32_t w) { AccumulateBendingTerms(w); }, &phases, &at);
    }
    // The proximity and intersection passes add their forces to arrRhs (in
    // force units: the scaling below applies to them too) and their contact
    // springs through AddExtraSpring.
    if (bVertexTriangleProximity || bEdgeEdgeProximity)
        ApplyProximityForces();
    if (bPreIntersectionResolution)
        ApplyIntersectionForces(1);
    // The fill adds each spring's damping history to its force.
    LayOutSprings();
    // The fill needs the contact layout made just before it, so no spring may be added between the
    // two calls.
    FillSystemMatrix(true, true);
}

// Runs an element function over all chunks, one colour after another, so that elements can add to
// shared vertices and springs without locks. With phases and a cursor the chunks go through those.
// Without them the function must be called by all threads of a parallel region, which share out
// the loops below.
void DeforQuilvane::RunColourClasses(const ColourClasses& classes, const std::function<void(uint32_t)>& element,
                                     ChunkPhases* phases, ChunkPhases::Cursor* at)
{
    // Within a colour no two chunks share a vertex or a spring; the last
    // colour holds what found no free colour and runs on one thread.
    const size_t count = classes.order.size();
    auto run = [&](int64_t e) {
        // An entry of byColour is a chunk number, and a chunk covers kColourChunk places of order.
        // The last chunk may be shorter, so its end is cut to the element count.
        const size_t first = static_cast<size_t>(classes.byColour[e]) * kColourChunk;
        const size_t last = first + kColourChunk < count ? first + kColourChunk : count;
        for (size_t k = first; k < last; ++k)
            element(classes.order[k]);
    };
    const std::vector<uint32_t>& starts = classes.starts;
    for (size_t c = 0; c + 1 < starts.size(); ++c) {
        const int64_t begin = starts[c], end = starts[c + 1];
        if (phases && at) {
            // The final class is handed over as one piece of work, because its chunks may share
            // vertices and must not run side by side.
            if (c + 1 == kColourLimit)
                phases->Run(*at, end > begin ? 1 : 0, [&](int64_t) {
                    for (int64_t e = begin; e < end; ++e)
                        run(e);
                });
            else
                phases->Run(*at, end - begin, [&](int64_t k) { run(begin + k); });
            continue;
        }
        // Both constructs end with an implied barrier, so a colour is finished before any thread
        // enters the next.
        if (c + 1 == kColourLimit) {
#pragma omp single
            for (int64_t e = begin; e < end; ++e)
                run(e);
        } else {
#pragma omp for schedule(dynamic, 1)
            for (int64_t e = begin; e < end; ++e)
                run(e);
        }
    }
}

void DeforQuilvane::AccumulateMembranePhase(MembraneModel model, ChunkPhases* phases, ChunkPhases::Cursor* at)
{
    RunColourClasses(
        triangleColours, [&](uint32_t t) { AccumulateMembraneTerms(t, model); }, phases, at);
}

// Contact springs are not compared here: they change from step to step and have a matrix of their
// own, so they do not force this costly rebuild.
void DeforQuilvane::EnsureMatrixLayout()
{
    if (!bMatrixLayoutValid || uiLayoutSpringCount != uiSpringCount ||
        uiLayoutTackSpringCount != uiBaseExtraSpringCount || arrSpringForce.size() != uiSpringCount)
        BuildMatrixLayout();
}

// Refreshes the matrix and the preconditioner after springs have changed. The right side is left
// alone, because the fill would otherwise scale it a second time.
void DeforQuilvane::UpdateSystemMatrix()
{
    if (!IsSetUp())
        return;
    LayOutSprings();
    FillSystemMatrix(false);
}

// The permanent layout comes first, since LayoutContactSprings adds its entry count to get the
// total number of blocks.
void DeforQuilvane::LayOutSprings()
{
    EnsureMatrixLayout();
    LayoutContactSprings();
}

// Lays out the rows for the diagonal, mesh springs and tack springs, and links springs and entries
// in both directions. Forces are zeroed and the colours rebuilt along with it, so BuildSystem
// calls for the layout before it computes any spring term.
void DeforQuilvane::BuildMatrixLayout()
{
    // The keys of the permanent springs: the diagonal first in every row,
    // then each end of every mesh spring and tack spring.
    arrRowKey = arrBaseRowKey;
    arrRowKey.resize(uiVertexCount);
    for (uint32_t k = 0; k < uiBaseExtraSpringCount && k < arrExtraSpring.size(); ++k) {
        const uint32_t a = arrExtraSpring[k].uiVertexA, b = arrExtraSpring[k].uiVertexB;
        if (a == b || a >= uiVertexCount || b >= uiVertexCount)
            continue;
        // The upper half of a key is the column and the lower half the unified spring number, in
        // which tack springs follow the mesh springs.
        arrRowKey[a].push_back((static_cast<uint64_t>(b) << 32) | (uiSpringCount + k));
        arrRowKey[b].push_back((static_cast<uint64_t>(a) << 32) | (uiSpringCount + k));
    }
    const int32_t rows = static_cast<int32_t>(arrRowKey.size());
    int64_t total = 0;
    for (const std::vector<uint64_t>& row : arrRowKey)
        total += static_cast<int64_t>(row.size());
    matSystem.Resize(rows, static_cast<int32_t>(total));
    arrBlockSpring.assign(static_cast<size_t>(total), kNoBlock);
    int32_t running = 0;
    for (int32_t i = 0; i < rows; ++i) {
        // Rows with 3, 2 and 4 keys start at 0, 3 and 5, and the closing entry is 9.
        matSystem.arrRowStart[i] = running;
        running += static_cast<int32_t>(arrRowKey[i].size());
    }
    matSystem.arrRowStart[rows] = matSystem.iEntryCount;
    const uint32_t unifiedCount = uiSpringCount + uiBaseExtraSpringCount;
    // A spring that no key places keeps kNoBlock and stays out of the matrix.
    for (uint32_t s = 0; s < unifiedCount; ++s) {
        UnifiedSpring(s).uiBlockAB = kNoBlock;
        UnifiedSpring(s).uiBlockBA = kNoBlock;
    }
#pragma omp parallel for num_threads(Workers()) schedule(dynamic, 64) if (rows >= kParallelMinimum)
    // Rows can be filled in parallel: the entries belong to one row, and of a spring's two
    // positions the row of A writes one and the row of B the other.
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
            if (sp && sp->uiVertexA == static_cast<uint32_t>(i) && sp->uiVertexB == column) {
                sp->uiBlockAB = pos;
                arrBlockSpring[pos] = id;
            } else if (sp && sp->uiVertexA == column && sp->uiVertexB == static_cast<uint32_t>(i)) {
                sp->uiBlockBA = pos;
                arrBlockSpring[pos] = id;
            } else {
                qCWarning(lcSolver, "unexpected: %d %d %d %d %d", i, static_cast<int>(column),
                          sp ? static_cast<int>(sp->uiVertexA) : -1, sp ? static_cast<int>(sp->uiVertexB) : -1,
                          static_cast<int>(uiInteractiveVertexCount));
            }
        }
    }
    // The slots are assigned from the spring positions found above, so this has to follow the
    // loop.
    AssignSystemSlots();
    uiLayoutSpringCount = uiSpringCount;
    uiLayoutTackSpringCount = uiBaseExtraSpringCount;
    arrSpringForce.assign(uiSpringCount, vec3(0.0f, 0.0f, 0.0f));
    ColourElements();
    bMatrixLayoutValid = true;
}

// Say vertex 0 has springs to 1 and 2. Its diagonal takes the first free slot and the two springs
// the next two; row 1 then takes the fourth for its diagonal and reuses the second for the spring
// it shares with row 0. One block for both entries requires it to be symmetric.
void DeforQuilvane::AssignSystemSlots()
{
    // Slots in the order of first use along the rows: a row's diagonal, then
    // each spring it meets first. The fill writes and the product reads the
    // distinct blocks as one stream, and a spring's second entry, some rows
    // later, finds its block still in cache. A spring without both positions
    // stays on the zero block.
    const uint32_t unifiedCount = uiSpringCount + uiBaseExtraSpringCount;
    std::vector<uint32_t> springSlot(unifiedCount, BlockSparseMatrix::kZeroSlot);
    uint32_t slots = BlockSparseMatrix::kZeroSlot + 1;
    for (int32_t i = 0; i < matSystem.iRowCount; ++i) {
        const int32_t start = matSystem.arrRowStart[i], end = matSystem.arrRowStart[i + 1];
        if (start == end)
            continue;
        matSystem.arrSlot[start] = slots++;
        for (int32_t p = start + 1; p < end; ++p) {
            const uint32_t s = arrBlockSpring[p];
            if (s == kNoBlock)
                continue;
            const DeforQuilvaneSpring& sp = UnifiedSpring(s);
            if (sp.uiBlockAB == kNoBlock || sp.uiBlockBA == kNoBlock)
                continue;
            if (springSlot[s] == BlockSparseMatrix::kZeroSlot) {
                springSlot[s] = slots++;
                // The mark names the one entry whose row writes the shared block during the fill,
                // so two threads never write it.
                arrBlockSpring[p] |= kFirstUseBit;
            }
            matSystem.arrSlot[p] = springSlot[s];
        }
    }
    matSystem.arrBlock.assign(slots, Mat3Zero());
}

void DeforQuilvane::ColourElements()
{
    // Elements go in chunks of kColourChunk, taken along a Morton curve
    // through the element centres as the cloth lies now, so that a chunk
    // covers one compact patch and meets only the chunks around it. (In index
    // order a meshed pattern scatters a chunk over the piece: it then meets
    // so many others that the colours run out and most chunks land in the
    // final class.) Greedy colouring of the chunks in curve order: a chunk
    // takes the lowest colour that none of its vertices and springs carries
    // yet. Chunks beyond the last free colour share the final class, which
    // runs on one thread. Nothing of this depends on the thread count.
    std::vector<uint64_t> vertexMask(uiVertexCount, 0), springMask(uiSpringCount, 0);
    auto colourChunks = [&](uint32_t count, auto elementKeys, ColourClasses& classes) {
        classes.order = MortonOrder(count, [&](uint32_t e) {
            uint32_t vertices[4], springs[5];
            int vertexCount = 0, springCount = 0;
            elementKeys(e, vertices, vertexCount, springs, springCount);
            vec3 centre(0.0f, 0.0f, 0.0f);
            int inside = 0;
            for (int i = 0; i < vertexCount; ++i) {
                if (vertices[i] < uiVertexCount) {
                    centre += arrPosition[vertices[i]];
                    ++inside;
                }
            }
            return inside > 0 ? centre * (1.0f / static_cast<float>(inside)) : centre;
        });
        const uint32_t chunks = (count + kColourChunk - 1) / kColourChunk;
        // Within a chunk the elements keep their index order: the records
        // are walked forwards.
        for (uint32_t k = 0; k < chunks; ++k) {
            const uint32_t end = (k + 1) * kColourChunk < count ? (k + 1) * kColourChunk : count;
            std::sort(classes.order.begin() + k * kColourChunk, classes.order.begin() + end);
        }
        std::vector<uint32_t> colourOf(chunks, 0);
        uint32_t vertices[4], springs[5];
        int vertexCount = 0, springCount = 0;
        for (uint32_t k = 0; k < chunks; ++k) {
            const uint32_t end = (k + 1) * kColourChunk < count ? (k + 1) * kColourChunk : count;
            uint64_t used = 0;
            for (uint32_t p = k * kColourChunk; p < end; ++p) {
                elementKeys(classes.order[p], vertices, vertexCount, springs, springCount);
                // An index out of range counts as carrying every colour, which sends the chunk to
                // the final class. The marking loop further down is skipped for that class, so it
                // can write to the masks unchecked.
                for (int i = 0; i < vertexCount; ++i)
                    used |= vertices[i] < uiVertexCount ? vertexMask[vertices[i]] : ~0ull;
                for (int i = 0; i < springCount; ++i)
                    used |= springs[i] < uiSpringCount ? springMask[springs[i]] : ~0ull;
            }
            uint32_t c = 0;
            while (c + 1 < kColourLimit && (used >> c) & 1u)
                ++c;
            colourOf[k] = c;
            // The final class runs on one thread and needs no marks to keep its chunks apart.
            if (c + 1 == kColourLimit)
                continue;
            for (uint32_t p = k * kColourChunk; p < end; ++p) {
                elementKeys(classes.order[p], vertices, vertexCount, springs, springCount);
                for (int i = 0; i < vertexCount; ++i)
                    vertexMask[vertices[i]] |= 1ull << c;
                for (int i = 0; i < springCount; ++i)
                    springMask[springs[i]] |= 1ull << c;
            }
        }
        uint32_t colours = 0;
        for (uint32_t c : colourOf)
            colours = c + 1 > colours ? c + 1 : colours;
        classes.starts.assign(static_cast<size_t>(colours) + 1, 0);
        // A counting sort groups the chunks by colour. Chunks coloured 0, 1, 0, 2 give starts 0,
        // 2, 3, 4 and the order 0, 2, 1, 3, with curve order kept within a colour.
        for (uint32_t c : colourOf)
            ++classes.starts[c + 1];
        for (uint32_t c = 0; c < colours; ++c)
            classes.starts[c + 1] += classes.starts[c];
        std::vector<uint32_t> next(classes.starts.begin(), classes.starts.end() - 1);
        classes.byColour.assign(chunks, 0);
        for (uint32_t k = 0; k < chunks; ++k)
            classes.byColour[next[colourOf[k]]++] = k;
    };

    colourChunks(
        uiInteractiveTriangleCount,
        [&](uint32_t t, uint32_t* vertices, int& vertexCount, uint32_t* springs, int& springCount) {
            for (int k = 0; k < 3; ++k) {
                vertices[k] = arrIndex[3 * t + k];
                springs[k] = arrSolverTriangle[t].uiEdgeSpring[k];
            }
            vertexCount = springCount = 3;
        },
        triangleColours);

    // Triangles and wings run in separate phases and may share vertices, so the wings start with
    // clean masks and have all colours to choose from.
    std::fill(vertexMask.begin(), vertexMask.end(), 0);
    std::fill(springMask.begin(), springMask.end(), 0);
    colourChunks(
        uiBendingWingCount,
        [&](uint32_t w, uint32_t* vertices, int& vertexCount, uint32_t* springs, int& springCount) {
            const BendingWing& wing = arrBendingWing[w];
            vertices[0] = wing.uiTipVertex0;
            vertices[1] = wing.uiTipVertex1;
            vertices[2] = wing.uiHingeVertex0;
            vertices[3] = wing.uiHingeVertex1;
            for (int k = 0; k < 5; ++k)
                springs[k] = wing.uiPairSpring[k];
            vertexCount = 4;
            springCount = 5;
        },
        wingColours);
}

// Tells how much of the assembly is stuck on one thread: the larger share of final-class chunks
// among triangles and wings. With 3 chunks out of 60 in that class it is 0.05. The starts array
// reaches this length only when the final class was used.
double DeforQuilvane::FinalColourShare() const
{
    double share = 0.0;
    for (const ColourClasses* classes : {&triangleColours, &wingColours}) {
        const std::vector<uint32_t>& starts = classes->starts;
        if (starts.size() < kColourLimit + 1 || classes->byColour.empty())
            continue;
        const double last = static_cast<double>(starts[kColourLimit] - starts[kColourLimit - 1]);
        share = std::max(share, last / static_cast<double>(classes->byColour.size()));
    }
    return share;
}

// Builds the second matrix, for the contact springs of the current step. Keeping it apart lets
// contacts come and go without touching the permanent rows.
void DeforQuilvane::LayoutContactSprings()
{
    // Counting sort of the step's contact-spring ends by row; within a row
    // the blocks follow the spring order.
    const uint32_t first = uiBaseExtraSpringCount;
    const uint32_t count = uiExtraSpringCount > first ? uiExtraSpringCount - first : 0;
    if (count == 0) {
        if (matContact.iRowCount != 0)
            matContact = BlockSparseMatrix();
        arrContactBlockSpring.clear();
        uiBlockCount = static_cast<uint32_t>(matSystem.iEntryCount);
        return;
    }
    const int32_t rows = static_cast<int32_t>(uiVertexCount);
    matContact.iRowCount = rows;
    matContact.arrRowStart.assign(static_cast<size_t>(rows) + 1, 0);
    for (uint32_t k = first; k < uiExtraSpringCount; ++k) {
        const DeforQuilvaneSpring& sp = arrExtraSpring[k];
        if (sp.uiVertexA == sp.uiVertexB)
            continue;
        // Counts go one place further on, so that the running sum below turns them directly into
        // row starts.
        ++matContact.arrRowStart[sp.uiVertexA + 1];
        ++matContact.arrRowStart[sp.uiVertexB + 1];
    }
    for (int32_t i = 0; i < rows; ++i)
        matContact.arrRowStart[i + 1] += matContact.arrRowStart[i];
    const int32_t entries = matContact.arrRowStart[rows];
    matContact.iEntryCount = entries;
    matContact.arrColumn.resize(static_cast<size_t>(entries));
    matContact.arrSlot.resize(static_cast<size_t>(entries));
    // There is one block for each contact spring and one more in front, because the slots are
    // numbered from 1. If the first contact spring is 1000, spring 1002 uses slot 3.
    matContact.arrBlock.assign(static_cast<size_t>(count) + 1, Mat3Zero());
    arrContactBlockSpring.resize(static_cast<size_t>(entries));
    std::vector<int32_t> next(matContact.arrRowStart.begin(), matContact.arrRowStart.end() - 1);
    for (uint32_t k = first; k < uiExtraSpringCount; ++k) {
        DeforQuilvaneSpring& sp = arrExtraSpring[k];
        if (sp.uiVertexA == sp.uiVertexB) {
            // A spring from a vertex to itself has no entry off the diagonal; it was not counted
            // above and gets no position here.
            sp.uiBlockAB = sp.uiBlockBA = kNoBlock;
            continue;
        }
        const uint32_t ab = static_cast<uint32_t>(next[sp.uiVertexA]++);
        const uint32_t ba = static_cast<uint32_t>(next[sp.uiVertexB]++);
        matContact.arrColumn[ab] = sp.uiVertexB;
        matContact.arrColumn[ba] = sp.uiVertexA;
        // Both entries share the spring's slot; the row of the first writes it.
        matContact.arrSlot[ab] = matContact.arrSlot[ba] = k - first + 1;
        arrContactBlockSpring[ab] = k | kFirstUseBit;
        arrContactBlockSpring[ba] = k;
        sp.uiBlockAB = ab;
        sp.uiBlockBA = ba;
    }
    uiBlockCount = static_cast<uint32_t>(matSystem.iEntryCount + entries);
}

// Turns the gathered spring blocks into matrix rows and inverts the diagonals for the
// preconditioner. With finishRhs it also adds the mesh spring forces and scales arrRhs, which may
// happen once per assembly.
void DeforQuilvane::FillSystemMatrix(bool finishRhs, bool withSpringHistory)
{
    // By rows: each row gathers the blocks and forces of its own springs,
    // in the row's block order, so no two threads write one place and the
    // sums do not depend on the thread count.
    const float scale = kFourNinths * fTimeStep * fTimeStep;
    const int64_t rows = matSystem.iRowCount;
    const int64_t clothV = uiInteractiveVertexCount;
    const bool contacts = matContact.iEntryCount > 0;
    int64_t singular = 0;
#pragma omp parallel for num_threads(Workers()) schedule(dynamic, 1024) reduction(+ : singular) if (rows >= kParallelMinimum)
    for (int64_t i = 0; i < rows; ++i) {
        mat3 diagonal = arrMassBlock[i];
        vec3 force = arrRhs[i];
        const int32_t start = matSystem.arrRowStart[i], end = matSystem.arrRowStart[i + 1];
        // The first entry of a row is its diagonal, which is written after all its springs are
        // summed.
        for (int32_t p = start + 1; p < end; ++p) {
            const uint32_t slot = matSystem.arrSlot[p];
            if (slot == BlockSparseMatrix::kZeroSlot)
                continue; // a spring the layout left out
            const uint32_t key = arrBlockSpring[p];
            const uint32_t s = key & ~kFirstUseBit;
            const DeforQuilvaneSpring& sp = UnifiedSpring(s);
            // A spring enters as −S off the diagonal and as +S in both diagonals, so moving both
            // ends alike meets no resistance from it.
            if (key & kFirstUseBit)
                matSystem.arrBlock[slot] = Mat3Negated(sp.m3BlockS);
            Mat3AddScaled(diagonal, sp.m3BlockS, 1.0f);
            // Tack and contact forces are already in arrRhs; only mesh springs still have theirs
            // in arrSpringForce.
            if (finishRhs && s < uiSpringCount) {
                vec3 f = arrSpringForce[s];
                if (withSpringHistory)
                    f += SpringHistoryForce(sp);
                force += sp.uiVertexA == static_cast<uint32_t>(i) ? f : -f;
            }
        }
        if (contacts) {
            for (int32_t p = matContact.arrRowStart[i]; p < matContact.arrRowStart[i + 1]; ++p) {
                const uint32_t key = arrContactBlockSpring[p];
                const mat3& S = arrExtraSpring[key & ~kFirstUseBit].m3BlockS;
                if (key & kFirstUseBit)
                    matContact.arrBlock[matContact.arrSlot[p]] = Mat3Negated(S);
                Mat3AddScaled(diagonal, S, 1.0f);
            }
        }
        if (start < end)
            matSystem.arrBlock[matSystem.arrSlot[start]] = diagonal;
        // Rows past the interactive vertices keep their diagonal uninverted, and their right side
        // is not scaled.
        if (i >= clothV) {
            arrPreconditioner[i] = diagonal;
            continue;
        }
        if (finishRhs)
            arrRhs[i] = force * scale;
        // The finite test also catches a block with NaN or infinity in it, which a comparison with
        // zero would let through.
        const float det = Mat3Determinant(diagonal);
        if (det != 0.0f && std::isfinite(det)) {
            arrPreconditioner[i] = Mat3Inverse(diagonal);
        } else {
            // A block without a usable inverse keeps its vertex where the
            // warm start put it instead of spreading NaN through the solve.
            arrPreconditioner[i] = Mat3Zero();
            ++singular;
        }
    }
    if (singular > 0)
        qCWarning(lcSolver) << "DeforQuilvane::BuildSystem:" << singular << "vertices have a singular diagonal block";
}

// Runs one reduced step without gravity, bending or seam springs, and with isotropic spring
// blocks. Constraints come before the system is prepared, and the system is complete before the
// solve.
void DeforQuilvane::SettleStep()
{
    if (!IsSetUp()) {
        qCWarning(lcSolver) << "DeforQuilvane::SettleStep: the solver is not set up";
        return;
    }
    UpdateConstraints();
    PrepareSystem(false);
    BuildSystem(true, false, false);
    SolveConjugateGradient(true, static_cast<int>(uiCGIterationCount), 0.0f, 0);
    UpdateStepState();
    // The solution is the displacement of this step and becomes the history that AddInertiaHistory
    // and SpringHistoryForce read next. The positions follow, since springs are measured on
    // arrPreviousPosition.
    arrPrevDisplacement = arrSolution;
    arrPreviousPosition = arrPosition;
    // Normals are renewed after the positions have moved, because the next PrepareSystem takes
    // wind, drag and pressure directions from them.
    UpdateNormals();
}

} // namespace Quilvane
