#include "Simulation/MovingTriangle.h"

#include <cmath>
#include <limits>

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
    struct D3 {
        double x, y, z;
    };
    auto d = [](const vec3& v) { return D3{v.x, v.y, v.z}; };
    auto cross = [](const D3& a, const D3& b) {
        return D3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto dot = [](const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const D3 e1 = d(vStart[1] - vStart[0]), f1 = d(vVelocity[1] - vVelocity[0]);
    const D3 e2 = d(vStart[2] - vStart[0]), f2 = d(vVelocity[2] - vVelocity[0]);
    const D3 x = d(vStart[3] - vStart[0]), g = d(vVelocity[3] - vVelocity[0]);
    const D3 n0 = cross(e1, e2);
    const D3 a = cross(e1, f2), b = cross(f1, e2);
    const D3 n1{a.x + b.x, a.y + b.y, a.z + b.z};
    const D3 n2 = cross(f1, f2);
    SetCubic(dot(n2, g), dot(n1, g) + dot(n2, x), dot(n1, x) + dot(n0, g), dot(n0, x));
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
        if (a > lo && b < hi) {
            if (b > a) {
                if (b - a < fTolerance) {
                    root = a;
                    return true;
                }
                if (SearchHalves(a, b, root))
                    return true;
            }
        } else if (a > lo) {
            if (hi - a < fTolerance) {
                root = a;
                return true;
            }
            if (SearchHalves(a, hi, root))
                return true;
        } else if (b < hi) {
            if (b - lo < fTolerance) {
                root = lo;
                return true;
            }
            if (SearchHalves(lo, b, root))
                return true;
        }
    }
    // An interval too narrow to halve in double is narrower than any
    // tolerance: halving it again would search it forever.
    if (hi - lo < fTolerance || !(lo < m && m < hi)) {
        root = lo;
        return true;
    }
    return Search(lo, m, root) || Search(m, hi, root);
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

} // namespace Quilvane
