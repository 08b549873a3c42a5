// Extra springs, solid attachment and rest-shape helpers of the solver.

#include <cmath>

#include <QDebug>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/SolverLog.h"

namespace Quilvane {

namespace {

constexpr uint32_t kExtraSpringPoolStep = 5000;
// AddExtraSpring returns this for a refused pair, so a caller that goes on to index arrExtraSpring
// with the result must test for it first.
constexpr uint32_t kNoSpring = 0xFFFFFFFFu;

// Unit normal of (P1 − P0) × (P2 − P0); (1, 0, 0) below 0.00001.
vec3 TriangleUnitNormal(const vec3& p0, const vec3& p1, const vec3& p2)
{
    vec3 c = Vec3Cross(p1 - p0, p2 - p0);
    // The length of the cross product is twice the triangle's area, so this is an area test. Legs
    // of 0.003 at a right angle give 0.000009 and take the fallback, which keeps the normalisation
    // from dividing by almost nothing.
    if (Vec3Length(c) < 0.00001f)
        return vec3(1.0f, 0.0f, 0.0f);
    Vec3Normalize(c);
    return c;
}

// Signed sine of half the dihedral angle between two unit triangle normals
// (the second negated for a flipped wing), negative when the fold turns
// against the hinge direction.
float SignedHalfAngleSine(const vec3& m, vec3 k, bool flip, const vec3& hinge)
{
    if (flip)
        k = -k;
    // With unit normals H is 1 − cos θ, and H / 2 is the squared sine of θ / 2. Normals at a right
    // angle give H = 1 and s = √0.5 ≈ 0.707, the sine of 45°. Rounding can push the dot product
    // just above 1, and the clamp below keeps that from becoming the root of a negative number.
    const float H = 1.0f - Vec3Dot(m, k);
    const float s = H < 0.0f ? 0.0f : std::sqrt(H / 2.0f);
    // Just the sign of this product counts, so the hinge need not be a unit vector. Swapping its
    // ends flips the sign, which is why callers must build it in the same direction for the rest
    // value and the current one.
    return Vec3Dot(Vec3Cross(m, k), hinge) < 0.0f ? -s : s;
}

} // namespace

// Adds one contribution to the spring of an unordered vertex pair and returns its index in
// arrExtraSpring. A pair already live in this assembly gets the new block added to its own, so
// several contacts between two vertices share one matrix block. The direction is expected to be a
// unit vector, since the block is built straight from its outer product.
uint32_t DeforQuilvane::AddExtraSpring(uint32_t a, uint32_t b, float stiffness, const vec3& direction, float restLength,
                                       float isotropicRatio)
{
    if (a >= uiVertexCount || b >= uiVertexCount || arrVertexExtraSpring.size() < uiVertexCount) {
        qCWarning(lcSolver) << "DeforQuilvane::AddExtraSpring: refused a spring between vertices" << a << "and" << b
                            << "of a mesh with" << uiVertexCount << "vertices";
        return kNoSpring;
    }
    const uint32_t lo = a < b ? a : b;
    const uint32_t hi = a < b ? b : a;
    const float h = fTimeStep;
    // The block has stiffness e along the direction and f across it, both already scaled by 4/9·h²
    // as the matrix needs. An isotropicRatio of 1 gives e times the identity, and 0 leaves
    // resistance along the direction alone.
    const float e = h * h * 0.4444444f * stiffness;
    const float f = e * isotropicRatio;
    mat3 block = Mat3OuterScaled(direction, e - f);
    Mat3AddDiagonal(block, f);

    // A spring is entered in the lists of both its ends, so searching the list of the lower vertex
    // is enough.
    for (uint32_t s : arrVertexExtraSpring[lo]) {
        // Entries past the live count are springs of an earlier assembly.
        if (s < uiExtraSpringCount && arrExtraSpring[s].uiVertexA == lo && arrExtraSpring[s].uiVertexB == hi) {
            // Just the block grows here. The stiffness and rest length stay those of the call that
            // created the spring.
            arrExtraSpring[s].m3BlockS += block;
            return s;
        }
    }
    // The pool has to grow before the reference below is taken, because a resize may move the
    // records.
    GrowExtraSpringPool();
    const uint32_t index = uiExtraSpringCount;
    DeforQuilvaneSpring& spring = arrExtraSpring[index];
    // The slot may still hold a spring of an earlier assembly, so it is reset before Set fills it.
    spring = DeforQuilvaneSpring();
    spring.Set(kSpringExtra, lo, hi, stiffness, 0.0001f, restLength);
    spring.m3BlockS = block;
    arrVertexExtraSpring[lo].push_back(index);
    arrVertexExtraSpring[hi].push_back(index);
    uiExtraSpringCount += 1;
    return index;
}

void DeforQuilvane::GrowExtraSpringPool()
{
    // The pool grows by a fixed step when it is full; live records keep
    // their indices.
    if (uiExtraSpringCount < arrExtraSpring.size())
        return;
    // A pool that is full at 5000 records grows to 10000. References and pointers into it do not
    // survive this call, but indices do.
    arrExtraSpring.resize(static_cast<size_t>(uiExtraSpringCount) + kExtraSpringPoolStep);
}

// Pins a vertex to a point of a solid triangle, given by three corner weights. A solver that is
// not set up is passed over silently, while an index out of range is logged.
void DeforQuilvane::AttachVertexToSolid(Mesh* solid, int i, uint32_t t, float w0, float w1, float w2)
{
    if (!solid || i < 0 || arrPosition.empty() || arrVertexState.empty() || arrInteractiveVertex.empty() ||
        arrSolverVertex.empty())
        return;
    const uint32_t v = static_cast<uint32_t>(i);
    if (v >= uiVertexCount || t >= solid->uiTriangleCount) {
        qCWarning(lcSolver) << "DeforQuilvane::AttachVertexToSolid: refused vertex" << i << "on triangle" << t;
        return;
    }
    arrVertexState[v] = kVertexFixed;
    InteractiveVertex& iv = arrInteractiveVertex[v];
    // Earlier contacts are dropped, so the pinned vertex is left with this single one, at distance
    // zero.
    iv.arrSolidContact.clear();
    VertexSolidTriangleCollision contact;
    contact.uiTriangle = t;
    contact.fWeight[0] = w0;
    contact.fWeight[1] = w1;
    contact.fWeight[2] = w2;
    contact.fDistance = 0.0f;
    contact.vNormal = solid->GetTriangleNormal(t);
    contact.bCovered = false;
    contact.bFrontSide = true;
    contact.pSolid = solid;
    iv.arrSolidContact.push_back(contact);
    arrSolverVertex[v].pContactMesh = solid;
    arrSolverVertex[v].uiContactElement = t;
    ResetVertexMotion(v);
}

// Measures the current fold of a wing with the same formula that SetRestAnglesFromShape uses for
// the rest value, so the two can be compared directly. Only the wing index is checked; the wing's
// triangles must be valid.
float DeforQuilvane::ComputeSignedBending(uint32_t w) const
{
    if (w >= arrBendingWing.size())
        return 0.0f;
    const BendingWing& wing = arrBendingWing[w];
    auto normalOf = [&](uint32_t t) {
        return TriangleUnitNormal(arrPosition[arrIndex[3 * t]], arrPosition[arrIndex[3 * t + 1]],
                                  arrPosition[arrIndex[3 * t + 2]]);
    };
    const vec3 hinge = arrPosition[wing.uiHingeVertex1] - arrPosition[wing.uiHingeVertex0];
    return SignedHalfAngleSine(normalOf(wing.uiTriangle0), normalOf(wing.uiTriangle1), wing.bFlip, hinge);
}

// Takes the rest folds from a separate shape whose triangles are numbered like the cloth's but
// have their own points; vertexMap leads from a shape point to its cloth vertex. Returns the
// number of wings set. A wing that cannot be resolved is skipped and keeps its old rest value.
uint32_t DeforQuilvane::SetRestAnglesFromShape(const std::vector<vec3>& positions, const std::vector<uint32_t>& indices,
                                               const std::vector<uint32_t>& vertexMap)
{
    const size_t pointCount = positions.size();
    auto pointOf = [&](uint32_t t, int k, uint32_t& point) {
        const size_t at = 3 * static_cast<size_t>(t) + static_cast<size_t>(k);
        if (at >= indices.size() || indices[at] >= pointCount)
            return false;
        point = indices[at];
        return true;
    };
    auto shapeNormal = [&](uint32_t t, vec3& n) {
        uint32_t p[3];
        for (int k = 0; k < 3; ++k) {
            if (!pointOf(t, k, p[k]))
                return false;
        }
        n = TriangleUnitNormal(positions[p[0]], positions[p[1]], positions[p[2]]);
        return true;
    };
    uint32_t set = 0;
    for (uint32_t w = 0; w < uiBendingWingCount && w < arrBendingWing.size(); ++w) {
        BendingWing& wing = arrBendingWing[w];
        const uint32_t t = wing.uiTriangle0;
        if (t >= uiTriangleCount || wing.uiTriangle1 >= uiTriangleCount)
            continue;
        // The slot k whose side (k, k + 1) of the first triangle is the hinge.
        const uint32_t a = wing.uiHingeVertex0, b = wing.uiHingeVertex1;
        const uint32_t c0 = arrIndex[3 * t], c1 = arrIndex[3 * t + 1];
        // For corners (7, 4, 9) and the hinge 4–9, corner 0 lies off the hinge and k is 1. For the
        // hinge 9–7, corner 0 is on it but corner 1 is not, so k is 2 and the side wraps round to
        // corner 0.
        const int k = (c0 != a && c0 != b) ? 1 : (c1 == a || c1 == b) ? 0 : 2;
        uint32_t first = 0, second = 0;
        vec3 m, n;
        if (!pointOf(t, (k + 1) % 3, first) || !pointOf(t, k, second) || first >= vertexMap.size() ||
            !shapeNormal(t, m) || !shapeNormal(wing.uiTriangle1, n))
            continue;
        // The hinge runs from the shape point of uiHingeVertex0 to that of
        // uiHingeVertex1, as on the cloth.
        const vec3 hinge =
            vertexMap[first] == b ? positions[first] - positions[second] : positions[second] - positions[first];
        wing.fRestSineHalfAngle = SignedHalfAngleSine(m, n, wing.bFlip, hinge);
        ++set;
    }
    return set;
}

// Makes the present fold the rest fold for wings with both triangles listed, then adds value to
// both bending stiffnesses of the listed triangles. Wings on the border of the selection keep
// their rest fold.
void DeforQuilvane::FreezeWingRestShape(uint32_t triangleCount, const uint32_t* triangles, float value)
{
    if (triangleCount == 0 || !triangles)
        return;
    std::vector<bool> listed(uiTriangleCount, false);
    for (uint32_t i = 0; i < triangleCount; ++i) {
        if (triangles[i] < uiTriangleCount)
            listed[triangles[i]] = true;
    }
    for (uint32_t w = 0; w < uiBendingWingCount; ++w) {
        const BendingWing& wing = arrBendingWing[w];
        if (wing.uiTriangle0 < uiTriangleCount && wing.uiTriangle1 < uiTriangleCount && listed[wing.uiTriangle0] &&
            listed[wing.uiTriangle1])
            arrBendingWing[w].fRestSineHalfAngle = ComputeSignedBending(w);
    }
    for (uint32_t i = 0; i < triangleCount; ++i) {
        if (triangles[i] >= arrSolverTriangle.size())
            continue;
        arrSolverTriangle[triangles[i]].fBuK += value;
        arrSolverTriangle[triangles[i]].fBvK += value;
    }
}

void SetTriangleRestInGrainFrame(DeforQuilvaneTriangle& triangle, const vec2& p0, const vec2& p1, const vec2& p2,
                                 float grainAngle)
{
    // The points are turned by minus the grain angle, which brings the grain direction onto the x
    // axis. At 90° the point (0, 1) goes to (1, 0).
    const float theta = -3.1415927f * grainAngle / 180.0f;
    const float c = std::cos(theta), s = std::sin(theta);
    auto rotate = [&](const vec2& p) { return vec2(p.x * c - p.y * s, p.y * c + p.x * s); };
    const vec2 q0 = rotate(p0), q1 = rotate(p1), q2 = rotate(p2);
    const vec2 e1 = q1 - q0, e2 = q2 - q0;
    const float det = e1.x * e2.y - e2.x * e1.y;
    if (det == 0.0f || !std::isfinite(det)) {
        // A degenerate pattern triangle is disabled by its zero rest area;
        // a zero matrix keeps infinities out of its records.
        triangle.m2RestInverse = mat2{{0.0f, 0.0f, 0.0f, 0.0f}};
        return;
    }
    const float inv = 1.0f / det;
    // D = [e1 e2] column by column; D⁻¹ = adj(D)/det.
    triangle.m2RestInverse[0] = e2.y * inv;
    // The inverse is stored column by column, so this is the lower entry of the first column. With
    // e1 = (2, 0) and e2 = (0, 4), det is 8 and the records are 0.5, 0, 0, 0.25.
    triangle.m2RestInverse[1] = -e1.y * inv;
    triangle.m2RestInverse[2] = -e2.x * inv;
    triangle.m2RestInverse[3] = e1.x * inv;
}

void SetWingUWeight(BendingWing& wing, const vec2* points, uint32_t i, uint32_t j, float grainAngle)
{
    const float theta = -3.1415927f * grainAngle * 0.005555555f;
    const float c = std::cos(theta), s = std::sin(theta);
    const vec2 a = points[i], b = points[j];
    const float ax = a.x * c - a.y * s, ay = a.y * c + a.x * s;
    const float bx = b.x * c - b.y * s, by = b.y * c + b.x * s;
    // The weight depends on the hinge's slope in the grain frame, not on its length or on the
    // order of its ends. Differences of 3 in u and 1 in v give 1 / 4 = 0.25, and a hinge running
    // along v gives 1.
    const float du = std::fabs(bx - ax), dv = std::fabs(by - ay);
    const float sum = du + dv;
    // A hinge of zero length has no direction: both values weigh equally.
    wing.fUWeight = sum > 0.0f ? dv / sum : 0.5f;
}

} // namespace Quilvane
