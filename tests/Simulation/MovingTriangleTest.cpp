#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Simulation/Base/SpaceGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/MovingTriangle.h"

using namespace Quilvane;

namespace {

struct CubicCase {
    const char* name;
    double c3, c2, c1, c0;
    double tolerance;
    bool found;
    double root; // expected root when found
    double below; // the root may lie this far below the expected value
    double above; // ... and this far above it
};

// The cubic ((x1 − x0) × (x2 − x0)) · (x3 − x0) of four points moving as
// x_k(t) = start_k + t·velocity_k: zero where they are coplanar.
void SetCoplanarityCubic(MovingTriangle& m)
{
    auto d = [](const vec3& v) { return std::vector<double>{v.x, v.y, v.z}; };
    const std::vector<double> a0 = d(m.vStart[1] - m.vStart[0]), a1 = d(m.vVelocity[1] - m.vVelocity[0]);
    const std::vector<double> b0 = d(m.vStart[2] - m.vStart[0]), b1 = d(m.vVelocity[2] - m.vVelocity[0]);
    const std::vector<double> c0 = d(m.vStart[3] - m.vStart[0]), c1 = d(m.vVelocity[3] - m.vVelocity[0]);
    auto cross = [](const std::vector<double>& u, const std::vector<double>& v) {
        return std::vector<double>{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    };
    auto dot = [](const std::vector<double>& u, const std::vector<double>& v) {
        return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    };
    auto add = [](const std::vector<double>& u, const std::vector<double>& v) {
        return std::vector<double>{u[0] + v[0], u[1] + v[1], u[2] + v[2]};
    };
    const std::vector<double> n0 = cross(a0, b0);
    const std::vector<double> n1 = add(cross(a0, b1), cross(a1, b0));
    const std::vector<double> n2 = cross(a1, b1);
    m.SetCubic(dot(n2, c1), dot(n1, c1) + dot(n2, c0), dot(n0, c1) + dot(n1, c0), dot(n0, c0));
}

} // namespace

TEST(MovingTriangle, RootSearchTable)
{
    const std::vector<CubicCase> cases = {
        {"positive throughout", 0.0, 0.0, 1.0, 1.0, 1e-6, false, 0, 0, 0},
        {"negative throughout", 1.0, 0.0, -3.0, -1.0, 1e-6, false, 0, 0, 0},
        {"linear", 0.0, 0.0, 1.0, -0.5, 1e-6, true, 0.5, 0.0, 0.0},
        // (x − 0.2)(x − 0.7): the smaller root, from below within the tolerance.
        {"two roots, fine", 0.0, 1.0, -0.9, 0.14, 1e-6, true, 0.2, 1e-6, 0.0},
        // The same with the coarse tolerance: the lower end of the last bracket.
        {"two roots, coarse", 0.0, 1.0, -0.9, 0.14, 0.1, true, 0.172917, 1e-6, 1e-6},
        // (x − 0.1)(x − 0.5)(x − 0.9)
        {"three roots", 1.0, -1.5, 0.59, -0.045, 1e-6, true, 0.1, 1e-6, 0.0},
        {"zero polynomial", 0.0, 0.0, 0.0, 0.0, 1e-6, true, 0.0, 0.0, 0.0},
        // (x − 0.5)² + 0.001 has no real root; the coarse search still
        // encloses zero in a bracket narrower than its tolerance.
        {"near touch, coarse", 0.0, 1.0, -1.0, 0.251, 0.1, true, 0.4375, 0.0, 0.0},
        {"near touch, fine", 0.0, 1.0, -1.0, 0.251, 1e-6, false, 0, 0, 0},
        // Decreasing through 0.25: −4x + 1.
        {"decreasing", 0.0, 0.0, -4.0, 1.0, 1e-6, true, 0.25, 1e-6, 1e-6},
    };
    for (const CubicCase& c : cases) {
        SCOPED_TRACE(c.name);
        MovingTriangle m;
        m.SetCubic(c.c3, c.c2, c.c1, c.c0);
        m.fTolerance = c.tolerance;
        float root = -7.0f;
        ASSERT_EQ(m.FindRoot(0.0, 1.0, root), c.found);
        if (!c.found) {
            EXPECT_EQ(root, -7.0f) << "the output is untouched without a root";
            continue;
        }
        EXPECT_GE(root, static_cast<float>(c.root - c.below) - 1e-7f);
        EXPECT_LE(root, static_cast<float>(c.root + c.above) + 1e-7f);
    }
}

// The sign filter of the continuous passes: true only where the cubic keeps
// one sign on [0, hi] with room to spare, never where it touches zero.
TEST(MovingTriangle, KeepsSignOnlyWhereNoRootCanBe)
{
    struct Case {
        const char* name;
        double c3, c2, c1, c0, hi;
        bool keeps;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"positive throughout", 0.0, 0.0, 1.0, 1.0, 1.0, true},
        {"negative throughout", 1.0, 0.0, -3.0, -1.0, 1.0, true},
        {"root just past the end", 0.0, 0.0, 1.0, -1.00002, 1.00001, true},
        {"root at the end", 0.0, 0.0, 1.0, -1.0, 1.0, false},
        {"root inside", 0.0, 0.0, 1.0, -0.5, 1.0, false},
        {"root at the start", 1.0, 0.0, 1.0, 0.0, 1.0, false},
        {"touches zero inside", 0.0, 1.0, -1.0, 0.25, 1.0, false},
        // Positive throughout (least 0.05), but its Bernstein form on the
        // whole range is not: the filter leaves it to the search.
        {"positive, loosely bounded", 0.0, 1.0, -1.0, 0.3, 1.0, false},
        {"zero", 0.0, 0.0, 0.0, 0.0, 1.0, false},
        {"not finite", 0.0, 0.0, nan, 1.0, 1.0, false},
        {"infinite", 0.0, 0.0, INFINITY, 1.0, 1.0, false},
        {"empty range", 0.0, 0.0, 1.0, 1.0, 0.0, false},
        {"range not a number", 0.0, 0.0, 1.0, 1.0, nan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovingTriangle m;
        m.SetCubic(c.c3, c.c2, c.c1, c.c0);
        EXPECT_EQ(m.KeepsSignOn(c.hi), c.keeps);
    }
    // Cubics with roots spread around the range: wherever the filter
    // answers yes, the cubic has the same sign at every sample of [0, 1].
    int kept = 0;
    for (int i = 0; i < 2000; ++i) {
        const double r0 = -0.5 + 0.001 * (i % 31) * 67, r1 = 0.37 * (i % 7) - 0.9, r2 = 1.0 + 0.013 * (i % 53);
        const double a = (i % 3) - 1.0;
        MovingTriangle m;
        if (a == 0.0)
            m.SetCubic(0.0, 1.0, -(r0 + r1), r0 * r1);
        else
            m.SetCubic(a, -a * (r0 + r1 + r2), a * (r0 * r1 + r1 * r2 + r0 * r2), -a * r0 * r1 * r2);
        if (!m.KeepsSignOn(1.0))
            continue;
        ++kept;
        const double at0 = m.c0;
        for (int k = 0; k <= 1000; ++k) {
            const double x = k / 1000.0;
            const double p = ((m.c3 * x + m.c2) * x + m.c1) * x + m.c0;
            ASSERT_GT(p * at0, 0.0) << i << " at " << x;
        }
    }
    EXPECT_GT(kept, 100);
}

TEST(MovingTriangle, SelectorBytesFollowTheSigns)
{
    MovingTriangle m;
    m.SetCubic(-2.0, 0.0, 3.0, -1.0);
    const uint8_t expected[6] = {1, 0, 0, 0, 1, 1};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(m.bSelector[k], expected[k]) << k;
}

TEST(MovingTriangle, RefusesIntervalsItCannotSearch)
{
    MovingTriangle m;
    m.SetCubic(0.0, 0.0, 1.0, -0.5);
    float root = 0.0f;
    EXPECT_FALSE(m.FindRoot(0.6, 0.6, root));
    EXPECT_FALSE(m.FindRoot(-1.0, 1.0, root));
    EXPECT_FALSE(m.FindRoot(0.0, std::nan(""), root));
}

// Four points moving in one plane make every coefficient zero: the search
// reports the start of the range, and a contact only where the point lies
// in the triangle at that start (or at the retries just above it).
TEST(MovingTriangle, PointsMovingInOnePlane)
{
    struct Case {
        const char* name;
        vec3 point, velocity;
        bool contact;
    };
    const Case cases[] = {
        {"inside", vec3(0.2f, 0.0f, 0.2f), vec3(0.0f, 0.0f, 0.0f), true},
        {"outside, beyond the long side", vec3(0.8f, 0.0f, 0.8f), vec3(0.0f, 0.0f, 0.0f), false},
        {"entering later", vec3(-1.0f, 0.0f, 0.2f), vec3(2.0f, 0.0f, 0.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovingTriangle m;
        m.vStart[1] = vec3(1.0f, 0.0f, 0.0f);
        m.vStart[2] = vec3(0.0f, 0.0f, 1.0f);
        m.vVelocity[0] = m.vVelocity[1] = m.vVelocity[2] = vec3(0.3f, 0.0f, -0.2f);
        m.vStart[3] = c.point;
        m.vVelocity[3] = c.velocity + vec3(0.3f, 0.0f, -0.2f);
        m.SetCoplanarityCubic();
        ASSERT_EQ(m.c3, 0.0);
        ASSERT_EQ(m.c2, 0.0);
        ASSERT_EQ(m.c1, 0.0);
        ASSERT_EQ(m.c0, 0.0);
        float root = -1.0f;
        ASSERT_TRUE(m.FindRoot(0.0, 1.0, root));
        EXPECT_EQ(root, 0.0f);
        ASSERT_TRUE(m.FindRoot(0.25, 1.0, root));
        EXPECT_EQ(root, 0.25f);
        float w1 = -1.0f, w2 = -1.0f, s = -1.0f;
        EXPECT_EQ(m.FindContact(0.0, 1.0, 0.0, w1, w2, s), c.contact);
        if (c.contact) {
            EXPECT_EQ(s, 0.0f);
            EXPECT_NEAR(w1, 0.2f, 1e-6f);
            EXPECT_NEAR(w2, 0.2f, 1e-6f);
        }
    }
    // A range whose halves cannot be told apart in double before the
    // tolerance is reached ends at its start instead of halving forever.
    MovingTriangle m;
    m.SetCubic(0.0, 0.0, 0.0, 0.0);
    float root = 0.0f;
    ASSERT_TRUE(m.FindRoot(1e12, 1e12 + 1.0, root));
    EXPECT_EQ(root, 1e12f);
}

// Corners 0 and 1 stay on the x axis, corner 2 tilts the triangle about it,
// and the point sweeps across: the four are coplanar at t ≈ 0.2586, where the
// point lies outside the triangle, and again at t ≈ 0.5414, inside it.
TEST(MovingTriangle, ContactAtALaterRootAfterARootOutside)
{
    MovingTriangle m;
    m.vStart[0] = vec3(0.0f, 0.0f, 0.0f);
    m.vStart[1] = vec3(1.0f, 0.0f, 0.0f);
    m.vStart[2] = vec3(0.0f, 1.0f, -0.5f);
    m.vVelocity[2] = vec3(0.0f, 0.0f, 1.0f);
    m.vStart[3] = vec3(0.3f, -0.6f, 0.02f);
    m.vVelocity[3] = vec3(0.0f, 2.0f, 0.0f);
    SetCoplanarityCubic(m);
    m.fTolerance = 1e-6;

    float first = 0.0f;
    ASSERT_TRUE(m.FindRoot(0.0, 1.0, first));
    EXPECT_NEAR(first, 0.2585786f, 2e-6f);
    float b = 0.0f, c = 0.0f;
    const float t = first;
    EXPECT_FALSE(BarycentricInTriangle(m.vStart[0], m.vStart[1], m.vStart[2] + m.vVelocity[2] * t,
                                       m.vStart[3] + m.vVelocity[3] * t, b, c));

    float w1 = -1.0f, w2 = -1.0f, s = -1.0f;
    ASSERT_TRUE(m.FindContact(0.0, 1.0, 0.0, w1, w2, s));
    EXPECT_NEAR(s, 0.5414214f, 2e-6f);
    EXPECT_NEAR(w1, 0.3f, 1e-4f);
    EXPECT_NEAR(w2, 0.4828f, 1e-3f);
}

TEST(MovingTriangle, ContactRefusedWhenEveryRootIsOutside)
{
    MovingTriangle m;
    m.vStart[0] = vec3(0.0f, 0.0f, 0.0f);
    m.vStart[1] = vec3(1.0f, 0.0f, 0.0f);
    m.vStart[2] = vec3(0.0f, 1.0f, 0.0f);
    // Crosses the plane at t = 0.5 beside the triangle.
    m.vStart[3] = vec3(2.0f, 2.0f, -1.0f);
    m.vVelocity[3] = vec3(0.0f, 0.0f, 2.0f);
    SetCoplanarityCubic(m);
    float w1 = 0.0f, w2 = 0.0f, s = 0.0f;
    EXPECT_FALSE(m.FindContact(0.0, 1.0, 0.0, w1, w2, s));

    // The same crossing inside the triangle.
    m.vStart[3] = vec3(0.25f, 0.25f, -1.0f);
    SetCoplanarityCubic(m);
    ASSERT_TRUE(m.FindContact(0.0, 1.0, 0.0, w1, w2, s));
    EXPECT_NEAR(s, 0.5f, 1e-6f);
    EXPECT_NEAR(w1, 0.25f, 1e-5f);
    EXPECT_NEAR(w2, 0.25f, 1e-5f);

    // The shift moves where the points are taken, not the search: root 0.5,
    // points at 0.5 − 0.5 = 0.
    ASSERT_TRUE(m.FindContact(0.0, 1.0, 0.5, w1, w2, s));
    EXPECT_NEAR(s, 0.0f, 1e-6f);
}

TEST(MovingTriangle, DegenerateTriangleNeverMakesAContact)
{
    // Two corners together: the cubic vanishes everywhere, every root is
    // refused, and the search ends after a few tries.
    MovingTriangle m;
    m.vStart[0] = vec3(0.0f, 0.0f, 0.0f);
    m.vStart[1] = vec3(0.0f, 0.0f, 0.0f);
    m.vStart[2] = vec3(0.0f, 1.0f, 0.0f);
    m.vStart[3] = vec3(0.0f, 0.5f, -1.0f);
    m.vVelocity[3] = vec3(0.0f, 0.0f, 2.0f);
    SetCoplanarityCubic(m);
    float w1 = 0.0f, w2 = 0.0f, s = 0.0f;
    EXPECT_FALSE(m.FindContact(0.0, 1.0, 0.0, w1, w2, s));

    // Nearly collinear corners: refused as well.
    m.vStart[1] = vec3(1.0f, 0.0f, 0.0f);
    m.vStart[2] = vec3(2.0f, 0.001f, 0.0f);
    m.vStart[3] = vec3(1.0f, 0.0002f, -1.0f);
    SetCoplanarityCubic(m);
    EXPECT_FALSE(m.FindContact(0.0, 1.0, 0.0, w1, w2, s));
}

TEST(MovingTriangle, MovingEdgeSharesTheSearch)
{
    MovingEdge e;
    e.SetCubic(0.0, 1.0, -0.9, 0.14);
    e.fTolerance = 1e-6;
    float root = 0.0f;
    ASSERT_TRUE(e.FindRoot(0.3, 1.0, root));
    EXPECT_NEAR(root, 0.7f, 1e-6f);
}

// The batch gives every set the coefficients, selector bytes and sign
// answer of the one-at-a-time calls, bit for bit, in two lanes and in the
// widest the processor has: random sets at several scales, points moving
// in one plane, still points, and sets whose cubic overflows or is not a
// number; counts that fill no lane group, odd ones and full batches.
TEST(CoplanarityBatch, MatchesTheSingleSetupBitForBit)
{
    uint32_t state = 12345u;
    auto next = [&](float scale) {
        state = state * 1664525u + 1013904223u;
        return scale * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    };
    std::vector<MovingTriangle> sets;
    for (int i = 0; i < 300; ++i) {
        MovingTriangle m;
        const float scale = i % 3 == 0 ? 10.0f : (i % 3 == 1 ? 1e-3f : 1e4f);
        for (int c = 0; c < 4; ++c) {
            m.vStart[c] = vec3(next(scale), next(scale), next(scale));
            m.vVelocity[c] = vec3(next(scale), next(scale), next(scale));
            if (i % 7 == 0) // in the plane y = 0
                m.vStart[c].y = m.vVelocity[c].y = 0.0f;
            if (i % 11 == 0)
                m.vVelocity[c] = vec3(0.0f, 0.0f, 0.0f);
        }
        if (i == 5)
            m.vStart[3].x = 3e38f;
        if (i == 6)
            m.vVelocity[2].z = std::nanf("");
        sets.push_back(m);
    }
    const CoplanarityBatch::Lanes bothLanes[] = {CoplanarityBatch::Lanes::Two, CoplanarityBatch::Lanes::Widest};
    const uint32_t counts[] = {1u, 6u, 7u, CoplanarityBatch::kCapacity - 1, CoplanarityBatch::kCapacity};
    for (size_t run = 0; run < 2 * std::size(counts); ++run) {
        const CoplanarityBatch::Lanes lanes = bothLanes[run / std::size(counts)];
        const uint32_t count = counts[run % std::size(counts)];
        SCOPED_TRACE(count);
        SCOPED_TRACE(lanes == CoplanarityBatch::Lanes::Two ? "two lanes" : "widest lanes");
        for (size_t from = 0; from + count <= sets.size(); from += count) {
            CoplanarityBatch batch;
            for (uint32_t k = 0; k < count; ++k)
                batch.Add(sets[from + k].vStart, sets[from + k].vVelocity);
            EXPECT_EQ(batch.IsFull(), count == CoplanarityBatch::kCapacity);
            batch.Solve(1.00001, lanes);
            for (uint32_t k = 0; k < count; ++k) {
                MovingTriangle one = sets[from + k];
                one.SetCoplanarityCubic();
                MovingTriangle loaded = sets[from + k];
                batch.LoadCubic(k, loaded);
                const double mine[4] = {loaded.c3, loaded.c2, loaded.c1, loaded.c0};
                const double theirs[4] = {one.c3, one.c2, one.c1, one.c0};
                for (int j = 0; j < 4; ++j) {
                    // Equal bits: NaN equals NaN here.
                    EXPECT_EQ(std::memcmp(&mine[j], &theirs[j], sizeof(double)), 0) << from + k << " c" << 3 - j;
                }
                for (int j = 0; j < 6; ++j)
                    EXPECT_EQ(loaded.bSelector[j], one.bSelector[j]) << from + k;
                EXPECT_EQ(batch.KeepsSign(k), one.KeepsSignOn(1.00001)) << from + k;
            }
        }
    }
    // A bound that is not positive keeps no sign, as KeepsSignOn says.
    for (const CoplanarityBatch::Lanes lanes : bothLanes) {
        CoplanarityBatch batch;
        batch.Add(sets[1].vStart, sets[1].vVelocity);
        batch.Solve(0.0, lanes);
        EXPECT_FALSE(batch.KeepsSign(0));
    }
}

TEST(BarycentricInTriangle, WeightsAndRefusals)
{
    const vec3 a(0, 0, 0), b(2, 0, 0), c(0, 4, 0);
    float wb = -1.0f, wc = -1.0f;
    ASSERT_TRUE(BarycentricInTriangle(a, b, c, vec3(0.5f, 1.0f, 3.0f), wb, wc)); // projected along the normal
    EXPECT_NEAR(wb, 0.25f, 1e-6f);
    EXPECT_NEAR(wc, 0.25f, 1e-6f);
    EXPECT_TRUE(BarycentricInTriangle(a, b, c, b, wb, wc));
    EXPECT_NEAR(wb, 1.0f, 1e-6f);
    wb = wc = -1.0f;
    EXPECT_FALSE(BarycentricInTriangle(a, b, c, vec3(1.5f, 2.0f, 0.0f), wb, wc));
    EXPECT_FALSE(BarycentricInTriangle(a, a + vec3(5e-7f, 0, 0), c, a, wb, wc));
    EXPECT_FALSE(BarycentricInTriangle(a, b, vec3(4.0f, 0.001f, 0.0f), a, wb, wc));
    EXPECT_EQ(wb, -1.0f);
}

// Certified roots: a bracket counts only where P changes sign across it or
// comes within its bound width of zero. Real, double and everywhere-zero
// roots are found as before; brackets the monotone steps report without a
// root are not.
TEST(MovingTriangle, CertifiedRootsNeedAZeroInTheBracket)
{
    struct Case {
        const char* name;
        double c3, c2, c1, c0;
        bool plain, certified; // found without and with certification
        double root, near; // where the certified root lies, and how near
    };
    const Case cases[] = {
        {"linear", 0.0, 0.0, 1.0, -0.5, true, true, 0.5, 1e-6},
        {"two roots", 0.0, 1.0, -0.9, 0.14, true, true, 0.2, 1e-6},
        {"three roots", 1.0, -1.5, 0.59, -0.045, true, true, 0.1, 1e-6},
        {"decreasing", 0.0, 0.0, -4.0, 1.0, true, true, 0.25, 1e-6},
        {"double root", 0.0, 1.0, -1.0, 0.25, true, true, 0.5, 1e-3},
        {"zero polynomial", 0.0, 0.0, 0.0, 0.0, true, true, 0.0, 0.0},
        // −x³ + 4x + 0.125 rises from 0.125 on [0, 1]: the Newton bracket
        // of the whole interval collapses onto 0, where P is far from zero.
        {"rising, positive", -1.0, 0.0, 4.0, 0.125, true, false, 0, 0},
        {"rising, positive, tiny", -1e-3, 0.0, 4e-3, 1.25e-4, true, false, 0, 0},
        // The same falling towards 1 and staying negative.
        {"falling, negative", 1.0, 0.0, -4.0, -0.125, true, false, 0, 0},
        {"near touch", 0.0, 1.0, -1.0, 0.251, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovingTriangle m;
        m.SetCubic(c.c3, c.c2, c.c1, c.c0);
        m.fTolerance = 1e-6;
        float plain = -1.0f, certified = -1.0f;
        EXPECT_EQ(m.FindRoot(0.0, 1.0, plain), c.plain);
        m.certifiedRoots = true;
        ASSERT_EQ(m.FindRoot(0.0, 1.0, certified), c.certified);
        if (c.certified) {
            EXPECT_NEAR(certified, c.root, c.near + 1e-7);
            EXPECT_EQ(certified, plain) << "a real root is where it was";
        }
    }

    // Random cubics: a certified root keeps |P| within the bound the
    // continuous passes rely on, and wherever P changes sign on [0, 1] a
    // root is found no later than the first change.
    uint32_t state = 99u;
    auto next = [&]() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    };
    int found = 0;
    for (int i = 0; i < 3000; ++i) {
        const double scale = std::pow(10.0, 3.0 * next());
        MovingTriangle m;
        if (i % 2 == 0) {
            m.SetCubic(scale * next(), scale * next(), scale * next(), 0.2 * scale * next());
        } else {
            // Monotone with coefficients of both signs, mostly without a
            // root: where the monotone steps go wrong.
            const double sign = next() < 0.0 ? -1.0 : 1.0;
            m.SetCubic(-sign * scale, 0.3 * sign * scale * next(), sign * scale * (3.5 + next()),
                       sign * scale * 0.3 * next());
        }
        m.fTolerance = 1e-6;
        m.certifiedRoots = true;
        auto p = [&](double x) { return ((m.c3 * x + m.c2) * x + m.c1) * x + m.c0; };
        double change = 2.0;
        for (int k = 1; k <= 4000 && change > 1.0; ++k) {
            if (p((k - 1) / 4000.0) * p(k / 4000.0) < 0.0)
                change = k / 4000.0;
        }
        float root = -1.0f;
        const bool has = m.FindRoot(0.0, 1.0, root);
        if (change <= 1.0)
            ASSERT_TRUE(has) << i;
        if (!has)
            continue;
        ++found;
        EXPECT_LE(root, change + 1e-6) << i;
        const double bound = 7e-6 * (std::fabs(m.c3) + std::fabs(m.c2) + std::fabs(m.c1)) + 1e-14 * std::fabs(m.c0);
        EXPECT_LE(std::fabs(p(root)), bound) << i;
    }
    EXPECT_GT(found, 1000);
}
