#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "tests/Simulation/ContactFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

// Vertex 3 falls from 1 mm above triangle 0 to 1 mm below it during the
// step, meeting it halfway at weights (0.6, 0.2, 0.2).
struct FallThrough : TwoTriangles {
    FallThrough()
    {
        solver.arrPreviousPosition = solver.arrPosition;
        solver.arrPosition[3] = vec3(2, -1, 2);
        solver.arrVelocity[3] = vec3(0, -40, 0);
        VertexTriangleCollision& c = solver.arrInteractiveVertex[3].collision;
        c.uiTriangle = 0;
        c.fWeight[0] = 0.6f;
        c.fWeight[1] = 0.2f;
        c.fWeight[2] = 0.2f;
        c.fTime = 0.5f;
        c.vNormal = vec3(0, 1, 0);
        c.bFrontSide = true;
    }
};

} // namespace

// Equal masses share the impact evenly: the triangle takes half of the
// vertex's motion past the meeting point, the vertex ends 0.05 mm above
// its point of the triangle's plane and the corners 0.05·w below it.
TEST(ImpactResponse, VertexTriangleMeetsHalfwayAndParts)
{
    FallThrough f;
    DeforQuilvane& s = f.solver;
    ASSERT_FLOAT_EQ(s.arrMass[3], s.arrMass[0]);
    s.ResolveImpacts();
    EXPECT_NEAR(s.arrPosition[3].y, -0.45f, 1e-5f);
    EXPECT_NEAR(s.arrPosition[3].x, 2.0f, 1e-5f);
    const float w[3] = {0.6f, 0.2f, 0.2f};
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(s.arrPosition[k].y, -0.5f - 0.05f * w[k], 1e-5f) << k;
    // The vertex ends on the front of the triangle.
    const vec3 onTriangle = s.arrPosition[0] * w[0] + s.arrPosition[1] * w[1] + s.arrPosition[2] * w[2];
    EXPECT_GT(s.arrPosition[3].y, onTriangle.y);
    // Without proximity forces the approaching normal velocity is shared out.
    EXPECT_NEAR(s.arrVelocity[3].y, -20.0f, 1e-4f);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(s.arrVelocity[k].y, -20.0f * w[k], 1e-4f) << k;
    EXPECT_FLOAT_EQ(s.arrSolverVertex[3].fImpactTime, 0.5f);
    EXPECT_FLOAT_EQ(s.arrSolverVertex[4].fImpactTime, 3.4028235e38f);
}

TEST(ImpactResponse, ProximityForcesKeepTheVelocities)
{
    FallThrough f;
    DeforQuilvane& s = f.solver;
    s.bVertexTriangleProximity = true;
    s.ResolveImpacts();
    EXPECT_NEAR(s.arrPosition[3].y, -0.45f, 1e-5f);
    EXPECT_FLOAT_EQ(s.arrVelocity[3].y, -40.0f);
    EXPECT_FLOAT_EQ(s.arrVelocity[0].y, 0.0f);
}

TEST(ImpactResponse, RecordsThatChangeNothing)
{
    struct Case {
        const char* name;
        float time;
        bool covered;
    };
    for (const Case& c : {Case{"no impact", kNoImpactTime, false}, Case{"covered by a proximity", 0.5f, true}}) {
        SCOPED_TRACE(c.name);
        FallThrough f;
        DeforQuilvane& s = f.solver;
        s.arrInteractiveVertex[3].collision.fTime = c.time;
        s.arrInteractiveVertex[3].collision.bCovered = c.covered;
        const std::vector<vec3> positions = s.arrPosition, velocities = s.arrVelocity;
        s.ResolveImpacts();
        for (uint32_t i = 0; i < s.uiVertexCount; ++i) {
            EXPECT_FLOAT_EQ(s.arrPosition[i].y, positions[i].y) << i;
            EXPECT_FLOAT_EQ(s.arrVelocity[i].y, velocities[i].y) << i;
        }
    }
}

// Fixed corners never move; their huge impact mass leaves the whole
// correction to the vertex, which ends 0.1 mm above them.
TEST(ImpactResponse, FixedTriangleTakesNothing)
{
    FallThrough f;
    DeforQuilvane& s = f.solver;
    for (uint32_t k = 0; k < 3; ++k)
        s.arrVertexState[k] = kVertexFixed;
    s.ResolveImpacts();
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(s.arrPosition[k].y, 0.0f) << k;
        EXPECT_EQ(s.arrVertexState[k], kVertexFixed) << k;
    }
    EXPECT_NEAR(s.arrPosition[3].y, 0.1f, 1e-5f);
    EXPECT_NEAR(s.arrVelocity[3].y, 0.0f, 1e-3f);
}

// A degenerate triangle parts along (1, 0, 0), turned round for a vertex
// that hits its back.
TEST(ImpactResponse, DegenerateTriangleUsesTheXAxis)
{
    for (const bool front : {true, false}) {
        SCOPED_TRACE(front);
        FallThrough f;
        DeforQuilvane& s = f.solver;
        s.arrPosition[2] = s.arrPreviousPosition[2] = vec3(0, 0, 5); // on the line of corners 0 and 1
        s.arrInteractiveVertex[3].collision.bFrontSide = front;
        s.ResolveImpacts();
        const float w[3] = {0.6f, 0.2f, 0.2f};
        // The corners moved by −0.05·w along the parting direction, the vertex by +0.05.
        float cornerX = 0.0f;
        for (int k = 0; k < 3; ++k)
            cornerX += w[k] * (s.arrPosition[k].x + (front ? 0.05f : -0.05f) * w[k]);
        EXPECT_NEAR(s.arrPosition[3].x, cornerX + (front ? 0.05f : -0.05f), 1e-5f);
    }
}

TEST(ImpactResponse, ContradictedContactsAreReleased)
{
    struct Case {
        const char* name;
        uint32_t vertex;
        int32_t state;
        vec3 contactNormal;
        bool released;
    };
    const Case cases[] = {
        {"vertex sliding along the impact normal", 3, kVertexSliding, vec3(0, 1, 0), true},
        {"vertex sliding against the impact normal", 3, kVertexSliding, vec3(0, -1, 0), false},
        {"fixed vertex", 3, kVertexFixed, vec3(0, 1, 0), false},
        {"triangle corner along the impact normal", 1, kVertexSliding, vec3(0, 1, 0), true},
        {"stuck triangle corner", 1, kVertexStuck, vec3(0, 1, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FallThrough f;
        DeforQuilvane& s = f.solver;
        // Only the release is looked at: the impacts themselves are covered.
        s.arrInteractiveVertex[3].collision.bCovered = true;
        TriangleVertexCollision& hit = s.arrInteractiveTriangle[0].collision;
        hit.fTime = 0.5f;
        hit.vNormal = vec3(0, 1, 0);
        s.arrVertexState[c.vertex] = c.state;
        s.arrConstraintDirection[c.vertex] = c.contactNormal;
        s.arrSolverVertex[c.vertex].pContactMesh = static_cast<Mesh*>(&s);
        s.arrVertexState[2] = kVertexFixed; // another corner of the triangle, never released
        s.ResolveImpacts();
        EXPECT_EQ(s.arrVertexState[c.vertex], c.released ? kVertexFree : c.state);
        EXPECT_EQ(s.arrSolverVertex[c.vertex].pContactMesh == nullptr, c.released);
        EXPECT_EQ(s.arrVertexState[2], kVertexFixed);
    }
}

// Edge 3–4 falls through edge 0–1: both end 0.1 mm apart along the normal,
// moved together by the mass-weighted normal motion after the meeting.
TEST(ImpactResponse, EdgeEdgeRewindsAndParts)
{
    for (const bool proximity : {false, true}) {
        SCOPED_TRACE(proximity);
        TwoTriangles f;
        DeforQuilvane& s = f.solver;
        s.bEdgeEdgeProximity = proximity;
        s.arrPreviousPosition = s.arrPosition;
        s.arrPosition[3].y = s.arrPosition[4].y = -1.0f;
        s.arrVelocity[3] = s.arrVelocity[4] = vec3(0, -40, 0);
        const float a = 0.25f, b = 0.5f;
        EdgeEdgeCollision& c = s.arrInteractiveEdge[f.Edge(3, 4)].collision;
        c.uiEdge = f.Edge(0, 1);
        c.fParam0 = a;
        c.fParam1 = b;
        c.fTime = 0.5f;
        c.vNormal = vec3(0, 1, 0);
        s.ResolveImpacts();

        // Mean displacement of the four (equal masses): (0, −1, 0); half of
        // the step remains after the meeting.
        EXPECT_NEAR(s.arrPosition[3].y, -0.5f + 0.05f * (1.0f - a), 1e-5f);
        EXPECT_NEAR(s.arrPosition[4].y, -0.5f + 0.05f * a, 1e-5f);
        EXPECT_NEAR(s.arrPosition[0].y, -0.5f - 0.05f * (1.0f - b), 1e-5f);
        EXPECT_NEAR(s.arrPosition[1].y, -0.5f - 0.05f * b, 1e-5f);
        const float own = (1.0f - a) * s.arrPosition[3].y + a * s.arrPosition[4].y;
        const float other = (1.0f - b) * s.arrPosition[0].y + b * s.arrPosition[1].y;
        EXPECT_GT(own, other);
        EXPECT_FLOAT_EQ(s.arrPosition[5].y, 1.0f); // not part of the impact
        EXPECT_FLOAT_EQ(s.arrVelocity[3].y, proximity ? -40.0f : -20.0f);
        EXPECT_FLOAT_EQ(s.arrVelocity[0].y, proximity ? 0.0f : -20.0f);
    }
}

// The step hands the marking's list of impacted records to the response
// instead of letting it walk every record: both ways give the same
// response, and the lists hold exactly the records with an impact.
TEST(ImpactResponse, ListedRecordsRespondAsWalkedOnes)
{
    FallThrough walked, listed;
    for (FallThrough* f : {&walked, &listed}) {
        TriangleVertexCollision& t = f->solver.arrInteractiveTriangle[0].collision;
        t.uiVertex = 3;
        t.fTime = 0.5f;
        t.vNormal = vec3(0, -1, 0);
    }
    walked.solver.MarkCoveredCollisions();
    walked.solver.ResolveImpacts();
    InteractiveMesh::ImpactedRecords impacted;
    // Stale entries from an earlier step are replaced.
    impacted.arrEdge = {0};
    listed.solver.MarkCoveredCollisions(impacted);
    EXPECT_EQ(impacted.arrVertex, std::vector<uint32_t>{3});
    EXPECT_EQ(impacted.arrTriangle, std::vector<uint32_t>{0});
    EXPECT_TRUE(impacted.arrEdge.empty());
    listed.solver.ResolveImpacts(impacted);
    EXPECT_NEAR(listed.solver.arrPosition[3].y, -0.45f, 1e-5f);
    const size_t bytes = sizeof(vec3) * walked.solver.uiVertexCount;
    EXPECT_EQ(std::memcmp(listed.solver.arrPosition.data(), walked.solver.arrPosition.data(), bytes), 0);
    EXPECT_EQ(std::memcmp(listed.solver.arrVelocity.data(), walked.solver.arrVelocity.data(), bytes), 0);
}
