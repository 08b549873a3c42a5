/*
 * Tests how the cloth solver handles proximities and solid contacts, on the small two-triangle
 * cloth of the shared fixture. A test builds a fresh fixture, writes positions, velocities, states
 * or contact lists straight into the solver's arrays, runs one phase and reads the same arrays
 * back. Because the phases communicate through those arrays, what is written before the call is
 * the real input, and the order of the writes matters. The last test runs whole steps instead, to
 * check that a step with a non-finite position is refused and rolled back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/BoundingTriangle.h"
#include "Simulation/DeforQuilvane.h"
#include "support/WarningCapture.h"
#include "tests/Simulation/ContactFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// Compares without tolerance, for boxes that two code paths must compute identically. A NaN
// component makes the result false, even for a vector compared with itself.
bool Vec3Equal(const vec3& a, const vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Writes one value to every triangle, so the expected numbers do not depend on which triangle's
// friction a contact reads.
void SetFriction(DeforQuilvane& s, float friction)
{
    for (DeforQuilvaneTriangle& t : s.arrSolverTriangle)
        t.fFriction = friction;
}

// Puts a vertex in contact by hand, without a collision pass. State, direction and mesh are set
// together so that the vertex looks like one the solid response has handled.
void Touch(DeforQuilvane& s, uint32_t v, const vec3& direction)
{
    s.arrVertexState[v] = kVertexSliding;
    s.arrConstraintDirection[v] = direction;
    // The solver is itself a Mesh, so it serves as a non-null contact mesh without a collider
    // being added.
    s.arrSolverVertex[v].pContactMesh = static_cast<Mesh*>(&s);
}

// Sets only the normal and stores it as given, without normalising, so callers may pass vectors
// such as (1, 1, 0).
VertexSolidTriangleCollision SolidContact(const vec3& normal)
{
    VertexSolidTriangleCollision c;
    c.vNormal = normal;
    return c;
}

// A ground whose surface points are not numbers, as a broken collider might
// give them.
class BrokenGround : public BoundingTriangle {
public:
    // The plane itself is valid, at y = -5 facing up; only the surface point query returns NaN.
    BrokenGround() : BoundingTriangle(vec3(0, -5, 0), vec3(0, 1, 0)) {}
    vec3 GetSurfacePoint(uint32_t, float, float, float, float) const override
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return vec3(nan, nan, nan);
    }
};

} // namespace

// Vertex 3 moves towards triangle 0 (weights 0.6, 0.2, 0.2, normal +y);
// all masses are equal, so each side takes half of the correction.
TEST(ProximityVelocityResponse, VertexTriangleTable)
{
    struct Case {
        const char* name;
        vec3 velocity;
        float friction;
        bool enabled;
        float heavyVertex; // mass factor of vertex 3
        vec3 expectedVertex;
        // Velocity for a corner of weight 1. The loop scales it by the corner's weight, so -5
        // means -3, -1 and -1 for weights 0.6, 0.2 and 0.2.
        float expectedCornerYPerWeight;
        float expectedCornerXPerWeight;
    };
    // What the vertex gains, the corners lose in total. With friction 0.4 its x falls from 5 to 4
    // while the corners gain 0.6, 0.2 and 0.2. A vertex 1e6 times heavier changes by only about
    // 1e-5, below the tolerance, so the corners take the full -10. Friction acts only on approach:
    // the separating and sliding cases keep x = 5.
    const Case cases[] = {
        {"approaching, no friction", vec3(5, -10, 0), 0.0f, true, 1.0f, vec3(5, -5, 0), -5.0f, 0.0f},
        {"approaching with friction", vec3(5, -10, 0), 0.4f, true, 1.0f, vec3(4, -5, 0), -5.0f, 1.0f},
        {"separating", vec3(5, 10, 0), 0.4f, true, 1.0f, vec3(5, 10, 0), 0.0f, 0.0f},
        {"sliding along", vec3(5, 0, 0), 0.4f, true, 1.0f, vec3(5, 0, 0), 0.0f, 0.0f},
        {"disabled", vec3(5, -10, 0), 0.0f, false, 1.0f, vec3(5, -10, 0), 0.0f, 0.0f},
        {"heavy vertex", vec3(0, -10, 0), 0.0f, true, 1e6f, vec3(0, -10, 0), -10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoTriangles f;
        DeforQuilvane& s = f.solver;
        SetFriction(s, c.friction);
        s.arrMass[3] *= c.heavyVertex;
        s.arrVelocity[3] = c.velocity;
        // The fixture returns the stored record by reference, so the flag can be changed in place.
        // A disabled record stays listed but must have no effect.
        f.AddVertexProximity(0.6f, 0.2f, 0.2f, vec3(0, 1, 0)).bEnabled = c.enabled;
        s.ApplyProximityVelocityResponse();
        EXPECT_NEAR(s.arrVelocity[3].x, c.expectedVertex.x, 1e-4f);
        EXPECT_NEAR(s.arrVelocity[3].y, c.expectedVertex.y, 1e-4f);
        const float w[3] = {0.6f, 0.2f, 0.2f};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(s.arrVelocity[k].y, c.expectedCornerYPerWeight * w[k], 1e-4f) << k;
            EXPECT_NEAR(s.arrVelocity[k].x, c.expectedCornerXPerWeight * w[k], 1e-4f) << k;
        }
    }
}

// Edge 3–4 falls at 10 onto edge 0–1, midpoint to midpoint. Each side takes 5, scaled by the
// weight 0.5 of each end, which gives -10 + 2.5 = -7.5 above and -2.5 below. Vertex 2 is on
// neither edge and stays at rest.
TEST(ProximityVelocityResponse, EdgeEdgeSharesByMass)
{
    TwoTriangles f;
    DeforQuilvane& s = f.solver;
    SetFriction(s, 0.0f);
    s.arrVelocity[3] = s.arrVelocity[4] = vec3(0, -10, 0);
    f.AddEdgeProximity(0.5f, 0.5f, vec3(0, 1, 0));
    s.ApplyProximityVelocityResponse();
    EXPECT_NEAR(s.arrVelocity[3].y, -7.5f, 1e-5f);
    EXPECT_NEAR(s.arrVelocity[4].y, -7.5f, 1e-5f);
    EXPECT_NEAR(s.arrVelocity[0].y, -2.5f, 1e-5f);
    EXPECT_NEAR(s.arrVelocity[1].y, -2.5f, 1e-5f);
    EXPECT_FLOAT_EQ(s.arrVelocity[2].y, 0.0f);
}

TEST(SolverContacts, EffectiveMassesFollowTheState)
{
    TwoTriangles f;
    DeforQuilvane& s = f.solver;
    // The last entry is the bare value 3, which must weigh the same as a free vertex.
    const int32_t states[6] = {kVertexFree, kVertexSliding, kVertexOnPolyline, kVertexStuck, kVertexFixed, 3};
    const double factors[6] = {1.0, 1e9, 1e9, 1e13, 1e17, 1.0};
    for (uint32_t i = 0; i < 6; ++i)
        s.arrVertexState[i] = states[i];
    s.UpdateEffectiveMasses();
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(s.arrEffectiveMass[i], static_cast<float>(s.arrMass[i] * factors[i])) << i;
}

TEST(SolverContacts, ClearContactListsKeepsExcludedVertices)
{
    // The lists must be cleared in the same way with and without the boxes; the box comparison
    // runs only when they were requested.
    for (bool sweptBoxes : {false, true}) {
        SCOPED_TRACE(sweptBoxes);
        TwoTriangles f;
        DeforQuilvane& s = f.solver;
        for (uint32_t i : {3u, 4u})
            s.arrInteractiveVertex[i].arrSolidContact.push_back(SolidContact(vec3(0, 1, 0)));
        // The stuck state is what excludes vertex 4: its contact list survives the call, while
        // that of the free vertex 3 is emptied.
        s.arrVertexState[4] = kVertexStuck;
        s.arrInteractiveTriangle[1].arrSolidVertexContact.push_back(SolidContact(vec3(0, 1, 0)));
        for (uint32_t i = 0; i < s.uiVertexCount; ++i) {
            // Motion and thickness differ from vertex to vertex, so a box built from the wrong
            // vertex or thickness shows up in the comparison.
            s.arrPreviousPosition[i] = s.arrPosition[i] + vec3(0.5f * i, -1.0f, 0.25f);
            s.arrInteractiveVertex[i].fThickness = 0.1f * (i + 1);
        }
        s.arrInteractiveTriangle[0].fThickness = 0.7f;
        s.ClearContactLists(sweptBoxes);
        EXPECT_TRUE(s.arrInteractiveVertex[3].arrSolidContact.empty());
        EXPECT_EQ(s.arrInteractiveVertex[4].arrSolidContact.size(), 1u);
        EXPECT_TRUE(s.arrInteractiveTriangle[1].arrSolidVertexContact.empty());
        if (!sweptBoxes)
            continue;
        // The same walk gives the boxes the solid pass's box builders give.
        std::vector<vec3> boxes;
        // The boxes are copied now because the builders called below write to the same fields.
        for (const InteractiveVertex& v : s.arrInteractiveVertex)
            boxes.insert(boxes.end(), {v.vBoxMin, v.vBoxMax});
        for (uint32_t t = 0; t < s.uiTriangleCount; ++t)
            boxes.insert(boxes.end(), {s.arrInteractiveTriangle[t].vBoxMin, s.arrInteractiveTriangle[t].vBoxMax});
        s.ComputeThickSweptVertexBoxes(s.uiInteractiveVertexCount, 0.3f);
        s.ComputeThickSweptTriangleBoxes(s.uiInteractiveTriangleCount, 0.3f);
        // One counter runs through both loops, so they must read in the order of saving: vertices
        // before triangles, minimum before maximum.
        size_t k = 0;
        for (const InteractiveVertex& v : s.arrInteractiveVertex) {
            EXPECT_TRUE(Vec3Equal(boxes[k++], v.vBoxMin));
            EXPECT_TRUE(Vec3Equal(boxes[k++], v.vBoxMax));
        }
        for (uint32_t t = 0; t < s.uiTriangleCount; ++t) {
            EXPECT_TRUE(Vec3Equal(boxes[k++], s.arrInteractiveTriangle[t].vBoxMin)) << t;
            EXPECT_TRUE(Vec3Equal(boxes[k++], s.arrInteractiveTriangle[t].vBoxMax)) << t;
        }
    }
}

TEST(SolverContacts, ConflictFlagsAndSkippedPaths)
{
    struct Case {
        const char* name;
        bool cornersTouch; // the corners of triangle 0 lie on a solid facing +y
        vec3 edgeEndContact; // contact direction of vertex 3 (zero: none)
        bool cornerSqueezed; // corner 1 has two opposing solid contacts
        bool expectedSkip;
    };
    // A path is skipped when the crossing edge and the triangle have opposing contacts, as with -y
    // against +y, or when a corner is squeezed. An edge contact alone is not enough: without
    // contacts on the triangle there is nothing to oppose it.
    const Case cases[] = {
        {"consistent contacts", true, vec3(0, 1, 0), false, false},
        {"crossing edge pressed against the triangle's contacts", true, vec3(0, -1, 0), false, true},
        {"triangle without contacts", false, vec3(0, -1, 0), false, false},
        {"squeezed corner", false, vec3(0, 0, 0), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoTriangles f;
        DeforQuilvane& s = f.solver;
        if (c.cornersTouch) {
            for (uint32_t k = 0; k < 3; ++k)
                Touch(s, k, vec3(0, 1, 0));
        }
        if (Vec3Length(c.edgeEndContact) > 0.0f)
            Touch(s, 3, c.edgeEndContact);
        s.arrInteractiveVertex[1].arrSolidContact.push_back(SolidContact(vec3(0, 1, 0)));
        // Corner 1 has two different normals in the unsqueezed cases too. (0, 1, 0) and (1, 1, 0)
        // are 45 degrees apart, which must not count as a conflict.
        s.arrInteractiveVertex[1].arrSolidContact.push_back(
            SolidContact(c.cornerSqueezed ? vec3(0, -1, 0) : vec3(1, 1, 0)));
        TriangleEdgeIntersection crossing;
        crossing.uiEdge = f.Edge(3, 4);
        s.arrInteractiveTriangle[0].arrIntersection.push_back(crossing);
        IntersectionPath path;
        path.push_back({0, 0});
        path.bSkip = true; // recomputed, not kept from before
        s.arrIntersectionPath.push_back(path);
        // A flag an earlier step left the other way is replaced.
        s.arrInteractiveVertex[1].bContactConflict = !c.cornerSqueezed;
        // In the squeezed case the corner's flag starts false and no corner has a contact state,
        // so a path check that relied on the old flag would miss the skip.
        s.CheckContactNormalConsistency();
        EXPECT_EQ(s.arrInteractiveVertex[1].bContactConflict, c.cornerSqueezed);
        EXPECT_EQ(s.arrIntersectionPath[0].bSkip, c.expectedSkip);
    }
}

// Vertex 3 ends below a ground 5 mm under the cloth: it is put back at its
// collision offset above it, slides on it and loses its downward speed; a
// fixed vertex below the ground is left alone.
TEST(SolverContacts, SolidResponseOnTheGround)
{
    BoundingTriangle ground(vec3(0, -5, 0), vec3(0, 1, 0));
    for (const bool handling : {true, false}) {
        SCOPED_TRACE(handling);
        TwoTriangles f;
        DeforQuilvane& s = f.solver;
        s.AddCollider(&ground);
        s.bSolidTriangleToClothVertexCollisionHandling = handling;
        // Copied before vertex 3 is moved, so its path runs from the cloth down through the
        // ground. Copying afterwards would leave no motion.
        s.arrPreviousPosition = s.arrPosition;
        s.arrPosition[3] = vec3(2, -6, 2);
        s.arrVelocity[3] = vec3(3, -100, 0);
        s.arrPosition[0] = vec3(0, -6, 0);
        s.SetVertexState(0, kVertexFixed);
        s.RespondToSolidCollisions();
        if (handling) {
            EXPECT_EQ(s.arrVertexState[3], kVertexSliding);
            EXPECT_EQ(s.arrSolverVertex[3].pContactMesh, &ground);
            // The offset is the vertex's own thickness, measured up from the plane at y = -5.
            // Below, the downward speed is gone while the sideways speed of 3 is kept.
            EXPECT_NEAR(s.arrPosition[3].y, -5.0f + s.arrInteractiveVertex[3].fThickness, 1e-4f);
            EXPECT_NEAR(s.arrPosition[3].x, 2.0f, 1e-4f);
            EXPECT_NEAR(s.arrVelocity[3].y, 0.0f, 1e-4f);
            EXPECT_NEAR(s.arrVelocity[3].x, 3.0f, 1e-4f);
            EXPECT_NEAR(s.arrConstraintDirection[3].y, 1.0f, 1e-6f);
        } else {
            EXPECT_EQ(s.arrVertexState[3], kVertexFree);
            EXPECT_FLOAT_EQ(s.arrPosition[3].y, -6.0f);
        }
        EXPECT_EQ(s.arrVertexState[0], kVertexFixed);
        EXPECT_FLOAT_EQ(s.arrPosition[0].y, -6.0f);
        EXPECT_EQ(s.arrVertexState[1], kVertexFree);
    }
}

TEST(SolverContacts, RefreshSetsStatesWithoutMoving)
{
    BoundingTriangle ground(vec3(0, -5, 0), vec3(0, 1, 0));
    TwoTriangles f;
    DeforQuilvane& s = f.solver;
    s.AddCollider(&ground);
    // Current and previous positions are equal, so the contact must be found from the position
    // alone, without any motion through the ground.
    s.arrPosition[3] = s.arrPreviousPosition[3] = vec3(2, -6, 2);
    s.arrPosition[4] = s.arrPreviousPosition[4] = vec3(2, -6, 12);
    // Vertex 4 is as deep as vertex 3, but its polyline state must not be replaced by sliding.
    s.arrVertexState[4] = kVertexOnPolyline;
    Touch(s, 5, vec3(0, 1, 0)); // lifted off the ground: its contact goes
    s.RefreshSolidContacts();
    EXPECT_EQ(s.arrVertexState[3], kVertexSliding);
    EXPECT_EQ(s.arrSolverVertex[3].pContactMesh, &ground);
    EXPECT_FLOAT_EQ(s.arrPosition[3].y, -6.0f);
    EXPECT_EQ(s.arrVertexState[4], kVertexOnPolyline);
    EXPECT_EQ(s.arrVertexState[5], kVertexFree);
    EXPECT_EQ(s.arrSolverVertex[5].pContactMesh, nullptr);
}

TEST(SolverContacts, RayHitsEdge)
{
    struct Case {
        const char* name;
        vec3 origin, direction;
        bool hit;
        float s, u;
    };
    // The results are the distance along the ray and the distance along the edge from its first
    // end, not a fraction: the middle of the edge of length 10 gives 5. A hit slightly past the
    // end is accepted and reported unclamped, as 10.05.
    const Case cases[] = {
        {"across the middle", vec3(0, 5, 5), vec3(0, -1, 0), true, 5.0f, 5.0f},
        {"0.05 beyond the end", vec3(0, 5, 10.05f), vec3(0, -1, 0), true, 5.0f, 10.05f},
        {"0.2 beyond the end", vec3(0, 5, 10.2f), vec3(0, -1, 0), false, 0, 0},
        {"parallel", vec3(0, 5, 0), vec3(0, 0, 1), false, 0, 0},
        {"behind the origin", vec3(0, -5, 5), vec3(0, -1, 0), false, 0, 0},
    };
    TwoTriangles f;
    const uint32_t edge = f.Edge(0, 1); // (0, 0, 0) to (0, 0, 10)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker -7 shows that a miss leaves both outputs untouched.
        float out[2] = {-7.0f, -7.0f};
        EXPECT_EQ(f.solver.RayHitsEdge(edge, c.origin, c.direction, out), c.hit);
        EXPECT_NEAR(out[0], c.hit ? c.s : -7.0f, 1e-4f);
        EXPECT_NEAR(out[1], c.hit ? c.u : -7.0f, 1e-4f);
    }
}

// A phase that leaves a position that is not a number stops the step: the
// cloth keeps the state it had before the step, and the log says why.
TEST(SolverContacts, NonFinitePositionStopsTheStep)
{
    BrokenGround ground;
    TwoTriangles f;
    DeforQuilvane& s = f.solver;
    s.AddCollider(&ground);
    s.arrPosition[3] = s.arrPreviousPosition[3] = vec3(2, -4, 2); // within reach of the ground
    s.arrVelocity[3] = vec3(0, -50, 0);
    // Differs from the current velocity, so restoring one array from the other would be noticed.
    s.arrPrevVelocity[3] = vec3(0, -40, 0);
    const std::vector<vec3> positions = s.arrPosition, velocities = s.arrVelocity;
    const std::vector<int32_t> states = s.arrVertexState;
    QuilvanixTest::WarningCapture log;
    s.Step(2, false, nullptr, nullptr);
    EXPECT_TRUE(s.bStepRefused);
    EXPECT_TRUE(log.Contains("non-finite position after the solid collision response"));
    // Every vertex is compared, since the whole cloth must be restored and not just the vertex
    // that met the ground.
    for (uint32_t i = 0; i < s.uiVertexCount; ++i) {
        EXPECT_FLOAT_EQ(s.arrPosition[i].y, positions[i].y) << i;
        EXPECT_FLOAT_EQ(s.arrVelocity[i].y, velocities[i].y) << i;
        EXPECT_EQ(s.arrVertexState[i], states[i]) << i;
    }
    EXPECT_FLOAT_EQ(s.arrPrevVelocity[3].y, -40.0f);

    // Without the broken collider the same cloth steps on.
    s.RemoveCollider(&ground);
    s.Step(2, false, nullptr, nullptr);
    // A step that completes also clears the refusal left by the one before.
    EXPECT_FALSE(s.bStepRefused);
    EXPECT_LT(s.arrPosition[3].y, -4.0f);

    // A position that is not finite before the step is refused as it is.
    log.Clear();
    // The log was cleared first, so the message expected below can only come from this step.
    s.arrPosition[4].x = std::numeric_limits<float>::infinity();
    const std::vector<vec3> before = s.arrPosition;
    s.Step(2, false, nullptr, nullptr);
    EXPECT_TRUE(s.bStepRefused);
    EXPECT_TRUE(log.Contains("vertex 4 has a non-finite position at the start of the step"));
    EXPECT_FLOAT_EQ(s.arrPosition[3].y, before[3].y);
}
