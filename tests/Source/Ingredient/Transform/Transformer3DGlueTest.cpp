/*
 * Checks how a 3D node is glued to a triangle of a cloth pattern and then carried along by it. The
 * fixture registers a cloth with one square pattern at the Library, because the glue is resolved
 * through the cloth's pattern list. Tests glue the node, move the pattern's positions or replace
 * its mesh, then call FollowGluedTriangle or Reglue and compare world matrices. Moving the cloth
 * alone does not move the node; the follow call does.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "tests/support/SquarePattern.h"

using namespace Quilvane;

namespace {

// A cloth whose pattern list the glue checks.
class GlueCloth : public Controller {
public:
    // Hands out the fixture's own list. Its entries are raw pointers that own nothing, so clearing
    // the list takes a pattern out of the cloth without destroying it.
    const PatternList* GetSimulationPatternList() const override { return &patterns; }
    PatternList patterns;
};

void ExpectMatrixNear(const mat4& actual, const mat4& expected, float tolerance = 1e-3f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// The 100 mm square (triangles 0-1-2 and 0-2-3, at z = 5) as a pattern of
// the document's cloth, and a node turned and placed near its upper-left
// triangle.
class Transformer3DGlue : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        pattern = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        QuilvanixTest::GiveSquareMesh(*pattern);
        cloth.patterns.push_back(pattern.get());
        // The Library keeps the address of a fixture member, so TearDown has to withdraw it before
        // the fixture is destroyed.
        Library::GetInstance()->SetClothController(&cloth);
        mat4 placed = Mat4Identity();
        Mat4SetRotationAxisAngle(placed, 0.4f, vec3(0.0f, 0.0f, 1.0f));
        placed[12] = 20.0f;
        placed[13] = 60.0f;
        // The node is 3 above the cloth's z = 5, so its distance from the triangle has to be
        // carried along as well.
        placed[14] = 8.0f;
        node.SetWorldMatrix(placed);
    }
    void TearDown() override { Library::GetInstance()->SetClothController(nullptr); }

    // Glues the node at (20, 60) of the flat square: triangle 1 (0-2-3).
    void GlueAtPoint()
    {
        GlueData previous;
        // The weights 0.4, 0.2, 0.4 on (0, 0), (100, 100) and (0, 100) give x = 20 and y = 20 + 40
        // = 60.
        node.GlueTo(pattern.get(), 1, vec3(0.4f, 0.2f, 0.4f), previous);
        // A failing ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(node.IsGlued());
    }

    // Starts from the rest corners each time, so a second call replaces the first motion instead
    // of adding to it. The flat 2D mesh is not touched.
    void MoveCloth(const mat4& m)
    {
        std::vector<vec3> moved;
        for (const vec3& p : {vec3(0, 0, 5), vec3(100, 0, 5), vec3(100, 100, 5), vec3(0, 100, 5)})
            moved.push_back(Mat4TransformPoint(m, p));
        pattern->SetPositions(moved);
    }

    GlueCloth cloth;
    std::unique_ptr<Pattern> pattern;
    Transformer3D node;
};

TEST_F(Transformer3DGlue, GluingKeepsThePlaceAndRecordsTheFlatPoint)
{
    const mat4 before = node.GetWorldMatrix();
    GlueData previous;
    EXPECT_EQ(node.GlueTo(pattern.get(), 1, vec3(0.4f, 0.2f, 0.4f), previous), &node);
    // A previous pattern ID of 0 means that the node was not glued before.
    EXPECT_EQ(previous.patternID, 0u);
    EXPECT_TRUE(node.IsGlued());
    EXPECT_EQ(node.GetGluedPattern(), pattern.get());
    EXPECT_NEAR(node.v2LocalPositionOnGluedPattern.x, 20.0f, 1e-3f);
    EXPECT_NEAR(node.v2LocalPositionOnGluedPattern.y, 60.0f, 1e-3f);
    // The first edge of 0-2-3 runs along the diagonal.
    EXPECT_NEAR(node.v2LocalAxisXOnGluedPattern.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(node.v2LocalAxisXOnGluedPattern.y, std::sqrt(0.5f), 1e-4f);
    // Following an unmoved cloth changes nothing.
    node.FollowGluedTriangle();
    ExpectMatrixNear(node.GetWorldMatrix(), before);
}

TEST_F(Transformer3DGlue, TriangleOutsideTheMeshOrPatternOutsideTheClothIsNotGlued)
{
    GlueData previous;
    // The triangle count is the first index past the end; for the square's triangles 0 and 1 it is
    // 2.
    node.GlueTo(pattern.get(), static_cast<IPatternPiece&>(*pattern).GetTriangleCount(), vec3(1.0f, 0.0f, 0.0f),
                previous);
    EXPECT_FALSE(node.IsGlued());
    node.GlueTo(pattern.get(), 0, vec3(1.0f, 0.0f, 0.0f), previous);
    EXPECT_TRUE(node.IsGlued());
    // The pattern leaves the cloth: the glue reads as gone and following
    // does nothing.
    cloth.patterns.clear();
    // Nothing was called on the node: whether it is glued depends on the pattern still being in
    // the cloth's list.
    EXPECT_FALSE(node.IsGlued());
    EXPECT_EQ(node.GetGluedPattern(), nullptr);
    const mat4 before = node.GetWorldMatrix();
    MoveCloth(Mat4Translation(vec3(50.0f, 0.0f, 0.0f)));
    node.FollowGluedTriangle();
    ExpectMatrixNear(node.GetWorldMatrix(), before);
}

TEST_F(Transformer3DGlue, NodeFollowsTheMovingCloth)
{
    GlueAtPoint();
    const mat4 before = node.GetWorldMatrix();
    mat4 motion = Mat4Identity();
    Mat4SetRotationAxisAngle(motion, 1.2f, vec3(1.0f, 0.0f, 0.0f));
    motion[12] = 10.0f;
    motion[13] = -30.0f;
    motion[14] = 70.0f;
    MoveCloth(motion);
    node.FollowGluedTriangle();
    // All corners make the same rigid motion, so the node's world matrix must be exactly that
    // motion applied on the left.
    ExpectMatrixNear(node.GetWorldMatrix(), Mat4Multiply(motion, before));
}

TEST_F(Transformer3DGlue, MovingTheNodeReanchorsTheGlue)
{
    GlueAtPoint();
    node.MoveBy(vec3(5.0f, 0.0f, 0.0f), false);
    // Turning about the node's own position leaves the origin in place, so x is still 20 + 5 = 25
    // below.
    node.RotateBy(vec3(0.0f, 0.0f, 1.0f), 0.3f, node.GetWorldPosition(), false);
    const mat4 moved = node.GetWorldMatrix();
    EXPECT_NEAR(moved[12], 25.0f, 1e-3f);
    // Without the re-anchoring the node would jump back to the glue point.
    node.FollowGluedTriangle();
    ExpectMatrixNear(node.GetWorldMatrix(), moved);
    const mat4 shift = Mat4Translation(vec3(0.0f, 0.0f, 40.0f));
    MoveCloth(shift);
    node.FollowGluedTriangle();
    ExpectMatrixNear(node.GetWorldMatrix(), Mat4Multiply(shift, moved));
}

TEST_F(Transformer3DGlue, RegluingAfterARemeshKeepsThePlaceAndTheTurn)
{
    GlueAtPoint();
    const mat4 before = node.GetWorldMatrix();
    // The other diagonal: (20, 60) now lies in triangle 0 (0-1-3).
    static_cast<Mesh2D&>(*pattern) =
        Mesh2D({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)}, {0, 1, 3, 1, 2, 3});
    // Replacing the mesh changes the triangles, so the 3D positions and the voxels are brought in
    // line with it before Reglue looks for the flat point.
    pattern->SetPositions({vec3(0, 0, 5), vec3(100, 0, 5), vec3(100, 100, 5), vec3(0, 100, 5)});
    pattern->RebuildVoxels();
    node.Reglue();
    EXPECT_EQ(node.iGluedPatternTriangleIndex, 0);
    EXPECT_TRUE(node.IsGlued());
    // The first edge of 0-1-3 runs along x, where the old one ran along the diagonal. The node's
    // matrix relative to the triangle must therefore be worked out anew for the world matrix to
    // stay the same.
    EXPECT_NEAR(node.v2LocalAxisXOnGluedPattern.x, 1.0f, 1e-4f);
    ExpectMatrixNear(node.GetWorldMatrix(), before);
    // The new glue follows the cloth like the old one.
    const mat4 shift = Mat4Translation(vec3(-15.0f, 5.0f, 0.0f));
    MoveCloth(shift);
    node.FollowGluedTriangle();
    ExpectMatrixNear(node.GetWorldMatrix(), Mat4Multiply(shift, before));
}

TEST_F(Transformer3DGlue, RegluingOutsideTheNewMeshLeavesTheNodeUnglued)
{
    GlueAtPoint();
    const mat4 before = node.GetWorldMatrix();
    // Only the lower-right half is left.
    static_cast<Mesh2D&>(*pattern) = Mesh2D({vec2(0, 0), vec2(100, 0), vec2(100, 100)}, {0, 1, 2});
    // What is left covers the points with y no greater than x. The glue point (20, 60) lies
    // outside it, so the triangle index becomes -1 and the node stays where it was.
    pattern->SetPositions({vec3(0, 0, 5), vec3(100, 0, 5), vec3(100, 100, 5)});
    pattern->RebuildVoxels();
    node.Reglue();
    EXPECT_EQ(node.iGluedPatternTriangleIndex, -1);
    EXPECT_FALSE(node.IsGlued());
    ExpectMatrixNear(node.GetWorldMatrix(), before);
}

TEST_F(Transformer3DGlue, RegluingToAnotherTriangleReportsTheOldGlueForUndo)
{
    GlueAtPoint();
    // Taken before the second gluing, as the reference for what previous must report and what
    // SetGlueData must bring back.
    const GlueData first = Transformer3D::GetGlueData(&node);
    GlueData previous;
    // The weights put the new point at (50, 25), in the other triangle of the same pattern.
    node.GlueTo(pattern.get(), 0, vec3(0.5f, 0.25f, 0.25f), previous);
    EXPECT_EQ(previous.iGluedPatternTriangleIndex, 1);
    EXPECT_EQ(previous.patternID, first.patternID);
    EXPECT_EQ(node.iGluedPatternTriangleIndex, 0);
    Transformer3D::SetGlueData(&node, previous);
    EXPECT_EQ(node.iGluedPatternTriangleIndex, 1);
    ExpectMatrixNear(node.m4LocalMatrixOnGluedPatternTriangle, first.m4LocalMatrixOnGluedPatternTriangle);
    // Null answers the default glue.
    EXPECT_EQ(Transformer3D::GetGlueData(nullptr).iGluedPatternTriangleIndex, -1);
}

TEST_F(Transformer3DGlue, CollinearTriangleFrameHasTheXAxisAsNormal)
{
    // Corners 0, 1 and 2 lie on one line, so their cross product is zero and gives no normal. The
    // frame must then fall back to (1, 0, 0) instead of dividing by a zero length.
    pattern->SetPositions({vec3(0, 0, 0), vec3(10, 0, 0), vec3(20, 0, 0), vec3(0, 100, 5)});
    const mat4 toTriangle = GetTriangleFrameInverse(*pattern, 0, vec3(1.0f, 0.0f, 0.0f));
    // The rotation rows of the inverse are the frame's axes; z is the third.
    EXPECT_FLOAT_EQ(toTriangle[2], 1.0f);
    EXPECT_FLOAT_EQ(toTriangle[6], 0.0f);
    EXPECT_FLOAT_EQ(toTriangle[10], 0.0f);
}

} // namespace
