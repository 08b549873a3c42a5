/*
 * Checks the contact forces of the cloth solver on a small scene of two triangles, with expected
 * values worked out by hand. Most tests place a proximity or crossing record in the solver, clear
 * the forces, run one force pass, and then read two results: the push on each vertex in arrRhs and
 * the contact springs added behind the solver's own extra springs. Records stay in the solver
 * between passes, while the contact springs are built anew by each pass. The last test follows
 * those springs into the system matrix.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "tests/Simulation/ContactFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// Multiplies the squared time step in the contact spring blocks and in form 0 of the intersection
// force.
constexpr float kFourNinths = 0.4444444f;

// A tolerance of 0 asks for exact equality, which the tests use for vertices that must receive no
// force at all.
void ExpectVecNear(const vec3& a, const vec3& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

float Tolerance(const vec3& v)
{
    // Grows with the length of the expected force, since float error does too, and the added 1
    // keeps it above zero when that force is zero.
    return 1e-5f * (1.0f + Vec3Length(v));
}

// Stiffness of a vertex-triangle proximity of vertex 3 against triangle 0.
float VertexStiffness(const DeforQuilvane& s)
{
    const DeforQuilvaneTriangle& own = s.arrSolverTriangle[1];
    const DeforQuilvaneTriangle& other = s.arrSolverTriangle[0];
    // Stiffness and rest area are summed over both triangles and not averaged, so swapping the two
    // sides gives the same value.
    return (own.fSuK + other.fSuK) * s.fSelfCollisionStiffness * (own.fRestArea + other.fRestArea);
}

} // namespace

// The push of a record by its flags: along the normal by the overlap, or back
// through an intersection by thickness + distance, or, across a layer order,
// back by 0.3 of the thickness.
TEST(ProximityForces, VertexTriangleDirectionRule)
{
    // The flags of one record and the push expected on vertex 3, given as a direction and a length
    // still to be multiplied by the contact stiffness.
    struct Case {
        const char* name;
        bool useLayer;
        int32_t vertexLayer;
        bool inIntersection;
        bool vertexOrder; // a stored vertex order between vertex 3 and corner 0
        vec3 normal;
        float distance;
        vec3 expectedDirection;
        float expectedMagnitude;
    };
    const vec3 up(0, 1, 0), down(0, -1, 0);
    // The thickness is 3 in every row. An overlap at distance 1 gives 3 - 1 = 2, distance 5 gives
    // 3 - 5 = -2 (a pull), an intersection gives 3 + 1 = 4 backwards, and a record against the
    // layer order gives 0.3 * 3 = 0.9. Where an order decides, the intersection flag has no say:
    // the higher layer with the flag set still gets 2.
    const Case cases[] = {
        {"overlap", false, 0, false, false, up, 1.0f, up, 2.0f},
        {"farther than thick", false, 0, false, false, up, 5.0f, up, -2.0f},
        {"in intersection", false, 0, true, false, up, 1.0f, down, 4.0f},
        {"equal layers use the intersection flag", true, 0, true, false, up, 1.0f, down, 4.0f},
        // Vertex above (higher layer): pushed up even when the record points down.
        {"higher layer, record against the triangle", true, 1, false, false, down, 1.0f, up, 0.9f},
        {"higher layer, record with the triangle", true, 1, true, false, up, 1.0f, up, 2.0f},
        // Vertex below (lower layer): its normal along the record flips it.
        {"lower layer, normal along the record", true, -1, false, false, up, 1.0f, down, 0.9f},
        {"stored order, record along it", true, 0, true, true, up, 1.0f, up, 2.0f},
        {"stored order, record against it", true, 0, false, true, down, 1.0f, up, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoTriangles f;
        DeforQuilvane& s = f.solver;
        s.bUseLayer = c.useLayer;
        s.arrInteractiveVertex[3].iLayer = c.vertexLayer;
        // With the same vertex layer, normal and intersection flag, the row without a stored order
        // expects a push of 4 downwards, and the row with one expects 2 upwards. The stored order
        // therefore goes before the flag.
        if (c.vertexOrder)
            s.mapVertexLayerOrder[{3, 0}] = 1; // vertex 3 above corner 0 of triangle 0
        f.AddVertexProximity(0.2f, 0.3f, 0.5f, c.normal, c.distance, 3.0f).bInIntersection = c.inIntersection;
        f.ZeroForces();
        s.ApplyProximityForces();
        const vec3 expected = c.expectedDirection * (c.expectedMagnitude * VertexStiffness(s));
        ExpectVecNear(s.arrRhs[3], expected, Tolerance(expected));
        // The corners take the opposite push split by the record's weights. These add up to 1, so
        // the forces on the vertex and the triangle cancel out.
        const float w[3] = {0.2f, 0.3f, 0.5f};
        for (int k = 0; k < 3; ++k)
            ExpectVecNear(s.arrRhs[k], expected * -w[k], Tolerance(expected));
        ExpectVecNear(s.arrRhs[4], vec3(0, 0, 0), 0.0f);
    }
}

TEST(ProximityForces, ContactSpringsPerCornerWithWeight)
{
    TwoTriangles f;
    DeforQuilvane& s = f.solver;
    // The contact uses the mean of the two frictions, (0.2 + 0.4) / 2 = 0.3, which is the mu
    // expected below.
    s.arrSolverTriangle[0].fFriction = 0.2f;
    s.arrSolverTriangle[1].fFriction = 0.4f;
    // A slanted normal gives the spring block entries off the diagonal, which an axis-aligned one
    // would leave at zero.
    const vec3 n = Vec3Normalized(vec3(0, 1, 1));
    f.AddVertexProximity(0.25f, 0.75f, 0.0f, n);
    f.ZeroForces();
    s.ApplyProximityForces();

    // The corner of weight 0 takes neither force nor spring.
    ExpectVecNear(s.arrRhs[2], vec3(0, 0, 0), 0.0f);
    const std::vector<DeforQuilvaneSpring> springs = f.ContactSprings();
    ASSERT_EQ(springs.size(), 2u);
    const float stiffness = VertexStiffness(s);
    const float h = s.fTimeStep, mu = 0.3f;
    const float w[2] = {0.25f, 0.75f};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(springs[k].iType, kSpringExtra);
        EXPECT_EQ(springs[k].uiVertexA, static_cast<uint32_t>(k));
        EXPECT_EQ(springs[k].uiVertexB, 3u);
        EXPECT_FLOAT_EQ(springs[k].fStiffness, w[k] * stiffness);
        EXPECT_FLOAT_EQ(springs[k].fRestLength, 3.0f); // the record's thickness
        // The block is e times a mix of two parts: 1 - mu along the normal and mu in all
        // directions. With mu = 0.3 the spring has the full e along the normal and 0.3 e across
        // it.
        const float e = h * h * kFourNinths * w[k] * stiffness;
        mat3 expected = Mat3OuterScaled(n, e * (1.0f - mu));
        Mat3AddDiagonal(expected, e * mu);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(springs[k].m3BlockS[i], expected[i], 1e-5f * e);
    }

    // A second record between the same pair reinforces its spring, and the
    // next pass starts from none.
    const mat3 before = s.arrExtraSpring[s.uiBaseExtraSpringCount].m3BlockS;
    // The record is unchanged, so the same springs come back with the same block. If the old ones
    // were not dropped first, the block would double or the count would grow.
    s.ApplyProximityForces();
    ASSERT_EQ(f.ContactSprings().size(), 2u);
    EXPECT_FLOAT_EQ(s.arrExtraSpring[s.uiBaseExtraSpringCount].m3BlockS[0], before[0]);
    f.AddVertexProximity(0.25f, 0.75f, 0.0f, n);
    s.ApplyProximityForces();
    ASSERT_EQ(f.ContactSprings().size(), 2u);
    EXPECT_NEAR(s.arrExtraSpring[s.uiBaseExtraSpringCount].m3BlockS[0], 2.0f * before[0], 1e-5f * before[0]);
}

TEST(ProximityForces, DisabledRecordsAddNothing)
{
    TwoTriangles f;
    DeforQuilvane& s = f.solver;
    // The Add helpers return the stored record by reference, so the flag is set in the solver and
    // not on a copy.
    f.AddVertexProximity(0.2f, 0.3f, 0.5f, vec3(0, 1, 0)).bEnabled = false;
    f.AddEdgeProximity(0.5f, 0.5f, vec3(0, 1, 0)).bEnabled = false;
    f.ZeroForces();
    s.ApplyProximityForces();
    for (const vec3& force : s.arrRhs)
        ExpectVecNear(force, vec3(0, 0, 0), 0.0f);
    EXPECT_TRUE(f.ContactSprings().empty());
}

TEST(ProximityForces, EdgeEdgeSharesByParameters)
{
    TwoTriangles f;
    DeforQuilvane& s = f.solver;
    s.bNonlinearSimulation = false;
    const float a = 0.25f, b = 0.5f;
    f.AddEdgeProximity(a, b, vec3(0, 1, 0), 1.0f, 3.0f);
    f.ZeroForces();
    s.ApplyProximityForces();
    const DeforQuilvaneTriangle& A = s.arrSolverTriangle[1];
    const DeforQuilvaneTriangle& B = s.arrSolverTriangle[0];
    const float stiffness = (A.fRestArea + B.fRestArea) * (A.fSuK + B.fSuK) * s.fSelfCollisionStiffness;
    // The factor 2 is the overlap, thickness 3 minus distance 1.
    const vec3 force = vec3(0, 1, 0) * (2.0f * stiffness);
    const float tol = Tolerance(force);
    // Each edge splits the force by its own parameter: a = 0.25 gives vertex 3 three quarters and
    // vertex 4 one quarter, and b = 0.5 gives vertices 0 and 1 half each, in the opposite
    // direction.
    ExpectVecNear(s.arrRhs[3], force * (1.0f - a), tol);
    ExpectVecNear(s.arrRhs[4], force * a, tol);
    ExpectVecNear(s.arrRhs[0], force * -(1.0f - b), tol);
    ExpectVecNear(s.arrRhs[1], force * -b, tol);
    const std::vector<DeforQuilvaneSpring> springs = f.ContactSprings();
    ASSERT_EQ(springs.size(), 4u);
    // Each end of one edge is tied to each end of the other, weighted by the product of their
    // shares: 0.375, 0.375, 0.125 and 0.125. These add up to 1, so the springs together have the
    // full contact stiffness.
    float total = 0.0f;
    for (const DeforQuilvaneSpring& spring : springs)
        total += spring.fStiffness;
    EXPECT_NEAR(total, stiffness, 1e-5f * stiffness);
    EXPECT_FLOAT_EQ(springs[0].fStiffness, (1.0f - a) * (1.0f - b) * stiffness); // 3 with 0
}

TEST(ProximityForces, IntersectionForcesAreBoundedAndSkippable)
{
    struct Case {
        int form;
        float strength;
        int32_t streak;
        bool skip;
        float expectedFactor; // of g, before the edge and corner weights
    };
    TwoTriangles probe;
    const float h = probe.solver.fTimeStep;
    // Comes to 6, so in form 0 a strength of 2 passes unchanged and 30 is cut to 6.
    const float cap0 = 2.0f * (1.5f + 1.5f); // twice the two half thicknesses
    // In form 1 the strength is multiplied by the streak, 5 * 3 = 15, and limited to 20. Only form
    // 0 carries the time step factor.
    const Case cases[] = {
        {1, 5.0f, 1, false, 5.0f},
        {1, 5.0f, 3, false, 15.0f}, // a lasting crossing pushes harder
        {1, 30.0f, 1, false, 20.0f}, // at most 20·g
        {0, 2.0f, 1, false, h * h * kFourNinths * 2.0f},
        {0, 30.0f, 1, false, h * h * kFourNinths * cap0}, // at most the thickness bound
        {1, 5.0f, 1, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << c.form << " strength " << c.strength << " skip " << c.skip);
        TwoTriangles f;
        DeforQuilvane& s = f.solver;
        TriangleEdgeIntersection crossing;
        crossing.uiEdge = f.Edge(3, 4);
        crossing.fWeight[0] = 0.2f;
        crossing.fWeight[1] = 0.3f;
        crossing.fWeight[2] = 0.5f;
        crossing.fEdgeParam = 0.25f;
        crossing.vDirection = vec3(0, 1, 0);
        crossing.fStrength = c.strength;
        s.arrInteractiveTriangle[0].arrIntersection.push_back(crossing);
        s.arrInteractiveTriangle[0].iIntersectionStreak = c.streak;
        // The path lists the crossing stored above, and its skip flag is what turns the crossing's
        // force and springs off in the last row.
        IntersectionPath path;
        path.push_back({0, 0});
        path.bSkip = c.skip;
        s.arrIntersectionPath.push_back(path);
        f.ZeroForces();
        s.ApplyIntersectionForces(c.form);

        const DeforQuilvaneTriangle& t = s.arrSolverTriangle[0];
        const DeforQuilvaneTriangle& o = s.arrSolverTriangle[1];
        const float g = s.fSelfCollisionStiffness * 2.0f * (t.fSuK + o.fSuK) * (o.fRestArea + t.fRestArea);
        const vec3 G = vec3(0, 1, 0) * (c.expectedFactor * g);
        const float tol = Tolerance(G) + 1e-6f;
        // The edge ends share the push by the edge parameter 0.25, as 0.75 and 0.25. Corner 2
        // takes the opposite push times its weight 0.5.
        ExpectVecNear(s.arrRhs[3], G * 0.75f, tol);
        ExpectVecNear(s.arrRhs[4], G * 0.25f, tol);
        ExpectVecNear(s.arrRhs[2], G * -0.5f, tol);
        // Two edge ends times three corners make six springs, and a skipped path adds none.
        EXPECT_EQ(f.ContactSprings().size(), c.skip ? 0u : 6u);
        // The streak counts passes with crossings; a triangle without any starts over.
        EXPECT_EQ(s.arrInteractiveTriangle[0].iIntersectionStreak, c.streak + 1);
        EXPECT_EQ(s.arrInteractiveTriangle[1].iIntersectionStreak, 1);
    }
}

TEST(ProximityForces, LayerSeamCapsAndDisablesItsProximities)
{
    TwoTriangles f;
    DeforQuilvane& s = f.solver;
    DeforQuilvaneSpring seam;
    // Joins corner 0 of the first triangle to vertex 3 of the second. The last argument, 0.5, is
    // the thickness to which records between the two sides are capped below.
    seam.Set(kSpringLayer, 0, 3, 500000.0f, 0.0001f, 0.5f);
    s.arrSpring.push_back(seam);
    // The solver keeps its spring count apart from the array, so adding a spring by hand means
    // raising both.
    s.uiSpringCount += 1;
    f.AddVertexProximity(0.2f, 0.3f, 0.5f, vec3(0, 1, 0), 1.0f, 3.0f); // 3 against a triangle with corner 0
    f.AddEdgeProximity(0.5f, 0.5f, vec3(0, 1, 0), 1.0f, 3.0f); // 3–4 against 0–1
    VertexTriangleProximity apart;
    // Uses the triangle that holds seam corner 0, so the record is spared only because its vertex
    // is not on the seam. One shared end is not enough.
    apart.uiTriangle = 0;
    apart.fThickness = 3.0f;
    s.arrInteractiveVertex[5].arrTriangleProximity.push_back(apart); // 5 is no end of the seam

    s.CapSeamProximities();
    EXPECT_FLOAT_EQ(s.arrInteractiveVertex[3].arrTriangleProximity[0].fThickness, 0.5f);
    EXPECT_FLOAT_EQ(s.arrInteractiveEdge[f.Edge(3, 4)].arrEdgeProximity[0].fThickness, 0.5f);
    EXPECT_FLOAT_EQ(s.arrInteractiveVertex[5].arrTriangleProximity[0].fThickness, 3.0f);

    s.DeactivateLayerSpringProximities();
    EXPECT_FALSE(s.arrInteractiveVertex[3].arrTriangleProximity[0].bEnabled);
    EXPECT_FALSE(s.arrInteractiveEdge[f.Edge(3, 4)].arrEdgeProximity[0].bEnabled);
    EXPECT_TRUE(s.arrInteractiveVertex[5].arrTriangleProximity[0].bEnabled);
}

// The contact springs enter the system: a proximity pass inside the build
// couples the two triangles in the matrix.
TEST(ProximityForces, ContactSpringsReachTheSystemMatrix)
{
    TwoTriangles f;
    DeforQuilvane& s = f.solver;
    // BuildSystem runs the vertex-triangle pass only while this switch is on.
    s.bVertexTriangleProximity = true;
    f.AddVertexProximity(0.2f, 0.3f, 0.5f, vec3(0, 1, 0));
    s.AssembleForces();
    s.PrepareSystem(false);
    s.BuildSystem(false, false, true);
    bool coupled = false;
    // Row 3 is searched for a block in column 0, a pair with one vertex in each triangle. Entry 4
    // is the middle of the 3x3 block, the y direction, which is the direction of the record's
    // normal.
    for (int32_t p = s.matContact.arrRowStart[3]; p < s.matContact.arrRowStart[4]; ++p)
        coupled = coupled || (s.matContact.arrColumn[p] == 0u && s.matContact.EntryBlock(p)[4] != 0.0f);
    EXPECT_TRUE(coupled);
    // Without the switch the record is left alone and the springs go.
    s.bVertexTriangleProximity = false;
    s.PrepareSystem(false);
    s.BuildSystem(false, false, true);
    EXPECT_TRUE(f.ContactSprings().empty());
}
