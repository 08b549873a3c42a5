#include "Simulation/MovingTriangle.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Simulation/Base/SpaceGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/DoubleVector.h"

namespace Quilvane {

namespace {

// A derivative bound beyond this makes P monotone on the interval; the float
// threshold widened, as the continuous passes were tuned with it.
const double kMonotoneSlope = static_cast<double>(1e-6f);

// Bernstein coefficients within this many units in the last place of the
// cubic's scale from zero count as touching it: their rounding is a few.
constexpr double kSignMargin = 64.0 * std::numeric_limits<double>::epsilon();

// A cubic changes sign at most three times: more tries would only walk along
// a stretch where P vanishes (coplanar motion) in steps of the tolerance.
constexpr int kRootsTried = 3;

// Bound on the relative rounding of a Horner evaluation of the cubic (a few
// units in the last place; taken wide).
constexpr double kEvaluationRounding = 16.0 * std::numeric_limits<double>::epsilon();

} // namespace

void MovingTriangle::SetCubic(double cubic, double quadratic, double linear, double constant)
{
    c3 = cubic;
    c2 = quadratic;
    c1 = linear;
    c0 = constant;
    const double c[3] = {c3, c2, c1};
    for (int k = 0; k < 3; ++k) {
        bSelector[k] = c[k] < 0.0 ? 1 : 0;
        bSelector[3 + k] = c[k] < 0.0 ? 0 : 1;
    }
}

void MovingTriangle::SetCoplanarityCubic()
{
    const dvec3 e1 = DVec3From(vStart[1] - vStart[0]), f1 = DVec3From(vVelocity[1] - vVelocity[0]);
    const dvec3 e2 = DVec3From(vStart[2] - vStart[0]), f2 = DVec3From(vVelocity[2] - vVelocity[0]);
    const dvec3 x = DVec3From(vStart[3] - vStart[0]), g = DVec3From(vVelocity[3] - vVelocity[0]);
    const dvec3 n0 = DVec3Cross(e1, e2);
    const dvec3 n1 = DVec3Cross(e1, f2) + DVec3Cross(f1, e2);
    const dvec3 n2 = DVec3Cross(f1, f2);
    SetCubic(DVec3Dot(n2, g), DVec3Dot(n1, g) + DVec3Dot(n2, x), DVec3Dot(n1, x) + DVec3Dot(n0, g), DVec3Dot(n0, x));
}

bool MovingTriangle::KeepsSignOn(double hi) const
{
    if (!(hi > 0.0))
        return false;
    // P(hi·s) = Σ d_k s^k on s in [0, 1], then in the Bernstein basis, whose
    // weights are non-negative and sum to one: P lies between the least and
    // the greatest coefficient.
    const double d0 = c0, d1 = c1 * hi, d2 = c2 * hi * hi, d3 = c3 * hi * hi * hi;
    const double b[4] = {d0, d0 + d1 / 3.0, d0 + (2.0 * d1 + d2) / 3.0, d0 + d1 + d2 + d3};
    const double margin = kSignMargin * (std::fabs(d0) + std::fabs(d1) + std::fabs(d2) + std::fabs(d3));
    // Not finite coefficients fail both comparisons, and so does P ≡ 0.
    if (!(margin < std::numeric_limits<double>::infinity()))
        return false;
    bool above = true, below = true;
    for (const double x : b) {
        above = above && x > margin;
        below = below && x < -margin;
    }
    return above || below;
}

bool MovingTriangle::FindRoot(double lo, double hi, float& root) const
{
    double found = 0.0;
    if (!Search(lo, hi, found))
        return false;
    root = static_cast<float>(found);
    return true;
}

bool MovingTriangle::Search(double lo, double hi, double& root) const
{
    // Also refuses NaN ends, and ends so close that halving stalls.
    if (!(lo >= 0.0) || !(lo < hi))
        return false;
    if (c3 == 0.0 && c2 == 0.0 && c1 == 0.0 && c0 == 0.0 && std::isfinite(hi) && HalveZeroCubic(lo, hi))
        return (root = lo, true);
    if (UpperBound(lo, hi) < 0.0 || LowerBound(lo, hi) > 0.0)
        return false;

    const double slopeLo = DerivativeLowerBound(lo, hi);
    const double slopeHi = DerivativeUpperBound(lo, hi);
    const double m = (lo + hi) * 0.5;
    if (slopeLo > kMonotoneSlope || slopeHi < -kMonotoneSlope) {
        // Monotone: one root at most, bracketed by the Newton steps from the
        // middle with the steepest and the flattest slope.
        const double pm = Evaluate(m);
        double a = 0.0;
        double b = 0.0;
        if (pm > 0.0) {
            a = m - pm / slopeLo;
            b = m - pm / slopeHi;
        } else {
            a = m - pm / slopeHi;
            b = m - pm / slopeLo;
        }
        if (a > hi || b < lo)
            return false;
        // A bracket the certified search refuses holds no root: the
        // halving below covers the interval instead.
        if (a > lo && b < hi) {
            if (b > a) {
                if (b - a < fTolerance) {
                    if (Report(a, b, root))
                        return true;
                } else if (SearchHalves(a, b, root)) {
                    return true;
                }
            }
        } else if (a > lo) {
            if (hi - a < fTolerance) {
                if (Report(a, hi, root))
                    return true;
            } else if (SearchHalves(a, hi, root)) {
                return true;
            }
        } else if (b < hi) {
            if (b - lo < fTolerance) {
                if (Report(lo, b, root))
                    return true;
            } else if (SearchHalves(lo, b, root)) {
                return true;
            }
        }
    }
    // An interval too narrow to halve in double is narrower than any
    // tolerance: halving it again would search it forever.
    if (hi - lo < fTolerance || !(lo < m && m < hi))
        return Report(lo, hi, root);
    return Search(lo, m, root) || Search(m, hi, root);
}

bool MovingTriangle::Report(double x0, double x1, double& root) const
{
    if (certifiedRoots && !HoldsZero(x0, x1))
        return false;
    root = x0;
    return true;
}

bool MovingTriangle::HoldsZero(double x0, double x1) const
{
    const double p0 = Evaluate(x0), p1 = Evaluate(x1);
    if ((p0 <= 0.0 && p1 >= 0.0) || (p0 >= 0.0 && p1 <= 0.0))
        return true;
    // No sign change: P may still touch zero inside (a double root), but
    // then it stays within the bracket's bound width of zero at its ends.
    const double a3 = std::fabs(c3), a2 = std::fabs(c2), a1 = std::fabs(c1);
    const double width = a3 * (x1 * x1 * x1 - x0 * x0 * x0) + a2 * (x1 * x1 - x0 * x0) + a1 * (x1 - x0);
    const double rounding = kEvaluationRounding * (((a3 * x1 + a2) * x1 + a1) * x1 + std::fabs(c0));
    return std::min(std::fabs(p0), std::fabs(p1)) <= width + rounding;
}

bool MovingTriangle::HalveZeroCubic(double lo, double hi) const
{
    // P vanishes everywhere (points moving in one plane, common on flat
    // cloth): every interval's bounds are zero, so each one encloses zero
    // and none is monotone, and the search keeps halving towards lo. The
    // same halving without the bounds; false where it would stall. From 0
    // the halves stay positive down to any normal tolerance: no need to walk.
    if (lo == 0.0 && fTolerance >= std::numeric_limits<double>::min())
        return true;
    while (!(hi - lo < fTolerance)) {
        const double m = (lo + hi) * 0.5;
        if (!(lo < m))
            return false;
        hi = m;
    }
    return true;
}

bool MovingTriangle::SearchHalves(double a, double b, double& root) const
{
    const double middle = (a + b) * 0.5;
    return Search(a, middle, root) || Search(middle, b, root);
}

bool MovingTriangle::FindContact(double lo, double hi, double shift, float& w1, float& w2, float& s) const
{
    double from = lo;
    for (int tried = 0; tried < kRootsTried; ++tried) {
        double found = 0.0;
        if (!Search(from, hi, found))
            return false;
        const float root = static_cast<float>(found);
        const float at = static_cast<float>(static_cast<double>(root) - shift);
        vec3 moved[4];
        for (int k = 0; k < 4; ++k)
            moved[k] = vStart[k] + vVelocity[k] * at;
        float b = 0.0f;
        float c = 0.0f;
        if (BarycentricInTriangle(moved[0], moved[1], moved[2], moved[3], b, c)) {
            w1 = b;
            w2 = c;
            s = at;
            return true;
        }
        // The reported bracket is narrower than the tolerance: every root it
        // holds lies below this.
        from = found + fTolerance;
    }
    return false;
}

void CoplanarityBatch::Add(const vec3* start, const vec3* velocity)
{
    const uint32_t k = uiCount++;
    const vec3 e1 = start[1] - start[0], e2 = start[2] - start[0], x = start[3] - start[0];
    const vec3 f1 = velocity[1] - velocity[0], f2 = velocity[2] - velocity[0], g = velocity[3] - velocity[0];
    const vec3* terms[6] = {&e1, &e2, &x, &f1, &f2, &g};
    for (int t = 0; t < 6; ++t) {
        fTerm[3 * t][k] = terms[t]->x;
        fTerm[3 * t + 1][k] = terms[t]->y;
        fTerm[3 * t + 2][k] = terms[t]->z;
    }
}

namespace {

// One step of CoplanarityBatch::Solve: the cubics of the sets in the lanes
// from slot k on and their sign answers, written once for every lane width.
// The macros of prefix P give the width's operations (P##_LOAD(t): the
// floats of term row t from slot k, widened); each lane takes the same
// operations in the same order as SetCoplanarityCubic and KeepsSignOn, so
// every width gives the same bits. The term rows follow CoplanarityBatch's
// order: e1, e2, x, then f1, f2, g, each by x, y, z.
#define QV_COPLANARITY_STEP(P, k)                                                                                      \
    {                                                                                                                  \
        const P##_T e1x = P##_LOAD(0), e1y = P##_LOAD(1), e1z = P##_LOAD(2);                                           \
        const P##_T e2x = P##_LOAD(3), e2y = P##_LOAD(4), e2z = P##_LOAD(5);                                           \
        const P##_T xx = P##_LOAD(6), xy = P##_LOAD(7), xz = P##_LOAD(8);                                              \
        const P##_T f1x = P##_LOAD(9), f1y = P##_LOAD(10), f1z = P##_LOAD(11);                                         \
        const P##_T f2x = P##_LOAD(12), f2y = P##_LOAD(13), f2z = P##_LOAD(14);                                        \
        const P##_T gx = P##_LOAD(15), gy = P##_LOAD(16), gz = P##_LOAD(17);                                           \
        /* n0 = e1 × e2, n1 = e1 × f2 + f1 × e2, n2 = f1 × f2. */                                                  \
        const P##_T n0x = P##_SUB(P##_MUL(e1y, e2z), P##_MUL(e1z, e2y));                                               \
        const P##_T n0y = P##_SUB(P##_MUL(e1z, e2x), P##_MUL(e1x, e2z));                                               \
        const P##_T n0z = P##_SUB(P##_MUL(e1x, e2y), P##_MUL(e1y, e2x));                                               \
        const P##_T n1x =                                                                                              \
            P##_ADD(P##_SUB(P##_MUL(e1y, f2z), P##_MUL(e1z, f2y)), P##_SUB(P##_MUL(f1y, e2z), P##_MUL(f1z, e2y)));     \
        const P##_T n1y =                                                                                              \
            P##_ADD(P##_SUB(P##_MUL(e1z, f2x), P##_MUL(e1x, f2z)), P##_SUB(P##_MUL(f1z, e2x), P##_MUL(f1x, e2z)));     \
        const P##_T n1z =                                                                                              \
            P##_ADD(P##_SUB(P##_MUL(e1x, f2y), P##_MUL(e1y, f2x)), P##_SUB(P##_MUL(f1x, e2y), P##_MUL(f1y, e2x)));     \
        const P##_T n2x = P##_SUB(P##_MUL(f1y, f2z), P##_MUL(f1z, f2y));                                               \
        const P##_T n2y = P##_SUB(P##_MUL(f1z, f2x), P##_MUL(f1x, f2z));                                               \
        const P##_T n2z = P##_SUB(P##_MUL(f1x, f2y), P##_MUL(f1y, f2x));                                               \
        const P##_T c3 = QV_DOT(P, n2x, n2y, n2z, gx, gy, gz);                                                         \
        const P##_T c2 = P##_ADD(QV_DOT(P, n1x, n1y, n1z, gx, gy, gz), QV_DOT(P, n2x, n2y, n2z, xx, xy, xz));          \
        const P##_T c1 = P##_ADD(QV_DOT(P, n1x, n1y, n1z, xx, xy, xz), QV_DOT(P, n0x, n0y, n0z, gx, gy, gz));          \
        const P##_T c0 = QV_DOT(P, n0x, n0y, n0z, xx, xy, xz);                                                         \
        P##_STORE(c3Out + (k), c3);                                                                                    \
        P##_STORE(c2Out + (k), c2);                                                                                    \
        P##_STORE(c1Out + (k), c1);                                                                                    \
        P##_STORE(c0Out + (k), c0);                                                                                    \
        /* KeepsSignOn: the Bernstein coefficients against the margin. */                                              \
        const P##_T d0 = c0, d1 = P##_MUL(c1, h), d2 = P##_MUL(P##_MUL(c2, h), h),                                     \
                    d3 = P##_MUL(P##_MUL(P##_MUL(c3, h), h), h);                                                       \
        const P##_T b1 = P##_ADD(d0, P##_DIV(d1, three));                                                              \
        const P##_T b2 = P##_ADD(d0, P##_DIV(P##_ADD(P##_MUL(two, d1), d2), three));                                   \
        const P##_T b3 = P##_ADD(P##_ADD(P##_ADD(d0, d1), d2), d3);                                                    \
        const P##_T margin = P##_MUL(                                                                                  \
            signMargin, P##_ADD(P##_ADD(P##_ADD(QV_ABS(P, d0), QV_ABS(P, d1)), QV_ABS(P, d2)), QV_ABS(P, d3)));        \
        const P##_T below = P##_XOR(margin, signBit);                                                                  \
        const P##_T above =                                                                                            \
            P##_AND(P##_AND(P##_GT(d0, margin), P##_GT(b1, margin)), P##_AND(P##_GT(b2, margin), P##_GT(b3, margin))); \
        const P##_T under =                                                                                            \
            P##_AND(P##_AND(P##_LT(d0, below), P##_LT(b1, below)), P##_AND(P##_LT(b2, below), P##_LT(b3, below)));     \
        const P##_T keeps = P##_AND(P##_LT(margin, infinity), P##_OR(above, under));                                   \
        const int mask = positive ? P##_MASK(keeps) : 0;                                                               \
        for (int lane = 0; lane < P##_WIDTH; ++lane)                                                                   \
            keepsSign[(k) + lane] = static_cast<uint8_t>((mask >> lane) & 1);                                          \
    }
#define QV_DOT(P, ax, ay, az, bx, by, bz) P##_ADD(P##_ADD(P##_MUL(ax, bx), P##_MUL(ay, by)), P##_MUL(az, bz))
#define QV_ABS(P, v) P##_ANDNOT(signBit, v)
// The constants of the steps, then the steps over the sets.
#define QV_COPLANARITY_LANES(P, set1)                                                                                  \
    const P##_T signBit = set1(-0.0);                                                                                  \
    const P##_T h = set1(hi), two = set1(2.0), three = set1(3.0);                                                      \
    const P##_T signMargin = set1(kSignMargin);                                                                        \
    const P##_T infinity = set1(std::numeric_limits<double>::infinity());                                              \
    const bool positive = hi > 0.0;                                                                                    \
    for (uint32_t k = 0; k < count; k += P##_WIDTH)                                                                    \
    QV_COPLANARITY_STEP(P, k)

// Two lanes: the SSE2 registers.
#define S2_T __m128d
#define S2_WIDTH 2
#define S2_LOAD(t) _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(term + (t)*stride + k))))
#define S2_MUL _mm_mul_pd
#define S2_SUB _mm_sub_pd
#define S2_ADD _mm_add_pd
#define S2_DIV _mm_div_pd
#define S2_AND _mm_and_pd
#define S2_ANDNOT _mm_andnot_pd
#define S2_OR _mm_or_pd
#define S2_XOR _mm_xor_pd
#define S2_GT _mm_cmpgt_pd
#define S2_LT _mm_cmplt_pd
#define S2_STORE _mm_storeu_pd
#define S2_MASK _mm_movemask_pd
// Four lanes: the wider registers.
#define S4_T __m256d
#define S4_WIDTH 4
#define S4_LOAD(t) _mm256_cvtps_pd(_mm_loadu_ps(term + (t)*stride + k))
#define S4_MUL _mm256_mul_pd
#define S4_SUB _mm256_sub_pd
#define S4_ADD _mm256_add_pd
#define S4_DIV _mm256_div_pd
#define S4_AND _mm256_and_pd
#define S4_ANDNOT _mm256_andnot_pd
#define S4_OR _mm256_or_pd
#define S4_XOR _mm256_xor_pd
#define S4_GT(a, b) _mm256_cmp_pd(a, b, _CMP_GT_OS)
#define S4_LT(a, b) _mm256_cmp_pd(a, b, _CMP_LT_OS)
#define S4_STORE _mm256_storeu_pd
#define S4_MASK _mm256_movemask_pd

// The sets of CoplanarityBatch::Solve, two at a time. `term` holds the
// batch's 18 rows of `stride` floats, each zero past `count` up to a whole
// number of lanes.
void SolveTwoLanes(const float* term, size_t stride, uint32_t count, double hi, double* c3Out, double* c2Out,
                   double* c1Out, double* c0Out, uint8_t* keepsSign)
{
    QV_COPLANARITY_LANES(S2, _mm_set1_pd)
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same four at a time (the caller checks that the processor has the
// wider registers).
__attribute__((target("avx"))) void SolveFourLanes(const float* term, size_t stride, uint32_t count, double hi,
                                                   double* c3Out, double* c2Out, double* c1Out, double* c0Out,
                                                   uint8_t* keepsSign)
{
    QV_COPLANARITY_LANES(S4, _mm256_set1_pd)
}

// Whether the processor and the system give the wider registers.
bool HasFourLanes()
{
    static const bool has = __builtin_cpu_supports("avx") != 0;
    return has;
}
#else
bool HasFourLanes()
{
    return false;
}
void SolveFourLanes(const float*, size_t, uint32_t, double, double*, double*, double*, double*, uint8_t*) {}
#endif

} // namespace

void CoplanarityBatch::Solve(double hi, Lanes lanes)
{
    static_assert(E1X == 0 && E2X == 3 && XX == 6 && F1X == 9 && F2X == 12 && GX == 15 && kTerms == 18,
                  "the lane steps read the term rows in this order");
    const bool four = lanes == Lanes::Widest && HasFourLanes();
    // The slots up to a whole number of lanes are computed from zeros:
    // their results are not read.
    const uint32_t width = four ? 4 : 2;
    for (uint32_t k = uiCount; k % width != 0; ++k) {
        for (int t = 0; t < kTerms; ++t)
            fTerm[t][k] = 0.0f;
    }
    if (four)
        SolveFourLanes(&fTerm[0][0], kCapacity + 2, uiCount, hi, dC3, dC2, dC1, dC0, bKeepsSign);
    else
        SolveTwoLanes(&fTerm[0][0], kCapacity + 2, uiCount, hi, dC3, dC2, dC1, dC0, bKeepsSign);
}

} // namespace Quilvane
