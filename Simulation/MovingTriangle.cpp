#include "Simulation/MovingTriangle.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Simulation/DoubleVector.h"
#include "Simulation/SpaceGeometry.h"
#include "Simulation/VectorMath.h"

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

#if defined(__x86_64__) && defined(__GNUC__)
namespace {

// CoplanarityBatch::Solve four sets at a time, in the four double lanes of
// the wider registers: the same operations in the same order in each lane,
// so the same bits. `term` holds the batch's 18 rows of `stride` floats,
// each zero past `count` up to a multiple of four.
__attribute__((target("avx"))) void SolveFourLanes(const float* term, size_t stride, uint32_t count, double hi,
                                                   double* c3Out, double* c2Out, double* c1Out, double* c0Out,
                                                   uint8_t* keepsSign)
{
    // Macros, not lambdas: a lambda would not take the function's target.
#define QV_LOAD(t) _mm256_cvtps_pd(_mm_loadu_ps(term + (t) * stride + k))
#define QV_MUL(a, b) _mm256_mul_pd(a, b)
#define QV_SUB(a, b) _mm256_sub_pd(a, b)
#define QV_ADD(a, b) _mm256_add_pd(a, b)
#define QV_DOT(ax, ay, az, bx, by, bz) QV_ADD(QV_ADD(QV_MUL(ax, bx), QV_MUL(ay, by)), QV_MUL(az, bz))
#define QV_ABS(v) _mm256_andnot_pd(signBit, v)
#define QV_GREATER(a, b) _mm256_cmp_pd(a, b, _CMP_GT_OS)
#define QV_LESS(a, b) _mm256_cmp_pd(a, b, _CMP_LT_OS)
    const __m256d signBit = _mm256_set1_pd(-0.0);
    const __m256d h = _mm256_set1_pd(hi), two = _mm256_set1_pd(2.0), three = _mm256_set1_pd(3.0);
    const __m256d signMargin = _mm256_set1_pd(kSignMargin);
    const __m256d infinity = _mm256_set1_pd(std::numeric_limits<double>::infinity());
    const bool positive = hi > 0.0;
    for (uint32_t k = 0; k < count; k += 4) {
        const __m256d e1x = QV_LOAD(0), e1y = QV_LOAD(1), e1z = QV_LOAD(2);
        const __m256d e2x = QV_LOAD(3), e2y = QV_LOAD(4), e2z = QV_LOAD(5);
        const __m256d xx = QV_LOAD(6), xy = QV_LOAD(7), xz = QV_LOAD(8);
        const __m256d f1x = QV_LOAD(9), f1y = QV_LOAD(10), f1z = QV_LOAD(11);
        const __m256d f2x = QV_LOAD(12), f2y = QV_LOAD(13), f2z = QV_LOAD(14);
        const __m256d gx = QV_LOAD(15), gy = QV_LOAD(16), gz = QV_LOAD(17);
        const __m256d n0x = QV_SUB(QV_MUL(e1y, e2z), QV_MUL(e1z, e2y));
        const __m256d n0y = QV_SUB(QV_MUL(e1z, e2x), QV_MUL(e1x, e2z));
        const __m256d n0z = QV_SUB(QV_MUL(e1x, e2y), QV_MUL(e1y, e2x));
        const __m256d n1x = QV_ADD(QV_SUB(QV_MUL(e1y, f2z), QV_MUL(e1z, f2y)), QV_SUB(QV_MUL(f1y, e2z), QV_MUL(f1z, e2y)));
        const __m256d n1y = QV_ADD(QV_SUB(QV_MUL(e1z, f2x), QV_MUL(e1x, f2z)), QV_SUB(QV_MUL(f1z, e2x), QV_MUL(f1x, e2z)));
        const __m256d n1z = QV_ADD(QV_SUB(QV_MUL(e1x, f2y), QV_MUL(e1y, f2x)), QV_SUB(QV_MUL(f1x, e2y), QV_MUL(f1y, e2x)));
        const __m256d n2x = QV_SUB(QV_MUL(f1y, f2z), QV_MUL(f1z, f2y));
        const __m256d n2y = QV_SUB(QV_MUL(f1z, f2x), QV_MUL(f1x, f2z));
        const __m256d n2z = QV_SUB(QV_MUL(f1x, f2y), QV_MUL(f1y, f2x));
        const __m256d c3 = QV_DOT(n2x, n2y, n2z, gx, gy, gz);
        const __m256d c2 = QV_ADD(QV_DOT(n1x, n1y, n1z, gx, gy, gz), QV_DOT(n2x, n2y, n2z, xx, xy, xz));
        const __m256d c1 = QV_ADD(QV_DOT(n1x, n1y, n1z, xx, xy, xz), QV_DOT(n0x, n0y, n0z, gx, gy, gz));
        const __m256d c0 = QV_DOT(n0x, n0y, n0z, xx, xy, xz);
        _mm256_storeu_pd(c3Out + k, c3);
        _mm256_storeu_pd(c2Out + k, c2);
        _mm256_storeu_pd(c1Out + k, c1);
        _mm256_storeu_pd(c0Out + k, c0);
        const __m256d d0 = c0, d1 = QV_MUL(c1, h), d2 = QV_MUL(QV_MUL(c2, h), h);
        const __m256d d3 = QV_MUL(QV_MUL(QV_MUL(c3, h), h), h);
        const __m256d b1 = QV_ADD(d0, _mm256_div_pd(d1, three));
        const __m256d b2 = QV_ADD(d0, _mm256_div_pd(QV_ADD(QV_MUL(two, d1), d2), three));
        const __m256d b3 = QV_ADD(QV_ADD(QV_ADD(d0, d1), d2), d3);
        const __m256d margin = QV_MUL(signMargin, QV_ADD(QV_ADD(QV_ADD(QV_ABS(d0), QV_ABS(d1)), QV_ABS(d2)), QV_ABS(d3)));
        const __m256d below = _mm256_xor_pd(margin, signBit);
        const __m256d above = _mm256_and_pd(_mm256_and_pd(QV_GREATER(d0, margin), QV_GREATER(b1, margin)),
                                            _mm256_and_pd(QV_GREATER(b2, margin), QV_GREATER(b3, margin)));
        const __m256d under = _mm256_and_pd(_mm256_and_pd(QV_LESS(d0, below), QV_LESS(b1, below)),
                                            _mm256_and_pd(QV_LESS(b2, below), QV_LESS(b3, below)));
        const __m256d keeps = _mm256_and_pd(QV_LESS(margin, infinity), _mm256_or_pd(above, under));
        const int mask = positive ? _mm256_movemask_pd(keeps) : 0;
        for (int lane = 0; lane < 4; ++lane)
            keepsSign[k + lane] = static_cast<uint8_t>((mask >> lane) & 1);
    }
#undef QV_LOAD
#undef QV_MUL
#undef QV_SUB
#undef QV_ADD
#undef QV_DOT
#undef QV_ABS
#undef QV_GREATER
#undef QV_LESS
}

// Whether the processor and the system give the wider registers.
bool HasFourLanes()
{
    static const bool has = __builtin_cpu_supports("avx") != 0;
    return has;
}

} // namespace
#endif

void CoplanarityBatch::Solve(double hi, Lanes lanes)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (lanes == Lanes::Widest && HasFourLanes()) {
        // The slots up to the next multiple of four are computed from zeros:
        // their results are not read.
        for (uint32_t k = uiCount; k % 4 != 0; ++k) {
            for (int t = 0; t < kTerms; ++t)
                fTerm[t][k] = 0.0f;
        }
        SolveFourLanes(&fTerm[0][0], kCapacity + 2, uiCount, hi, dC3, dC2, dC1, dC0, bKeepsSign);
        return;
    }
#endif
    // An odd count computes one slot more, from zeros: its results are not read.
    if (uiCount % 2 != 0) {
        for (int t = 0; t < kTerms; ++t)
            fTerm[t][uiCount] = 0.0f;
    }
    auto load = [&](int t, uint32_t k) {
        return _mm_cvtps_pd(_mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(&fTerm[t][k]))));
    };
    auto mul = [](__m128d a, __m128d b) { return _mm_mul_pd(a, b); };
    auto sub = [](__m128d a, __m128d b) { return _mm_sub_pd(a, b); };
    auto add = [](__m128d a, __m128d b) { return _mm_add_pd(a, b); };
    const __m128d signBit = _mm_set1_pd(-0.0);
    const __m128d h = _mm_set1_pd(hi), two = _mm_set1_pd(2.0), three = _mm_set1_pd(3.0);
    const __m128d signMargin = _mm_set1_pd(kSignMargin);
    const __m128d infinity = _mm_set1_pd(std::numeric_limits<double>::infinity());
    const bool positive = hi > 0.0;
    for (uint32_t k = 0; k < uiCount; k += 2) {
        const __m128d e1x = load(E1X, k), e1y = load(E1Y, k), e1z = load(E1Z, k);
        const __m128d e2x = load(E2X, k), e2y = load(E2Y, k), e2z = load(E2Z, k);
        const __m128d xx = load(XX, k), xy = load(XY, k), xz = load(XZ, k);
        const __m128d f1x = load(F1X, k), f1y = load(F1Y, k), f1z = load(F1Z, k);
        const __m128d f2x = load(F2X, k), f2y = load(F2Y, k), f2z = load(F2Z, k);
        const __m128d gx = load(GX, k), gy = load(GY, k), gz = load(GZ, k);
        // SetCoplanarityCubic: n0 = e1 × e2, n1 = e1 × f2 + f1 × e2, n2 = f1 × f2.
        const __m128d n0x = sub(mul(e1y, e2z), mul(e1z, e2y));
        const __m128d n0y = sub(mul(e1z, e2x), mul(e1x, e2z));
        const __m128d n0z = sub(mul(e1x, e2y), mul(e1y, e2x));
        const __m128d n1x = add(sub(mul(e1y, f2z), mul(e1z, f2y)), sub(mul(f1y, e2z), mul(f1z, e2y)));
        const __m128d n1y = add(sub(mul(e1z, f2x), mul(e1x, f2z)), sub(mul(f1z, e2x), mul(f1x, e2z)));
        const __m128d n1z = add(sub(mul(e1x, f2y), mul(e1y, f2x)), sub(mul(f1x, e2y), mul(f1y, e2x)));
        const __m128d n2x = sub(mul(f1y, f2z), mul(f1z, f2y));
        const __m128d n2y = sub(mul(f1z, f2x), mul(f1x, f2z));
        const __m128d n2z = sub(mul(f1x, f2y), mul(f1y, f2x));
        auto dot = [&](__m128d ax, __m128d ay, __m128d az, __m128d bx, __m128d by, __m128d bz) {
            return add(add(mul(ax, bx), mul(ay, by)), mul(az, bz));
        };
        const __m128d c3 = dot(n2x, n2y, n2z, gx, gy, gz);
        const __m128d c2 = add(dot(n1x, n1y, n1z, gx, gy, gz), dot(n2x, n2y, n2z, xx, xy, xz));
        const __m128d c1 = add(dot(n1x, n1y, n1z, xx, xy, xz), dot(n0x, n0y, n0z, gx, gy, gz));
        const __m128d c0 = dot(n0x, n0y, n0z, xx, xy, xz);
        _mm_store_pd(&dC3[k], c3);
        _mm_store_pd(&dC2[k], c2);
        _mm_store_pd(&dC1[k], c1);
        _mm_store_pd(&dC0[k], c0);
        // KeepsSignOn: the Bernstein coefficients against the margin.
        const __m128d d0 = c0, d1 = mul(c1, h), d2 = mul(mul(c2, h), h), d3 = mul(mul(mul(c3, h), h), h);
        const __m128d b1 = add(d0, _mm_div_pd(d1, three));
        const __m128d b2 = add(d0, _mm_div_pd(add(mul(two, d1), d2), three));
        const __m128d b3 = add(add(add(d0, d1), d2), d3);
        auto abs = [&](__m128d v) { return _mm_andnot_pd(signBit, v); };
        const __m128d margin = mul(signMargin, add(add(add(abs(d0), abs(d1)), abs(d2)), abs(d3)));
        const __m128d below = _mm_xor_pd(margin, signBit);
        const __m128d above = _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(d0, margin), _mm_cmpgt_pd(b1, margin)),
                                         _mm_and_pd(_mm_cmpgt_pd(b2, margin), _mm_cmpgt_pd(b3, margin)));
        const __m128d under = _mm_and_pd(_mm_and_pd(_mm_cmplt_pd(d0, below), _mm_cmplt_pd(b1, below)),
                                         _mm_and_pd(_mm_cmplt_pd(b2, below), _mm_cmplt_pd(b3, below)));
        const __m128d keeps = _mm_and_pd(_mm_cmplt_pd(margin, infinity), _mm_or_pd(above, under));
        const int mask = positive ? _mm_movemask_pd(keeps) : 0;
        bKeepsSign[k] = static_cast<uint8_t>(mask & 1);
        bKeepsSign[k + 1] = static_cast<uint8_t>((mask >> 1) & 1);
    }
}

} // namespace Quilvane
