#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"

using namespace Quilvane;

namespace {

// One flat triangle of side 20 at rest, here of the given side: an
// equilateral triangle in the x–y plane.
struct OneTriangle {
    DeforQuilvane solver;
    explicit OneTriangle(float side)
    {
        const float xy[] = {0, 0, side, 0, side / 2, side * 0.8660254f};
        const uint32_t triangle[] = {0, 1, 2};
        EXPECT_TRUE(solver.SetupFromArrays(3, xy, 1, triangle, 0, 1));
    }
    float Side(uint32_t a, uint32_t b) const { return Vec3Length(solver.arrPosition[a] - solver.arrPosition[b]); }
};

} // namespace

TEST(StrainLimiting, NoPassOrNoStrainChangesNothing)
{
    OneTriangle stretched(24.0f);
    const std::vector<vec3> before = stretched.solver.arrPosition;
    stretched.solver.LimitStrain(0);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Vec3Length(stretched.solver.arrPosition[i] - before[i]), 0.0f);

    OneTriangle rest(20.0f);
    const std::vector<vec3> restBefore = rest.solver.arrPosition;
    rest.solver.LimitStrain(5);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_NEAR(Vec3Length(rest.solver.arrPosition[i] - restBefore[i]), 0.0f, 1e-4f) << i;
}

// Each pass moves a stretched triangle towards its rest shape.
TEST(StrainLimiting, StretchedTriangleContracts)
{
    OneTriangle f(24.0f);
    float side = f.Side(0, 1);
    for (int pass = 0; pass < 4; ++pass) {
        f.solver.LimitStrain(1);
        const float now = f.Side(0, 1);
        EXPECT_LT(now, side) << pass;
        EXPECT_GT(now, 20.0f - 1e-3f) << pass;
        side = now;
    }
    f.solver.LimitStrain(200);
    EXPECT_NEAR(f.Side(0, 1), 20.0f, 0.2f);
    EXPECT_NEAR(f.Side(1, 2), 20.0f, 0.2f);
    EXPECT_NEAR(f.Side(2, 0), 20.0f, 0.2f);
}

// Stuck and fixed vertices never move; their neighbours are corrected.
TEST(StrainLimiting, StuckAndFixedVerticesStay)
{
    for (const int32_t state : {kVertexStuck, kVertexFixed}) {
        OneTriangle f(24.0f);
        f.solver.arrVertexState[0] = state;
        const vec3 held = f.solver.arrPosition[0], other = f.solver.arrPosition[1];
        f.solver.LimitStrain(5);
        EXPECT_EQ(f.solver.arrPosition[0].x, held.x) << state;
        EXPECT_EQ(f.solver.arrPosition[0].y, held.y) << state;
        EXPECT_NE(f.solver.arrPosition[1].x, other.x) << state;
    }
}

// A sliding vertex is kept on its side of the plane through its start; one
// pulled away from the plane loses its contact on the last pass only.
TEST(StrainLimiting, SlidingVerticesAndTheirPlanes)
{
    // Vertex 1 is pulled towards −x (towards the others) by the contraction.
    for (const int passes : {1, 3}) {
        OneTriangle f(24.0f);
        DeforQuilvane& s = f.solver;
        s.arrVertexState[1] = kVertexSliding;
        s.arrConstraintDirection[1] = vec3(1.0f, 0.0f, 0.0f); // the pull goes into its plane
        const vec3 start = s.arrPosition[1];
        s.LimitStrain(passes);
        EXPECT_NEAR(s.arrPosition[1].x, start.x, 1e-5f) << passes; // ends on the plane
        EXPECT_GT(s.arrPosition[1].y, start.y) << passes; // and slides in it
        EXPECT_EQ(s.arrVertexState[1], kVertexSliding) << passes;
    }
    OneTriangle f(24.0f);
    DeforQuilvane& s = f.solver;
    s.arrVertexState[1] = kVertexSliding;
    s.arrConstraintDirection[1] = vec3(-1.0f, 0.0f, 0.0f); // the pull leaves its plane
    s.LimitStrain(3);
    EXPECT_EQ(s.arrVertexState[1], kVertexFree);
    EXPECT_EQ(s.arrSolverVertex[1].pContactMesh, nullptr);
}

// A vertex held on a polyline is corrected only along its line.
TEST(StrainLimiting, PolylineVertexMovesAlongItsLine)
{
    OneTriangle f(24.0f);
    DeforQuilvane& s = f.solver;
    s.arrVertexState[1] = kVertexOnPolyline;
    s.arrConstraintDirection[1] = vec3(0.0f, 1.0f, 0.0f);
    const vec3 start = s.arrPosition[1];
    s.LimitStrain(5);
    EXPECT_EQ(s.arrPosition[1].x, start.x);
    EXPECT_GT(s.arrPosition[1].y, start.y);
}

// A direction without stiffness has no finite compliance: it is left free
// instead of spreading NaN; the stiff directions are still held.
TEST(StrainLimiting, DirectionWithoutStiffnessIsLeftFree)
{
    OneTriangle f(24.0f);
    DeforQuilvane& s = f.solver;
    s.arrSolverTriangle[0].fHK = 0.0f;
    s.LimitStrain(5);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(s.arrPosition[i].x)) << i;
        EXPECT_TRUE(std::isfinite(s.arrPosition[i].y)) << i;
    }
    EXPECT_LT(f.Side(0, 1), 24.0f);
}
