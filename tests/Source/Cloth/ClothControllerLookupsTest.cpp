/*
 * Checks the controller's range tests, picking, seam and projection helpers on 10-unit squares
 * small enough to work out by hand. Patterns are built first, then adopted by a controller. Where
 * a lookup needs solver data, the arrays are filled by hand rather than by a rebuild. Several
 * tests preload their output arguments with marker values, so that a refused call can be seen to
 * leave them untouched.
 */
#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "Simulation/Base/VectorMath.h"
#include "Simulation/Mesh.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "tests/Source/Cloth/ClothControllerFixture.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

class ClothControllerLookupsTest : public QuilvanixTest::ClothControllerFixture {
protected:
    // One square simulated, with its two triangles (facing +z) as three
    // fit-map regions in row 0.
    void MakeRegions()
    {
        a = MakeFlatSquare(0.0f);
        cloth = Adopt({a.get()});
        FakeSimulationMesh(*cloth);
        cloth->arrIndex = {0, 1, 3, 0, 3, 2};
        cloth->arrTriangleNormal = {vec3(0, 0, 1), vec3(0, 0, 1)};
        cloth->GetFitMapRegions(0) = {{0}, {1}, {0, 1}};
    }

    // Members are destroyed in reverse order of declaration, so the controller, which was given
    // raw pointers to these patterns, has to stay declared after them.
    std::unique_ptr<Pattern> a;
    std::unique_ptr<Pattern> b;
    std::unique_ptr<ClothController> cloth; // goes before the patterns
};

} // namespace

TEST_F(ClothControllerLookupsTest, LookupsOutOfRangeGiveNone)
{
    a = MakeFlatSquare(0.0f);
    auto other = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get()});
    EXPECT_EQ(cloth->GetPattern(0), a.get());
    EXPECT_EQ(cloth->GetPattern(-1), nullptr);
    EXPECT_EQ(cloth->GetPattern(1), nullptr);
    EXPECT_EQ(cloth->GetPatternIndex(nullptr), -1);
    EXPECT_EQ(cloth->GetPatternIndex(other.get()), -1);

    // Vertex 3 is the last of four corners, but 3 is no valid triangle number. The vertex query
    // has to come first: the failed triangle query also drops the stored pick.
    cloth->SetPickedVertex({0, 3});
    EXPECT_EQ(cloth->GetCurrentIndexPair(true), PLIndex(0, 3));
    // Two triangles only: as a triangle pair it no longer holds.
    EXPECT_EQ(cloth->GetCurrentIndexPair(false), kInvalidPLIndex);
    EXPECT_EQ(cloth->GetPickedVertex(), kInvalidPLIndex);
}

TEST_F(ClothControllerLookupsTest, FitMapRegionsStepCyclically)
{
    MakeRegions();
    vec3 eye;
    vec3 target;
    EXPECT_FALSE(cloth->StepFitMapRegion(1, true, eye, target)); // empty row
    EXPECT_FALSE(cloth->StepFitMapRegion(2, true, eye, target));

    // From the start (-1) backwards: 2, then 1; forwards from 2 back to 0.
    std::vector<int> visited;
    for (bool forward : {false, false, true, true, true}) {
        ASSERT_TRUE(cloth->StepFitMapRegion(0, forward, eye, target));
        visited.push_back(cloth->GetFitMapRegionCursor(0));
    }
    // The last step leaves the cursor on region 1, so eye and target below belong to that region.
    EXPECT_EQ(visited, (std::vector<int>{2, 1, 2, 0, 1}));

    // Region 1 is triangle (0, 3, 2): centroid (10/3, 20/3, 0), facing +z.
    EXPECT_NEAR(target.x, 10.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(target.y, 20.0f / 3.0f, 1e-4f);
    // The eye stands 1000 units off the centroid along the region's normal, so x stays equal and
    // only z differs.
    EXPECT_NEAR(eye.z - target.z, 1000.0f, 1e-3f);
    EXPECT_NEAR(eye.x, target.x, 1e-4f);
}

TEST_F(ClothControllerLookupsTest, FitMapRegionsNeedASimulationMesh)
{
    a = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get()});
    // The row is filled, so the refusal comes from the absent simulation mesh and not from an
    // empty row.
    cloth->GetFitMapRegions(0) = {{0}};
    vec3 eye;
    vec3 target;
    EXPECT_FALSE(cloth->StepFitMapRegion(0, true, eye, target));
}

TEST_F(ClothControllerLookupsTest, StaleFitMapRegionIsRefused)
{
    MakeRegions();
    // Triangles of an earlier, larger mesh.
    cloth->GetFitMapRegions(1) = {{7, 9}};
    vec3 eye(1, 2, 3);
    vec3 target(4, 5, 6);
    EXPECT_FALSE(cloth->StepFitMapRegion(1, true, eye, target));
    QuilvanixTest::ExpectNear(eye, vec3(1, 2, 3));
    QuilvanixTest::ExpectNear(target, vec3(4, 5, 6));
}

TEST_F(ClothControllerLookupsTest, AnglesFromVectorToVector)
{
    struct Case {
        vec2 v;
        vec2 w;
        float angle;
    };
    // Angles run counterclockwise from v to w within 0 to 360, so a quarter turn clockwise reads
    // 270, not -90. Lengths don't matter: (0, 2) to (3, 0) goes from 90 to 0 degrees, again 270.
    for (const Case& c : {Case{{1, 0}, {0, -1}, 270}, Case{{1, 0}, {0, 1}, 90}, Case{{0, 2}, {3, 0}, 270},
                          Case{{1, 1}, {1, 1}, 0}, Case{{-1, 0}, {1, 0}, 180}})
        EXPECT_NEAR(ClothController::Vec2AngleFromTo(c.v, c.w), c.angle, 1e-3f);
}

TEST_F(ClothControllerLookupsTest, PickColliderTakesTheNearestHit)
{
    ClothController plain;
    Mesh far;
    far.SetGeometry({{-10, -10, 0}, {10, -10, 0}, {-10, 10, 0}}, {0, 1, 2});
    Mesh near;
    near.SetGeometry({{-10, -10, 5}, {10, -10, 5}, {-10, 10, 5}}, {0, 1, 2});
    // The nearer mesh comes second, so returning the first hit in list order would give 0 instead
    // of 1.
    plain.listCollider = {&far, &near};

    uint32_t triangle = 77;
    vec3 weights(7, 7, 7);
    EXPECT_EQ(plain.PickCollider({50, 50, 10}, {50, 50, -10}, triangle, weights), -1);
    EXPECT_EQ(triangle, 77u);
    QuilvanixTest::ExpectNear(weights, vec3(7, 7, 7));

    // The ray meets z = 5 before z = 0. From corner (-10, -10), the point (-5, -5) lies 5/20 along
    // both edges, giving weights 0.5, 0.25 and 0.25.
    ASSERT_EQ(plain.PickCollider({-5, -5, 10}, {-5, -5, -10}, triangle, weights), 1);
    EXPECT_EQ(triangle, 0u);
    EXPECT_NEAR(weights.x + weights.y + weights.z, 1.0f, 1e-5f);
    EXPECT_NEAR(weights.y, 0.25f, 1e-5f);
    EXPECT_NEAR(weights.z, 0.25f, 1e-5f);
    // The controller is declared before the meshes and outlives them, so their pointers are
    // removed first.
    plain.listCollider.clear();
}

TEST_F(ClothControllerLookupsTest, SeamMergedNormalsAgreeAcrossTheSeam)
{
    // A floor square and a wall square sharing the edge x = 10.
    a = MakeFlatSquare(0.0f);
    b = MakeSquare({{10, 0, 0}, {10, 0, 10}, {10, 10, 0}, {10, 10, 10}});
    cloth = Adopt({a.get(), b.get()});
    // Linking must follow Adopt, which resets the link tables. Floor corners 1 and 3 coincide with
    // wall corners 0 and 2.
    cloth->LinkVertices({0, 1}, {1, 0});
    cloth->LinkVertices({0, 3}, {1, 2});

    std::vector<std::vector<vec3>> normals;
    cloth->ComputeSeamMergedNormals({a.get(), b.get()}, normals);
    ASSERT_EQ(normals.size(), 2u);
    QuilvanixTest::ExpectNear(normals[0][1], normals[1][0]);
    QuilvanixTest::ExpectNear(normals[0][3], normals[1][2]);
    EXPECT_NEAR(Vec3Length(normals[0][1]), 1.0f, 1e-5f);
    // Away from the seam each keeps its own face normal.
    QuilvanixTest::ExpectNear(normals[0][2], vec3(0, 0, 1));
    EXPECT_NEAR(std::abs(normals[1][3].x), 1.0f, 1e-5f);
    // The wall's winding makes it face -x, so the shared normal leans that way; the floor's normal
    // alone would have x = 0.
    EXPECT_LT(normals[0][1].x, -0.1f);
}

TEST_F(ClothControllerLookupsTest, SeamPairsOfAPattern)
{
    a = MakeFlatSquare(0.0f);
    b = MakeFlatSquare(0.0f);
    auto seam = QuilvanixTest::MakeDrapedSeam(a.get(), {1, 3}, b.get(), {0, 2});
    auto shortSeam = QuilvanixTest::MakeDrapedSeam(a.get(), {0}, b.get(), {1});
    cloth = Adopt({a.get(), b.get()});
    cloth->GetSeamLinePairGroups().push_back(seam.get());
    cloth->GetSeamLinePairGroups().push_back(shortSeam.get());

    // The null entry shows that the list is emptied before it is filled.
    std::vector<SeamLinePair*> pairs{nullptr};
    cloth->CollectSeamPairsOfPattern(a.get(), pairs);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0]->GetSide1().GetPattern(), a.get());
    // Selecting the pattern on the other side is enough to leave the pair out.
    SelectPattern(*b);
    cloth->CollectSeamPairsOfPattern(a.get(), pairs);
    EXPECT_TRUE(pairs.empty());
    // Both seams are locals and die before the fixture's controller, so their pointers are taken
    // out here.
    cloth->GetSeamLinePairGroups().Base::clear();
}

TEST_F(ClothControllerLookupsTest, ProjectionRefillsOnlyShownActivePatterns)
{
    a = MakeFlatSquare(0.0f);
    b = MakeFlatSquare(0.0f);
    cloth = Adopt({a.get(), b.get()});
    Camera camera;
    // Three lists for two patterns: the surplus one is dropped, while (9, 9) survives because its
    // pattern isn't refilled.
    std::vector<std::vector<vec2>> lists{{}, {vec2(9, 9)}, {vec2(8, 8)}};
    // Neither pattern has a render mesh yet: nothing is refilled.
    cloth->ProjectPatternVertices(lists, camera);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_TRUE(lists[0].empty());
    ASSERT_EQ(lists[1].size(), 1u);
    EXPECT_EQ(lists[1][0].x, 9.0f);

    EXPECT_EQ(cloth->FindPatternIndexByShape(nullptr), -1);
    EXPECT_EQ(cloth->FindPatternByShape(nullptr), nullptr);
    EXPECT_EQ(cloth->PickPatternPoint(vec2(1, 1), 10.0f, nullptr).x, 0.0f);
}

TEST_F(ClothControllerLookupsTest, HookKeepsItsValuesWithoutASimulationMesh)
{
    ClothController plain;
    plain.ReservedHookC(nullptr, 3, 0.5f);
    EXPECT_EQ(plain.GetHookValue(), 3);
    EXPECT_EQ(plain.GetHookAmount(), 0.5f);
}
