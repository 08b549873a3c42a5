#pragma once

#include <cstdint>

#include "Simulation/Base/MathTypes.h"

namespace Quilvane {

// Four points moving on straight lines (three triangle corners, then a fourth
// point; or the four ends of two edges) and the cubic P(x) = c3·x³ + c2·x² +
// c1·x + c0 whose roots are the parameters at which they are coplanar. The
// root search isolates roots by interval bounds and never solves the cubic in
// closed form. Short-lived: built on the stack for each candidate pair.
class MovingTriangle {
public:
    virtual ~MovingTriangle() = default;

    // Sets the coefficients and the selector bytes from their signs.
    void SetCubic(double cubic, double quadratic, double linear, double constant);
    // SetCubic with the cubic of the loaded points, zero where the fourth point
    // lies in the plane of the first three: ((x1 − x0) × (x2 − x0))·(x3 − x0)
    // with x_k = vStart[k] + t·vVelocity[k], differences taken in float and
    // the expansion in double.
    void SetCoplanarityCubic();

    // Whether P provably keeps one sign on [0, hi] (0 < hi < ∞): the cubic's
    // Bernstein coefficients on the interval all lie on one side of zero by
    // far more than their rounding. Such a cubic has no root there, but the
    // bracket search may still report one it cannot tell from zero, so the
    // continuous passes ask this first.
    bool KeepsSignOn(double hi) const;

    // The smallest root the search isolates in [lo, hi], given as the lower
    // end of its last bracket (narrower than fTolerance). Needs 0 ≤ lo < hi:
    // the selector bytes pick interval ends for non-negative intervals only.
    // Conservative bounds report a bracket whose bounds enclose zero as a
    // root even where P keeps one sign; the callers' later tests decide,
    // unless certifiedRoots is set.
    bool FindRoot(double lo, double hi, float& root) const;

    // The first root in [lo, hi] at which the fourth point, moved with the
    // corners to start + s·velocity (s = root − shift), lies in the moved
    // triangle: its weights w1, w2 of corners 1 and 2 and s. A root whose
    // point lies outside is passed over and the search resumes above it, up
    // to the three roots a cubic has.
    bool FindContact(double lo, double hi, double shift, float& w1, float& w2, float& s) const;

    // Negative flags of c3, c2, c1, then their zero-or-positive flags.
    uint8_t bSelector[6] = {0, 0, 0, 1, 1, 1};
    double c3 = 0.0;
    double c2 = 0.0;
    double c1 = 0.0;
    double c0 = 0.0;
    double fTolerance = 1e-6; // 0.1 in the proximity pass, 1e-6 in the continuous passes
    // Set by the continuous passes: a bracket is reported only where P
    // changes sign across it, or comes within the bracket's own bound width
    // plus rounding of zero at one of its ends. P then stays within about
    // 7e-6·(|c3| + |c2| + |c1|) of zero at the reported root (the monotone
    // steps alone would report a Newton bracket that holds no root when P
    // has none there), which bounds how far apart the points can be.
    bool certifiedRoots = false;
    vec3 vStart[4] = {vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f)};
    vec3 vVelocity[4] = {vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f),
                         vec3(0.0f, 0.0f, 0.0f)};

private:
    // Bounds of P over [lo, hi]: each term at the interval end that makes it
    // largest (upper) or smallest (lower).
    // Inline: the search evaluates them at every level of its halving.
    double UpperBound(double lo, double hi) const
    {
        const double x3 = bSelector[3] ? hi : lo;
        const double x2 = bSelector[4] ? hi : lo;
        const double x1 = bSelector[5] ? hi : lo;
        return c3 * x3 * x3 * x3 + c2 * x2 * x2 + c1 * x1 + c0;
    }
    double LowerBound(double lo, double hi) const
    {
        const double x3 = bSelector[0] ? hi : lo;
        const double x2 = bSelector[1] ? hi : lo;
        const double x1 = bSelector[2] ? hi : lo;
        return c3 * x3 * x3 * x3 + c2 * x2 * x2 + c1 * x1 + c0;
    }
    double Evaluate(double x) const { return ((c3 * x + c2) * x + c1) * x + c0; }
    // The same for the derivative 3·c3·x² + 2·c2·x + c1.
    double DerivativeUpperBound(double lo, double hi) const
    {
        const double x2 = bSelector[3] ? hi : lo;
        const double x1 = bSelector[4] ? hi : lo;
        return 3.0 * c3 * x2 * x2 + 2.0 * c2 * x1 + c1;
    }
    double DerivativeLowerBound(double lo, double hi) const
    {
        const double x2 = bSelector[0] ? hi : lo;
        const double x1 = bSelector[1] ? hi : lo;
        return 3.0 * c3 * x2 * x2 + 2.0 * c2 * x1 + c1;
    }
    // FindRoot in double: the bracket's lower end unrounded.
    bool Search(double lo, double hi, double& root) const;
    // Reports x0 as the root of the bracket [x0, x1], unless roots are
    // certified and the bracket holds none.
    bool Report(double x0, double x1, double& root) const;
    // Whether P changes sign on [x0, x1] (0 ≤ x0 ≤ x1), or comes within the
    // bracket's bound width plus rounding of zero at one end.
    bool HoldsZero(double x0, double x1) const;
    // For P ≡ 0 on 0 ≤ lo < hi < ∞: whether halving [lo, hi] towards lo
    // reaches the tolerance, where Search reports lo.
    bool HalveZeroCubic(double lo, double hi) const;
    // Search on [a, (a + b)/2], then on [(a + b)/2, b].
    bool SearchHalves(double a, double b, double& root) const;
};

// Two moving edges: the ends of the first edge, then of the second, in the
// point slots. Only the root search is used.
class MovingEdge : public MovingTriangle {};

// The coplanarity cubics of up to kCapacity point sets at once, and their
// KeepsSignOn answers: the continuous passes set up the cubic of every pair
// whose boxes meet, and most pairs stop at the sign filter. Each set's
// coefficients and answer are those of SetCoplanarityCubic and KeepsSignOn
// on a MovingTriangle holding its points, bit for bit: the sets are
// computed two at a time in the two double lanes, each lane taking the same
// operations in the same order.
class CoplanarityBatch {
public:
    static constexpr uint32_t kCapacity = 64;

    void Clear() { uiCount = 0; }
    bool IsFull() const { return uiCount == kCapacity; }
    uint32_t Count() const { return uiCount; }
    // Appends the set of four points (as MovingTriangle's slots); the batch
    // must not be full.
    void Add(const vec3* start, const vec3* velocity);
    // Two sets at a time, or four where the processor allows.
    enum class Lanes { Two, Widest };
    // The cubic of every set and whether it keeps its sign on [0, hi];
    // every choice of lanes gives the same bits.
    void Solve(double hi, Lanes lanes = Lanes::Widest);
    bool KeepsSign(uint32_t k) const { return bKeepsSign[k] != 0; }
    // Gives m the cubic of set k, as SetCoplanarityCubic would.
    void LoadCubic(uint32_t k, MovingTriangle& m) const { m.SetCubic(dC3[k], dC2[k], dC1[k], dC0[k]); }

private:
    // The float differences to point 0: starts of points 1, 2, 3 (e1, e2,
    // x), then their velocities (f1, f2, g), axis by axis; the slots past
    // the count up to a whole number of lanes are zeroed by Solve.
    enum { E1X, E1Y, E1Z, E2X, E2Y, E2Z, XX, XY, XZ, F1X, F1Y, F1Z, F2X, F2Y, F2Z, GX, GY, GZ, kTerms };
    alignas(16) float fTerm[kTerms][kCapacity + 2];
    alignas(16) double dC3[kCapacity + 2], dC2[kCapacity + 2], dC1[kCapacity + 2], dC0[kCapacity + 2];
    uint8_t bKeepsSign[kCapacity + 2];
    uint32_t uiCount = 0;
};

} // namespace Quilvane
