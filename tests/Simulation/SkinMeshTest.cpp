// The avatar collision skin: its offset surface and velocities, the vertex
// test against a moving surface, the contacts it gives a cloth solver, and
// a point falling onto a rising sphere.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "Simulation/Base/VectorMath.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/SkinMesh.h"
#include "tests/Simulation/BodyFixture.h"
#include "tests/Simulation/ClothSheetFixture.h"

using namespace Quilvane;
using namespace Quilvane::Testing;

namespace {

void ExpectNear(const vec3& v, const vec3& expected, float tolerance = 1e-4f)
{
    QuilvanixTest::ExpectNear(v, expected, tolerance);
}

// A square skin in the plane y = 0 facing +y, corners at x, z = ±half,
// shifted by (dx, 0, dz); triangle 0 holds the points with z − dz > x − dx.
void BuildSquare(SkinMesh& skin, float half, float dx = 0.0f, float dz = 0.0f, int threads = 1)
{
    const std::vector<float> xyz = {-half + dx, 0, -half + dz, half + dx,  0, -half + dz,
                                    half + dx,  0, half + dz,  -half + dx, 0, half + dz};
    const std::vector<uint32_t> indices = {0, 3, 2, 0, 2, 1};
    skin.SetGeometry(4, xyz.data(), 2, indices.data(), threads);
    skin.PrepareCollision(false);
}

// A UV sphere of radius r about the origin.
void BuildSphere(SkinMesh& skin, float r, int threads)
{
    const uint32_t rings = 24, sectors = 32;
    std::vector<float> xyz;
    for (uint32_t i = 0; i <= rings; ++i) {
        const float theta = 3.14159265f * static_cast<float>(i) / rings;
        for (uint32_t j = 0; j < sectors; ++j) {
            const float phi = 2.0f * 3.14159265f * static_cast<float>(j) / sectors;
            xyz.insert(xyz.end(),
                       {r * std::sin(theta) * std::cos(phi), r * std::cos(theta), r * std::sin(theta) * std::sin(phi)});
        }
    }
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i < rings; ++i)
        for (uint32_t j = 0; j < sectors; ++j) {
            const uint32_t a = i * sectors + j, b = i * sectors + (j + 1) % sectors;
            const uint32_t c = a + sectors, d = b + sectors;
            // Outward winding.
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    skin.SetGeometry(static_cast<uint32_t>(xyz.size() / 3), xyz.data(), static_cast<uint32_t>(indices.size() / 3),
                     indices.data(), threads);
    skin.PrepareCollision(false);
}

// One animation sub-step of a skin moved by `move`.
void MoveSkin(SkinMesh& skin, const vec3& move, float dt)
{
    skin.ClearChangedFlag();
    skin.bChanged = true;
    skin.StorePreviousState();
    for (vec3& p : skin.arrPosition)
        p += move;
    skin.Advance(dt);
    skin.LatchChangedFlag();
}

// A sheet over x, z from −40 moved from 31 above its end to y = 25 (plus
// step · (i mod 7) for vertex i), with the solver's thick swept boxes: over
// a sphere of radius 30 about the origin it sinks up to 5 into it.
void SinkSheet(DeforQuilvane& cloth, float step)
{
    for (uint32_t i = 0; i < cloth.uiVertexCount; ++i) {
        vec3& p = cloth.arrPosition[i];
        p += vec3(-40.0f, 0, -40.0f);
        cloth.arrPreviousPosition[i] = p + vec3(0, 31.0f, 0);
        p.y = 25.0f + step * static_cast<float>(i % 7);
    }
    cloth.ComputeThickSweptTriangleBoxes(cloth.uiInteractiveTriangleCount, 0.3f);
    cloth.ComputeThickSweptVertexBoxes(cloth.uiInteractiveVertexCount, 0.3f);
}

} // namespace

TEST(SkinMesh, OffsetSurfaceVelocitiesAndResets)
{
    SkinMesh skin;
    BuildSquare(skin, 10.0f);
    EXPECT_FLOAT_EQ(skin.GetSurfaceOffset(), 0.3f);
    ASSERT_EQ(skin.arrSurfacePosition.size(), 4u);
    for (uint32_t v = 0; v < 4; ++v) {
        ExpectNear(skin.arrSurfacePosition[v], skin.arrPosition[v] + vec3(0, 0.3f, 0));
        ExpectNear(skin.arrPreviousSurfacePosition[v], skin.arrSurfacePosition[v]);
        ExpectNear(skin.arrVelocity[v], vec3(0, 0, 0));
        EXPECT_EQ(skin.arrInteractiveVertex[v].fThickness, 0.0f);
    }
    ExpectNear(skin.arrTriangleNormal[0], vec3(0, 1, 0));

    // Not marked as moved: Advance leaves the surface alone.
    skin.arrPosition[0].y = 5.0f;
    skin.StorePreviousState();
    skin.Advance(0.01f);
    EXPECT_FLOAT_EQ(skin.arrSurfacePosition[0].y, 0.3f);
    skin.arrPosition[0].y = 0.0f;

    // Moved at 10 mm/s along x: velocities from the motion.
    MoveSkin(skin, vec3(0.1f, 0, 0), 0.01f);
    for (uint32_t v = 0; v < 4; ++v) {
        ExpectNear(skin.arrVelocity[v], vec3(10, 0, 0), 1e-3f);
        ExpectNear(skin.GetVertexDisplacement(v), vec3(0.1f, 0, 0));
    }
    ExpectNear(skin.GetSurfaceDisplacement(0, 0.2f, 0.3f, 0.5f), vec3(10, 0, 0), 1e-3f);
    vec3 v(3, -4, 2);
    skin.ConstrainVelocityOnTriangle(v, 0, 0.2f, 0.3f, 0.5f);
    ExpectNear(v, vec3(10, -4, 0), 1e-3f);
    vec3 w(3, -4, 2);
    skin.ConstrainVelocityAtVertex(w, 2);
    ExpectNear(w, vec3(10, -4, 0), 1e-3f);
    ExpectNear(skin.GetSurfacePoint(0, 0.2f, 0.3f, 0.5f, 2.0f), skin.arrSurfacePosition[0] * 0.2f +
                                                                    skin.arrSurfacePosition[3] * 0.3f +
                                                                    skin.arrSurfacePosition[2] * 0.5f + vec3(0, 2, 0));

    // Still in the next sub-step: one resetting update.
    skin.ClearChangedFlag();
    skin.StorePreviousState();
    skin.Advance(0.01f);
    for (uint32_t i = 0; i < 4; ++i) {
        ExpectNear(skin.arrVelocity[i], vec3(0, 0, 0));
        ExpectNear(skin.arrPreviousSurfacePosition[i], skin.arrSurfacePosition[i]);
    }

    // A new offset: the next Advance rebuilds the surface there, still.
    skin.LatchChangedFlag();
    skin.SetSurfaceOffset(1.0f);
    skin.SetSurfaceOffset(std::nanf(""));
    skin.Advance(0.01f);
    EXPECT_FLOAT_EQ(skin.arrSurfacePosition[1].y, 1.0f);
    ExpectNear(skin.arrVelocity[1], vec3(0, 0, 0));
    float s = 0, u = 0;
    EXPECT_NEAR(skin.DistanceToTriangle(0, vec3(1, 3, 2), s, u), 2.0f, 1e-5f);

    // A step of no length gives no velocity rather than an infinite one.
    MoveSkin(skin, vec3(0.1f, 0, 0), 0.0f);
    ExpectNear(skin.arrVelocity[0], vec3(0, 0, 0));
}

TEST(SkinMesh, VertexAgainstAStillFace)
{
    struct Case {
        const char* name;
        vec3 start, end;
        bool inContact;
        bool hit;
        float time;
    };
    // The offset surface lies at y = 0.3; the points are over (1, 2) of triangle 0.
    const Case cases[] = {
        {"resting 0.2 above, in contact", vec3(1, 0.5f, 2), vec3(1, 0.5f, 2), true, true, 1e-6f},
        {"resting 0.2 above, free", vec3(1, 0.5f, 2), vec3(1, 0.5f, 2), false, false, 0},
        {"free, from 2 above to 1 below", vec3(1, 2.3f, 2), vec3(1, -0.7f, 2), false, true, 2.0f / 3.0f},
        {"6 behind the end plane", vec3(1, -5.7f, 2), vec3(1, -5.7f, 2), true, false, 0},
        {"ends 0.5 below, started below", vec3(1, 0.2f, 2), vec3(1, -0.2f, 2), false, true, 1.000001f},
        {"ends 0.5 below, crossed the plane outside", vec3(1, 1.3f, 30), vec3(1, -0.2f, 2), false, true, 1.0f},
    };
    SkinMesh skin;
    BuildSquare(skin, 10.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float w1 = -1, w2 = -1, t = -1;
        const bool hit = skin.TestVertexAgainstTriangle(0, c.end, c.start, c.inContact, 0.0f, w1, w2, t);
        ASSERT_EQ(hit, c.hit);
        if (!hit)
            continue;
        EXPECT_NEAR(t, c.time, 1e-5f);
        EXPECT_NEAR(w1, 0.05f, 1e-4f);
        EXPECT_NEAR(w2, 0.55f, 1e-4f);
    }

    // A skin triangle whose sides are parallel never yields a contact.
    SkinMesh flat;
    const std::vector<float> xyz = {0, 0, 0, 1, 0, 0, 2, 0, 0};
    const std::vector<uint32_t> indices = {0, 1, 2};
    flat.SetGeometry(3, xyz.data(), 1, indices.data(), 1);
    flat.PrepareCollision(false);
    for (const Case& c : cases) {
        float w1 = 0, w2 = 0, t = 0;
        EXPECT_FALSE(flat.TestVertexAgainstTriangle(0, c.end - vec3(0, 0, 2), c.start - vec3(0, 0, 2), c.inContact,
                                                    0.0f, w1, w2, t))
            << c.name;
    }
}

TEST(SkinMesh, ClothVerticesThroughTheSkinGetContactsOnTheirSide)
{
    ClothSheet sheet = MakeSheet(3, 3, 10.0f);
    DeforQuilvane cloth;
    ASSERT_TRUE(SetupSheet(cloth, sheet, QuietParameters(), 1));
    // The sheet falls from 2 above the skin to 1 below it: it meets the
    // offset surface (y = 0.3) at t = 1.7 / 3.
    for (uint32_t i = 0; i < cloth.uiVertexCount; ++i) {
        cloth.arrPreviousPosition[i].y = 2.0f;
        cloth.arrPosition[i].y = -1.0f;
    }
    cloth.arrVertexState[4] = 12;
    cloth.arrVertexState[5] = 2;
    cloth.ComputeThickSweptTriangleBoxes(cloth.uiInteractiveTriangleCount, 0.3f);
    cloth.ComputeThickSweptVertexBoxes(cloth.uiInteractiveVertexCount, 0.3f);

    SkinMesh skin;
    // The skin's diagonal avoids the cloth vertices.
    BuildSquare(skin, 40.0f, 0.5f, -0.5f, 4);
    skin.bCollidable = false;
    skin.CollideClothVertices(&cloth, 0);
    for (uint32_t i = 0; i < cloth.uiVertexCount; ++i)
        EXPECT_TRUE(cloth.arrInteractiveVertex[i].arrSolidContact.empty());

    skin.bCollidable = true;
    skin.CollideClothVertices(&cloth, 0);
    for (uint32_t i = 0; i < cloth.uiVertexCount; ++i) {
        SCOPED_TRACE(i);
        const std::vector<VertexSolidTriangleCollision>& list = cloth.arrInteractiveVertex[i].arrSolidContact;
        if (i == 4 || i == 5) {
            EXPECT_TRUE(list.empty());
            continue;
        }
        ASSERT_EQ(list.size(), 1u);
        const VertexSolidTriangleCollision& c = list.front();
        EXPECT_EQ(c.pSolid, &skin);
        EXPECT_NEAR(c.fTime, 1.7f / 3.0f, 1e-5f);
        ExpectNear(c.vNormal, vec3(0, 1, 0));
        EXPECT_TRUE(c.bFrontSide);
        // The surface point at the vertex's thickness lies above the skin,
        // where the vertex came from, right under it.
        const float h = cloth.arrInteractiveVertex[i].fThickness;
        const vec3 at = skin.GetSurfacePoint(c.uiTriangle, c.fWeight[0], c.fWeight[1], c.fWeight[2], h);
        ExpectNear(at, vec3(cloth.arrPosition[i].x, 0.3f + h, cloth.arrPosition[i].z), 1e-3f);
    }

    // The one-vertex form finds the same contact.
    std::vector<VertexSolidTriangleCollision> contacts;
    skin.ResetCollisionMarks();
    skin.CollideVertex(0, cloth.arrPosition[0], cloth.arrPreviousPosition[0], false, 0.0f, contacts);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts.front().uiTriangle, cloth.arrInteractiveVertex[0].arrSolidContact.front().uiTriangle);

    // Resting on the diagonal both triangles touch at the same time: the
    // lower-numbered one comes first, whatever the grid's bucket order.
    contacts.clear();
    skin.ResetCollisionMarks();
    const vec3 onDiagonal(5.5f, 0.4f, 4.5f);
    skin.CollideVertex(1, onDiagonal, onDiagonal, true, 0.0f, contacts);
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].uiTriangle, 0u);
    EXPECT_EQ(contacts[1].uiTriangle, 1u);
    EXPECT_EQ(contacts[0].fTime, 1e-6f);

    // A position that is not finite finds nothing (and reaches no grid cell).
    contacts.clear();
    skin.ResetCollisionMarks();
    skin.CollideVertex(2, vec3(std::nanf(""), 0, 0), onDiagonal, true, 0.0f, contacts);
    skin.CollideVertex(3, vec3(INFINITY, 0.4f, 4.5f), onDiagonal, true, 0.0f, contacts);
    EXPECT_TRUE(contacts.empty());
    for (InteractiveVertex& v : cloth.arrInteractiveVertex)
        v.arrSolidContact.clear();
    cloth.arrPosition[0] = vec3(std::nanf(""), -1, 0);
    cloth.ComputeThickSweptTriangleBoxes(cloth.uiInteractiveTriangleCount, 0.3f);
    cloth.ComputeThickSweptVertexBoxes(cloth.uiInteractiveVertexCount, 0.3f);
    skin.CollideClothVertices(&cloth, 0);
    EXPECT_TRUE(cloth.arrInteractiveVertex[0].arrSolidContact.empty());
    // Vertex 8 shares no triangle with vertex 0 and is still found.
    EXPECT_EQ(cloth.arrInteractiveVertex[8].arrSolidContact.size(), 1u);
}

TEST(SkinMesh, ContactsAreTheSameAtOneAndEightSkinThreads)
{
    // A sheet sinking 6 mm into a sphere: crossings, vertices ending inside,
    // and, in the second pass, resting contacts; sphere vertices and edges
    // give ties between neighbouring triangles.
    ClothSheet sheet = MakeSheet(21, 21, 4.0f);
    std::vector<std::vector<std::vector<VertexSolidTriangleCollision>>> runs;
    for (int threads : {1, 8}) {
        DeforQuilvane cloth;
        ASSERT_TRUE(SetupSheet(cloth, sheet, QuietParameters(), 1));
        SinkSheet(cloth, 0.0f);
        SkinMesh skin;
        BuildSphere(skin, 30.0f, threads);
        std::vector<std::vector<VertexSolidTriangleCollision>> lists;
        for (int pass : {0, 1}) {
            for (InteractiveVertex& v : cloth.arrInteractiveVertex)
                v.arrSolidContact.clear();
            skin.CollideClothVertices(&cloth, pass);
            for (const InteractiveVertex& v : cloth.arrInteractiveVertex)
                lists.push_back(v.arrSolidContact);
        }
        runs.push_back(lists);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    size_t contacts = 0;
    for (size_t i = 0; i < runs[0].size(); ++i) {
        ASSERT_EQ(runs[0][i].size(), runs[1][i].size()) << "list " << i;
        for (size_t k = 0; k < runs[0][i].size(); ++k) {
            const VertexSolidTriangleCollision& a = runs[0][i][k];
            const VertexSolidTriangleCollision& b = runs[1][i][k];
            EXPECT_EQ(a.uiTriangle, b.uiTriangle);
            EXPECT_EQ(a.fTime, b.fTime);
            EXPECT_EQ(a.fWeight[1], b.fWeight[1]);
            EXPECT_EQ(a.fWeight[2], b.fWeight[2]);
            ++contacts;
        }
    }
    EXPECT_GT(contacts, 50u);
}

TEST(SkinMesh, ClothPassFindsEveryOverlappingSkinTriangle)
{
    // A sheet of 800 triangles sinking into a sphere that moves sideways:
    // many grid queries, over several runs of cloth triangles. Every
    // vertex's list is the one a walk over all skin triangles gives: the
    // triangles whose swept box meets both the vertex's box and its owning
    // triangle's, tested in index order, the first hit kept and earlier
    // ones put in front.
    ClothSheet sheet = MakeSheet(21, 21, 4.0f);
    for (int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        DeforQuilvane cloth;
        ASSERT_TRUE(SetupSheet(cloth, sheet, QuietParameters(), 1));
        SinkSheet(cloth, 0.01f);
        // Sticking, fixed and line-pinned vertices are left alone.
        cloth.arrVertexState[200] = 12;
        cloth.arrVertexState[201] = 4;
        cloth.arrVertexState[222] = 2;
        cloth.arrVertexState[223] = 1;
        SkinMesh skin;
        BuildSphere(skin, 30.0f, threads);
        MoveSkin(skin, vec3(0.8f, 0.3f, 0.0f), 1.0f / 150.0f);
        for (int pass : {0, 1}) {
            SCOPED_TRACE(pass);
            for (InteractiveVertex& v : cloth.arrInteractiveVertex)
                v.arrSolidContact.clear();
            skin.CollideClothVertices(&cloth, pass);

            std::vector<std::vector<VertexSolidTriangleCollision>> expected(cloth.uiVertexCount);
            for (uint32_t c = 0; c < cloth.uiInteractiveTriangleCount; ++c) {
                const InteractiveTriangle& tri = cloth.arrInteractiveTriangle[c];
                for (int k = 0; k < 3; ++k) {
                    const uint32_t u = cloth.arrIndex[3 * c + k];
                    const int32_t state = cloth.arrVertexState[u];
                    if (!tri.bOwnsVertex[k] || (state & 4) != 0 || state == 2)
                        continue;
                    const InteractiveVertex& v = cloth.arrInteractiveVertex[u];
                    for (uint32_t s = 0; s < skin.uiTriangleCount; ++s) {
                        vec3 lo, hi;
                        skin.GetSweptBox(s, lo, hi);
                        float w1 = 0, w2 = 0, t = 0;
                        if (!BoxesOverlap(lo, hi, tri.vBoxMin, tri.vBoxMax) ||
                            !BoxesOverlap(lo, hi, v.vBoxMin, v.vBoxMax) ||
                            !skin.TestVertexAgainstTriangle(s, cloth.arrPosition[u], cloth.arrPreviousPosition[u],
                                                            pass != 0 || state != 0, v.fThickness, w1, w2, t))
                            continue;
                        std::vector<VertexSolidTriangleCollision>& list = expected[u];
                        if (list.empty() || t < list.front().fTime) {
                            VertexSolidTriangleCollision hit;
                            hit.uiTriangle = s;
                            hit.fTime = t;
                            hit.fWeight[1] = w1;
                            hit.fWeight[2] = w2;
                            list.insert(list.begin(), hit);
                        }
                    }
                }
            }
            size_t contacts = 0;
            for (uint32_t i = 0; i < cloth.uiVertexCount; ++i) {
                const std::vector<VertexSolidTriangleCollision>& list = cloth.arrInteractiveVertex[i].arrSolidContact;
                ASSERT_EQ(list.size(), expected[i].size()) << "vertex " << i;
                for (size_t k = 0; k < list.size(); ++k) {
                    EXPECT_EQ(list[k].uiTriangle, expected[i][k].uiTriangle) << "vertex " << i;
                    EXPECT_EQ(list[k].fTime, expected[i][k].fTime) << "vertex " << i;
                    EXPECT_EQ(list[k].fWeight[1], expected[i][k].fWeight[1]) << "vertex " << i;
                    EXPECT_EQ(list[k].fWeight[2], expected[i][k].fWeight[2]) << "vertex " << i;
                    EXPECT_EQ(list[k].pSolid, &skin);
                }
                contacts += list.size();
            }
            EXPECT_GT(contacts, 50u);
            for (uint32_t i : {200u, 201u, 222u})
                EXPECT_TRUE(cloth.arrInteractiveVertex[i].arrSolidContact.empty());
        }
    }
}

TEST(SkinMesh, APointFallingOntoARisingSphereStaysOutside)
{
    SkinMesh sphere;
    BuildSphere(sphere, 30.0f, 2);
    const float dt = 1.0f / 150.0f;
    const vec3 rise(0, 100.0f, 0); // mm/s
    // Away from the pole, where the sphere's triangles narrow.
    vec3 x(6.0f, 45.0f, 4.0f);
    vec3 v(0, -300.0f, 0);
    bool inContact = false;
    float centre = 0.0f;
    int contactSteps = 0;
    for (int step = 0; step < 90; ++step) {
        MoveSkin(sphere, rise * dt, dt);
        centre += rise.y * dt;
        const vec3 next = x + v * dt;
        std::vector<VertexSolidTriangleCollision> contacts;
        sphere.ResetCollisionMarks();
        sphere.CollideVertex(0, next, x, inContact, 0.0f, contacts);
        if (contacts.empty()) {
            x = next;
            inContact = false;
        } else {
            // Onto the surface; the approaching part of the velocity relative
            // to the surface goes.
            const VertexSolidTriangleCollision& c = contacts.front();
            x = sphere.GetSurfacePoint(c.uiTriangle, c.fWeight[0], c.fWeight[1], c.fWeight[2], 0.0f);
            sphere.ConstrainVelocityOnTriangle(v, c.uiTriangle, c.fWeight[0], c.fWeight[1], c.fWeight[2]);
            const vec3 base = sphere.GetSurfaceDisplacement(c.uiTriangle, c.fWeight[0], c.fWeight[1], c.fWeight[2]);
            const float apart = Vec3Dot(v - base, c.vNormal);
            if (apart < 0.0f)
                v -= c.vNormal * apart;
            inContact = true;
            ++contactSteps;
        }
        // Never inside the offset surface (a polyhedron inside the sphere of
        // radius 30.3).
        float s = 0, u = 0, distance = 0;
        const uint32_t t = sphere.FindClosestTriangle(x, s, u, distance);
        ASSERT_NE(t, 0xFFFFFFFFu);
        const vec3 corner = sphere.arrSurfacePosition[sphere.arrIndex[3 * t]];
        EXPECT_GT(Vec3Dot(x - corner, sphere.arrTriangleNormal[t]), -0.11f) << "step " << step;
    }
    // It came to rest on top and rides up with the sphere.
    EXPECT_GT(contactSteps, 50);
    EXPECT_TRUE(inContact);
    EXPECT_NEAR(x.y - centre, std::sqrt(30.3f * 30.3f - 52.0f), 0.5f);
    EXPECT_NEAR(v.y, rise.y, 1.0f);
}

TEST(SkinMesh, GridOfTheMovingSurfaceIsThatOfTheGeneralTriangleBuild)
{
    // Over 4,096 triangles, so that the fill also runs on threads.
    const BodyMesh body = MakeSphere(30.0f, 49, 48);
    const float dt = 1.0f / 150.0f;
    for (int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        SkinMesh skin;
        skin.SetGeometry(body.VertexCount(), body.positions.data(), body.TriangleCount(), body.triangles.data(),
                         threads);
        ASSERT_GT(skin.uiTriangleCount, 4096u);
        skin.PrepareCollision(false);
        // Flags 0 and below keep triangles out; larger ones become 1.
        skin.arrTriangleFlag[3] = 0;
        skin.arrTriangleFlag[7] = -1;
        skin.arrTriangleFlag[11] = 5;
        // Moving, moving with a corner that is not a number (its triangles
        // leave the grid and the mean extent falls back to the finite
        // boxes), then still after a move.
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(step);
            const std::vector<int32_t> flags = skin.arrTriangleFlag;
            const std::vector<vec3> previousNormals = skin.arrTriangleNormal;
            skin.ClearChangedFlag();
            skin.bChanged = step < 2;
            skin.StorePreviousState();
            if (skin.bChanged)
                for (vec3& p : skin.arrPosition)
                    p += vec3(0.7f, -0.2f, 0.1f);
            if (step == 1)
                skin.arrPosition[100].y = std::nanf("");
            skin.Advance(dt);
            skin.LatchChangedFlag();

            SkinMesh reference;
            reference.SetGeometry(body.VertexCount(), body.positions.data(), body.TriangleCount(),
                                  body.triangles.data(), threads);
            reference.AllocateCollisionGrid(Voxel::KindTriangles);
            reference.arrPosition = skin.arrSurfacePosition;
            reference.arrPreviousPosition = skin.arrPreviousSurfacePosition;
            std::vector<int32_t> referenceFlags = flags;
            reference.BuildCollisionGrid(Voxel::KindTriangles, referenceFlags.data());

            EXPECT_EQ(skin.arrTriangleFlag, referenceFlags);
            const Voxel& a = skin.vertexCollisionGrid;
            const Voxel& b = reference.vertexCollisionGrid;
            EXPECT_EQ(a.GetKind(), Voxel::KindTriangles);
            EXPECT_EQ(a.GetCellSize(), b.GetCellSize());
            EXPECT_EQ(a.GetOrigin().x, b.GetOrigin().x);
            EXPECT_EQ(a.GetOrigin().y, b.GetOrigin().y);
            EXPECT_EQ(a.GetOrigin().z, b.GetOrigin().z);
            ASSERT_EQ(a.GetBucketCount(), b.GetBucketCount());
            for (uint32_t j = 0; j < a.GetBucketCount(); ++j) {
                ASSERT_EQ(a.GetBucketSize(j), b.GetBucketSize(j)) << "bucket " << j;
                EXPECT_TRUE(std::equal(a.GetBucket(j), a.GetBucket(j) + a.GetBucketSize(j), b.GetBucket(j)))
                    << "bucket " << j;
            }
            // The swept boxes (NaN where a corner is) are the box builder's.
            float meanExtent = 0.0f;
            reference.ComputeSweptTriangleBoxes(0.1f, meanExtent);
            for (uint32_t t = 0; t < skin.uiTriangleCount; ++t) {
                vec3 lo, hi;
                skin.GetSweptBox(t, lo, hi);
                const InteractiveTriangle& y = reference.arrInteractiveTriangle[t];
                ASSERT_EQ(std::memcmp(&lo, &y.vBoxMin, sizeof(vec3)), 0) << "triangle " << t;
                ASSERT_EQ(std::memcmp(&hi, &y.vBoxMax, sizeof(vec3)), 0) << "triangle " << t;
            }
            // The same walk gives the end normals, those of the vector
            // helpers, bit for bit; a triangle of flag below 0 keeps its own.
            for (uint32_t t = 0; t < skin.uiTriangleCount; ++t) {
                const uint32_t* c = &skin.arrIndex[3 * t];
                const vec3* x = skin.arrSurfacePosition.data();
                const vec3 n =
                    flags[t] < 0 ? previousNormals[t] : Vec3Normalized(Vec3Cross(x[c[1]] - x[c[0]], x[c[2]] - x[c[0]]));
                const vec3& got = skin.arrTriangleNormal[t];
                for (int k = 0; k < 3; ++k) {
                    const float a = (&got.x)[k], b = (&n.x)[k];
                    ASSERT_TRUE(std::memcmp(&a, &b, sizeof(float)) == 0 || (std::isnan(a) && std::isnan(b)))
                        << "triangle " << t;
                }
            }
        }
    }
}
