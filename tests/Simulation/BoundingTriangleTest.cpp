// The ground plane: its frame, the contacts it records for cloth vertices,
// and the world normal it answers with whatever way it faces.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "Simulation/Base/VectorMath.h"
#include "Simulation/BoundingTriangle.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/InteractiveMesh.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using QuilvanixTest::ExpectNear;
using namespace Quilvane::Testing;

TEST(BoundingTriangle, FrameHeightAndCorners)
{
    const BoundingTriangle ground(vec3(0, 0, 0), vec3(0, 1, 0));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ground.m3Rotation[i], (i % 4 == 0) ? 1.0f : 0.0f);
    EXPECT_EQ(ground.fHeight, 0.0f);
    ExpectNear(ground.GetVertexPosition(0), vec3(0, 0, 0));
    // Corners 1 and 2 lie one unit along x and −z from corner 0. This order gives (1, 0, 0) × (0,
    // 0, −1) = (0, 1, 0), so the winding agrees with the plane's normal.
    ExpectNear(ground.GetVertexPosition(1), vec3(1, 0, 0));
    ExpectNear(ground.GetVertexPosition(2), vec3(0, 0, -1));
    ExpectNear(ground.GetTriangleNormal(0), vec3(0, 1, 0));
    // The constructor takes only a point and a normal; friction and the collidable flag start from
    // these defaults.
    EXPECT_EQ(ground.fStaticFrictionCoefficient, 0.8f);
    EXPECT_EQ(ground.fKineticFrictionCoefficient, 0.05f);
    EXPECT_TRUE(ground.bCollidable);

    // Facing down: the mirror diag(1, −1, 1), the height −5 for (0, 5, 0).
    const BoundingTriangle ceiling(vec3(0, 5, 0), vec3(0, -2, 0));
    EXPECT_EQ(ceiling.m3Rotation[4], -1.0f);
    EXPECT_EQ(ceiling.m3Rotation[0], 1.0f);
    // The height is the point's distance along the unit normal: (0, 5, 0) · (0, −1, 0) = −5. The
    // normal passed in has length 2, so without normalizing it would come out as −10.
    EXPECT_FLOAT_EQ(ceiling.fHeight, -5.0f);
    ExpectNear(ceiling.GetTriangleNormal(0), vec3(0, -1, 0));

    // No direction: the x axis.
    const BoundingTriangle wall(vec3(3, 0, 0), vec3(0, 0, 0));
    ExpectNear(wall.GetTriangleNormal(0), vec3(1, 0, 0));
    EXPECT_NEAR(wall.fHeight, 3.0f, 1e-5f);

    BoundingTriangle moved(vec3(0, 0, 0), vec3(0, 1, 0));
    // Moves the plane along its normal and leaves the frame alone: corner 2 goes from (0, 0, −1)
    // to (0, 40, −1).
    moved.SetHeight(40.0f);
    ExpectNear(moved.GetVertexPosition(2), vec3(0, 40, -1));
    ExpectNear(moved.GetTriangleNormal(0), vec3(0, 1, 0));
}

// Covers when a vertex gets a contact and at what time of the step. A crossing gives the fraction
// travelled, entering the thickness from above gives 1, and a vertex already below, on the plane
// or held in contact gives 0.
TEST(BoundingTriangle, GroundContactTable)
{
    struct Row {
        const char* name;
        // Whether the vertex was already in contact. That widens the reach from 1.5 to 1.6: a
        // height of 1.55 keeps a contact but does not start one.
        bool inContact;
        // Heights before and after the step. From 0.5 to −0.5 the plane is met at 0.5 / (0.5 +
        // 0.5) = 0.5.
        float y0, y1;
        bool contact;
        float time;
    };
    const float thickness = 1.5f;
    const std::vector<Row> rows = {
        {"free, moving down into its thickness", false, 2.0f, 1.3f, true, 1.0f},
        {"free, crossing the plane", false, 0.5f, -0.5f, true, 0.5f},
        {"in contact, within 0.1 above its thickness", true, 1.55f, 1.55f, true, 0.0f},
        {"free at the same height, moving down", false, 1.6f, 1.55f, false, 0.0f},
        {"free, inside its thickness but moving up", false, 1.0f, 1.2f, false, 0.0f},
        {"free, below the plane and rising", false, -0.2f, -0.1f, true, 0.0f},
        {"in contact, lifted beyond the margin", true, 1.7f, 1.65f, false, 0.0f},
        {"free, resting exactly on the plane", false, 0.0f, 0.0f, true, 0.0f},
    };
    BoundingTriangle ground(vec3(0, 0, 0), vec3(0, 1, 0));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<VertexSolidTriangleCollision> contacts;
        // The current position comes before the previous one. Swapping them would turn sinking
        // vertices into rising ones.
        ground.CollideVertex(0, vec3(4, row.y1, 1), vec3(2, row.y0, -1), row.inContact, thickness, contacts);
        // Fatal on purpose: front() below is undefined on an empty list.
        ASSERT_EQ(contacts.size(), row.contact ? 1u : 0u);
        if (!row.contact)
            continue;
        const VertexSolidTriangleCollision& c = contacts.front();
        EXPECT_FLOAT_EQ(c.fTime, row.time);
        EXPECT_EQ(c.uiTriangle, 0u);
        EXPECT_EQ(c.pSolid, &ground);
        // Holds for vertices that end below the plane too, so the recorded normal points up in
        // every row.
        EXPECT_TRUE(c.bFrontSide);
        EXPECT_FALSE(c.bCovered);
        ExpectNear(c.vNormal, vec3(0, 1, 0));
        // The weights reach the contact point anywhere on the plane: the
        // crossing point, else the vertex's own (x, z).
        const vec3 expected = row.time == 0.5f ? vec3(3, 0, 0) : vec3(4, 0, 1);
        // With corners at (0, 0, 0), (1, 0, 0) and (0, 0, −1), the point (4, 0, 1) takes 4 of the
        // second and −1 of the third. Weights outside 0 to 1 are therefore normal here and must
        // not be clamped.
        ExpectNear(ground.GetSurfacePoint(0, c.fWeight[0], c.fWeight[1], c.fWeight[2], 0.0f), expected);
    }

    // The earliest contact comes first.
    std::vector<VertexSolidTriangleCollision> contacts;
    // The calls share one list and arrive with times 0.7, 0.3 and 1, so the order checked below
    // comes from sorted insertion, not from the order of the calls.
    ground.CollideVertex(0, vec3(0, -0.3f, 0), vec3(0, 0.7f, 0), false, thickness, contacts);
    ground.CollideVertex(0, vec3(0, -0.7f, 0), vec3(0, 0.3f, 0), false, thickness, contacts);
    ground.CollideVertex(0, vec3(0, 1.3f, 0), vec3(0, 2.0f, 0), false, thickness, contacts);
    ASSERT_EQ(contacts.size(), 3u);
    EXPECT_FLOAT_EQ(contacts[0].fTime, 0.3f);
    EXPECT_FLOAT_EQ(contacts[1].fTime, 0.7f);
    EXPECT_FLOAT_EQ(contacts[2].fTime, 1.0f);
}

TEST(BoundingTriangle, TiltedPlaneAnswersWithItsWorldNormal)
{
    const vec3 n = Vec3Normalized(vec3(1, 1, 0));
    BoundingTriangle slope(vec3(0, 0, 0), vec3(1, 1, 0));
    ExpectNear(slope.GetTriangleNormal(0), n);

    // A vertex below the slope: the contact normal and the surface point
    // are in world space.
    std::vector<VertexSolidTriangleCollision> contacts;
    // The vertex does not move; being √2 below the slope is enough for a contact. Its projection
    // onto the plane is (−1, −1, 0) + √2·n = (0, 0, 0).
    slope.CollideVertex(0, vec3(-1, -1, 0), vec3(-1, -1, 0), false, 1.5f, contacts);
    ASSERT_EQ(contacts.size(), 1u);
    const VertexSolidTriangleCollision& c = contacts.front();
    ExpectNear(c.vNormal, n);
    ExpectNear(slope.GetSurfacePoint(0, c.fWeight[0], c.fWeight[1], c.fWeight[2], 0.0f), vec3(0, 0, 0));
    // The last argument lifts the point off the surface along the world normal.
    ExpectNear(slope.GetSurfacePoint(0, c.fWeight[0], c.fWeight[1], c.fWeight[2], 2.0f), n * 2.0f);

    // A velocity into the slope loses its whole normal part, not the part
    // along the plane frame's y axis.
    vec3 v = n * -3.0f + vec3(0, 0, 2);
    slope.ConstrainVelocityOnTriangle(v, 0, c.fWeight[0], c.fWeight[1], c.fWeight[2]);
    ExpectNear(v, vec3(0, 0, 2));
    vec3 w(1, 1, 0);
    // w is √2·n and points away from the slope, yet it is removed as well: this call drops the
    // normal part whichever way it points.
    slope.ConstrainVelocityAtVertex(w, 1);
    ExpectNear(w, vec3(0, 0, 0));
}

TEST(BoundingTriangle, CollidesTheFreeClothVerticesOfASolver)
{
    ClothSheet sheet = MakeSheet(3, 3, 10.0f);
    DeforQuilvane solver;
    ASSERT_TRUE(SetupSheet(solver, sheet, QuietParameters(), 1));
    // Every vertex sinks from 1 mm above the ground to 1 mm below it.
    for (uint32_t i = 0; i < solver.uiVertexCount; ++i) {
        // Equal distances above and below put the crossing at 1 / (1 + 1) = 0.5, whatever
        // thickness the solver uses.
        solver.arrPreviousPosition[i].y = 1.0f;
        solver.arrPosition[i].y = -1.0f;
    }
    // Vertices in these three states must get no contact, although they sink through the plane
    // like the rest.
    solver.arrVertexState[1] = kVertexFixed;
    solver.arrVertexState[2] = kVertexOnPolyline;
    solver.arrVertexState[3] = kVertexStuck;

    BoundingTriangle ground(vec3(0, 0, 0), vec3(0, 1, 0));
    // The disabled pass has to run first, while the contact lists are still empty; after the
    // enabled one they would hold its contacts.
    ground.bCollidable = false;
    ground.CollideClothVertices(&solver, 0);
    for (uint32_t i = 0; i < solver.uiVertexCount; ++i)
        EXPECT_TRUE(solver.arrInteractiveVertex[i].arrSolidContact.empty());

    ground.bCollidable = true;
    ground.CollideClothVertices(&solver, 1);
    for (uint32_t i = 0; i < solver.uiVertexCount; ++i) {
        const auto& list = solver.arrInteractiveVertex[i].arrSolidContact;
        ASSERT_EQ(list.size(), (i >= 1 && i <= 3) ? 0u : 1u) << "vertex " << i;
        if (!list.empty()) {
            EXPECT_FLOAT_EQ(list.front().fTime, 0.5f);
            EXPECT_EQ(list.front().pSolid, &ground);
        }
    }
}
